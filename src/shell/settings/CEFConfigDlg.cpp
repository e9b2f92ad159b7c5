/*
 * Builds the pages of the Chromium settings dialog and puts the translated texts on them.
 * AfterConstruction makes the language table first, then one page after another, and closes with
 * the base class's frame. Each page builder creates its controls, notes their text numbers and
 * connects them to their handlers. An item's position in a list carries its meaning, so the order
 * of items here must agree with the conversions in CEFConfigConversions. TranslateTexts then
 * writes the items and titles that are put together from several parts or were left empty.
 */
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

// The string returned does not follow a later change of language; a text set by hand from it has
// to be set again, as TranslateTexts does.
QString Text(int32_t aIndex) {
    return GlobalTranslations().GetItem(aIndex);
}

// Sizes in logical pixels.
constexpr TEngineConfigDlg::TFrame Frame = {
    .Width = 658, .Height = 609, .StripWidth = 184, .ButtonHeight = 35};

// The array is sized by PageCount: an entry too many does not compile, but a missing one silently
// becomes text number 0.
constexpr int32_t PageTexts[TCEFConfigDlg::PageCount] = {780, 865,  782,  1346, 867,  863,
                                                         869, 1399, 1597, 1640, 1658, 1630};
constexpr int32_t TextEnabled = 1397;
constexpr int32_t TextDisabled = 1398;
constexpr int32_t TextDefault = 873;
// Item 0 is the default, 1 enabled, 2 disabled. WebRTCQuickSetting counts on 2 meaning disabled,
// so the order must stay.
const std::vector<int32_t> ThreeStates = {TextDefault, TextEnabled, TextDisabled};

} // namespace

// Makes no controls of its own; these come in AfterConstruction, and the control members must not
// be used before it has run.
TCEFConfigDlg::TCEFConfigDlg(QWidget* aParent, bool aDefaultPage, int32_t aTabIdx)
    : TEngineConfigDlg(aParent, aDefaultPage, aTabIdx, Frame) {
    setObjectName(QStringLiteral("CEFConfigDlg"));
}

// Defined here, where TLanguageCodeList is a complete type, as deleting FLanguageCodes needs.
TCEFConfigDlg::~TCEFConfigDlg() = default;

void TCEFConfigDlg::AfterConstruction() {
    TChildForm::AfterConstruction();
    // Must come before the pages: CreateLanguagesPage reads its descriptions from this table.
    FLanguageCodes = std::make_unique<TLanguageCodeList>();
    CreateGeneralPage();
    CreateNetworkPage();
    CreateDataBasePage(DataBaseTp);
    CreateSecurityPage();
    CreateFontsPage();
    CreateLanguagesPage();
    CreateDownloadsPage(DownloadsTp);
    CreatePDFPrintingPage();
    CreateAdBlockerPage();
    CreateTabsPage(TabsTp, {{&PopUpsAsTabsChk, 1391}, {&OpenLinksAsTabsChk, 1620}});
    CreateWebRTCPage();
    CreateSpeedDialPage(SpeedDialTp);
    FinishFrame(PageCount, NetworkTp);
    connect(OKBtn, &QPushButton::clicked, this, &TCEFConfigDlg::OKBtnClick);
}

// Adds the rows from top to bottom, so the order of the calls is the order on the screen.
void TCEFConfigDlg::CreateGeneralPage() {
    QWidget* page = AddPage(GeneralTp);
    auto* form = new QFormLayout(page);
    AddHomePageRows(page, form);
    PlugInsCb = Combo(page, ThreeStates);
    form->addRow(Label(page, 1408), PlugInsCb);
    WebGLCb = Combo(page, ThreeStates);
    form->addRow(Label(page, 1409), WebGLCb);
    JavascriptCb = Combo(page, ThreeStates);
    form->addRow(Label(page, 1410), JavascriptCb);
    LoadImagesCb = Combo(page, ThreeStates);
    form->addRow(Label(page, 1411), LoadImagesCb);
    DefaultEncodingCb = Combo(page, {});
    // This empty item holds place 0 for the default, so that the character sets start at item 1;
    // TranslateTexts writes its text. Without a character set list it stays the only item.
    DefaultEncodingCb->addItem(QString());
    // Item k is character set k, the number the hub turns into the name Chromium is given.
    if (const TCharSetList* charSets = CharSetList(); charSets != nullptr)
        for (int32_t k = 1; k <= 1029; ++k)
            DefaultEncodingCb->addItem(charSets->GetNameByCharSet(k));
    form->addRow(Label(page, 1412), DefaultEncodingCb);
    RenderingEngCb = EngineCombo(page);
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
    AddDefaultProgramsRow(page, form);
    // These two lists share their handler with UserAgentCmb, which gets its items later, in
    // CreateNetworkPage. Connecting at the end keeps index changes made while this page is filled
    // away from the handler.
    connect(SearchEngineCmb, &QComboBox::currentIndexChanged, this, [this] { UserAgentCmbChange(); });
    connect(RenderingEngCb, &QComboBox::currentIndexChanged, this, [this] { UserAgentCmbChange(); });
}

// Stacks the protocol, proxy and Tor groups. The proxy and the Tor group each have their own
// scheme, server, port and login controls, so what is entered in one does not overwrite the other.
void TCEFConfigDlg::CreateNetworkPage() {
    QWidget* page = AddPage(NetworkTp);
    auto* column = new QVBoxLayout(page);
    QFormLayout* httpForm = CreateProtocolGroup(page, column, {});
    // Three empty items hold the places whose texts TranslateTexts writes by index; setItemText
    // changes nothing at an index that has no item.
    for (int32_t i = 0; i < 3; ++i)
        UserAgentCmb->addItem(QString());
    // CreateProtocolGroup returns the form and not its widget, so the parent for the check box is
    // reached through the combo box.
    SendRefererChk = CheckBox(UserAgentCmb->parentWidget(), 890);
    httpForm->addRow(SendRefererChk);

    auto* proxy = new QGroupBox(page);
    FTexts.emplace_back(proxy, 855);
    auto* proxyForm = new QFormLayout(proxy);
    // Tor has to stay the last item: ProxyTypeItem and ProxyTypeValue tie item 4 to the stored
    // value 100, and the items before it to their own index.
    ProxyTypeCb = Combo(proxy, {1414, 1415, 1416, 1417, 1772});
    proxyForm->addRow(Label(proxy, 1413), ProxyTypeCb);
    // Protocol names are the same in every language, so they are added as plain strings and have
    // no text numbers.
    ProxySchemeCb = Combo(proxy, {});
    ProxySchemeCb->addItems({QStringLiteral("HTTP"), QStringLiteral("SOCKS v4"), QStringLiteral("SOCKS v5")});
    ProxyServerEdt = new QLineEdit(proxy);
    FKeyFilter->Watch(ProxyServerEdt);
    proxyForm->addRow(Label(proxy, 90), Row(ProxySchemeCb, ProxyServerEdt));
    // Called once for each group, with separate members for the port, user name and password
    // fields.
    AddProxyLogin(proxy, proxyForm, ProxyPortSpn, ProxyUsernameEdt, ProxyPasswordEdt);
    BlockProtocolsChk = CheckBox(proxy, 1455);
    proxyForm->addRow(BlockProtocolsChk);
    column->addWidget(proxy);

    auto* tor = new QGroupBox(page);
    FTexts.emplace_back(tor, 1772);
    auto* torForm = new QFormLayout(tor);
    BridgesMem = new QPlainTextEdit(tor);
    // A line is one bridge, and StoredBridges splits at line ends. Wrapping would make one long
    // bridge look like several.
    BridgesMem->setLineWrapMode(QPlainTextEdit::NoWrap);
    // TranslateTexts sets the tooltip from the same number, written out there once more; change
    // both together.
    BridgesMem->setProperty("Hint", 1782);
    torForm->addRow(Label(tor, 1780), BridgesMem);
    AllowedPortsEdt = new QLineEdit(tor);
    AllowedPortsEdt->setProperty("Hint", 1783);
    FKeyFilter->Watch(AllowedPortsEdt);
    torForm->addRow(Label(tor, 1781), AllowedPortsEdt);
    TorProxySchemeCb = Combo(tor, {});
    // Item 0 is HTTPS here but HTTP in ProxySchemeCb, so an index from one list must not be read
    // with the names of the other.
    TorProxySchemeCb->addItems(
        {QStringLiteral("HTTPS"), QStringLiteral("SOCKS v4"), QStringLiteral("SOCKS v5")});
    TorProxyServerEdt = new QLineEdit(tor);
    FKeyFilter->Watch(TorProxyServerEdt);
    torForm->addRow(Label(tor, 90), Row(TorProxySchemeCb, TorProxyServerEdt));
    AddProxyLogin(tor, torForm, TorProxyPortSpn, TorProxyUsernameEdt, TorProxyPasswordEdt);
    column->addWidget(tor);

    // Connected last, when the controls of all three groups exist, so that no index change during
    // the building of the page reaches a handler too early.
    connect(UserAgentCmb, &QComboBox::currentIndexChanged, this, [this] { UserAgentCmbChange(); });
    connect(ProxyTypeCb, &QComboBox::currentIndexChanged, this, [this] { ProxyTypeCbChange(); });
}

// Puts the phishing, autofill and cookie groups above a plain form with the history, cache and
// canvas settings.
void TCEFConfigDlg::CreateSecurityPage() {
    QWidget* page = AddPage(SecurityTp);
    auto* column = new QVBoxLayout(page);
    column->addWidget(CreatePhishingGroup(page));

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
    // The button shares the row with the list, so the choice and the domains that go with it are
    // found together.
    cookiesForm->addRow(Label(cookies, 1426), Row(DeleteCookiesCb, AllowedDomainsBtn));
    CookieBlockerCb = Combo(cookies, {1857, 1859, 1858});
    BlockedDomainsBtn = new QPushButton(cookies);
    FTexts.emplace_back(BlockedDomainsBtn, 1877);
    cookiesForm->addRow(Label(cookies, 1860), Row(CookieBlockerCb, BlockedDomainsBtn));
    CookieViewerBtn = new QPushButton(cookies);
    FTexts.emplace_back(CookieViewerBtn, 1876);
    // A widget hidden explicitly stays hidden when its parent is shown, so this button appears
    // only after a call that shows it.
    CookieViewerBtn->setVisible(false);
    cookiesForm->addRow(CookieViewerBtn);
    connect(CookieViewerBtn, &QPushButton::clicked, this, &TCEFConfigDlg::CookieViewerBtnClick);
    column->addWidget(cookies);

    // The form returned already holds the history row; the rows below join it, so their labels
    // line up with that one.
    QFormLayout* rest = CreateHistoryRow(page);
    DeleteCacheCb = Combo(page, {1456, 1457, 1458, 1459, 1460, 1461, 1462, 1463});
    rest->addRow(Label(page, 1425), DeleteCacheCb);
    ReadingFromHTML5CanvasChk = CheckBox(page, 1855);
    rest->addRow(ReadingFromHTML5CanvasChk);
    column->addLayout(rest);
    // The stretch takes the spare height, which keeps the groups together at the top.
    column->addStretch();
    connect(AllowedDomainsBtn, &QPushButton::clicked, this, &TCEFConfigDlg::AllowedDomainsBtnClick);
    connect(BlockedDomainsBtn, &QPushButton::clicked, this, &TCEFConfigDlg::BlockedDomainsBtnClick);
}

// Refills a list of font families and keeps the user's choice if the family is still there. The
// choice is remembered by name, since its position may differ in the new list: a family at item 5
// may come back at item 7.
void TCEFConfigDlg::FillFontFamilies(QComboBox* aCombo) {
    // Read before clear empties the box. Item 0 counts as no choice, because its text is a
    // translated word and not a family; an empty box has index -1 and ends up here too.
    const QString chosen = aCombo->currentIndex() > 0 ? aCombo->currentText() : QString();
    QStringList families;
    ListFontFamilies(families);
    aCombo->clear();
    aCombo->addItem(Text(TextDefault));
    aCombo->addItems(families);
    // MatchFixedString compares whole names without regard to case.
    const int found = chosen.isEmpty() ? -1 : aCombo->findText(chosen, Qt::MatchFixedString);
    // A family that is gone gives -1, which would leave the box with nothing chosen, so the
    // default at item 0 is taken.
    aCombo->setCurrentIndex(found > 0 ? found : 0);
}

void TCEFConfigDlg::CreateFontsPage() {
    QWidget* page = AddPage(FontsTp);
    auto* form = new QFormLayout(page);
    // Each entry pairs the address of a control member with the text number of its label, so one
    // loop creates the boxes, stores them and labels them.
    const std::pair<QComboBox**, int32_t> families[] = {
        {&DefaultFontCmb, 874},   {&SerifFamilyCmb, 875},   {&SansserifFamilyCmb, 876},
        {&CursiveFamilyCmb, 877}, {&FantasyFamilyCmb, 878}, {&MonospaceFamilyCmb, 879}};
    for (const auto& [combo, text] : families) {
        *combo = Combo(page, {});
        // The box is still empty at this point, so there is no choice to keep and the default is
        // selected.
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
        // The range must match FontSizeIndex and FontSizeValue: size 7 is item 1, size 12 item 6
        // and size 20 item 14. A size added here alone would be shown and stored as the default.
        for (int32_t size = 7; size <= 20; ++size)
            (*combo)->addItem(QString::number(size));
        form->addRow(Label(page, text), *combo);
    }
    RemoteFontsCb = Combo(page, ThreeStates);
    form->addRow(Label(page, 1396), RemoteFontsCb);
}

// Builds two groups of the same pattern: a list of all languages to choose from, buttons, and the
// list of those chosen.
void TCEFConfigDlg::CreateLanguagesPage() {
    QWidget* page = AddPage(LanguagesTp);
    auto* column = new QVBoxLayout(page);
    auto* accept = new QGroupBox(page);
    FTexts.emplace_back(accept, 1665);
    LanguageNameCmb = Combo(accept, {});
    // Item k is row k of the language table.
    for (int32_t row = 0; row < TLanguageCodeList::RowCount; ++row)
        LanguageNameCmb->addItem(FLanguageCodes->GetDescription(row));
    AddLanguageBtn = ToolButton(accept, 4, 1207);
    RemoveLanguageBtn = ToolButton(accept, 178, 1208);
    // Only the accepted languages can be moved up and down; the spelling list offers no order to
    // set.
    UpLanguageBtn = ToolButton(accept, 72, 1183);
    DownLanguageBtn = ToolButton(accept, 53, 1184);
    LanguageLbx = new QListWidget(accept);
    auto* acceptColumn = new QVBoxLayout(accept);
    // Row makes the layout with the first three controls, and the two arrow buttons are appended
    // to it.
    auto* acceptRow = Row(LanguageNameCmb, AddLanguageBtn, RemoveLanguageBtn);
    acceptRow->addWidget(UpLanguageBtn);
    acceptRow->addWidget(DownLanguageBtn);
    acceptColumn->addLayout(acceptRow);
    acceptColumn->addWidget(LanguageLbx);
    column->addWidget(accept);

    auto* spelling = new QGroupBox(page);
    FTexts.emplace_back(spelling, 1666);
    // This list starts one table row later than the one above, so item k stands for row k + 1.
    // Reading a language from the table by the bare index would give its neighbour.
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

void TCEFConfigDlg::CreatePDFPrintingPage() {
    QWidget* page = AddPage(PDFPrintingTp);
    auto* form = new QFormLayout(page);
    // Item 3 shows text 1046, the one the WebRTC quick list uses for its custom setting.
    MarginTypeCb = Combo(page, {TextDefault, 111, 1401, 1046});
    form->addRow(Label(page, 1400), MarginTypeCb);
    // The box is not entered in FTexts, because its title also names the unit of length;
    // TranslateTexts puts the title together.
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
    // The positions follow from the order of the calls below: 0 is the default, 1 to 11 are A0 to
    // A10, 12 to 19 the named sizes from Letter to Government Legal, 20 to 30 B0 to B10 and 31 to
    // 41 C0 to C10. A4 is thus item 5. A size put in between would shift the meaning of every
    // later index.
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
    // The spin box clamps what it is given, so a value of 1500 would show as 1000.
    ScaleFactorEdt->setRange(0, 1000);
    form->addRow(Label(page, 1573), ScaleFactorEdt);
    PrintBackgroundChk = CheckBox(page, 1402);
    PrintHeadFootChk = CheckBox(page, 1403);
    form->addRow(PrintBackgroundChk);
    form->addRow(PrintHeadFootChk);
    // The three lists share one handler and are connected after their items are in, so that
    // filling them does not run it.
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
    // The list sorts itself as hosts are added or renamed, so a row number taken before such a
    // change may name another host after it.
    HostsLb->setSortingEnabled(true);
    // Several hosts can be selected at once; code that acts on the selection has to allow for more
    // than one row.
    HostsLb->setSelectionMode(QAbstractItemView::ExtendedSelection);
    auto* buttons = new QVBoxLayout;
    for (QToolButton* button :
         {AddHostBtn, RemoveHostBtn, EditHostBtn, ImportHostFileBtn, SaveHostBtn, ClearHostBtn})
        buttons->addWidget(button);
    buttons->addStretch();
    auto* row = new QHBoxLayout(page);
    // The stretch of 1 gives the spare width to the list, and the buttons keep theirs.
    row->addWidget(HostsLb, 1);
    row->addLayout(buttons);
    connect(AddHostBtn, &QToolButton::clicked, this, &TCEFConfigDlg::AddHostBtnClick);
    connect(RemoveHostBtn, &QToolButton::clicked, this, &TCEFConfigDlg::RemoveHostBtnClick);
    connect(EditHostBtn, &QToolButton::clicked, this, &TCEFConfigDlg::EditHostBtnClick);
    // A double click leads to the same handler as the edit button, so the handler has to find the
    // host through the list and not through the signal.
    connect(HostsLb, &QListWidget::itemDoubleClicked, this, &TCEFConfigDlg::EditHostBtnClick);
    connect(ImportHostFileBtn, &QToolButton::clicked, this, &TCEFConfigDlg::ImportHostFileBtnClick);
    connect(SaveHostBtn, &QToolButton::clicked, this, &TCEFConfigDlg::SaveHostBtnClick);
    connect(ClearHostBtn, &QToolButton::clicked, this, &TCEFConfigDlg::ClearHostBtnClick);
}

void TCEFConfigDlg::CreateWebRTCPage() {
    QWidget* page = AddPage(WebRTCTp);
    auto* form = new QFormLayout(page);
    // The items stand in the order of TWebRTCQuick: default, custom, stop IP leak.
    WebRTCQuickSettingsCb = Combo(page, {TextDefault, 1046, 1654});
    form->addRow(Label(page, 1650), WebRTCQuickSettingsCb);
    // Item 3, the last, is the policy WebRTCQuickSetting looks for, with item 2 in both lists
    // below, before it reports the stop of the IP leak.
    IPHandlingPolicyCb = Combo(page, {TextDefault, 1655, 1656, 1657});
    form->addRow(Label(page, 1651), IPHandlingPolicyCb);
    MultipleRoutesCb = Combo(page, ThreeStates);
    form->addRow(Label(page, 1652), MultipleRoutesCb);
    NonProxiedUDPCb = Combo(page, ThreeStates);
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
    // Uses activated, which only a choice by the user emits, while the three lists above report
    // changes made by code too. Setting this box from code therefore does not start its handler,
    // and the two sides cannot keep setting each other off.
    connect(WebRTCQuickSettingsCb, &QComboBox::activated, this, &TCEFConfigDlg::WebRTCQuickSettingsRgClick);
}

void TCEFConfigDlg::UpdateTranslation() {
    TranslateFrame(PageTexts, PageCount);
}

// Adds to the base class's work the texts that are not a plain lookup: tooltips, items with a
// fixed part and the margin title. It writes into items and controls that must exist already, so
// all pages have to be built first. Changing an item's text leaves the chosen index as it was.
void TCEFConfigDlg::TranslateTexts() {
    TEngineConfigDlg::TranslateTexts();
    BridgesMem->setToolTip(Text(1782));
    AllowedPortsEdt->setToolTip(Text(1783));
    // Items 0 and 2 both read as default and differ only in the name in brackets, which is not
    // translated.
    UserAgentCmb->setItemText(0, Text(TextDefault) + QStringLiteral(" (Corvalune)"));
    UserAgentCmb->setItemText(1, Text(1046));
    UserAgentCmb->setItemText(2, Text(TextDefault) + QStringLiteral(" (Blink)"));
    DefaultEncodingCb->setItemText(0, Text(TextDefault));
    // Only item 0 is a translated text; the other items are family names and stay as they are.
    for (QComboBox* family : {DefaultFontCmb, SerifFamilyCmb, SansserifFamilyCmb, CursiveFamilyCmb,
                              FantasyFamilyCmb, MonospaceFamilyCmb})
        family->setItemText(0, Text(TextDefault));
    // The unit appears in the title and in the tooltips of all four margin fields, so this has to
    // run again whenever FMarginUnit changes, not just after a change of language.
    const QString unit = Text(FMarginUnit == HTTPConfigConversions::TMarginUnit::Millimetres ? 1033 : 1034);
    MarginsGrb->setTitle(Text(932) + QStringLiteral(" (") + unit + QLatin1Char(')'));
    for (QLineEdit* edit : {LeftMarginEdt, TopMarginEdt, RightMarginEdt, BottomMarginEdt})
        edit->setToolTip(unit);
    GrantPermissionsChk->setToolTip(
        QStringLiteral("Each site asks for the camera, the microphone and the screen."));
    // The runtime takes these as it starts.
    for (QWidget* control : std::initializer_list<QWidget*> {ReadingFromHTML5CanvasChk, RemoteFontsCb,
                                                             MultipleRoutesCb, NonProxiedUDPCb})
        control->setToolTip(QStringLiteral("Takes effect at the next start."));
}
