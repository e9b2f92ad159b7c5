// The own engine's settings dialog: loading the pages from the hub and storing them on OK.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableWidget>
#include <QToolButton>

#include "broker/settings/EngineSettingsAccess.h"
#include "broker/settings/HTTPConfigInfo.h"
#include "core/CriticalSectionLock.h"
#include "core/DataFolder.h"
#include "core/LanguageCodeList.h"
#include "i18n/TranslationsEx.h"
#include "platform/base/SwallowedError.h"
#include "shell/ShellLog.h"
#include "shell/settings/SettingsPageValues.h"
#include "shell/settings/HTTPConfigDlg.h"
#include "storage/settings/ProtocolList.h"

namespace conv = HTTPConfigConversions;

using conv::BoolSetting;
using conv::IntSetting;
using conv::StringSetting;

namespace {

QString Text(int32_t aIndex) {
    return GlobalTranslations().GetItem(aIndex);
}

// Number of the text shown when the print positions chosen for title, time and page number
// conflict.
constexpr int32_t TextPositionsShared = 45;

// Sides count 0 left, 1 top, 2 right, 3 bottom. The pixel arrays in LoadMargins and
// GatherConfigInfo use the same order, so a change here has to be made there too. aSide is not
// range-checked.
QLineEdit* MarginEdit(const THTTPConfigDlg& aDialog, int32_t aSide) {
    QLineEdit* const edits[] = {aDialog.LeftMarginEdt, aDialog.TopMarginEdt, aDialog.RightMarginEdt,
                                aDialog.BottomMarginEdt};
    return edits[aSide];
}

} // namespace

// Fills the controls from the hub while FUpdatingValues is true. An exception is logged and ends
// the loading where it stood, leaving later controls as they were, but the flag still falls
// because nothing leaves the catch. Without a hub the controls are not touched.
void THTTPConfigDlg::LoadValues() {
    FUpdatingValues = true;
    try {
        if (FEngineSettings != nullptr) {
            THTTPConfigInfo info;
            QStringList types;
            QStringList actions;
            FEngineSettings->HTTP_GetConfigInfo(info, types, actions);
            LoadConfigInfo(info);
            // Has to follow LoadConfigInfo, which sets MinimumFontSizeCmb from the stored height;
            // LoadProperties then puts it back to item 0 when UseMinimumFontHeight is off.
            LoadProperties();
            FillMimeTypeGrid(types, actions);
            LoadStartupPages();
        }
    } catch (...) {
        plat::LogSwallowedError(lcShell());
    }
    FUpdatingValues = false;
}

void THTTPConfigDlg::LoadConfigInfo(const THTTPConfigInfo& aInfo) {
    // The whole record is kept because GatherConfigInfo starts from it, which carries fields that
    // have no control through to OK unchanged.
    FLoadedInfo = std::make_unique<THTTPConfigInfo>(aInfo);
    HomePageEdt->setText(aInfo.HomePage);
    DownloadsDirEdt->setText(aInfo.DownloadsDir);
    AskForDownloadDirChk->setChecked(aInfo.AskForDownloadDir);
    ShowDownloadFormChk->setChecked(aInfo.ShowDownloadForm);
    SendDoNotTrackChk->setChecked(aInfo.DoNotTrack);
    AllowCookiesChk->setChecked(aInfo.AllowCookies);
    Allow3rdPtyCookiesChk->setChecked(aInfo.Allow3rdPtyCookies);
    SendRefererChk->setChecked(aInfo.SendReferer);
    TimeoutSpn->setValue(conv::TimeoutSeconds(aInfo.ReadTimeOut));
    ConnectionsPerHostSpn->setValue(aInfo.ConnectionsPerHost);
    UseProxySettingsChk->setChecked(aInfo.UseProxySettings);
    ProxyBasicAuthChk->setChecked(aInfo.HTTP_BasicAuth);
    ProxyServerEdt->setText(aInfo.Server);
    ProxyUsernameEdt->setText(aInfo.Username);
    ProxyPasswordEdt->setText(aInfo.Password);
    ProxyPortSpn->setValue(aInfo.Port);
    ProxyTypeCmb->setCurrentIndex(conv::IndexOr0(aInfo.FTP_ProxyType, ProxyTypeCmb->count()));
    PrintBackgroundChk->setChecked(aInfo.PrintBackground);
    PPICb->setCurrentIndex(conv::PPIIndex(aInfo.UseCustomPPI, aInfo.CustomPPI));

    // A size none of the choices holds is offered as it is, so that OK keeps it.
    if (FOddCacheSize)
        CacheSizeCmb->removeItem(conv::CacheSizeChoices);
    // FOddCacheSize is set only while the extra item stands behind the fixed choices, at index
    // CacheSizeChoices. A second load therefore removes the old item before it may add a new one;
    // otherwise that index would still select the old size.
    FOddCacheSize.reset();
    const int32_t size = conv::CacheSizeIndex(aInfo.MaxDatabaseSize);
    // A negative index means that no fixed choice matches the stored size.
    if (size < 0) {
        FOddCacheSize = aInfo.MaxDatabaseSize;
        CacheSizeCmb->addItem(conv::OddCacheSizeText(aInfo.MaxDatabaseSize),
                              QVariant::fromValue(*FOddCacheSize));
        CacheSizeCmb->setCurrentIndex(conv::CacheSizeChoices);
    } else {
        CacheSizeCmb->setCurrentIndex(size);
    }
    CookieLifetimeCmb->setCurrentIndex(conv::CookieLifetimeIndex(aInfo.MaxCookieLifetime));
    HistoryDepthCmb->setCurrentIndex(conv::HistoryDepthIndex(aInfo.HistoryDepth));

    SelectFont(DefaultFontCmb, aInfo.DefaultFont);
    SelectFont(SerifFamilyCmb, aInfo.SerifFamilyFont);
    SelectFont(SansserifFamilyCmb, aInfo.SansserifFamilyFont);
    SelectFont(CursiveFamilyCmb, aInfo.CursiveFamilyFont);
    SelectFont(FantasyFamilyCmb, aInfo.FantasyFamilyFont);
    SelectFont(MonospaceFamilyCmb, aInfo.MonospaceFamilyFont);
    SelectFont(ShelldlgFontCmb, aInfo.ShelldlgFont);
    SelectFont(Shelldlg2FontCmb, aInfo.Shelldlg2Font);
    SelectFont(SimbolFontCmb, aInfo.SimbolFont);
    MinimumFontSizeCmb->setCurrentIndex(conv::MinimumFontIndex(aInfo.MinimumFontHeight));

    // Only 1 selects the custom agent; another stored value, such as 3, falls back to item 0.
    UserAgentCmb->setCurrentIndex(aInfo.UserAgentIdx == 1 ? 1 : 0);
    UserAgentEdt->setText(aInfo.UserAgent);
    const bool custom = UserAgentCmb->currentIndex() != 0;
    // The agent text is loaded in both cases, but it can be edited only while the custom item is
    // selected.
    UserAgentEdt->setReadOnly(!custom);
    UserAgentEdt->setEnabled(custom);

    LoadMargins(aInfo);
    // The three position lists take 0 to 6. A stored 7 or -1 becomes 0 instead of leaving the list
    // without a selection.
    const auto position = [](int32_t aValue) { return aValue >= 0 && aValue <= 6 ? aValue : 0; };
    TitleCmb->setCurrentIndex(position(aInfo.PrinterTitle));
    TimeCmb->setCurrentIndex(position(aInfo.PrinterTime));
    PageNumberCmb->setCurrentIndex(position(aInfo.PrinterPageNumber));

    // Cleared first so that loading again does not list the languages twice.
    LanguageLbx->clear();
    // The lambda looks a tag up in FLanguageCodes and hands back the code found there, so
    // FLanguageCodes has to be set before the values are loaded.
    LanguageLbx->addItems(conv::ParseAcceptLanguage(aInfo.AcceptLanguage, [this](const QString& aTag) {
        return FLanguageCodes->GetLanguageCode(FLanguageCodes->SearchLanguageCode(aTag, false));
    }));
}

// Shows the four margins, stored in pixels, as text in the locale's unit. GatherConfigInfo makes
// the way back.
void THTTPConfigDlg::LoadMargins(const THTTPConfigInfo& aInfo) {
    const int32_t pixels[] = {aInfo.PrinterMarginsLeft, aInfo.PrinterMarginsTop, aInfo.PrinterMarginsRight,
                              aInfo.PrinterMarginsBottom};
    // Kept in a field because GatherConfigInfo has to read the texts in the same unit in which
    // they were shown.
    FMarginUnit = conv::MarginUnitOf(FLocale);
    const QRegularExpression pattern(conv::MarginPattern(FMarginUnit, FLocale));
    for (int32_t side = 0; side < 4; ++side) {
        QLineEdit* edit = MarginEdit(*this, side);
        // setValidator does not take ownership, so the edit is made the validator's parent and
        // deletes it.
        edit->setValidator(new QRegularExpressionValidator(pattern, edit));
        // Text and pixels are kept as a pair. GatherConfigInfo hands both to KeptMarginPixels
        // beside the edit's current text, so the exact pixel count is at hand for a margin nobody
        // changed, without a rounding trip through the unit.
        FLoadedMargins[side] = {conv::MarginText(pixels[side], FMarginUnit, FLocale), pixels[side]};
        edit->setText(FLoadedMargins[side].Text);
    }
}

// Reads the settings that are stored by name rather than in the THTTPConfigInfo record. The hub is
// used without a null check, which LoadValues has made before the call.
void THTTPConfigDlg::LoadProperties() {
    TEngineSettingsAccess& hub = *FEngineSettings;
    // "None" is kept as the switch being off: the stored height itself is read back in range.
    if (!BoolSetting(hub, u"UseMinimumFontHeight", true))
        MinimumFontSizeCmb->setCurrentIndex(0);
    SearchEngineCmb->setCurrentIndex(conv::Clamped(IntSetting(hub, u"DefaultSearchEngine", 0), 0, 8));
    RenderingEngCb->setCurrentIndex(conv::EngineIndex(IntSetting(hub, u"DefaultWebBrowserEngine", 2)));
    EnableSearchSuggestionServiceChk->setChecked(BoolSetting(hub, u"UseSearchSuggestionService", true));
    MaxHistoryLongevityCmb->setCurrentIndex(
        conv::IndexOr0(IntSetting(hub, u"MaxHistoryLongevity", 4), MaxHistoryLongevityCmb->count()));
    AutomaticCacheClearCmb->setCurrentIndex(
        conv::IndexOr0(IntSetting(hub, u"AutomaticCacheClearInterval", 0), AutomaticCacheClearCmb->count()));
    UseEDMChk->setChecked(BoolSetting(hub, u"UseEDM", false));
    EDMEdt->setText(StringSetting(hub, u"EDMExecutable"));
    ParametersEdt->setText(StringSetting(hub, u"EDMParameters"));
    // setChecked does not emit clicked, so the click handler is called by hand to bring its
    // dependent state in line with the loaded value.
    UseEDMChkClick();
    LoadPhishingValues(hub);

    const int32_t task = IntSetting(hub, u"BrowserStartupTask", 0);
    // The three choices cover every number: 1 continues where the user left off, 2 opens the set
    // of pages, and anything else, such as 0 or 5, selects the new tab.
    NewTabRbtn->setChecked(task != 1 && task != 2);
    LeftOffRbtn->setChecked(task == 1);
    SetOfPagesRbtn->setChecked(task == 2);
    // The box says the opposite of the setting: AskCloseSeveralTabs true leaves it unchecked.
    // StoreValues negates it again.
    CloseAppWithoutQuestionsChk->setChecked(!BoolSetting(hub, u"AskCloseSeveralTabs", true));
    NewTabCmb->setCurrentIndex(conv::NewTabItem(IntSetting(hub, u"NewBrowserTab", 0)));

    // All three are cleared before one is set, so the result does not depend on Qt treating them
    // as one exclusive group.
    for (QRadioButton* radio : {DefaultBkgRbtn, ColorBkgRbt, ImageBkgRbtn})
        radio->setChecked(false);
    // 1 selects the colour, 2 the image, and any other result the default background.
    const int32_t background = conv::BackgroundType(IntSetting(hub, u"SpeedDialBkgType", 0));
    (background == 1 ? ColorBkgRbt : background == 2 ? ImageBkgRbtn : DefaultBkgRbtn)->setChecked(true);
    LoadSpeedDialPage(*this, hub);
}

void THTTPConfigDlg::SelectFont(QComboBox* aCombo, const QString& aName) {
    // MatchFixedString ignores case, so "arial" finds "Arial". A name that is not in the list
    // selects the first item, and OK then stores that item's text.
    const int index = aCombo->findText(aName, Qt::MatchFixedString);
    aCombo->setCurrentIndex(index >= 0 ? index : 0);
}

// Builds the record to store: the loaded record first, then each field that has a control on top
// of it. Without a loaded record the fields keep the defaults of the caller's aInfo.
void THTTPConfigDlg::GatherConfigInfo(THTTPConfigInfo& aInfo) const {
    if (FLoadedInfo)
        aInfo = *FLoadedInfo;
    // Goes back empty whatever was loaded; what opens at startup is stored by StoreValues under
    // BrowserStartupTask.
    aInfo.InitialPage.clear();
    aInfo.HomePage = HomePageEdt->text();
    aInfo.DownloadsDir = DownloadsDirEdt->text();
    aInfo.AskForDownloadDir = AskForDownloadDirChk->isChecked();
    aInfo.ShowDownloadForm = ShowDownloadFormChk->isChecked();
    aInfo.DoNotTrack = SendDoNotTrackChk->isChecked();
    aInfo.AllowCookies = AllowCookiesChk->isChecked();
    aInfo.Allow3rdPtyCookies = Allow3rdPtyCookiesChk->isChecked();
    aInfo.SendReferer = SendRefererChk->isChecked();
    // The spin box is in seconds and the record in milliseconds; LoadConfigInfo converts the other
    // way.
    aInfo.ReadTimeOut = conv::TimeoutMilliseconds(TimeoutSpn->value());
    aInfo.ConnectionsPerHost = ConnectionsPerHostSpn->value();
    aInfo.UseProxySettings = UseProxySettingsChk->isChecked();
    aInfo.HTTP_BasicAuth = ProxyBasicAuthChk->isChecked();
    aInfo.Server = ProxyServerEdt->text();
    aInfo.Username = ProxyUsernameEdt->text();
    aInfo.Password = ProxyPasswordEdt->text();
    aInfo.Port = ProxyPortSpn->value();
    aInfo.FTP_ProxyType = ProxyTypeCmb->currentIndex();
    aInfo.PrintBackground = PrintBackgroundChk->isChecked();
    // "Default" leaves the custom value as it was, without meaning.
    aInfo.UseCustomPPI = PPICb->currentIndex() > 0;
    if (aInfo.UseCustomPPI)
        aInfo.CustomPPI = conv::PPIOfIndex(PPICb->currentIndex());
    // Index CacheSizeChoices exists only while an odd size is offered. If 5000000 was loaded as an
    // odd size and its item is still selected, 5000000 is stored again; a fixed choice goes
    // through CacheSizeBytes.
    const int32_t size = CacheSizeCmb->currentIndex();
    aInfo.MaxDatabaseSize = static_cast<int32_t>(
        size == conv::CacheSizeChoices && FOddCacheSize ? *FOddCacheSize : conv::CacheSizeBytes(size));
    aInfo.MaxCookieLifetime = conv::CookieLifetimeDays(CookieLifetimeCmb->currentIndex());
    aInfo.HistoryDepth = conv::HistoryDepthValue(HistoryDepthCmb->currentIndex());
    aInfo.DefaultFont = DefaultFontCmb->currentText();
    aInfo.SerifFamilyFont = SerifFamilyCmb->currentText();
    aInfo.SansserifFamilyFont = SansserifFamilyCmb->currentText();
    aInfo.CursiveFamilyFont = CursiveFamilyCmb->currentText();
    aInfo.FantasyFamilyFont = FantasyFamilyCmb->currentText();
    aInfo.MonospaceFamilyFont = MonospaceFamilyCmb->currentText();
    aInfo.ShelldlgFont = ShelldlgFontCmb->currentText();
    aInfo.Shelldlg2Font = Shelldlg2FontCmb->currentText();
    aInfo.SimbolFont = SimbolFontCmb->currentText();
    aInfo.MinimumFontHeight = conv::MinimumFontHeight(MinimumFontSizeCmb->currentIndex());
    aInfo.UserAgentIdx = UserAgentCmb->currentIndex();
    // Stored even while item 0 is selected, so a custom text is still there when the user switches
    // back to it.
    aInfo.UserAgent = UserAgentEdt->text();
    // Pointers in MarginEdit's order, so that one loop can write four separately named fields.
    int32_t* const margins[] = {&aInfo.PrinterMarginsLeft, &aInfo.PrinterMarginsTop,
                                &aInfo.PrinterMarginsRight, &aInfo.PrinterMarginsBottom};
    for (int32_t side = 0; side < 4; ++side)
        *margins[side] = conv::KeptMarginPixels(MarginEdit(*this, side)->text(), FLoadedMargins[side].Text,
                                                FLoadedMargins[side].Pixels, FMarginUnit, FLocale);
    aInfo.PrinterTitle = TitleCmb->currentIndex();
    aInfo.PrinterTime = TimeCmb->currentIndex();
    aInfo.PrinterPageNumber = PageNumberCmb->currentIndex();
    aInfo.AcceptLanguage = conv::JoinAcceptLanguage(ListTexts(*LanguageLbx));
}

// Checks the print positions before the base class handles OK. On a conflict the base handler is
// not reached.
void THTTPConfigDlg::OKBtnClick() {
    if (conv::PositionConflict(TitleCmb->currentIndex(), TimeCmb->currentIndex(),
                               PageNumberCmb->currentIndex())) {
        // The dialog stays open with every edit, so the user can move one of the three.
        ShowBox(true, Text(TextPositionsShared));
        // Brings the printing page forward, since OK may have been pressed on another page.
        TabStrip->setCurrentRow(PrintingTp);
        return;
    }
    TEngineConfigDlg::OKBtnClick();
}

// Writes the pages to the hub: single settings by name, the record in one call, and the protocol
// list and startup pages only when they were edited. Without a hub nothing is stored.
void THTTPConfigDlg::StoreValues() {
    if (FEngineSettings == nullptr)
        return;
    TEngineSettingsAccess& hub = *FEngineSettings;
    THTTPConfigInfo info;
    GatherConfigInfo(info);
    // Has to be asked before StorePhishingValues writes the new values, because afterwards there
    // would be no difference left to find. The answer is used once the record is stored.
    const bool phishingChanged = PhishingChanged(hub);

    hub.ApplyMaxHistoryLongevity(MaxHistoryLongevityCmb->currentIndex());
    hub.WriteSetting(u"AutomaticCacheClearInterval", AutomaticCacheClearCmb->currentIndex());
    hub.SetDefaultSearchEngine(SearchEngineCmb->currentIndex());
    StorePhishingValues(hub);
    hub.WriteSetting(u"UseSearchSuggestionService", EnableSearchSuggestionServiceChk->isChecked());
    hub.WriteSetting(u"UseEDM", UseEDMChk->isChecked());
    hub.WriteSetting(u"EDMExecutable", EDMEdt->text());
    hub.WriteSetting(u"EDMParameters", ParametersEdt->text());
    hub.WriteSetting(u"AskCloseSeveralTabs", !CloseAppWithoutQuestionsChk->isChecked());
    // EngineValue turns the list position back into the stored number, as EngineIndex did the
    // reverse on loading; it also takes into account whether the program runs in portable mode.
    hub.WriteSetting(u"DefaultWebBrowserEngine",
                     conv::EngineValue(RenderingEngCb->currentIndex(), PortableMode()));

    hub.HTTP_SetConfigInfo(info);
    if (phishingChanged)
        hub.AddSafeBrowsingJobs();

    StoreSpeedDialPage(*this, hub);

    // An unedited list is not written. The lock covers the whole save, and without it the save is
    // skipped. FProtocolList is used without a null check, so FModifiedProtList may be true only
    // while a list exists.
    if (FModifiedProtList) {
        const TCriticalSectionLock lock(ProtocolListCS);
        if (lock.Owned())
            hub.SaveProtocolList(*FProtocolList);
    }
    hub.WriteSetting(u"NewBrowserTab", conv::NewTabValue(NewTabCmb->currentIndex()));
    hub.WriteSetting(u"BrowserStartupTask", StartupChoice());
    if (FModifiedStartupPages)
        StoreStartupPages(*StartupPagesLb, hub);
}

// Puts one type and its action in each row, matching the two lists by position. The grid owns the
// items it is given.
void THTTPConfigDlg::FillMimeTypeGrid(const QStringList& aTypes, const QStringList& aActions) {
    MimeTypeSG->setUpdatesEnabled(false);
    MimeTypeSG->clearContents();
    // The grid keeps at least one row: three types give three rows, while no types give a single
    // blank one.
    MimeTypeSG->setRowCount(std::max<int>(static_cast<int>(aTypes.size()), 1));
    for (int row = 0; row < aTypes.size(); ++row) {
        MimeTypeSG->setItem(row, 0, new QTableWidgetItem(aTypes[row]));
        // The action list may be shorter than the type list; a type without an action gets an
        // empty cell.
        MimeTypeSG->setItem(row, 1, new QTableWidgetItem(row < aActions.size() ? aActions[row] : QString()));
    }
    MimeTypeSG->setUpdatesEnabled(true);
}

// Reads the types and actions from the hub again. When the hub is absent or answers false, the
// grid keeps its rows.
void THTTPConfigDlg::RefreshMimeTypeGrid() {
    QStringList types;
    QStringList actions;
    if (FEngineSettings != nullptr && FEngineSettings->CopyContentTypeActions(types, actions))
        FillMimeTypeGrid(types, actions);
}

// Gives -1 when no row is current. The blank row of an empty grid counts as row 0, so a result of
// 0 does not prove that there is a type.
int32_t THTTPConfigDlg::SelectedMimeRow() const {
    return MimeTypeSG->currentRow();
}

// The box is emptied before the lock is tried, so it stays empty when the lock or the list cannot
// be had.
void THTTPConfigDlg::RefreshProtocols() {
    ProtocolsLb->clear();
    const TCriticalSectionLock lock(ProtocolListCS);
    if (!lock.Owned() || !FProtocolList)
        return;
    // The lock is held across the loop to keep the count valid. ProtocolText takes ProtocolListCS
    // again for each row, so the section has to admit the same thread twice.
    for (int32_t i = 0; i < FProtocolList->Count(); ++i)
        ProtocolsLb->addItem(ProtocolText(i));
}

// 0 stands for an empty list, but also for no list and for a lock that was not obtained.
int32_t THTTPConfigDlg::ProtocolCount() const {
    const TCriticalSectionLock lock(ProtocolListCS);
    return lock.Owned() && FProtocolList ? FProtocolList->Count() : 0;
}

// Gives an empty string for an index outside the list or when the lock is not obtained. The text
// is built while the lock is held, so the item cannot go away under it.
QString THTTPConfigDlg::ProtocolText(int32_t aIndex) const {
    const TCriticalSectionLock lock(ProtocolListCS);
    if (!lock.Owned() || !FProtocolList || aIndex < 0 || aIndex >= FProtocolList->Count())
        return QString();
    const TProtocolItem* item = FProtocolList->Items[static_cast<size_t>(aIndex)];
    // Scheme and path are parted by a tab; an entry without a path shows text 873 in its place.
    return item->SchemeStr() + QStringLiteral("\t") + (item->FPath.isEmpty() ? Text(873) : item->FPath);
}
