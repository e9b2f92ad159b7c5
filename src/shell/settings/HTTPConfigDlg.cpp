/*
 * Builds the own engine's settings dialog page by page and keeps its texts in the current
 * language. The constructor only sets the frame; AfterConstruction makes the private protocol
 * list, the language codes and every page, and must run before settings are handed over, texts
 * updated or the window shown. Labels and check boxes are made without text and registered by
 * number, while lists with translated items stay empty until UpdateTranslation fills them. The
 * order of those items is the order the conversion functions count in. ProtocolListCS guards the
 * protocol list wherever it is made, filled or dropped here.
 */
#include "shell/settings/HTTPConfigDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "broker/settings/EngineSettingsAccess.h"
#include "broker/settings/HTTPConfigInfo.h"
#include "core/CriticalSectionLock.h"
#include "core/LanguageCodeList.h"
#include "i18n/TranslationsEx.h"
#include "platform/gui/GuiHelpers.h"
#include "shell/settings/CertificatesPage.h"
#include "shell/settings/EnterEscapeFilter.h"
#include "shell/settings/HTTPConfigDlgLauncher.h"
#include "storage/settings/ProtocolList.h"

namespace conv = HTTPConfigConversions;

namespace {

QString Text(int32_t aIndex) {
    return GlobalTranslations().GetItem(aIndex);
}

// Sizes in logical pixels.
constexpr TEngineConfigDlg::TFrame Frame = {
    .Width = 638, .Height = 540, .StripWidth = 164, .ButtonHeight = 34};
// Width at 96 dots per inch; resizeEvent scales it to the screen.
constexpr int ActionColumnWidth = 50;

// One text number for each page, in the order of the page numbers. TranslateFrame gets a bare
// pointer and PageCount, and a list that is too short would still compile, with zeros at its end.
constexpr int32_t PageTexts[THTTPConfigDlg::PageCount] = {780, 862, 867, 863, 868,  864,  865, 866,
                                                          869, 773, 870, 782, 1346, 1640, 1630};
constexpr int32_t TextNone = 111;
constexpr int32_t TextDefault = 873;
constexpr int32_t TextCustom = 1046;

QStringList Texts(std::initializer_list<int32_t> aNumbers) {
    QStringList texts;
    for (const int32_t number : aNumbers)
        texts.append(Text(number));
    return texts;
}

// Both ends are included: 7 to 20 gives fourteen texts.
QStringList Numbers(int32_t aFirst, int32_t aLast) {
    QStringList texts;
    for (int32_t i = aFirst; i <= aLast; ++i)
        texts.append(QString::number(i));
    return texts;
}

} // namespace

THTTPConfigDlg::THTTPConfigDlg(QWidget* aParent, bool aDefaultPage, int32_t aTabIdx)
    : TEngineConfigDlg(aParent, aDefaultPage, aTabIdx, Frame) {
    setObjectName(QStringLiteral("HTTPConfigDlg"));
}

THTTPConfigDlg::~THTTPConfigDlg() {
    // The lock lives to the end of the body, so the list is freed while it is held. Resetting is
    // harmless when AfterConstruction never ran and the list is still null.
    const TCriticalSectionLock lock(ProtocolListCS);
    FProtocolList.reset();
}

// The pages are built here and not in the constructor, so the widget members are only usable
// afterwards. Within it the order counts: the language codes must exist before CreateLanguagePage
// reads them, and a button must exist before it is connected.
void THTTPConfigDlg::AfterConstruction() {
    TChildForm::AfterConstruction();
    {
        // The inner block releases the lock before the pages are built.
        const TCriticalSectionLock lock(ProtocolListCS);
        FProtocolList = std::make_unique<TProtocolList>();
    }
    FLanguageCodes = std::make_unique<TLanguageCodeList>();
    CreateGeneralPage();
    CreateMimeTypesPage();
    CreateFontsPage();
    CreateLanguagePage();
    CreateImagePage();
    CreateCertificatesPage();
    CreateNetworkPage();
    CreateCachePage();
    CreateDownloadsPage(DownloadsTp);
    CreateCookiesPage();
    CreatePrintingPage();
    // The base fills CheckBtn and CookiesCheckBtn through the pointers given here, so they can be
    // connected only after this call.
    CreateDataBasePage(DataBaseTp, {{&CheckBtn, 946}, {&CookiesCheckBtn, 947}});
    connect(CheckBtn, &QPushButton::clicked, this, &THTTPConfigDlg::CheckBtnClick);
    connect(CookiesCheckBtn, &QPushButton::clicked, this, &THTTPConfigDlg::CookiesCheckBtnClick);
    CreateSecurityPage();
    CreateTabsPage(TabsTp, {});
    CreateSpeedDialPage(SpeedDialTp);
    // The second argument is the page to open on when neither the default page nor a tab index is
    // asked for, here the MIME types. The call also precedes the connection of OKBtn, which
    // belongs to the frame it completes.
    FinishFrame(PageCount, MimeTypesTp);
    connect(OKBtn, &QPushButton::clicked, this, &THTTPConfigDlg::OKBtnClick);
}

// Takes the settings alone, without a whole hub. Call it after AfterConstruction, because the copy
// below writes into FProtocolList. Null is stored too and ends the call with the protocol list as
// it was.
void THTTPConfigDlg::SetDownloadManager(TEngineSettingsAccess* aHub) {
    SetEngineSettings(aHub);
    if (aHub == nullptr)
        return;
    {
        const TCriticalSectionLock lock(ProtocolListCS);
        // The dialog works on its own copy of the protocols. If the lock is not obtained or the
        // copy fails, the displayed list is not refreshed. On success the lock is released before
        // RefreshProtocols runs.
        if (!lock.Owned() || !aHub->CopyToProtocolList(*FProtocolList))
            return;
    }
    RefreshProtocols();
}

void THTTPConfigDlg::CreateGeneralPage() {
    QWidget* page = AddPage(GeneralTp);
    auto* form = new QFormLayout(page);
    AddHomePageRows(page, form);
    RenderingEngCb = EngineCombo(page);
    form->addRow(Label(page, 1491), RenderingEngCb);
    EnableSearchSuggestionServiceChk = CheckBox(page, 1587);
    form->addRow(EnableSearchSuggestionServiceChk);
    AddDefaultProgramsRow(page, form);
    // The engine list shares its handler with the user-agent list of the Network page, so a change
    // of either one runs the same code.
    connect(RenderingEngCb, &QComboBox::currentIndexChanged, this, &THTTPConfigDlg::UserAgentCmbChange);
}

void THTTPConfigDlg::CreateMimeTypesPage() {
    QWidget* page = AddPage(MimeTypesTp);
    AddMimeTypeBtn = ToolButton(page, 4, 1204);
    RemoveMimeTypeBtn = ToolButton(page, 178, 1205);
    EditMimeTypeBtn = ToolButton(page, 156, 1206);
    SearchBtn = ToolButton(page, 194, 1152);
    SearchEdt = new QLineEdit(page);
    // Enter in the search box must not press the dialog's OK button, nor Escape close it.
    FKeyFilter->Watch(SearchEdt);
    // Removing and editing need a chosen row, and there is none yet.
    RemoveMimeTypeBtn->setEnabled(false);
    EditMimeTypeBtn->setEnabled(false);
    // Column 0 gets the width left over by column 1; resizeEvent sets both, and UpdateTranslation
    // sets the headers.
    MimeTypeSG = new QTableWidget(1, 2, page);
    MimeTypeSG->setSelectionBehavior(QAbstractItemView::SelectRows);
    MimeTypeSG->setSelectionMode(QAbstractItemView::SingleSelection);
    // With cell editing off, a double click is free to act as the Edit button, as connected below.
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
    // The families are listed once and shared by the nine boxes below.
    ListFontFamilies(fonts);
    // Pairs the address of each member with its label's text number, so that the loop can create
    // the box and store it in the member.
    const std::pair<QComboBox**, int32_t> boxes[] = {
        {&DefaultFontCmb, 874},   {&SerifFamilyCmb, 875},   {&SansserifFamilyCmb, 876},
        {&CursiveFamilyCmb, 877}, {&FantasyFamilyCmb, 878}, {&MonospaceFamilyCmb, 879},
        {&ShelldlgFontCmb, 880},  {&Shelldlg2FontCmb, 881}, {&SimbolFontCmb, 882}};
    for (const auto& [box, text] : boxes) {
        *box = new QComboBox(page);
        (*box)->addItems(fonts);
        form->addRow(Label(page, text), *box);
    }
    // Left empty here, since its first item is a translated text; UpdateTranslation fills it.
    MinimumFontSizeCmb = new QComboBox(page);
    form->addRow(Label(page, 883), MinimumFontSizeCmb);
}

void THTTPConfigDlg::CreateLanguagePage() {
    QWidget* page = AddPage(LanguageTp);
    LanguageNameCmb = new QComboBox(page);
    QStringList descriptions;
    // The result is deliberately dropped. The descriptions go into the box in the order they come,
    // and UpdateTranslation relies on entry 0 being the same in the box and in the code list.
    static_cast<void>(FLanguageCodes->GetAllLanguageDescriptions(&descriptions));
    LanguageNameCmb->addItems(descriptions);
    LanguageNameCmb->setCurrentIndex(0);
    AddLanguageBtn = ToolButton(page, 4, 1207);
    RemoveLanguageBtn = ToolButton(page, 178, 1208);
    UpLanguageBtn = ToolButton(page, 72, 1183);
    DownLanguageBtn = ToolButton(page, 53, 1184);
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
    // The box is made without text; the entry in FTexts gives it one at each translation update.
    FTexts.emplace_back(PrintBackgroundChk, 887);
    PPICb = new QComboBox(page);
    auto* form = new QFormLayout;
    form->addRow(Label(page, 888), PPICb);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(PrintBackgroundChk);
    layout->addLayout(form);
    layout->addStretch();
}

void THTTPConfigDlg::CreateCertificatesPage() {
    QWidget* page = AddPage(CertificatesTp);
    CertificatesPage = new TCertificatesPage(page);
    // Messages of the embedded page go through the dialog's own ShowBox, so the page needs no
    // message window itself.
    CertificatesPage->SetBox([this](bool aError, const QString& aText) { ShowBox(aError, aText); });
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(CertificatesPage);
}

// Stacks three groups: the protocol settings, the proxy and the list of protocols. This page makes
// its own user-agent controls instead of calling CreateProtocolGroup, and places the referrer,
// connection and time-out rows among them.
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
    // Seconds, in the same range to which TimeoutSeconds limits a stored value.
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
    // Only the display is masked; text() still returns the password as typed.
    ProxyPasswordEdt->setEchoMode(QLineEdit::Password);
    // All three edits need the filter, or Enter after typing a proxy name would confirm the whole
    // dialog.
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
    AddProtocolBtn = ToolButton(protocols, 4, 1209);
    RemoveProtocolBtn = ToolButton(protocols, 178, 1210);
    EditProtocolBtn = ToolButton(protocols, 156, 1211);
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
    // The stretch gives spare height to the protocol list; the two groups above keep their natural
    // size.
    layout->addWidget(protocols, 1);
    // Qt sends this signal for changes made by code as well, so the handler also runs when
    // FillCombo clears and refills the list.
    connect(UserAgentCmb, &QComboBox::currentIndexChanged, this, &THTTPConfigDlg::UserAgentCmbChange);
    connect(AddProtocolBtn, &QToolButton::clicked, this, &THTTPConfigDlg::AddProtocolBtnClick);
    connect(RemoveProtocolBtn, &QToolButton::clicked, this, &THTTPConfigDlg::RemoveProtocolBtnClick);
    connect(EditProtocolBtn, &QToolButton::clicked, this, &THTTPConfigDlg::EditProtocolBtnClick);
}

void THTTPConfigDlg::CreateCachePage() {
    QWidget* page = AddPage(CacheTp);
    CacheSizeCmb = new QComboBox(page);
    HistoryDepthCmb = new QComboBox(page);
    // The nine items follow the order of HistoryDepths, so an index means the same in both: index
    // 6 is 10. The texts are fixed and take no part in translation.
    HistoryDepthCmb->addItems({QStringLiteral("None"), QStringLiteral("1"), QStringLiteral("2"),
                               QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"),
                               QStringLiteral("10"), QStringLiteral("15"), QStringLiteral("20")});
    // The box is given no row in the form below and stays hidden, so the user cannot change its
    // index.
    HistoryDepthCmb->setVisible(false);
    HistoryDepthCmb->setEnabled(false);
    MaxHistoryLongevityCmb = new QComboBox(page);
    AutomaticCacheClearCmb = new QComboBox(page);
    DeleteBtn = ToolButton(page, 31, 899);
    // The same icon as DeleteBtn; only the hint and the row tell the two apart.
    ClearBrowsingHistoryBtn = ToolButton(page, 31, 900);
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

void THTTPConfigDlg::CreateCookiesPage() {
    QWidget* page = AddPage(CookiesTp);
    AllowCookiesChk = new QCheckBox(page);
    Allow3rdPtyCookiesChk = new QCheckBox(page);
    FTexts.emplace_back(AllowCookiesChk, 916);
    FTexts.emplace_back(Allow3rdPtyCookiesChk, 917);
    // Filled in UpdateTranslation, in the order in which CookieLifetimeIndex counts.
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
    // Its title names the margin unit, which depends on the locale, so it is composed in
    // UpdateTranslation and not registered in FTexts.
    FMarginsGrb = new QGroupBox(page);
    auto* margins = new QFormLayout(FMarginsGrb);
    const std::pair<QLineEdit**, int32_t> edits[] = {
        {&LeftMarginEdt, 933}, {&TopMarginEdt, 934}, {&RightMarginEdt, 935}, {&BottomMarginEdt, 936}};
    for (const auto& [edit, text] : edits) {
        *edit = new QLineEdit(FMarginsGrb);
        // The filter goes on each edit as it is made, so a margin can be typed and Enter pressed
        // without closing the dialog.
        FKeyFilter->Watch(*edit);
        margins->addRow(Label(FMarginsGrb, text), *edit);
    }
    // The three lists get the same seven positions, so equal indexes mean the same place on the
    // paper; PositionConflict compares them on that basis.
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

void THTTPConfigDlg::CreateSecurityPage() {
    QWidget* page = AddPage(SecurityTp);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(CreatePhishingGroup(page));
    layout->addStretch();
}

// Replaces a list's items while keeping the choice and an extra last item for a stored value that
// is not offered. For example, a size list of eight choices plus "12 MiB" at index 8 is refilled
// with eight texts, gets "12 MiB" back as the ninth, and index 8 stays chosen. With aKeepIndex
// false it goes to the first item.
void THTTPConfigDlg::FillCombo(QComboBox* aCombo, const QStringList& aItems, bool aKeepIndex) {
    const int32_t index = aCombo->currentIndex();
    // An item counts as extra only if the list is longer than the new one and the last item
    // carries data. The standard items have none, so a list must be refilled with the same number
    // of texts each time.
    const QVariant odd = aCombo->count() > aItems.size() ? aCombo->itemData(aCombo->count() - 1) : QVariant();
    const QString oddText = odd.isValid() ? aCombo->itemText(aCombo->count() - 1) : QString();
    aCombo->clear();
    aCombo->addItems(aItems);
    // Added last again, so that it returns to the index it had and keeps its stored value as data.
    if (odd.isValid())
        aCombo->addItem(oddText, odd);
    // On the first fill the list was empty and the index is -1, which passes the test and leaves
    // nothing chosen until a value is set.
    aCombo->setCurrentIndex(aKeepIndex && index < aCombo->count() ? index : 0);
}

// Sets each text again after a change of language. Lists are refilled rather than edited, so the
// order and number of their items must stay those of the conversion tables.
void THTTPConfigDlg::UpdateTranslation() {
    TranslateFrame(PageTexts, PageCount);
    MimeTypeSG->setHorizontalHeaderLabels({Text(104), Text(794)});

    FillCombo(UserAgentCmb, {Text(TextDefault), Text(TextCustom)}, true);
    FillCombo(ProxyTypeCmb, Texts({856, 857, 858, 859, 860, 861}), true);
    QStringList sizes {Text(TextNone)};
    // Together with "None" these are the eight CacheSizes in their order; a size added to one must
    // be added to the other.
    for (const int32_t mib : {8, 16, 32, 64, 128, 256, 512})
        sizes.append(QStringLiteral("%1 MiB").arg(mib));
    FillCombo(CacheSizeCmb, sizes, true);
    FillCombo(MaxHistoryLongevityCmb,
              Texts({TextNone, 901, 902, 903, 904, 905, 906, 907, 908, 909, 910, 911}), true);
    FillCombo(AutomaticCacheClearCmb, Texts({912, 901, 902, 908, 911}), true);
    // Thirteen items in the order of CookieLifetimes: "None" is 0 days, and "Default" at index 12
    // is no limit.
    FillCombo(CookieLifetimeCmb,
              Texts({TextNone, 921, 922, 923, 924, 925, 926, 927, 928, 929, 930, 931, TextDefault}), true);
    // Index 0 is the position PositionConflict treats as not shown.
    const QStringList positions = Texts({939, 940, 941, 942, 943, 944, 945});
    for (QComboBox* combo : {TimeCmb, PageNumberCmb, TitleCmb})
        FillCombo(combo, positions, true);
    // "None" comes first, so index 1 is 7 and index 14 is 20, as MinimumFontIndex counts. This
    // list and the resolutions below return to index 0, unlike the lists above, so their values
    // have to be chosen again after an update.
    FillCombo(MinimumFontSizeCmb, QStringList {Text(TextNone)} + Numbers(7, 20), false);
    QStringList resolutions {Text(TextDefault)};
    // Built from the array PPIIndex searches, so a resolution added there appears here at the
    // matching index.
    for (const int32_t ppi : conv::PPIChoices)
        resolutions.append(QString::number(ppi));
    FillCombo(PPICb, resolutions, false);

    const int32_t language = LanguageNameCmb->currentIndex();
    FLanguageCodes->UpdateTranslation();
    // Only the first description is read again; the other entries keep the text they got when the
    // page was made.
    LanguageNameCmb->setItemText(0, FLanguageCodes->GetDescription(0));
    LanguageNameCmb->setCurrentIndex(language);

    // The title and the tips must name the unit in which the margin texts are written and read, so
    // the unit is settled first and kept in FMarginUnit.
    FMarginUnit = conv::MarginUnitOf(FLocale);
    const QString unit = Text(FMarginUnit == conv::TMarginUnit::Millimetres ? 1033 : 1034);
    FMarginsGrb->setTitle(Text(932) + QStringLiteral(" (") + unit + QStringLiteral(")"));
    for (QLineEdit* edit : {LeftMarginEdt, TopMarginEdt, RightMarginEdt, BottomMarginEdt})
        edit->setToolTip(unit);
    // The embedded page holds texts of its own, so the update is passed on to it.
    CertificatesPage->UpdateTranslation();
    RefreshMimeTypeGrid();
}

void THTTPConfigDlg::showEvent(QShowEvent* aEvent) {
    // The base runs first, so its work on showing is done before the focus moves. A spontaneous
    // show, such as restoring a minimised window, leaves the focus where the user had it.
    TEngineConfigDlg::showEvent(aEvent);
    // The keyboard starts on the strip, from which the pages are reached.
    if (!aEvent->spontaneous())
        TabStrip->setFocus();
}

// Qt sends a resize before the first show, so MimeTypeSG must exist by then, which
// AfterConstruction sees to.
void THTTPConfigDlg::resizeEvent(QResizeEvent* aEvent) {
    TEngineConfigDlg::resizeEvent(aEvent);
    // Adding 48, half of 96, rounds to the nearest pixel: at 120 dots per inch 50 becomes 63, and
    // at 96 it stays 50.
    const int action = (ActionColumnWidth * logicalDpiX() + 48) / 96;
    MimeTypeSG->setColumnWidth(1, action);
    // The columns together stay one pixel narrower than the viewport. The lower limit of 0 covers
    // a grid narrower than the action column, where the difference would be negative.
    MimeTypeSG->setColumnWidth(0, std::max(0, MimeTypeSG->viewport()->width() - action - 1));
}
