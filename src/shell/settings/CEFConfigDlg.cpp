#include "shell/settings/CEFConfigDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/LanguageCodeList.h"
#include "core/tables/CharSetList.h"
#include "core/tables/GlobalLookupLists.h"
#include "i18n/TranslationsEx.h"
#include "platform/base/MessageReceiver.h"
#include "platform/gui/GuiHelpers.h"
#include "shell/PanelIconSource.h"
#include "shell/settings/ColourButton.h"
#include "shell/settings/EnterEscapeFilter.h"

namespace {

QString Text(int32_t aIndex) {
    return GlobalTranslations().GetItem(aIndex);
}

// Sizes in logical pixels.
constexpr int ClientWidth = 658;
constexpr int ClientHeight = 609;
constexpr int TabStripWidth = 184;
constexpr int ButtonPanelHeight = 35;
constexpr int IconSize = 16;

constexpr int32_t PageTexts[TCEFConfigDlg::PageCount] = {780, 865,  782,  1346, 867,  863,
                                                         869, 1399, 1597, 1640, 1658, 1630};
constexpr int32_t TextDefault = 873;
constexpr int32_t TextEnabled = 1397;
constexpr int32_t TextDisabled = 1398;
const std::vector<int32_t> ThreeStates = {TextDefault, TextEnabled, TextDisabled};

const char* const SearchEngines[] = {"Corvalune web search", "Google",    "Bing", "Yandex", "Baidu", "Yahoo",
                                     "DuckDuckGo",           "StartPage", "Qwant"};
const char* const Engines[] = {"Corvalune", "Trident (IE)", "Blink (Chromium)"};

QHBoxLayout* Row(QWidget* aFirst, QWidget* aSecond = nullptr, QWidget* aThird = nullptr) {
    auto* row = new QHBoxLayout;
    for (QWidget* widget : {aFirst, aSecond, aThird})
        if (widget != nullptr)
            row->addWidget(widget);
    row->addStretch();
    return row;
}

QVBoxLayout* Column(QWidget* aParent, std::initializer_list<QWidget*> aWidgets) {
    auto* column = new QVBoxLayout(aParent);
    column->setContentsMargins(0, 0, 0, 0);
    for (QWidget* widget : aWidgets)
        column->addWidget(widget);
    return column;
}

} // namespace

TCEFConfigDlg::TCEFConfigDlg(QWidget* aParent, bool aDefaultPage, int32_t aTabIdx)
    : TChildForm(aParent, Qt::WindowStaysOnTopHint), FDefaultPage(aDefaultPage), FShowTabIdx(aTabIdx) {
    setObjectName(QStringLiteral("CEFConfigDlg"));
    FReceiver = std::make_unique<plat::TMessageReceiver>(
        [this](plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) {
            return WindowProc(aMsg, aWParam, aLParam);
        },
        this);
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
    resize(ClientWidth, ClientHeight);
    connect(TabStrip, &QListWidget::currentRowChanged, PageBody, &QStackedWidget::setCurrentIndex);
}

TCEFConfigDlg::~TCEFConfigDlg() = default;

void TCEFConfigDlg::AfterConstruction() {
    TChildForm::AfterConstruction();
    FLanguageCodes = std::make_unique<TLanguageCodeList>();
    for (int32_t page = 0; page < PageCount; ++page)
        TabStrip->addItem(QString());
    CreateGeneralPage();
    CreateNetworkPage();
    CreateDataBasePage();
    CreateSecurityPage();
    CreateFontsPage();
    CreateLanguagesPage();
    CreateDownloadsPage();
    CreatePDFPrintingPage();
    CreateAdBlockerPage();
    CreateTabsPage();
    CreateWebRTCPage();
    CreateSpeedDialPage();
    OKBtn = new QPushButton(ButtonPnl);
    CancelBtn = new QPushButton(ButtonPnl);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    ButtonPnl->layout()->addWidget(OKBtn);
    ButtonPnl->layout()->addWidget(CancelBtn);
    connect(OKBtn, &QPushButton::clicked, this, &TCEFConfigDlg::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    int32_t first = 0;
    if (!FDefaultPage)
        first = FShowTabIdx < 0 ? NetworkTp : FShowTabIdx;
    // A page past the last leaves the strip's own choice.
    if (first < TabStrip->count())
        TabStrip->setCurrentRow(first);
    else if (TabStrip->currentRow() < 0)
        TabStrip->setCurrentRow(0);
}

void TCEFConfigDlg::SetIconSource(const TPanelIconSource* aSource) {
    FIconSource = aSource;
    LoadIcons();
}

plat::HWND TCEFConfigDlg::Handle() const {
    return FReceiver->Handle();
}

int32_t TCEFConfigDlg::CurrentPage() const {
    return TabStrip->currentRow();
}

void TCEFConfigDlg::showEvent(QShowEvent* aEvent) {
    TChildForm::showEvent(aEvent);
    if (!aEvent->spontaneous())
        LoadValues();
}

QWidget* TCEFConfigDlg::AddPage(int32_t aPage) {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("Page%1").arg(aPage));
    PageBody->insertWidget(aPage, page);
    return page;
}

QToolButton* TCEFConfigDlg::ToolButton(QWidget* aParent, int32_t aIcon, int32_t aHint) {
    auto* button = new QToolButton(aParent);
    button->setProperty("Icon", aIcon);
    button->setProperty("Hint", aHint);
    button->setAutoRaise(true);
    return button;
}

QLabel* TCEFConfigDlg::Label(QWidget* aParent, int32_t aText) {
    auto* label = new QLabel(aParent);
    FTexts.emplace_back(label, aText);
    return label;
}

QCheckBox* TCEFConfigDlg::CheckBox(QWidget* aParent, int32_t aText) {
    auto* box = new QCheckBox(aParent);
    FTexts.emplace_back(box, aText);
    return box;
}

QComboBox* TCEFConfigDlg::Combo(QWidget* aParent, std::vector<int32_t> aTexts) {
    auto* combo = new QComboBox(aParent);
    combo->setEditable(false);
    if (!aTexts.empty()) {
        for (size_t i = 0; i < aTexts.size(); ++i)
            combo->addItem(QString());
        FLists.emplace_back(combo, std::move(aTexts));
    }
    return combo;
}

void TCEFConfigDlg::MarkUnsupported(QWidget* aControl) {
    aControl->setEnabled(false);
    FUnsupported.push_back(aControl);
}

void TCEFConfigDlg::CreateGeneralPage() {
    QWidget* page = AddPage(GeneralTp);
    auto* form = new QFormLayout(page);
    HomePageEdt = new QLineEdit(page);
    FKeyFilter->Watch(HomePageEdt);
    form->addRow(Label(page, 871), HomePageEdt);
    SearchEngineCmb = Combo(page, {});
    for (const char* engine : SearchEngines)
        SearchEngineCmb->addItem(QString::fromLatin1(engine));
    form->addRow(Label(page, 1343), SearchEngineCmb);
    PlugInsCb = Combo(page, ThreeStates);
    form->addRow(Label(page, 1408), PlugInsCb);
    WebGLCb = Combo(page, ThreeStates);
    form->addRow(Label(page, 1409), WebGLCb);
    JavascriptCb = Combo(page, ThreeStates);
    form->addRow(Label(page, 1410), JavascriptCb);
    LoadImagesCb = Combo(page, ThreeStates);
    form->addRow(Label(page, 1411), LoadImagesCb);
    DefaultEncodingCb = Combo(page, {});
    DefaultEncodingCb->addItem(QString());
    // Item k is character set k, the number the hub turns into the name Chromium is given.
    if (const TCharSetList* charSets = CharSetList(); charSets != nullptr)
        for (int32_t k = 1; k <= 1029; ++k)
            DefaultEncodingCb->addItem(charSets->GetNameByCharSet(k));
    form->addRow(Label(page, 1412), DefaultEncodingCb);
    RenderingEngCb = Combo(page, {});
    for (const char* engine : Engines)
        RenderingEngCb->addItem(QString::fromLatin1(engine));
    form->addRow(Label(page, 1491), RenderingEngCb);
    PopupBlockerCb = Combo(page, {1576, 1577, 1578});
    form->addRow(Label(page, 1575), PopupBlockerCb);
    SmoothScrollCb = Combo(page, ThreeStates);
    form->addRow(Label(page, 1661), SmoothScrollCb);
    AutoplayPolicyCb = Combo(page, {TextDefault, 1668, 1669, 1670, 1671});
    form->addRow(Label(page, 1667), AutoplayPolicyCb);
    FlashEnabledChk = CheckBox(page, 1382);
    MarkUnsupported(FlashEnabledChk);
    form->addRow(FlashEnabledChk);
    EnableSearchSuggestionServiceChk = CheckBox(page, 1587);
    form->addRow(EnableSearchSuggestionServiceChk);
    EnableHardwareAccelerationChk = CheckBox(page, 1590);
    form->addRow(EnableHardwareAccelerationChk);
    DefaultProgramsBtn = new QPushButton(page);
    FTexts.emplace_back(DefaultProgramsBtn, 1255);
    form->addRow(DefaultProgramsBtn);
    connect(DefaultProgramsBtn, &QPushButton::clicked, this, &TCEFConfigDlg::DefaultProgramsBtnClick);
    connect(SearchEngineCmb, &QComboBox::currentIndexChanged, this, [this] { UserAgentCmbChange(); });
    connect(RenderingEngCb, &QComboBox::currentIndexChanged, this, [this] { UserAgentCmbChange(); });
}

void TCEFConfigDlg::CreateNetworkPage() {
    QWidget* page = AddPage(NetworkTp);
    auto* column = new QVBoxLayout(page);
    auto* http = new QGroupBox(page);
    FTexts.emplace_back(http, 642);
    auto* httpForm = new QFormLayout(http);
    UserAgentCmb = Combo(http, {});
    for (int32_t i = 0; i < 3; ++i)
        UserAgentCmb->addItem(QString());
    httpForm->addRow(Label(http, 892), UserAgentCmb);
    UserAgentEdt = new QLineEdit(http);
    FKeyFilter->Watch(UserAgentEdt);
    httpForm->addRow(UserAgentEdt);
    SendDoNotTrackChk = CheckBox(http, 891);
    SendRefererChk = CheckBox(http, 890);
    httpForm->addRow(SendDoNotTrackChk);
    httpForm->addRow(SendRefererChk);
    column->addWidget(http);

    auto* proxy = new QGroupBox(page);
    FTexts.emplace_back(proxy, 855);
    auto* proxyForm = new QFormLayout(proxy);
    ProxyTypeCb = Combo(proxy, {1414, 1415, 1416, 1417, 1772});
    proxyForm->addRow(Label(proxy, 1413), ProxyTypeCb);
    ProxySchemeCb = Combo(proxy, {});
    ProxySchemeCb->addItems({QStringLiteral("HTTP"), QStringLiteral("SOCKS v4"), QStringLiteral("SOCKS v5")});
    ProxyServerEdt = new QLineEdit(proxy);
    FKeyFilter->Watch(ProxyServerEdt);
    proxyForm->addRow(Label(proxy, 90), Row(ProxySchemeCb, ProxyServerEdt));
    ProxyPortSpn = new QSpinBox(proxy);
    ProxyPortSpn->setRange(0, 65535);
    proxyForm->addRow(Label(proxy, 793), ProxyPortSpn);
    ProxyUsernameEdt = new QLineEdit(proxy);
    FKeyFilter->Watch(ProxyUsernameEdt);
    proxyForm->addRow(Label(proxy, 802), ProxyUsernameEdt);
    ProxyPasswordEdt = new QLineEdit(proxy);
    ProxyPasswordEdt->setEchoMode(QLineEdit::Password);
    FKeyFilter->Watch(ProxyPasswordEdt);
    proxyForm->addRow(Label(proxy, 803), ProxyPasswordEdt);
    BlockProtocolsChk = CheckBox(proxy, 1455);
    proxyForm->addRow(BlockProtocolsChk);
    column->addWidget(proxy);

    auto* tor = new QGroupBox(page);
    FTexts.emplace_back(tor, 1772);
    auto* torForm = new QFormLayout(tor);
    BridgesMem = new QPlainTextEdit(tor);
    BridgesMem->setLineWrapMode(QPlainTextEdit::NoWrap);
    BridgesMem->setProperty("Hint", 1782);
    torForm->addRow(Label(tor, 1780), BridgesMem);
    AllowedPortsEdt = new QLineEdit(tor);
    AllowedPortsEdt->setProperty("Hint", 1783);
    FKeyFilter->Watch(AllowedPortsEdt);
    torForm->addRow(Label(tor, 1781), AllowedPortsEdt);
    TorProxySchemeCb = Combo(tor, {});
    TorProxySchemeCb->addItems(
        {QStringLiteral("HTTPS"), QStringLiteral("SOCKS v4"), QStringLiteral("SOCKS v5")});
    TorProxyServerEdt = new QLineEdit(tor);
    FKeyFilter->Watch(TorProxyServerEdt);
    torForm->addRow(Label(tor, 90), Row(TorProxySchemeCb, TorProxyServerEdt));
    TorProxyPortSpn = new QSpinBox(tor);
    TorProxyPortSpn->setRange(0, 65535);
    torForm->addRow(Label(tor, 793), TorProxyPortSpn);
    TorProxyUsernameEdt = new QLineEdit(tor);
    FKeyFilter->Watch(TorProxyUsernameEdt);
    torForm->addRow(Label(tor, 802), TorProxyUsernameEdt);
    TorProxyPasswordEdt = new QLineEdit(tor);
    TorProxyPasswordEdt->setEchoMode(QLineEdit::Password);
    FKeyFilter->Watch(TorProxyPasswordEdt);
    torForm->addRow(Label(tor, 803), TorProxyPasswordEdt);
    column->addWidget(tor);

    connect(UserAgentCmb, &QComboBox::currentIndexChanged, this, [this] { UserAgentCmbChange(); });
    connect(ProxyTypeCb, &QComboBox::currentIndexChanged, this, [this] { ProxyTypeCbChange(); });
}

void TCEFConfigDlg::CreateDataBasePage() {
    QWidget* page = AddPage(DataBaseTp);
    BookmarksCheckBtn = new QPushButton(page);
    PhishtankCheckBtn = new QPushButton(page);
    SafeBrowsingCheckBtn = new QPushButton(page);
    FTexts.emplace_back(BookmarksCheckBtn, 948);
    FTexts.emplace_back(PhishtankCheckBtn, 1370);
    FTexts.emplace_back(SafeBrowsingCheckBtn, 1371);
    Column(page, {BookmarksCheckBtn, PhishtankCheckBtn, SafeBrowsingCheckBtn})->addStretch();
    connect(BookmarksCheckBtn, &QPushButton::clicked, this, &TCEFConfigDlg::BookmarksCheckBtnClick);
    connect(PhishtankCheckBtn, &QPushButton::clicked, this, &TCEFConfigDlg::PhishtankCheckBtnClick);
    connect(SafeBrowsingCheckBtn, &QPushButton::clicked, this, &TCEFConfigDlg::SafeBrowsingCheckBtnClick);
}

void TCEFConfigDlg::CreateSecurityPage() {
    QWidget* page = AddPage(SecurityTp);
    auto* column = new QVBoxLayout(page);
    auto* phishing = new QGroupBox(page);
    FTexts.emplace_back(phishing, 1347);
    PhishTankChk = CheckBox(phishing, 1348);
    SafeBrowsingChk = CheckBox(phishing, 1349);
    Column(phishing, {PhishTankChk, SafeBrowsingChk});
    column->addWidget(phishing);

    auto* autofill = new QGroupBox(page);
    FTexts.emplace_back(autofill, 1682);
    auto* autofillForm = new QFormLayout(autofill);
    IgnoreAutocompleteChk = CheckBox(autofill, 1684);
    autofillForm->addRow(IgnoreAutocompleteChk);
    RememberLoginCb = Combo(autofill, {912, 1686, 1687});
    autofillForm->addRow(Label(autofill, 1683), RememberLoginCb);
    HostConfigurationBtn = new QPushButton(autofill);
    FTexts.emplace_back(HostConfigurationBtn, 1692);
    autofillForm->addRow(HostConfigurationBtn);
    connect(HostConfigurationBtn, &QPushButton::clicked, this, &TCEFConfigDlg::HostConfigurationBtnClick);
    column->addWidget(autofill);

    auto* cookies = new QGroupBox(page);
    FTexts.emplace_back(cookies, 773);
    auto* cookiesForm = new QFormLayout(cookies);
    DeleteCookiesCb = Combo(cookies, {912, 1879, 1864});
    AllowedDomainsBtn = new QPushButton(cookies);
    FTexts.emplace_back(AllowedDomainsBtn, 1878);
    cookiesForm->addRow(Label(cookies, 1426), Row(DeleteCookiesCb, AllowedDomainsBtn));
    CookieBlockerCb = Combo(cookies, {1857, 1859, 1858});
    BlockedDomainsBtn = new QPushButton(cookies);
    FTexts.emplace_back(BlockedDomainsBtn, 1877);
    cookiesForm->addRow(Label(cookies, 1860), Row(CookieBlockerCb, BlockedDomainsBtn));
    CookieViewerBtn = new QPushButton(cookies);
    FTexts.emplace_back(CookieViewerBtn, 1876);
    CookieViewerBtn->setVisible(false);
    cookiesForm->addRow(CookieViewerBtn);
    connect(CookieViewerBtn, &QPushButton::clicked, this, &TCEFConfigDlg::CookieViewerBtnClick);
    column->addWidget(cookies);

    auto* rest = new QFormLayout;
    MaxHistoryLongevityCb = Combo(page, {111, 901, 902, 903, 904, 905, 906, 907, 908, 909, 910, 911});
    ClearBrowsingHistoryBtn = ToolButton(page, 31, 900);
    rest->addRow(Label(page, 897), Row(MaxHistoryLongevityCb, ClearBrowsingHistoryBtn));
    DeleteCacheCb = Combo(page, {1456, 1457, 1458, 1459, 1460, 1461, 1462, 1463});
    rest->addRow(Label(page, 1425), DeleteCacheCb);
    ReadingFromHTML5CanvasChk = CheckBox(page, 1855);
    MarkUnsupported(ReadingFromHTML5CanvasChk);
    rest->addRow(ReadingFromHTML5CanvasChk);
    column->addLayout(rest);
    column->addStretch();
    connect(AllowedDomainsBtn, &QPushButton::clicked, this, &TCEFConfigDlg::AllowedDomainsBtnClick);
    connect(BlockedDomainsBtn, &QPushButton::clicked, this, &TCEFConfigDlg::BlockedDomainsBtnClick);
    connect(ClearBrowsingHistoryBtn, &QToolButton::clicked, this,
            &TCEFConfigDlg::ClearBrowsingHistoryBtnClick);
}

void TCEFConfigDlg::FillFontFamilies(QComboBox* aCombo) {
    const QString chosen = aCombo->currentIndex() > 0 ? aCombo->currentText() : QString();
    QStringList families;
    ListFontFamilies(families);
    aCombo->clear();
    aCombo->addItem(Text(TextDefault));
    aCombo->addItems(families);
    const int found = chosen.isEmpty() ? -1 : aCombo->findText(chosen, Qt::MatchFixedString);
    aCombo->setCurrentIndex(found > 0 ? found : 0);
}

void TCEFConfigDlg::CreateFontsPage() {
    QWidget* page = AddPage(FontsTp);
    auto* form = new QFormLayout(page);
    const std::pair<QComboBox**, int32_t> families[] = {
        {&DefaultFontCmb, 874},   {&SerifFamilyCmb, 875},   {&SansserifFamilyCmb, 876},
        {&CursiveFamilyCmb, 877}, {&FantasyFamilyCmb, 878}, {&MonospaceFamilyCmb, 879}};
    for (const auto& [combo, text] : families) {
        *combo = Combo(page, {});
        FillFontFamilies(*combo);
        form->addRow(Label(page, text), *combo);
    }
    std::vector<int32_t> sizes = {TextDefault};
    const std::pair<QComboBox**, int32_t> sizeLists[] = {{&MinimumFontSizeCmb, 883},
                                                         {&MinimumLogicalFontSizeCmb, 1393},
                                                         {&DefaultFixedFontSizeCmb, 1394},
                                                         {&DefaultFontSizeCmb, 1395}};
    for (const auto& [combo, text] : sizeLists) {
        *combo = Combo(page, {TextDefault});
        for (int32_t size = 7; size <= 20; ++size)
            (*combo)->addItem(QString::number(size));
        form->addRow(Label(page, text), *combo);
    }
    RemoteFontsCb = Combo(page, ThreeStates);
    MarkUnsupported(RemoteFontsCb);
    form->addRow(Label(page, 1396), RemoteFontsCb);
}

void TCEFConfigDlg::CreateLanguagesPage() {
    QWidget* page = AddPage(LanguagesTp);
    auto* column = new QVBoxLayout(page);
    auto* accept = new QGroupBox(page);
    FTexts.emplace_back(accept, 1665);
    LanguageNameCmb = Combo(accept, {});
    for (int32_t row = 0; row < TLanguageCodeList::RowCount; ++row)
        LanguageNameCmb->addItem(FLanguageCodes->GetDescription(row));
    AddLanguageBtn = ToolButton(accept, 4, 1207);
    RemoveLanguageBtn = ToolButton(accept, 178, 1208);
    UpLanguageBtn = ToolButton(accept, 72, 1183);
    DownLanguageBtn = ToolButton(accept, 53, 1184);
    LanguageLbx = new QListWidget(accept);
    auto* acceptColumn = new QVBoxLayout(accept);
    auto* acceptRow = Row(LanguageNameCmb, AddLanguageBtn, RemoveLanguageBtn);
    acceptRow->addWidget(UpLanguageBtn);
    acceptRow->addWidget(DownLanguageBtn);
    acceptColumn->addLayout(acceptRow);
    acceptColumn->addWidget(LanguageLbx);
    column->addWidget(accept);

    auto* spelling = new QGroupBox(page);
    FTexts.emplace_back(spelling, 1666);
    SpellCheckLangNameCmb = Combo(spelling, {});
    // Every language but "All": a dictionary is for one language.
    for (int32_t row = 1; row < TLanguageCodeList::RowCount; ++row)
        SpellCheckLangNameCmb->addItem(FLanguageCodes->GetDescription(row));
    AddSpellCheckLangBtn = ToolButton(spelling, 4, 1207);
    RemoveSpellCheckLangBtn = ToolButton(spelling, 178, 1208);
    SpellCheckLangLbx = new QListWidget(spelling);
    auto* spellingColumn = new QVBoxLayout(spelling);
    spellingColumn->addLayout(Row(SpellCheckLangNameCmb, AddSpellCheckLangBtn, RemoveSpellCheckLangBtn));
    spellingColumn->addWidget(SpellCheckLangLbx);
    column->addWidget(spelling);
    connect(AddLanguageBtn, &QToolButton::clicked, this, &TCEFConfigDlg::AddLanguageBtnClick);
    connect(RemoveLanguageBtn, &QToolButton::clicked, this, &TCEFConfigDlg::RemoveLanguageBtnClick);
    connect(UpLanguageBtn, &QToolButton::clicked, this, &TCEFConfigDlg::UpLanguageBtnClick);
    connect(DownLanguageBtn, &QToolButton::clicked, this, &TCEFConfigDlg::DownLanguageBtnClick);
    connect(AddSpellCheckLangBtn, &QToolButton::clicked, this, &TCEFConfigDlg::AddSpellCheckLangBtnClick);
    connect(RemoveSpellCheckLangBtn, &QToolButton::clicked, this,
            &TCEFConfigDlg::RemoveSpellCheckLangBtnClick);
}

void TCEFConfigDlg::CreateDownloadsPage() {
    QWidget* page = AddPage(DownloadsTp);
    auto* form = new QFormLayout(page);
    DownloadsDirEdt = new QLineEdit(page);
    DownloadsDirEdt->setReadOnly(true);
    SelectDirBtn = ToolButton(page, 111, 0);
    form->addRow(Label(page, 913), Row(DownloadsDirEdt, SelectDirBtn));
    ShowDownloadFormChk = CheckBox(page, 915);
    AskForDownloadDirChk = CheckBox(page, 914);
    form->addRow(ShowDownloadFormChk);
    form->addRow(AskForDownloadDirChk);
    auto* edm = new QGroupBox(page);
    FTexts.emplace_back(edm, 1753);
    auto* edmForm = new QFormLayout(edm);
    UseEDMChk = CheckBox(edm, 1752);
    edmForm->addRow(UseEDMChk);
    EDMEdt = new QLineEdit(edm);
    EDMEdt->setReadOnly(true);
    SelectEDMBtn = ToolButton(edm, 111, 1754);
    edmForm->addRow(Label(edm, 1755), Row(EDMEdt, SelectEDMBtn));
    ParametersEdt = new QLineEdit(edm);
    FKeyFilter->Watch(ParametersEdt);
    edmForm->addRow(Label(edm, 1756), Row(ParametersEdt, new QLabel(QStringLiteral("(%s = URL)"), edm)));
    form->addRow(edm);
    connect(SelectDirBtn, &QToolButton::clicked, this, &TCEFConfigDlg::SelectDirBtnClick);
    connect(SelectEDMBtn, &QToolButton::clicked, this, &TCEFConfigDlg::SelectEDMBtnClick);
    connect(UseEDMChk, &QCheckBox::clicked, this, &TCEFConfigDlg::UseEDMChkClick);
}

void TCEFConfigDlg::CreatePDFPrintingPage() {
    QWidget* page = AddPage(PDFPrintingTp);
    auto* form = new QFormLayout(page);
    MarginTypeCb = Combo(page, {TextDefault, 111, 1401, 1046});
    form->addRow(Label(page, 1400), MarginTypeCb);
    MarginsGrb = new QGroupBox(page);
    auto* margins = new QFormLayout(MarginsGrb);
    const std::pair<QLineEdit**, int32_t> edits[] = {
        {&LeftMarginEdt, 933}, {&TopMarginEdt, 934}, {&RightMarginEdt, 935}, {&BottomMarginEdt, 936}};
    for (const auto& [edit, text] : edits) {
        *edit = new QLineEdit(MarginsGrb);
        FKeyFilter->Watch(*edit);
        margins->addRow(Label(MarginsGrb, text), *edit);
    }
    form->addRow(MarginsGrb);
    OrientationCb = Combo(page, {1406, 1407});
    form->addRow(Label(page, 1404), OrientationCb);
    PageSizeCb = Combo(page, {TextDefault});
    for (int32_t i = 0; i <= 10; ++i)
        PageSizeCb->addItem(QStringLiteral("ISO A%1").arg(i));
    PageSizeCb->addItems({QStringLiteral("Letter"), QStringLiteral("Legal"), QStringLiteral("Tabloid"),
                          QStringLiteral("Ledger"), QStringLiteral("Junior Legal"),
                          QStringLiteral("Half Letter"), QStringLiteral("Government Letter"),
                          QStringLiteral("Government Legal")});
    for (const char* series : {"ISO B%1", "ISO C%1"})
        for (int32_t i = 0; i <= 10; ++i)
            PageSizeCb->addItem(QString::fromLatin1(series).arg(i));
    form->addRow(Label(page, 1405), PageSizeCb);
    ScaleFactorEdt = new QSpinBox(page);
    ScaleFactorEdt->setRange(0, 1000);
    form->addRow(Label(page, 1573), ScaleFactorEdt);
    PrintBackgroundChk = CheckBox(page, 1402);
    PrintHeadFootChk = CheckBox(page, 1403);
    form->addRow(PrintBackgroundChk);
    form->addRow(PrintHeadFootChk);
    for (QComboBox* combo : {MarginTypeCb, OrientationCb, PageSizeCb})
        connect(combo, &QComboBox::currentIndexChanged, this, &TCEFConfigDlg::MarginTypeCbChange);
}

void TCEFConfigDlg::CreateAdBlockerPage() {
    QWidget* page = AddPage(AdBlockerTp);
    AddHostBtn = ToolButton(page, 4, 1598);
    RemoveHostBtn = ToolButton(page, 178, 1599);
    EditHostBtn = ToolButton(page, 156, 1600);
    ImportHostFileBtn = ToolButton(page, 111, 1603);
    SaveHostBtn = ToolButton(page, 190, 1604);
    ClearHostBtn = ToolButton(page, 31, 1387);
    HostsLb = new QListWidget(page);
    HostsLb->setSortingEnabled(true);
    HostsLb->setSelectionMode(QAbstractItemView::ExtendedSelection);
    auto* buttons = new QVBoxLayout;
    for (QToolButton* button :
         {AddHostBtn, RemoveHostBtn, EditHostBtn, ImportHostFileBtn, SaveHostBtn, ClearHostBtn})
        buttons->addWidget(button);
    buttons->addStretch();
    auto* row = new QHBoxLayout(page);
    row->addWidget(HostsLb, 1);
    row->addLayout(buttons);
    connect(AddHostBtn, &QToolButton::clicked, this, &TCEFConfigDlg::AddHostBtnClick);
    connect(RemoveHostBtn, &QToolButton::clicked, this, &TCEFConfigDlg::RemoveHostBtnClick);
    connect(EditHostBtn, &QToolButton::clicked, this, &TCEFConfigDlg::EditHostBtnClick);
    connect(HostsLb, &QListWidget::itemDoubleClicked, this, &TCEFConfigDlg::EditHostBtnClick);
    connect(ImportHostFileBtn, &QToolButton::clicked, this, &TCEFConfigDlg::ImportHostFileBtnClick);
    connect(SaveHostBtn, &QToolButton::clicked, this, &TCEFConfigDlg::SaveHostBtnClick);
    connect(ClearHostBtn, &QToolButton::clicked, this, &TCEFConfigDlg::ClearHostBtnClick);
}

void TCEFConfigDlg::CreateTabsPage() {
    QWidget* page = AddPage(TabsTp);
    auto* column = new QVBoxLayout(page);
    PopUpsAsTabsChk = CheckBox(page, 1391);
    OpenLinksAsTabsChk = CheckBox(page, 1620);
    CloseAppWithoutQuestionsChk = CheckBox(page, 1792);
    column->addWidget(PopUpsAsTabsChk);
    column->addWidget(OpenLinksAsTabsChk);
    column->addWidget(CloseAppWithoutQuestionsChk);
    auto* startup = new QGroupBox(page);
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
    AddStartupBtn = ToolButton(startup, 4, 1641);
    RemoveStartupBtn = ToolButton(startup, 178, 1642);
    EditStartupBtn = ToolButton(startup, 156, 1643);
    auto* startupColumn = Column(startup, {NewTabRbtn, LeftOffRbtn, SetOfPagesRbtn});
    auto* pages = new QHBoxLayout;
    pages->addWidget(StartupPagesLb, 1);
    auto* pageButtons = new QVBoxLayout;
    for (QToolButton* button : {AddStartupBtn, RemoveStartupBtn, EditStartupBtn})
        pageButtons->addWidget(button);
    pageButtons->addStretch();
    pages->addLayout(pageButtons);
    startupColumn->addLayout(pages);
    column->addWidget(startup);
    auto* newTab = new QFormLayout;
    NewTabCmb = Combo(page, {871, 1629, 1630});
    newTab->addRow(Label(page, 1631), NewTabCmb);
    column->addLayout(newTab);
    connect(AddStartupBtn, &QToolButton::clicked, this, &TCEFConfigDlg::AddStartupBtnClick);
    connect(EditStartupBtn, &QToolButton::clicked, this, &TCEFConfigDlg::EditStartupBtnClick);
    connect(StartupPagesLb, &QListWidget::itemDoubleClicked, this, &TCEFConfigDlg::EditStartupBtnClick);
    connect(RemoveStartupBtn, &QToolButton::clicked, this, &TCEFConfigDlg::RemoveStartupBtnClick);
}

void TCEFConfigDlg::CreateWebRTCPage() {
    QWidget* page = AddPage(WebRTCTp);
    auto* form = new QFormLayout(page);
    WebRTCQuickSettingsCb = Combo(page, {TextDefault, 1046, 1654});
    form->addRow(Label(page, 1650), WebRTCQuickSettingsCb);
    IPHandlingPolicyCb = Combo(page, {TextDefault, 1655, 1656, 1657});
    form->addRow(Label(page, 1651), IPHandlingPolicyCb);
    MultipleRoutesCb = Combo(page, ThreeStates);
    MarkUnsupported(MultipleRoutesCb);
    form->addRow(Label(page, 1652), MultipleRoutesCb);
    NonProxiedUDPCb = Combo(page, ThreeStates);
    MarkUnsupported(NonProxiedUDPCb);
    form->addRow(Label(page, 1653), NonProxiedUDPCb);
    EnableMediaStreamingChk = CheckBox(page, 1589);
    form->addRow(EnableMediaStreamingChk);
    // Camera, microphone and screen are asked for site by site; granting them to every site is
    // not offered.
    GrantPermissionsChk = CheckBox(page, 1807);
    GrantPermissionsChk->setEnabled(false);
    form->addRow(GrantPermissionsChk);
    for (QComboBox* list : {IPHandlingPolicyCb, MultipleRoutesCb, NonProxiedUDPCb})
        connect(list, &QComboBox::currentIndexChanged, this, &TCEFConfigDlg::WebRTCListChange);
    connect(WebRTCQuickSettingsCb, &QComboBox::activated, this, &TCEFConfigDlg::WebRTCQuickSettingsRgClick);
}

void TCEFConfigDlg::CreateSpeedDialPage() {
    QWidget* page = AddPage(SpeedDialTp);
    auto* column = new QVBoxLayout(page);
    auto* background = new QGroupBox(page);
    FTexts.emplace_back(background, 1802);
    DefaultBkgRbtn = new QRadioButton(background);
    ColorBkgRbt = new QRadioButton(background);
    ImageBkgRbtn = new QRadioButton(background);
    FTexts.emplace_back(DefaultBkgRbtn, TextDefault);
    FTexts.emplace_back(ColorBkgRbt, 786);
    FTexts.emplace_back(ImageBkgRbtn, 954);
    ColorBkgCbx = new TColourButton(background);
    ImageBkgEdt = new QLineEdit(background);
    ImageBkgEdt->setReadOnly(true);
    ImageBkgBtn = ToolButton(background, 111, 0);
    StretchBkgImgChk = CheckBox(background, 1803);
    ProportionalBkgImgChk = CheckBox(background, 1804);
    CenterBkgImgChk = CheckBox(background, 1805);
    auto* backgroundColumn = Column(background, {DefaultBkgRbtn});
    backgroundColumn->addLayout(Row(ColorBkgRbt, ColorBkgCbx));
    backgroundColumn->addLayout(Row(ImageBkgRbtn, ImageBkgEdt, ImageBkgBtn));
    backgroundColumn->addLayout(Row(StretchBkgImgChk, ProportionalBkgImgChk, CenterBkgImgChk));
    column->addWidget(background);
    auto* entries = new QGroupBox(page);
    FTexts.emplace_back(entries, 1633);
    auto* form = new QFormLayout(entries);
    EntriesColorCbx = new TColourButton(entries);
    form->addRow(Label(entries, 786), EntriesColorCbx);
    EntriesColumnsCbx = Combo(entries, {});
    EntriesRowsCbx = Combo(entries, {});
    for (int32_t i = 1; i <= 10; ++i) {
        EntriesColumnsCbx->addItem(QString::number(i));
        EntriesRowsCbx->addItem(QString::number(i));
    }
    form->addRow(Label(entries, 1800), EntriesColumnsCbx);
    form->addRow(Label(entries, 1801), EntriesRowsCbx);
    TransparencyEdt = new QSpinBox(entries);
    TransparencyEdt->setRange(0, 255);
    form->addRow(Label(entries, 1806), TransparencyEdt);
    SizeCbx = Combo(entries, {1814, 1815, 1816});
    form->addRow(Label(entries, 123), SizeCbx);
    ImgQualityCbx = Combo(entries, {1811, TextDefault, 1812, 1813});
    form->addRow(Label(entries, 1810), ImgQualityCbx);
    column->addWidget(entries);
    column->addStretch();
    for (QRadioButton* button : {DefaultBkgRbtn, ColorBkgRbt, ImageBkgRbtn})
        connect(button, &QRadioButton::clicked, this, [this, button] { SelectBackground(button); });
    connect(ImageBkgBtn, &QToolButton::clicked, this, &TCEFConfigDlg::ImageBkgBtnClick);
}

void TCEFConfigDlg::LoadIcons() {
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

void TCEFConfigDlg::UpdateTranslation() {
    setWindowTitle(Text(1024));
    OKBtn->setText(Text(187));
    CancelBtn->setText(Text(186));
    for (int32_t page = 0; page < PageCount; ++page)
        TabStrip->item(page)->setText(Text(PageTexts[page]));
    TranslateTexts();
}

void TCEFConfigDlg::TranslateTexts() {
    for (const auto& [widget, text] : FTexts) {
        const QString value = Text(text);
        if (auto* label = qobject_cast<QLabel*>(widget))
            label->setText(value);
        else if (auto* button = qobject_cast<QAbstractButton*>(widget))
            button->setText(value);
        else if (auto* group = qobject_cast<QGroupBox*>(widget))
            group->setTitle(QLatin1Char(' ') + value + QLatin1Char(' '));
    }
    for (const auto& [combo, texts] : FLists)
        for (size_t i = 0; i < texts.size(); ++i)
            combo->setItemText(int(i), Text(texts[i]));
    for (QToolButton* button : findChildren<QToolButton*>()) {
        const QVariant hint = button->property("Hint");
        if (hint.isValid() && hint.toInt() > 0)
            button->setToolTip(Text(hint.toInt()));
    }
    SelectDirBtn->setToolTip(QStringLiteral("Select the downloads directory"));
    BridgesMem->setToolTip(Text(1782));
    AllowedPortsEdt->setToolTip(Text(1783));
    UserAgentCmb->setItemText(0, Text(TextDefault) + QStringLiteral(" (Corvalune)"));
    UserAgentCmb->setItemText(1, Text(1046));
    UserAgentCmb->setItemText(2, Text(TextDefault) + QStringLiteral(" (Blink)"));
    DefaultEncodingCb->setItemText(0, Text(TextDefault));
    for (QComboBox* family : {DefaultFontCmb, SerifFamilyCmb, SansserifFamilyCmb, CursiveFamilyCmb,
                              FantasyFamilyCmb, MonospaceFamilyCmb})
        family->setItemText(0, Text(TextDefault));
    const QString unit = Text(FMarginUnit == HTTPConfigConversions::TMarginUnit::Millimetres ? 1033 : 1034);
    MarginsGrb->setTitle(Text(932) + QStringLiteral(" (") + unit + QLatin1Char(')'));
    for (QLineEdit* edit : {LeftMarginEdt, TopMarginEdt, RightMarginEdt, BottomMarginEdt})
        edit->setToolTip(unit);
    // Qt WebEngine offers no way to apply these: they are kept as stored.
    for (QWidget* control : FUnsupported)
        control->setToolTip(QStringLiteral("Qt WebEngine cannot apply this setting."));
    GrantPermissionsChk->setToolTip(
        QStringLiteral("Each site asks for the camera, the microphone and the screen."));
}
