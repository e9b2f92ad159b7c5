// The Chromium settings dialog: loading the pages from the hub and storing them on OK.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QToolButton>

#include "broker/addresses/HostListAccess.h"
#include "broker/hub/HubAccess.h"
#include "broker/settings/EngineSettingsAccess.h"
#include "core/DataFolder.h"
#include "core/LanguageCodeList.h"
#include "platform/base/SwallowedError.h"
#include "shell/ShellLog.h"
#include "shell/settings/CEFConfigConversions.h"
#include "shell/settings/CEFConfigDlg.h"
#include "shell/settings/SettingsPageValues.h"

namespace conv = HTTPConfigConversions;
namespace cef = CEFConfigConversions;

using conv::BoolSetting;
using conv::IntSetting;
using conv::StringSetting;

namespace {

// Selects item aValue when the list has it, else the first.
void SelectIndex(QComboBox* aCombo, int32_t aValue) {
    // The bound is the combo's item count at the moment of the call, so the items have to be in
    // place before a value is loaded.
    aCombo->setCurrentIndex(conv::IndexOr0(aValue, aCombo->count()));
}

// Selects the item whose text is aValue in any letter case, else the first.
void SelectText(QComboBox* aCombo, const QString& aValue) {
    // MatchFixedString compares whole texts without regard to case unless MatchCaseSensitive is
    // added. An empty value skips the search, so it cannot match an item with an empty text.
    const int found = aValue.isEmpty() ? -1 : aCombo->findText(aValue, Qt::MatchFixedString);
    // Not found (-1) and found at 0 both end at item 0, which FamilyValue reads back as no font
    // chosen.
    aCombo->setCurrentIndex(found > 0 ? found : 0);
}

// The counterpart of SelectText: item 0, or no selection at all (-1), is stored as an empty string
// and other items as their text. A stored font that the list lacks therefore loads as item 0 and
// is stored as empty on the next OK.
QString FamilyValue(const QComboBox* aCombo) {
    return aCombo->currentIndex() > 0 ? aCombo->currentText() : QString();
}

} // namespace

// Fills the dialog in one pass and does nothing without a download manager. An exception from one
// step is logged and skips the steps after it, while the controls already filled keep their new
// values.
void TCEFConfigDlg::LoadValues() {
    if (FDownloadManagerObj == nullptr)
        return;
    // Raised for exactly as long as the controls are being filled by code, so that a change made
    // here can be told from one made by the user.
    FUpdatingValues = true;
    try {
        LoadProperties();
        WebRTCListChange();
        LoadHosts();
        LoadStartupPages();
        EnableProxyControls();
        EnableMargins();
        UseEDMChkClick();
    } catch (...) {
        plat::LogSwallowedError(lcShell());
    }
    // Stands after the catch block, so the flag is lowered after a failed load as well as after a
    // complete one.
    FUpdatingValues = false;
}

// Shows four pixel counts as texts in the unit of the locale. The unit stays in FMarginUnit
// because StoreValues has to read the edits in the same unit in which they were written here.
void TCEFConfigDlg::LoadMargins(const int32_t (&aPixels)[4]) {
    // The order left, top, right, bottom is shared with the array built in LoadProperties and with
    // both arrays in StoreValues; changing it in one place would swap margins.
    QLineEdit* const edits[] = {LeftMarginEdt, TopMarginEdt, RightMarginEdt, BottomMarginEdt};
    FMarginUnit = conv::MarginUnitOf(FLocale);
    const QRegularExpression pattern(conv::MarginPattern(FMarginUnit, FLocale));
    for (int32_t side = 0; side < 4; ++side) {
        // setValidator takes no ownership, so the edit is made the validator's parent and frees
        // it.
        edits[side]->setValidator(new QRegularExpressionValidator(pattern, edits[side]));
        // The shown text is remembered beside the pixels it came from. StoreValues hands both to
        // KeptMarginPixels with the current text, so an untouched edit can be told from a changed
        // one.
        FLoadedMargins[side] = {conv::MarginText(aPixels[side], FMarginUnit, FLocale), aPixels[side]};
        edits[side]->setText(FLoadedMargins[side].Text);
    }
    TranslateTexts();
}

// Copies settings from the hub into the controls and writes nothing back. The last argument of
// each read is the fallback value. A setting added here needs its counterpart in StoreValues, with
// the inverse conversion where one is used.
void TCEFConfigDlg::LoadProperties() {
    TEngineSettingsAccess& hub = FDownloadManagerObj->EngineSettings();
    // General
    SelectIndex(PlugInsCb, IntSetting(hub, u"CEFplugins", 0));
    SelectIndex(WebGLCb, IntSetting(hub, u"CEFwebgl", 0));
    SelectIndex(JavascriptCb, IntSetting(hub, u"CEFjavascript", 0));
    SelectIndex(LoadImagesCb, IntSetting(hub, u"CEFImageLoading", 0));
    SelectIndex(DefaultEncodingCb, IntSetting(hub, u"CEFdefault_encoding", 0));
    // The stored engine number is not used as the item index directly: EngineIndex converts it
    // here and EngineValue converts it back when storing.
    RenderingEngCb->setCurrentIndex(conv::EngineIndex(IntSetting(hub, u"DefaultWebBrowserEngine", 2)));
    SelectIndex(PopupBlockerCb, IntSetting(hub, u"PopUpBlocker", 2));
    SelectIndex(SmoothScrollCb, IntSetting(hub, u"CEFSmoothScrolling", 1));
    SelectIndex(AutoplayPolicyCb, IntSetting(hub, u"CEFAutoplayPolicy", 0));
    FlashEnabledChk->setChecked(BoolSetting(hub, u"CEFFlashEnabled", false));
    EnableSearchSuggestionServiceChk->setChecked(BoolSetting(hub, u"UseSearchSuggestionService", true));
    EnableHardwareAccelerationChk->setChecked(BoolSetting(hub, u"CEFEnableGPU", false));
    // The start page and the search engine, then the Network page
    LoadGeneralAndProtocolValues(hub, QStringLiteral("CEF"));
    // Only item 1 of the user agent list leaves the edit writable; with another item its text can
    // be read but not typed over.
    UserAgentEdt->setReadOnly(UserAgentCmb->currentIndex() != 1);
    SendRefererChk->setChecked(BoolSetting(hub, u"CEFSendReferrer", true));
    // Item positions and stored proxy types are separate numberings, joined by ProxyTypeItem here
    // and ProxyTypeValue in StoreValues; the two have to stay inverse to each other.
    ProxyTypeCb->setCurrentIndex(cef::ProxyTypeItem(IntSetting(hub, u"CEFProxyType", 2)));
    SelectIndex(ProxySchemeCb, IntSetting(hub, u"CEFProxyScheme", 0));
    ProxyServerEdt->setText(StringSetting(hub, u"CEFProxyServer"));
    // A spin box clamps what it is given to its own range, so a stored port outside that range is
    // shown, and on OK stored, as the nearest limit.
    ProxyPortSpn->setValue(IntSetting(hub, u"CEFProxyPort", 80));
    ProxyUsernameEdt->setText(StringSetting(hub, u"CEFProxyUsername"));
    ProxyPasswordEdt->setText(StringSetting(hub, u"CEFProxyPassword"));
    BlockProtocolsChk->setChecked(BoolSetting(hub, u"CEFBlockUnknownProtocols", false));
    // The bridges have one form for editing and another for storage: BridgesText makes the first,
    // StoredBridges the second.
    BridgesMem->setPlainText(cef::BridgesText(StringSetting(hub, u"TorBridges")));
    AllowedPortsEdt->setText(StringSetting(hub, u"TorAllowedPorts"));
    SelectIndex(TorProxySchemeCb, IntSetting(hub, u"TorProxyScheme", 0));
    TorProxyServerEdt->setText(StringSetting(hub, u"TorProxyServer"));
    TorProxyPortSpn->setValue(IntSetting(hub, u"TorProxyPort", 80));
    TorProxyUsernameEdt->setText(StringSetting(hub, u"TorProxyUsername"));
    TorProxyPasswordEdt->setText(StringSetting(hub, u"TorProxyPassword"));
    // Security and Privacy
    LoadPhishingValues(hub);
    IgnoreAutocompleteChk->setChecked(BoolSetting(hub, u"CEFIgnoreAutocompleteOFF", true));
    SelectIndex(RememberLoginCb, IntSetting(hub, u"CEFAutofill", 2));
    SelectIndex(DeleteCookiesCb, IntSetting(hub, u"CEFFilterCookies", 0));
    SelectIndex(CookieBlockerCb, IntSetting(hub, u"CookieBlockerStatus", 0));
    SelectIndex(MaxHistoryLongevityCb, IntSetting(hub, u"MaxHistoryLongevity", 4));
    SelectIndex(DeleteCacheCb, IntSetting(hub, u"CEFDeleteCacheFreq", 0));
    ReadingFromHTML5CanvasChk->setChecked(BoolSetting(hub, u"CEFReadingFromCanvas", false));
    // Fonts
    SelectText(DefaultFontCmb, StringSetting(hub, u"CEFstandard_font_family"));
    SelectText(SerifFamilyCmb, StringSetting(hub, u"CEFserif_font_family"));
    SelectText(SansserifFamilyCmb, StringSetting(hub, u"CEFsans_serif_font_family"));
    SelectText(CursiveFamilyCmb, StringSetting(hub, u"CEFcursive_font_family"));
    SelectText(FantasyFamilyCmb, StringSetting(hub, u"CEFfantasy_font_family"));
    SelectText(MonospaceFamilyCmb, StringSetting(hub, u"CEFfixed_font_family"));
    // The font size lists hold positions, not sizes: FontSizeIndex turns a stored size into an
    // item and FontSizeValue turns the item back into a size.
    MinimumFontSizeCmb->setCurrentIndex(cef::FontSizeIndex(IntSetting(hub, u"CEFminimum_font_size", 0)));
    MinimumLogicalFontSizeCmb->setCurrentIndex(
        cef::FontSizeIndex(IntSetting(hub, u"CEFminimum_logical_font_size", 0)));
    DefaultFixedFontSizeCmb->setCurrentIndex(
        cef::FontSizeIndex(IntSetting(hub, u"CEFdefault_fixed_font_size", 0)));
    DefaultFontSizeCmb->setCurrentIndex(cef::FontSizeIndex(IntSetting(hub, u"CEFdefault_font_size", 0)));
    SelectIndex(RemoteFontsCb, IntSetting(hub, u"CEFremote_fonts", 0));
    // Languages
    const conv::TTagLookup known = [this](const QString& aTag) { return LanguageTag(aTag); };
    // addItems appends, so without the clear a second load would show each language twice.
    LanguageLbx->clear();
    LanguageLbx->addItems(conv::ParseAcceptLanguage(StringSetting(hub, u"CEFaccept_language_list"), known));
    LoadLanguageList(SpellCheckLangLbx,
                     cef::SplitDictionaryList(StringSetting(hub, u"CEFSpellCheckerDicts")));
    // Downloads
    DownloadsDirEdt->setText(StringSetting(hub, u"DownloadsDir"));
    ShowDownloadFormChk->setChecked(BoolSetting(hub, u"ShowDownloadForm", true));
    AskForDownloadDirChk->setChecked(BoolSetting(hub, u"AskForDownloadDir", false));
    UseEDMChk->setChecked(BoolSetting(hub, u"UseEDM", false));
    EDMEdt->setText(StringSetting(hub, u"EDMExecutable"));
    ParametersEdt->setText(StringSetting(hub, u"EDMParameters"));
    // PDF printing
    const int32_t margins[4] = {IntSetting(hub, u"CEFmargin_left", 0), IntSetting(hub, u"CEFmargin_top", 0),
                                IntSetting(hub, u"CEFmargin_right", 0),
                                IntSetting(hub, u"CEFmargin_bottom", 0)};
    LoadMargins(margins);
    SelectIndex(MarginTypeCb, IntSetting(hub, u"CEFmargin_type", 0));
    // Item 0 is landscape and item 1 is not. A stored false selects item 1, and StoreValues,
    // testing for index 0, writes false again.
    OrientationCb->setCurrentIndex(BoolSetting(hub, u"CEFlandscape", false) ? 0 : 1);
    SelectIndex(PageSizeCb, IntSetting(hub, u"CEFpage_size", 0));
    ScaleFactorEdt->setValue(IntSetting(hub, u"CEFscale_factor", 100));
    PrintBackgroundChk->setChecked(BoolSetting(hub, u"CEFbackgrounds_enabled", false));
    PrintHeadFootChk->setChecked(BoolSetting(hub, u"CEFheader_footer_enabled", false));
    // Tabs
    PopUpsAsTabsChk->setChecked(BoolSetting(hub, u"PopUpsAsTabs", false));
    OpenLinksAsTabsChk->setChecked(BoolSetting(hub, u"OpenLinksAsTabs", false));
    // The box says the opposite of the setting, so the value is negated here and again in
    // StoreValues. With AskCloseSeveralTabs true the box is clear, and storing a clear box gives
    // !false, which is true.
    CloseAppWithoutQuestionsChk->setChecked(!BoolSetting(hub, u"AskCloseSeveralTabs", true));
    LoadStartupChoice(hub);
    NewTabCmb->setCurrentIndex(conv::NewTabItem(IntSetting(hub, u"NewBrowserTab", 0)));
    // WebRTC
    SelectIndex(IPHandlingPolicyCb, IntSetting(hub, u"CEFWebRTCIPHandlingPolicy", 0));
    SelectIndex(MultipleRoutesCb, IntSetting(hub, u"CEFWebRTCMultipleRoutes", 0));
    SelectIndex(NonProxiedUDPCb, IntSetting(hub, u"CEFWebRTCNonproxiedUDP", 0));
    EnableMediaStreamingChk->setChecked(BoolSetting(hub, u"CEFEnableMediaStream", false));
    // This box is not loaded from a setting: it starts clear each time, and StoreValues writes
    // CEFUseFakeUIForMediaStream as false without looking at it.
    GrantPermissionsChk->setChecked(false);
    // Speed dial
    const int32_t background = conv::BackgroundType(IntSetting(hub, u"SpeedDialBkgType", 0));
    // 1 selects the colour, 2 the image, and whatever else BackgroundType returns the default
    // background.
    SelectBackground(background == 1 ? ColorBkgRbt : background == 2 ? ImageBkgRbtn : DefaultBkgRbtn);
    LoadSpeedDialPage(*this, hub);
}

// Fills the host list from the shared ad block list. When the copy fails, it returns before
// touching anything, so the old items and the modified mark stay as they were.
void TCEFConfigDlg::LoadHosts() {
    QStringList hosts;
    if (!FDownloadManagerObj->HostLists().CopyAdBlockHostsToList(hosts))
        return;
    // Painting is held back while the items are replaced, since the list of hosts can be long.
    HostsLb->setUpdatesEnabled(false);
    HostsLb->clear();
    HostsLb->addItems(hosts);
    HostsLb->setUpdatesEnabled(true);
    // The list box now equals the shared list, so StoreValues has nothing to write back until the
    // mark is set again.
    FModifiedHosts = false;
}

// Writes the controls back to the hub, one setting at a time and without a rollback: if a write
// throws, the settings before it are already changed. The lists of hosts and startup pages are
// written only when they were modified.
void TCEFConfigDlg::StoreValues() {
    if (FDownloadManagerObj == nullptr)
        return;
    TEngineSettingsAccess& hub = FDownloadManagerObj->EngineSettings();
    // Has to be asked before StorePhishingValues below, because the controls are compared with
    // what the hub still holds. Once the new values are stored, there would be no difference left
    // to find.
    const bool phishingChanged = PhishingChanged(hub);

    StoreGeneralAndProtocolValues(hub, QStringLiteral("CEF"));
    hub.WriteSetting(u"CEFSendReferrer", SendRefererChk->isChecked());
    hub.WriteSetting(u"CEFProxyType", cef::ProxyTypeValue(ProxyTypeCb->currentIndex()));
    hub.WriteSetting(u"CEFProxyScheme", ProxySchemeCb->currentIndex());
    // Blanks around a server name are never part of it and often come along when it is pasted. The
    // user name and password are stored untrimmed, since a blank can belong to them.
    hub.WriteSetting(u"CEFProxyServer", ProxyServerEdt->text().trimmed());
    hub.WriteSetting(u"CEFProxyPort", ProxyPortSpn->value());
    hub.WriteSetting(u"CEFProxyUsername", ProxyUsernameEdt->text());
    hub.WriteSetting(u"CEFProxyPassword", ProxyPasswordEdt->text());
    StorePhishingValues(hub);
    hub.WriteSetting(u"CEFFlashEnabled", FlashEnabledChk->isChecked());
    hub.WriteSetting(u"PopUpBlocker", PopupBlockerCb->currentIndex());
    hub.WriteSetting(u"PopUpsAsTabs", PopUpsAsTabsChk->isChecked());
    hub.WriteSetting(u"CEFEnableMediaStream", EnableMediaStreamingChk->isChecked());
    // Never granted to every site: an old stored grant is cleared.
    hub.WriteSetting(u"CEFUseFakeUIForMediaStream", false);
    hub.WriteSetting(u"CEFEnableGPU", EnableHardwareAccelerationChk->isChecked());
    hub.WriteSetting(u"OpenLinksAsTabs", OpenLinksAsTabsChk->isChecked());
    hub.WriteSetting(u"AskCloseSeveralTabs", !CloseAppWithoutQuestionsChk->isChecked());
    hub.WriteSetting(u"CEFplugins", PlugInsCb->currentIndex());
    hub.WriteSetting(u"CEFwebgl", WebGLCb->currentIndex());
    hub.WriteSetting(u"CEFjavascript", JavascriptCb->currentIndex());
    hub.WriteSetting(u"CEFImageLoading", LoadImagesCb->currentIndex());
    hub.WriteSetting(u"CEFBlockUnknownProtocols", BlockProtocolsChk->isChecked());
    hub.WriteSetting(u"DownloadsDir", DownloadsDirEdt->text());
    hub.WriteSetting(u"AskForDownloadDir", AskForDownloadDirChk->isChecked());
    hub.WriteSetting(u"ShowDownloadForm", ShowDownloadFormChk->isChecked());
    hub.WriteSetting(u"UseEDM", UseEDMChk->isChecked());
    hub.WriteSetting(u"EDMExecutable", EDMEdt->text());
    hub.WriteSetting(u"EDMParameters", ParametersEdt->text());
    hub.WriteSetting(u"UseSearchSuggestionService", EnableSearchSuggestionServiceChk->isChecked());
    hub.WriteSetting(u"CEFReadingFromCanvas", ReadingFromHTML5CanvasChk->isChecked());
    hub.WriteSetting(u"CEFIgnoreAutocompleteOFF", IgnoreAutocompleteChk->isChecked());
    hub.WriteSetting(u"CEFAutofill", RememberLoginCb->currentIndex());
    hub.WriteSetting(u"CEFSmoothScrolling", SmoothScrollCb->currentIndex());
    hub.WriteSetting(u"CEFAutoplayPolicy", AutoplayPolicyCb->currentIndex());
    StoreSpeedDialPage(*this, hub);
    hub.WriteSetting(u"NewBrowserTab", conv::NewTabValue(NewTabCmb->currentIndex()));
    hub.WriteSetting(u"BrowserStartupTask", StartupChoice());
    hub.WriteSetting(u"CEFstandard_font_family", FamilyValue(DefaultFontCmb));
    hub.WriteSetting(u"CEFserif_font_family", FamilyValue(SerifFamilyCmb));
    hub.WriteSetting(u"CEFsans_serif_font_family", FamilyValue(SansserifFamilyCmb));
    hub.WriteSetting(u"CEFcursive_font_family", FamilyValue(CursiveFamilyCmb));
    hub.WriteSetting(u"CEFfantasy_font_family", FamilyValue(FantasyFamilyCmb));
    hub.WriteSetting(u"CEFfixed_font_family", FamilyValue(MonospaceFamilyCmb));
    hub.WriteSetting(u"CEFminimum_font_size", cef::FontSizeValue(MinimumFontSizeCmb->currentIndex()));
    hub.WriteSetting(u"CEFminimum_logical_font_size",
                     cef::FontSizeValue(MinimumLogicalFontSizeCmb->currentIndex()));
    hub.WriteSetting(u"CEFdefault_font_size", cef::FontSizeValue(DefaultFontSizeCmb->currentIndex()));
    hub.WriteSetting(u"CEFdefault_fixed_font_size",
                     cef::FontSizeValue(DefaultFixedFontSizeCmb->currentIndex()));
    hub.WriteSetting(u"CEFremote_fonts", RemoteFontsCb->currentIndex());
    QLineEdit* const edits[] = {LeftMarginEdt, TopMarginEdt, RightMarginEdt, BottomMarginEdt};
    const char16_t* const marginNames[] = {u"CEFmargin_left", u"CEFmargin_top", u"CEFmargin_right",
                                           u"CEFmargin_bottom"};
    // Reads each edit in the unit that LoadMargins chose and passes the loaded text and pixels
    // along. Converting an unchanged text back could otherwise move a margin by rounding, a little
    // more with each OK.
    for (int32_t side = 0; side < 4; ++side)
        hub.WriteSetting(marginNames[side],
                         conv::KeptMarginPixels(edits[side]->text(), FLoadedMargins[side].Text,
                                                FLoadedMargins[side].Pixels, FMarginUnit, FLocale));
    hub.WriteSetting(u"CEFscale_factor", ScaleFactorEdt->value());
    hub.WriteSetting(u"CEFmargin_type", MarginTypeCb->currentIndex());
    hub.WriteSetting(u"CEFpage_size", PageSizeCb->currentIndex());
    hub.WriteSetting(u"CEFlandscape", OrientationCb->currentIndex() == 0);
    hub.WriteSetting(u"CEFbackgrounds_enabled", PrintBackgroundChk->isChecked());
    hub.WriteSetting(u"CEFheader_footer_enabled", PrintHeadFootChk->isChecked());
    hub.WriteSetting(u"CEFdefault_encoding", DefaultEncodingCb->currentIndex());
    hub.WriteSetting(u"CEFaccept_language_list", JoinList(LanguageLbx));
    hub.WriteSetting(u"CEFSpellCheckerDicts", JoinList(SpellCheckLangLbx));
    hub.WriteSetting(u"CEFDeleteCacheFreq", DeleteCacheCb->currentIndex());
    hub.WriteSetting(u"CEFFilterCookies", DeleteCookiesCb->currentIndex());
    // Unlike its neighbours this value does not go through WriteSetting but through a hub call of
    // its own, although LoadProperties reads it as the plain setting MaxHistoryLongevity.
    hub.ApplyMaxHistoryLongevity(MaxHistoryLongevityCb->currentIndex());
    // The stored engine depends on the portable mode as well as on the chosen item, so EngineValue
    // takes both.
    hub.WriteSetting(u"DefaultWebBrowserEngine",
                     conv::EngineValue(RenderingEngCb->currentIndex(), PortableMode()));
    hub.WriteSetting(u"CEFWebRTCIPHandlingPolicy", IPHandlingPolicyCb->currentIndex());
    hub.WriteSetting(u"CEFWebRTCMultipleRoutes", MultipleRoutesCb->currentIndex());
    hub.WriteSetting(u"CEFWebRTCNonproxiedUDP", NonProxiedUDPCb->currentIndex());

    // An untouched list is not copied back, which spares the work and leaves alone what others
    // have changed in the shared list since it was loaded.
    if (FModifiedHosts) {
        THostListAccess& lists = FDownloadManagerObj->HostLists();
        // The shared list is replaced first and saved second, and the save runs only when the
        // replacement reports success.
        if (lists.CopyAdBlockHostsFromList(ListTexts(*HostsLb)))
            static_cast<void>(lists.SaveAdBlockHosts());
    }
    if (FModifiedStartupPages)
        StoreStartupPages(*StartupPagesLb, hub);
    // Uses the answer taken at the start, and comes after StorePhishingValues so that the jobs are
    // added when the hub already holds the new values.
    if (phishingChanged)
        hub.AddSafeBrowsingJobs();

    // The Tor settings are stored whatever proxy type is selected, so they are still there when
    // the user changes to another type and back.
    hub.WriteSetting(u"TorProxyScheme", TorProxySchemeCb->currentIndex());
    hub.WriteSetting(u"TorProxyServer", TorProxyServerEdt->text().trimmed());
    hub.WriteSetting(u"TorProxyPort", TorProxyPortSpn->value());
    hub.WriteSetting(u"TorProxyUsername", TorProxyUsernameEdt->text());
    hub.WriteSetting(u"TorProxyPassword", TorProxyPasswordEdt->text());
    hub.WriteSetting(u"TorBridges", cef::StoredBridges(BridgesMem->toPlainText()));
    hub.WriteSetting(u"TorAllowedPorts", AllowedPortsEdt->text());
    hub.WriteSetting(u"CookieBlockerStatus", CookieBlockerCb->currentIndex());
}
