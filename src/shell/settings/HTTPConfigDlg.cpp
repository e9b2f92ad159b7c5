#include "shell/settings/HTTPConfigDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "broker/settings/EngineSettingsAccess.h"
#include "broker/settings/HTTPConfigInfo.h"
#include "core/CriticalSectionLock.h"
#include "core/LanguageCodeList.h"
#include "i18n/TranslationsEx.h"
#include "platform/gui/GuiHelpers.h"
#include "shell/PanelIconSource.h"
#include "shell/settings/ColourButton.h"
#include "shell/settings/EnterEscapeFilter.h"
#include "shell/settings/StoreRequestGate.h"
#include "storage/settings/ProtocolList.h"

namespace conv = HTTPConfigConversions;

namespace {

QString Text(int32_t aIndex) {
    return GlobalTranslations().GetItem(aIndex);
}

// Sizes in logical pixels.
constexpr int ClientWidth = 638;
constexpr int ClientHeight = 540;
constexpr int TabStripWidth = 164;
constexpr int ButtonPanelHeight = 34;
constexpr int ActionColumnWidth = 50;
constexpr int IconSize = 16;

constexpr int32_t PageTexts[THTTPConfigDlg::PageCount] = {780, 862, 867, 863, 868,  864,  865, 866,
                                                          869, 773, 870, 782, 1346, 1640, 1630};
constexpr int32_t TextNone = 111;
constexpr int32_t TextDefault = 873;
constexpr int32_t TextCustom = 1046;

const char* const SearchEngines[] = {"Corvalune web search", "Google",    "Bing", "Yandex", "Baidu", "Yahoo",
                                     "DuckDuckGo",           "StartPage", "Qwant"};
const char* const Engines[] = {"Corvalune", "Trident (IE)", "Blink (Chromium)"};

QStringList Texts(std::initializer_list<int32_t> aNumbers) {
    QStringList texts;
    for (const int32_t number : aNumbers)
        texts.append(Text(number));
    return texts;
}

QStringList Numbers(int32_t aFirst, int32_t aLast) {
    QStringList texts;
    for (int32_t i = aFirst; i <= aLast; ++i)
        texts.append(QString::number(i));
    return texts;
}

} // namespace

THTTPConfigDlg::THTTPConfigDlg(QWidget* aParent, bool aDefaultPage, int32_t aTabIdx)
    : TChildForm(aParent, Qt::WindowStaysOnTopHint), FDefaultPage(aDefaultPage), FShowTabIdx(aTabIdx) {
    setObjectName(QStringLiteral("HTTPConfigDlg"));
    FStoreGate = MakeStoreGate();
    FKeyFilter = new TEnterEscapeFilter(this);
    TabStrip = new QListWidget(this);
    TabStrip->setFixedWidth(TabStripWidth);
    PageBody = new QStackedWidget(this);
    ButtonPnl = new QWidget(this);
    ButtonPnl->setFixedHeight(ButtonPanelHeight);
    auto* buttons = new QHBoxLayout(ButtonPnl);
    buttons->setContentsMargins(0, 0, 4, 0);
    buttons->addStretch();
    auto* body = new QHBoxLayout;
    body->addWidget(TabStrip);
    body->addWidget(PageBody, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addWidget(ButtonPnl);
    FStoreGate->SetControls({TabStrip, PageBody}, ButtonPnl);
    resize(ClientWidth, ClientHeight);
    connect(TabStrip, &QListWidget::currentRowChanged, PageBody, &QStackedWidget::setCurrentIndex);
}

THTTPConfigDlg::~THTTPConfigDlg() {
    const TCriticalSectionLock lock(ProtocolListCS);
    FProtocolList.reset();
}

void THTTPConfigDlg::AfterConstruction() {
    TChildForm::AfterConstruction();
    {
        const TCriticalSectionLock lock(ProtocolListCS);
        FProtocolList = std::make_unique<TProtocolList>();
    }
    FLanguageCodes = std::make_unique<TLanguageCodeList>();
    for (int32_t page = 0; page < PageCount; ++page)
        TabStrip->addItem(QString());
    CreateGeneralPage();
    CreateMimeTypesPage();
    CreateFontsPage();
    CreateLanguagePage();
    CreateImagePage();
    AddPage(CertificatesTp);
    // Its one button opens the certificate manager, which the program does not have yet.
    TabStrip->item(CertificatesTp)->setHidden(true);
    CreateNetworkPage();
    CreateCachePage();
    CreateDownloadsPage();
    CreateCookiesPage();
    CreatePrintingPage();
    CreateDataBasePage();
    CreateSecurityPage();
    CreateTabsPage();
    CreateSpeedDialPage();
    // Made after the pages, so that the keyboard reaches them from the tab strip before the buttons.
    OKBtn = new QPushButton(ButtonPnl);
    CancelBtn = new QPushButton(ButtonPnl);
    OKBtn->setDefault(true);
    ButtonPnl->layout()->addWidget(OKBtn);
    ButtonPnl->layout()->addWidget(CancelBtn);
    connect(OKBtn, &QPushButton::clicked, this, &THTTPConfigDlg::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    int32_t first = 0;
    if (!FDefaultPage)
        first = FShowTabIdx < 0 ? MimeTypesTp : FShowTabIdx;
    TabStrip->setCurrentRow(first < TabStrip->count() ? first : 0);
}

void THTTPConfigDlg::SetDownloadManager(TEngineSettingsAccess* aHub) {
    FDownloadManagerObj = aHub;
    if (FDownloadManagerObj == nullptr)
        return;
    {
        const TCriticalSectionLock lock(ProtocolListCS);
        if (!lock.Owned() || !FDownloadManagerObj->CopyToProtocolList(*FProtocolList))
            return;
    }
    RefreshProtocols();
}

void THTTPConfigDlg::SetIconSource(const TPanelIconSource* aSource) {
    FIconSource = aSource;
    LoadIcons();
}

plat::HWND THTTPConfigDlg::Handle() const {
    return FStoreGate->Handle();
}

bool THTTPConfigDlg::Busy() const {
    return FStoreGate->Busy();
}

int32_t THTTPConfigDlg::CurrentPage() const {
    return TabStrip->currentRow();
}

QWidget* THTTPConfigDlg::AddPage(int32_t aPage) {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("Page%1").arg(aPage));
    PageBody->insertWidget(aPage, page);
    return page;
}

QToolButton* THTTPConfigDlg::ToolButton(QWidget* aParent, int32_t aIcon) {
    auto* button = new QToolButton(aParent);
    button->setProperty("Icon", aIcon);
    button->setAutoRaise(true);
    return button;
}

QLabel* THTTPConfigDlg::Label(QWidget* aParent, int32_t aText) {
    auto* label = new QLabel(aParent);
    FTexts.emplace_back(label, aText);
    return label;
}

void THTTPConfigDlg::CreateGeneralPage() {
    QWidget* page = AddPage(GeneralTp);
    auto* form = new QFormLayout(page);
    HomePageEdt = new QLineEdit(page);
    FKeyFilter->Watch(HomePageEdt);
    SearchEngineCmb = new QComboBox(page);
    for (const char* name : SearchEngines)
        SearchEngineCmb->addItem(QString::fromLatin1(name));
    RenderingEngCb = new QComboBox(page);
    for (const char* name : Engines)
        RenderingEngCb->addItem(QString::fromLatin1(name));
    EnableSearchSuggestionServiceChk = new QCheckBox(page);
    FTexts.emplace_back(EnableSearchSuggestionServiceChk, 1587);
    DefaultProgramsBtn = new QPushButton(page);
    FTexts.emplace_back(DefaultProgramsBtn, 1255);
    form->addRow(Label(page, 871), HomePageEdt);
    form->addRow(Label(page, 1343), SearchEngineCmb);
    form->addRow(Label(page, 1491), RenderingEngCb);
    form->addRow(EnableSearchSuggestionServiceChk);
    form->addRow(DefaultProgramsBtn);
    connect(DefaultProgramsBtn, &QPushButton::clicked, this, &THTTPConfigDlg::DefaultProgramsBtnClick);
    connect(RenderingEngCb, &QComboBox::currentIndexChanged, this, &THTTPConfigDlg::UserAgentCmbChange);
}

void THTTPConfigDlg::CreateMimeTypesPage() {
    QWidget* page = AddPage(MimeTypesTp);
    AddMimeTypeBtn = ToolButton(page, 4);
    RemoveMimeTypeBtn = ToolButton(page, 178);
    EditMimeTypeBtn = ToolButton(page, 156);
    SearchBtn = ToolButton(page, 194);
    SearchEdt = new QLineEdit(page);
    FKeyFilter->Watch(SearchEdt);
    RemoveMimeTypeBtn->setEnabled(false);
    EditMimeTypeBtn->setEnabled(false);
    MimeTypeSG = new QTableWidget(1, 2, page);
    MimeTypeSG->setSelectionBehavior(QAbstractItemView::SelectRows);
    MimeTypeSG->setSelectionMode(QAbstractItemView::SingleSelection);
    MimeTypeSG->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MimeTypeSG->verticalHeader()->hide();
    auto* tools = new QHBoxLayout;
    for (QWidget* widget : {static_cast<QWidget*>(AddMimeTypeBtn), static_cast<QWidget*>(RemoveMimeTypeBtn),
                            static_cast<QWidget*>(EditMimeTypeBtn)})
        tools->addWidget(widget);
    tools->addStretch();
    tools->addWidget(SearchEdt);
    tools->addWidget(SearchBtn);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(tools);
    layout->addWidget(MimeTypeSG);
    connect(AddMimeTypeBtn, &QToolButton::clicked, this, &THTTPConfigDlg::AddMimeTypeBtnClick);
    connect(RemoveMimeTypeBtn, &QToolButton::clicked, this, &THTTPConfigDlg::RemoveMimeTypeBtnClick);
    connect(EditMimeTypeBtn, &QToolButton::clicked, this, &THTTPConfigDlg::EditMimeTypeBtnClick);
    connect(SearchBtn, &QToolButton::clicked, this, &THTTPConfigDlg::SearchBtnClick);
    connect(MimeTypeSG, &QTableWidget::cellClicked, this, &THTTPConfigDlg::MimeTypeSGClick);
    connect(MimeTypeSG, &QTableWidget::cellDoubleClicked, this, &THTTPConfigDlg::EditMimeTypeBtnClick);
}

void THTTPConfigDlg::CreateFontsPage() {
    QWidget* page = AddPage(FontsTp);
    auto* form = new QFormLayout(page);
    QStringList fonts;
    ListFontFamilies(fonts);
    const std::pair<QComboBox**, int32_t> boxes[] = {{&DefaultFontCmb, 874},     {&SerifFamilyCmb, 875},
                                                     {&SansserifFamilyCmb, 876}, {&CursiveFamilyCmb, 877},
                                                     {&FantasyFamilyCmb, 878},   {&MonospaceFamilyCmb, 879}};
    for (const auto& [box, text] : boxes) {
        *box = new QComboBox(page);
        (*box)->addItems(fonts);
        form->addRow(Label(page, text), *box);
    }
    MinimumFontSizeCmb = new QComboBox(page);
    form->addRow(Label(page, 883), MinimumFontSizeCmb);
}

void THTTPConfigDlg::CreateLanguagePage() {
    QWidget* page = AddPage(LanguageTp);
    LanguageNameCmb = new QComboBox(page);
    QStringList descriptions;
    static_cast<void>(FLanguageCodes->GetAllLanguageDescriptions(&descriptions));
    LanguageNameCmb->addItems(descriptions);
    LanguageNameCmb->setCurrentIndex(0);
    AddLanguageBtn = ToolButton(page, 4);
    RemoveLanguageBtn = ToolButton(page, 178);
    UpLanguageBtn = ToolButton(page, 72);
    DownLanguageBtn = ToolButton(page, 53);
    LanguageLbx = new QListWidget(page);
    auto* top = new QHBoxLayout;
    top->addWidget(LanguageNameCmb, 1);
    top->addWidget(AddLanguageBtn);
    auto* side = new QVBoxLayout;
    side->addWidget(RemoveLanguageBtn);
    side->addWidget(UpLanguageBtn);
    side->addWidget(DownLanguageBtn);
    side->addStretch();
    auto* list = new QHBoxLayout;
    list->addWidget(LanguageLbx, 1);
    list->addLayout(side);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(top);
    layout->addLayout(list);
    connect(AddLanguageBtn, &QToolButton::clicked, this, &THTTPConfigDlg::AddLanguageBtnClick);
    connect(RemoveLanguageBtn, &QToolButton::clicked, this, &THTTPConfigDlg::RemoveLanguageBtnClick);
    connect(UpLanguageBtn, &QToolButton::clicked, this, &THTTPConfigDlg::UpLanguageBtnClick);
    connect(DownLanguageBtn, &QToolButton::clicked, this, &THTTPConfigDlg::DownLanguageBtnClick);
}

void THTTPConfigDlg::CreateImagePage() {
    QWidget* page = AddPage(ImageTp);
    PrintBackgroundChk = new QCheckBox(page);
    FTexts.emplace_back(PrintBackgroundChk, 887);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(PrintBackgroundChk);
    layout->addStretch();
}

void THTTPConfigDlg::CreateNetworkPage() {
    QWidget* page = AddPage(NetworkTp);
    auto* http = new QGroupBox(page);
    FTexts.emplace_back(http, 642);
    UserAgentCmb = new QComboBox(http);
    UserAgentEdt = new QLineEdit(http);
    FKeyFilter->Watch(UserAgentEdt);
    SendRefererChk = new QCheckBox(http);
    SendDoNotTrackChk = new QCheckBox(http);
    FTexts.emplace_back(SendRefererChk, 890);
    FTexts.emplace_back(SendDoNotTrackChk, 891);
    ConnectionsPerHostSpn = new QSpinBox(http);
    ConnectionsPerHostSpn->setRange(1, 99);
    TimeoutSpn = new QSpinBox(http);
    TimeoutSpn->setRange(1, 600);
    auto* httpForm = new QFormLayout(http);
    httpForm->addRow(Label(http, 892), UserAgentCmb);
    httpForm->addRow(UserAgentEdt);
    httpForm->addRow(SendRefererChk);
    httpForm->addRow(SendDoNotTrackChk);
    httpForm->addRow(Label(http, 893), ConnectionsPerHostSpn);
    httpForm->addRow(Label(http, 1098), TimeoutSpn);

    auto* proxy = new QGroupBox(page);
    FTexts.emplace_back(proxy, 855);
    UseProxySettingsChk = new QCheckBox(proxy);
    FTexts.emplace_back(UseProxySettingsChk, 894);
    ProxyServerEdt = new QLineEdit(proxy);
    ProxyPortSpn = new QSpinBox(proxy);
    ProxyPortSpn->setRange(0, 65535);
    ProxyUsernameEdt = new QLineEdit(proxy);
    ProxyPasswordEdt = new QLineEdit(proxy);
    ProxyPasswordEdt->setEchoMode(QLineEdit::Password);
    for (QLineEdit* edit : {ProxyServerEdt, ProxyUsernameEdt, ProxyPasswordEdt})
        FKeyFilter->Watch(edit);
    ProxyBasicAuthChk = new QCheckBox(proxy);
    FTexts.emplace_back(ProxyBasicAuthChk, 895);
    ProxyTypeCmb = new QComboBox(proxy);
    auto* proxyForm = new QFormLayout(proxy);
    proxyForm->addRow(UseProxySettingsChk);
    proxyForm->addRow(Label(proxy, 90), ProxyServerEdt);
    proxyForm->addRow(Label(proxy, 793), ProxyPortSpn);
    proxyForm->addRow(Label(proxy, 802), ProxyUsernameEdt);
    proxyForm->addRow(Label(proxy, 803), ProxyPasswordEdt);
    proxyForm->addRow(ProxyBasicAuthChk);
    proxyForm->addRow(Label(proxy, 775), ProxyTypeCmb);

    auto* protocols = new QGroupBox(page);
    FTexts.emplace_back(protocols, 1102);
    AddProtocolBtn = ToolButton(protocols, 4);
    RemoveProtocolBtn = ToolButton(protocols, 178);
    EditProtocolBtn = ToolButton(protocols, 156);
    ProtocolsLb = new QListWidget(protocols);
    auto* side = new QVBoxLayout;
    side->addWidget(AddProtocolBtn);
    side->addWidget(RemoveProtocolBtn);
    side->addWidget(EditProtocolBtn);
    side->addStretch();
    auto* protocolsLayout = new QHBoxLayout(protocols);
    protocolsLayout->addWidget(ProtocolsLb, 1);
    protocolsLayout->addLayout(side);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(http);
    layout->addWidget(proxy);
    layout->addWidget(protocols, 1);
    connect(UserAgentCmb, &QComboBox::currentIndexChanged, this, &THTTPConfigDlg::UserAgentCmbChange);
    connect(AddProtocolBtn, &QToolButton::clicked, this, &THTTPConfigDlg::AddProtocolBtnClick);
    connect(RemoveProtocolBtn, &QToolButton::clicked, this, &THTTPConfigDlg::RemoveProtocolBtnClick);
    connect(EditProtocolBtn, &QToolButton::clicked, this, &THTTPConfigDlg::EditProtocolBtnClick);
}

void THTTPConfigDlg::CreateCachePage() {
    QWidget* page = AddPage(CacheTp);
    CacheSizeCmb = new QComboBox(page);
    HistoryDepthCmb = new QComboBox(page);
    HistoryDepthCmb->addItems({QStringLiteral("None"), QStringLiteral("1"), QStringLiteral("2"),
                               QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"),
                               QStringLiteral("10"), QStringLiteral("15"), QStringLiteral("20")});
    HistoryDepthCmb->setVisible(false);
    HistoryDepthCmb->setEnabled(false);
    MaxHistoryLongevityCmb = new QComboBox(page);
    AutomaticCacheClearCmb = new QComboBox(page);
    DeleteBtn = ToolButton(page, 31);
    ClearBrowsingHistoryBtn = ToolButton(page, 31);
    auto* size = new QHBoxLayout;
    size->addWidget(CacheSizeCmb, 1);
    size->addWidget(DeleteBtn);
    auto* history = new QHBoxLayout;
    history->addWidget(MaxHistoryLongevityCmb, 1);
    history->addWidget(ClearBrowsingHistoryBtn);
    auto* form = new QFormLayout(page);
    form->addRow(Label(page, 896), size);
    form->addRow(Label(page, 897), history);
    form->addRow(Label(page, 898), AutomaticCacheClearCmb);
    connect(DeleteBtn, &QToolButton::clicked, this, &THTTPConfigDlg::DeleteBtnClick);
    connect(ClearBrowsingHistoryBtn, &QToolButton::clicked, this,
            &THTTPConfigDlg::ClearBrowsingHistoryBtnClick);
}

void THTTPConfigDlg::CreateDownloadsPage() {
    QWidget* page = AddPage(DownloadsTp);
    DownloadsDirEdt = new QLineEdit(page);
    DownloadsDirEdt->setReadOnly(true);
    SelectDirBtn = ToolButton(page, 111);
    ShowDownloadFormChk = new QCheckBox(page);
    AskForDownloadDirChk = new QCheckBox(page);
    FTexts.emplace_back(ShowDownloadFormChk, 915);
    FTexts.emplace_back(AskForDownloadDirChk, 914);
    auto* edm = new QGroupBox(page);
    edm->setProperty("Padded", true);
    FTexts.emplace_back(edm, 1753);
    UseEDMChk = new QCheckBox(edm);
    FTexts.emplace_back(UseEDMChk, 1752);
    EDMEdt = new QLineEdit(edm);
    EDMEdt->setReadOnly(true);
    SelectEDMBtn = new QToolButton(edm);
    SelectEDMBtn->setText(QStringLiteral("..."));
    ParametersEdt = new QLineEdit(edm);
    FKeyFilter->Watch(ParametersEdt);
    auto* dir = new QHBoxLayout;
    dir->addWidget(DownloadsDirEdt, 1);
    dir->addWidget(SelectDirBtn);
    auto* program = new QHBoxLayout;
    program->addWidget(EDMEdt, 1);
    program->addWidget(SelectEDMBtn);
    auto* parameters = new QHBoxLayout;
    parameters->addWidget(ParametersEdt, 1);
    parameters->addWidget(new QLabel(QStringLiteral("(%s = URL)"), edm));
    auto* edmForm = new QFormLayout(edm);
    edmForm->addRow(UseEDMChk);
    edmForm->addRow(Label(edm, 1755), program);
    edmForm->addRow(Label(edm, 1756), parameters);
    auto* form = new QFormLayout;
    form->addRow(Label(page, 913), dir);
    form->addRow(ShowDownloadFormChk);
    form->addRow(AskForDownloadDirChk);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(form);
    layout->addWidget(edm);
    layout->addStretch();
    connect(UseEDMChk, &QCheckBox::clicked, this, &THTTPConfigDlg::UseEDMChkClick);
    connect(SelectDirBtn, &QToolButton::clicked, this, &THTTPConfigDlg::SelectDirBtnClick);
    connect(SelectEDMBtn, &QToolButton::clicked, this, &THTTPConfigDlg::SelectEDMBtnClick);
}

void THTTPConfigDlg::CreateCookiesPage() {
    QWidget* page = AddPage(CookiesTp);
    AllowCookiesChk = new QCheckBox(page);
    Allow3rdPtyCookiesChk = new QCheckBox(page);
    FTexts.emplace_back(AllowCookiesChk, 916);
    FTexts.emplace_back(Allow3rdPtyCookiesChk, 917);
    CookieLifetimeCmb = new QComboBox(page);
    ShowCookiesBtn = new QPushButton(page);
    FTexts.emplace_back(ShowCookiesBtn, 919);
    DeleteCookiesBtn = new QPushButton(page);
    FTexts.emplace_back(DeleteCookiesBtn, 920);
    auto* form = new QFormLayout(page);
    form->addRow(AllowCookiesChk);
    form->addRow(Allow3rdPtyCookiesChk);
    form->addRow(Label(page, 918), CookieLifetimeCmb);
    form->addRow(ShowCookiesBtn);
    form->addRow(DeleteCookiesBtn);
    connect(ShowCookiesBtn, &QPushButton::clicked, this, &THTTPConfigDlg::ShowCookiesBtnClick);
    connect(DeleteCookiesBtn, &QPushButton::clicked, this, &THTTPConfigDlg::DeleteCookiesBtnClick);
}

void THTTPConfigDlg::CreatePrintingPage() {
    QWidget* page = AddPage(PrintingTp);
    FMarginsGrb = new QGroupBox(page);
    auto* margins = new QFormLayout(FMarginsGrb);
    const std::pair<QLineEdit**, int32_t> edits[] = {
        {&LeftMarginEdt, 933}, {&TopMarginEdt, 934}, {&RightMarginEdt, 935}, {&BottomMarginEdt, 936}};
    for (const auto& [edit, text] : edits) {
        *edit = new QLineEdit(FMarginsGrb);
        FKeyFilter->Watch(*edit);
        margins->addRow(Label(FMarginsGrb, text), *edit);
    }
    TitleCmb = new QComboBox(page);
    TimeCmb = new QComboBox(page);
    PageNumberCmb = new QComboBox(page);
    auto* form = new QFormLayout;
    form->addRow(Label(page, 113), TitleCmb);
    form->addRow(Label(page, 937), TimeCmb);
    form->addRow(Label(page, 938), PageNumberCmb);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(FMarginsGrb);
    layout->addLayout(form);
    layout->addStretch();
}

void THTTPConfigDlg::CreateDataBasePage() {
    QWidget* page = AddPage(DataBaseTp);
    auto* layout = new QVBoxLayout(page);
    const std::tuple<QPushButton**, int32_t, void (THTTPConfigDlg::*)()> buttons[] = {
        {&CheckBtn, 946, &THTTPConfigDlg::CheckBtnClick},
        {&CookiesCheckBtn, 947, &THTTPConfigDlg::CookiesCheckBtnClick},
        {&BookmarksCheckBtn, 948, &THTTPConfigDlg::BookmarksCheckBtnClick},
        {&PhishtankCheckBtn, 1370, &THTTPConfigDlg::PhishtankCheckBtnClick},
        {&SafeBrowsingCheckBtn, 1371, &THTTPConfigDlg::SafeBrowsingCheckBtnClick}};
    for (const auto& [button, text, handler] : buttons) {
        *button = new QPushButton(page);
        FTexts.emplace_back(*button, text);
        layout->addWidget(*button);
        connect(*button, &QPushButton::clicked, this, handler);
    }
    layout->addStretch();
}

void THTTPConfigDlg::CreateSecurityPage() {
    QWidget* page = AddPage(SecurityTp);
    auto* group = new QGroupBox(page);
    FTexts.emplace_back(group, 1347);
    PhishTankChk = new QCheckBox(group);
    SafeBrowsingChk = new QCheckBox(group);
    FTexts.emplace_back(PhishTankChk, 1348);
    FTexts.emplace_back(SafeBrowsingChk, 1349);
    auto* box = new QVBoxLayout(group);
    box->addWidget(PhishTankChk);
    box->addWidget(SafeBrowsingChk);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(group);
    layout->addStretch();
}

void THTTPConfigDlg::CreateTabsPage() {
    QWidget* page = AddPage(TabsTp);
    auto* startup = new QGroupBox(page);
    startup->setProperty("Padded", true);
    FTexts.emplace_back(startup, 1636);
    NewTabRbtn = new QRadioButton(startup);
    LeftOffRbtn = new QRadioButton(startup);
    SetOfPagesRbtn = new QRadioButton(startup);
    FTexts.emplace_back(NewTabRbtn, 1631);
    FTexts.emplace_back(LeftOffRbtn, 1637);
    FTexts.emplace_back(SetOfPagesRbtn, 1638);
    StartupPagesLb = new QListWidget(startup);
    StartupPagesLb->setSortingEnabled(true);
    StartupPagesLb->setSelectionMode(QAbstractItemView::ExtendedSelection);
    AddStartupBtn = ToolButton(startup, 4);
    RemoveStartupBtn = ToolButton(startup, 178);
    EditStartupBtn = ToolButton(startup, 156);
    auto* side = new QVBoxLayout;
    side->addWidget(AddStartupBtn);
    side->addWidget(RemoveStartupBtn);
    side->addWidget(EditStartupBtn);
    side->addStretch();
    auto* pages = new QHBoxLayout;
    pages->addWidget(StartupPagesLb, 1);
    pages->addLayout(side);
    auto* startupLayout = new QVBoxLayout(startup);
    startupLayout->addWidget(NewTabRbtn);
    startupLayout->addWidget(LeftOffRbtn);
    startupLayout->addWidget(SetOfPagesRbtn);
    startupLayout->addLayout(pages);
    CloseAppWithoutQuestionsChk = new QCheckBox(page);
    FTexts.emplace_back(CloseAppWithoutQuestionsChk, 1792);
    auto* newTab = new QGroupBox(page);
    newTab->setProperty("Padded", true);
    FTexts.emplace_back(newTab, 1631);
    NewTabCmb = new QComboBox(newTab);
    (new QVBoxLayout(newTab))->addWidget(NewTabCmb);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(startup, 1);
    layout->addWidget(CloseAppWithoutQuestionsChk);
    layout->addWidget(newTab);
    connect(AddStartupBtn, &QToolButton::clicked, this, &THTTPConfigDlg::AddStartupBtnClick);
    connect(RemoveStartupBtn, &QToolButton::clicked, this, &THTTPConfigDlg::RemoveStartupBtnClick);
    connect(EditStartupBtn, &QToolButton::clicked, this, &THTTPConfigDlg::EditStartupBtnClick);
    connect(StartupPagesLb, &QListWidget::itemDoubleClicked, this, &THTTPConfigDlg::EditStartupBtnClick);
}

void THTTPConfigDlg::CreateSpeedDialPage() {
    QWidget* page = AddPage(SpeedDialTp);
    auto* background = new QGroupBox(page);
    background->setProperty("Padded", true);
    FTexts.emplace_back(background, 1802);
    DefaultBkgRbtn = new QRadioButton(background);
    ColorBkgRbt = new QRadioButton(background);
    ImageBkgRbtn = new QRadioButton(background);
    FTexts.emplace_back(DefaultBkgRbtn, 873);
    FTexts.emplace_back(ColorBkgRbt, 786);
    FTexts.emplace_back(ImageBkgRbtn, 954);
    // The three sit on separate rows and are kept exclusive by their handlers.
    for (QRadioButton* radio : {DefaultBkgRbtn, ColorBkgRbt, ImageBkgRbtn}) {
        radio->setAutoExclusive(false);
        connect(radio, &QRadioButton::clicked, this, [this, radio] { SelectBackground(radio); });
    }
    ColorBkgCbx = new TColourButton(background);
    ImageBkgEdt = new QLineEdit(background);
    ImageBkgEdt->setReadOnly(true);
    ImageBkgBtn = ToolButton(background, 111);
    StretchBkgImgChk = new QCheckBox(background);
    ProportionalBkgImgChk = new QCheckBox(background);
    CenterBkgImgChk = new QCheckBox(background);
    FTexts.emplace_back(StretchBkgImgChk, 1803);
    FTexts.emplace_back(ProportionalBkgImgChk, 1804);
    FTexts.emplace_back(CenterBkgImgChk, 1805);
    auto* colour = new QHBoxLayout;
    colour->addWidget(ColorBkgRbt);
    colour->addWidget(ColorBkgCbx);
    colour->addStretch();
    auto* image = new QHBoxLayout;
    image->addWidget(ImageBkgRbtn);
    image->addWidget(ImageBkgEdt, 1);
    image->addWidget(ImageBkgBtn);
    auto* imageOptions = new QHBoxLayout;
    imageOptions->addWidget(StretchBkgImgChk);
    imageOptions->addWidget(ProportionalBkgImgChk);
    imageOptions->addWidget(CenterBkgImgChk);
    auto* backgroundLayout = new QVBoxLayout(background);
    backgroundLayout->addWidget(DefaultBkgRbtn);
    backgroundLayout->addLayout(colour);
    backgroundLayout->addLayout(image);
    backgroundLayout->addLayout(imageOptions);

    auto* entries = new QGroupBox(page);
    entries->setProperty("Padded", true);
    FTexts.emplace_back(entries, 1633);
    EntriesColorCbx = new TColourButton(entries);
    EntriesColumnsCbx = new QComboBox(entries);
    EntriesRowsCbx = new QComboBox(entries);
    EntriesColumnsCbx->addItems(Numbers(1, 10));
    EntriesRowsCbx->addItems(Numbers(1, 10));
    TransparencyEdt = new QSpinBox(entries);
    TransparencyEdt->setRange(0, 255);
    SizeCbx = new QComboBox(entries);
    ImgQualityCbx = new QComboBox(entries);
    auto* entriesForm = new QFormLayout(entries);
    entriesForm->addRow(Label(entries, 786), EntriesColorCbx);
    entriesForm->addRow(Label(entries, 1800), EntriesColumnsCbx);
    entriesForm->addRow(Label(entries, 1801), EntriesRowsCbx);
    entriesForm->addRow(Label(entries, 1806), TransparencyEdt);
    entriesForm->addRow(Label(entries, 123), SizeCbx);
    entriesForm->addRow(Label(entries, 1810), ImgQualityCbx);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(background);
    layout->addWidget(entries);
    layout->addStretch();
    connect(ImageBkgBtn, &QToolButton::clicked, this, [this] {
        const QString file = QFileDialog::getOpenFileName(
            this, QString(), QStandardPaths::writableLocation(QStandardPaths::PicturesLocation),
            Text(1302) + QStringLiteral(" (*.jpg *.jpeg *.png *.bmp)"));
        if (!file.isEmpty() && QFileInfo::exists(file))
            ImageBkgEdt->setText(file);
    });
}

void THTTPConfigDlg::LoadIcons() {
    for (QToolButton* button : findChildren<QToolButton*>()) {
        const QVariant icon = button->property("Icon");
        if (!icon.isValid())
            continue;
        QImage image;
        if (FIconSource != nullptr &&
            FIconSource->LoadIcon(icon.toInt(), IconSize,
                                  static_cast<uint32_t>(palette().button().color().rgb()), image))
            button->setIcon(QIcon(QPixmap::fromImage(image)));
        else
            button->setText(QStringLiteral("..."));
    }
}

void THTTPConfigDlg::FillCombo(QComboBox* aCombo, const QStringList& aItems, bool aKeepIndex) {
    const int32_t index = aCombo->currentIndex();
    const QVariant odd = aCombo->count() > aItems.size() ? aCombo->itemData(aCombo->count() - 1) : QVariant();
    const QString oddText = odd.isValid() ? aCombo->itemText(aCombo->count() - 1) : QString();
    aCombo->clear();
    aCombo->addItems(aItems);
    if (odd.isValid())
        aCombo->addItem(oddText, odd);
    aCombo->setCurrentIndex(aKeepIndex && index < aCombo->count() ? index : 0);
}

void THTTPConfigDlg::UpdateTranslation() {
    setWindowTitle(Text(1024));
    for (int32_t page = 0; page < PageCount; ++page)
        TabStrip->item(page)->setText(Text(PageTexts[page]));
    OKBtn->setText(Text(187));
    CancelBtn->setText(Text(186));
    TranslateLabels();
    const std::pair<QWidget*, int32_t> hints[] = {{AddMimeTypeBtn, 1204},         {RemoveMimeTypeBtn, 1205},
                                                  {EditMimeTypeBtn, 1206},        {SearchBtn, 1152},
                                                  {AddLanguageBtn, 1207},         {RemoveLanguageBtn, 1208},
                                                  {UpLanguageBtn, 1183},          {DownLanguageBtn, 1184},
                                                  {AddProtocolBtn, 1209},         {RemoveProtocolBtn, 1210},
                                                  {EditProtocolBtn, 1211},        {DeleteBtn, 899},
                                                  {ClearBrowsingHistoryBtn, 900}, {SelectEDMBtn, 1754},
                                                  {AddStartupBtn, 1641},          {RemoveStartupBtn, 1642},
                                                  {EditStartupBtn, 1643}};
    for (const auto& [widget, text] : hints)
        widget->setToolTip(Text(text));
    MimeTypeSG->setHorizontalHeaderLabels({Text(104), Text(794)});

    FillCombo(UserAgentCmb, {Text(TextDefault), Text(TextCustom)}, true);
    FillCombo(ProxyTypeCmb, Texts({856, 857, 858, 859, 860, 861}), true);
    QStringList sizes {Text(TextNone)};
    for (const int32_t mib : {8, 16, 32, 64, 128, 256, 512})
        sizes.append(QStringLiteral("%1 MiB").arg(mib));
    FillCombo(CacheSizeCmb, sizes, true);
    FillCombo(MaxHistoryLongevityCmb,
              Texts({TextNone, 901, 902, 903, 904, 905, 906, 907, 908, 909, 910, 911}), true);
    FillCombo(AutomaticCacheClearCmb, Texts({912, 901, 902, 908, 911}), true);
    FillCombo(CookieLifetimeCmb,
              Texts({TextNone, 921, 922, 923, 924, 925, 926, 927, 928, 929, 930, 931, TextDefault}), true);
    const QStringList positions = Texts({939, 940, 941, 942, 943, 944, 945});
    for (QComboBox* combo : {TimeCmb, PageNumberCmb, TitleCmb})
        FillCombo(combo, positions, true);
    FillCombo(SizeCbx, Texts({1814, 1815, 1816}), true);
    FillCombo(ImgQualityCbx, Texts({1811, TextDefault, 1812, 1813}), true);
    FillCombo(MinimumFontSizeCmb, QStringList {Text(TextNone)} + Numbers(7, 20), false);
    FillCombo(NewTabCmb, Texts({871, 1629, 1630}), true);

    const int32_t language = LanguageNameCmb->currentIndex();
    FLanguageCodes->UpdateTranslation();
    LanguageNameCmb->setItemText(0, FLanguageCodes->GetDescription(0));
    LanguageNameCmb->setCurrentIndex(language);

    FMarginUnit = conv::MarginUnitOf(FLocale);
    const QString unit = Text(FMarginUnit == conv::TMarginUnit::Millimetres ? 1033 : 1034);
    FMarginsGrb->setTitle(Text(932) + QStringLiteral(" (") + unit + QStringLiteral(")"));
    for (QLineEdit* edit : {LeftMarginEdt, TopMarginEdt, RightMarginEdt, BottomMarginEdt})
        edit->setToolTip(unit);
    RefreshMimeTypeGrid();
}

void THTTPConfigDlg::TranslateLabels() {
    for (const auto& [widget, number] : FTexts) {
        const QString text = Text(number);
        if (auto* label = qobject_cast<QLabel*>(widget))
            label->setText(text);
        else if (auto* button = qobject_cast<QAbstractButton*>(widget))
            button->setText(text);
        else if (auto* group = qobject_cast<QGroupBox*>(widget))
            group->setTitle(group->property("Padded").toBool() ? QLatin1Char(' ') + text + QLatin1Char(' ')
                                                               : text);
    }
}

void THTTPConfigDlg::showEvent(QShowEvent* aEvent) {
    TChildForm::showEvent(aEvent);
    if (aEvent->spontaneous())
        return;
    LoadValues();
    TabStrip->setFocus();
}

void THTTPConfigDlg::resizeEvent(QResizeEvent* aEvent) {
    TChildForm::resizeEvent(aEvent);
    const int action = (ActionColumnWidth * logicalDpiX() + 48) / 96;
    MimeTypeSG->setColumnWidth(1, action);
    MimeTypeSG->setColumnWidth(0, std::max(0, MimeTypeSG->viewport()->width() - action - 1));
}
