// The Chromium settings dialog against a real hub whose settings go through the real settings
// store: values stored, shown, confirmed, saved at the end of the run and read again by the next.
#include "shell/settings/CEFConfigDlg.h"

#include <functional>
#include <optional>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "support/SpinUntil.h"

#include "SettingsRoundTrip.h"
#include "broker/addresses/HostListAccess.h"
#include "core/StartupSettings.h"
#include "i18n/TranslationsEx.h"
#include "platform/gui/GuiHelpers.h"
#include "shell/settings/ColourButton.h"
#include "support/Printers.h"

using namespace Qt::StringLiterals;

namespace {

QString Text(int32_t aIndex) {
    return GlobalTranslations().GetItem(aIndex);
}

using TRoundTrip = TRoundTripRow<TCEFConfigDlg>;

// Two kinds of test share this fixture. The page tests hand tables of rows to Run, which confirms
// a dialog over them, while the others start the hub themselves, work on a dialog from Open and
// then ask the hub what arrived. There is no SetUp, so a test that calls Open without starting the
// hub first has nothing to work on.
class CEFConfigRoundTripTest : public ::testing::Test {
protected:
    // The rows' round trip through the dialog, confirmed, with the margins in aLocale's unit.
    void Run(const std::vector<TRoundTrip>& aRows, const QLocale& aLocale = QLocale(QLocale::German)) {
        // RunRoundTrip is given a way to build the dialog rather than a dialog, and passes in the
        // hub to build it on. The locale is set before the hub and the texts, so margins are
        // already in its unit when values are shown. Capturing aLocale by reference is fine
        // because the lambda is used up within this call, which the default argument outlives.
        RunRoundTrip<TCEFConfigDlg>(Hub, aRows, [&aLocale](THubAccess* aHub) {
            auto dialog = std::make_unique<TCEFConfigDlg>(nullptr, true, -1);
            dialog->AfterConstruction();
            dialog->SetLocale(aLocale);
            dialog->SetDownloadManager(aHub);
            dialog->UpdateTranslation();
            dialog->show();
            return dialog;
        });
    }

    // A dialog on the running hub, shown.
    std::unique_ptr<TCEFConfigDlg> Open() {
        // Unlike the dialogs built in Run, this one is given no locale, so a test that depends on
        // the unit of the margins should not use it.
        auto dialog = std::make_unique<TCEFConfigDlg>(nullptr, true, -1);
        dialog->AfterConstruction();
        dialog->SetDownloadManager(Hub.Hub());
        dialog->UpdateTranslation();
        dialog->show();
        return dialog;
    }

    // Asks the hub, not a dialog, so it shows what has been confirmed. A failed copy is reported
    // here, and the caller still gets the list as far as it was filled.
    QStringList AdBlockHosts() {
        QStringList hosts;
        EXPECT_TRUE(Hub.Hub()->HostLists().CopyAdBlockHostsToList(hosts));
        return hosts;
    }

    // Calling Start again on the same object begins the next run over the same stored settings,
    // which is how a test checks that something was kept.
    TSettingsStoreHub Hub;
};

TEST_F(CEFConfigRoundTripTest, GeneralTabsAndSpeedDialPages) {
    using D = TCEFConfigDlg;
    // A row gives its name, the key, the stored value or nullopt for none, how to read the
    // control, the text expected there, an optional change before OK, and the text expected in the
    // store. With {} as the change, OK alone must leave the last value, so a bad number is
    // corrected just by confirming: 0 rows become 1, 15 columns become 10, a transparency of 300
    // becomes 255 and encoding 2000 becomes 0. The box for closing without questions is the
    // inverse of its key, so ticking it saves false.
    const std::vector<TRoundTrip> rows = {
        {"home page",
         u"HomePage"_s,
         TSettingValue(u"https://example.org/Start"_s),
         [](D& d) { return d.HomePageEdt->text(); },
         u"https://example.org/Start"_s,
         {},
         u"https://example.org/Start"_s},
        {"search engine",
         u"DefaultSearchEngine"_s,
         TSettingValue(6),
         [](D& d) { return Current(d.SearchEngineCmb); },
         u"DuckDuckGo"_s,
         {},
         u"6"_s},
        {"javascript disabled",
         u"CEFjavascript"_s,
         TSettingValue(2),
         [](D& d) { return Current(d.JavascriptCb); },
         Text(1398),
         {},
         u"2"_s},
        {"webgl enabled",
         u"CEFwebgl"_s,
         TSettingValue(1),
         [](D& d) { return Current(d.WebGLCb); },
         Text(1397),
         {},
         u"1"_s},
        {"encoding out of range",
         u"CEFdefault_encoding"_s,
         TSettingValue(2000),
         [](D& d) { return Current(d.DefaultEncodingCb); },
         Text(873),
         {},
         u"0"_s},
        {"popup blocker",
         u"PopUpBlocker"_s,
         TSettingValue(0),
         [](D& d) { return Current(d.PopupBlockerCb); },
         Text(1576),
         {},
         u"0"_s},
        {"autoplay chosen", u"CEFAutoplayPolicy"_s, std::nullopt,
         [](D& d) { return Current(d.AutoplayPolicyCb); }, Text(873),
         [](D& d) { d.AutoplayPolicyCb->setCurrentIndex(3); }, u"3"_s},
        {"hardware acceleration off",
         u"CEFEnableGPU"_s,
         TSettingValue(false),
         [](D& d) { return Checked(d.EnableHardwareAccelerationChk); },
         u"off"_s,
         {},
         u"false"_s},
        {"close without questions shows the opposite", u"AskCloseSeveralTabs"_s, TSettingValue(true),
         [](D& d) { return Checked(d.CloseAppWithoutQuestionsChk); }, u"off"_s,
         [](D& d) { d.CloseAppWithoutQuestionsChk->setChecked(true); }, u"false"_s},
        {"speed dial as new tab", u"NewBrowserTab"_s, TSettingValue(1),
         [](D& d) { return Current(d.NewTabCmb); }, Text(1630), [](D& d) { d.NewTabCmb->setCurrentIndex(1); },
         u"2"_s},
        {"continue where left off",
         u"BrowserStartupTask"_s,
         TSettingValue(1),
         [](D& d) { return Checked(reinterpret_cast<QCheckBox*>(d.LeftOffRbtn)); },
         u"on"_s,
         {},
         u"1"_s},
        {"rows below one",
         u"SpeedDialRows"_s,
         TSettingValue(0),
         [](D& d) { return Current(d.EntriesRowsCbx); },
         u"1"_s,
         {},
         u"1"_s},
        {"columns above ten",
         u"SpeedDialCols"_s,
         TSettingValue(15),
         [](D& d) { return Current(d.EntriesColumnsCbx); },
         u"10"_s,
         {},
         u"10"_s},
        {"transparency limited",
         u"SpeedDialItemAlfa"_s,
         TSettingValue(300),
         [](D& d) { return QString::number(d.TransparencyEdt->value()); },
         u"255"_s,
         {},
         u"255"_s},
        {"image background",
         u"SpeedDialBkgType"_s,
         TSettingValue(2),
         [](D& d) {
             // Both buttons are read, so the row fails when the image choice is set but the
             // default one has not been released.
             return d.ImageBkgRbtn->isChecked() && !d.DefaultBkgRbtn->isChecked() ? u"image"_s : u"?"_s;
         },
         u"image"_s,
         {},
         u"2"_s},
        {"background colour kept",
         u"SpeedDialBkgColor"_s,
         TSettingValue(0x123456),
         [](D& d) { return QString::number(d.ColorBkgCbx->Colour(), 16); },
         u"123456"_s,
         {},
         QString::number(0x123456)},
    };
    Run(rows);
}

TEST_F(CEFConfigRoundTripTest, NetworkAndWebRTCPages) {
    using D = TCEFConfigDlg;
    // A proxy type of 150 is shown as Tor and saved as 100. The proxy server's field is disabled
    // in its row, yet text set from code is still saved, without the blanks around it. Bridges are
    // stored with CR LF after each line, the last included, but the text box gives plain LF and no
    // final break, so typing three lines saves three line ends.
    const std::vector<TRoundTrip> rows = {
        {"any type from 100 is Tor",
         u"CEFProxyType"_s,
         TSettingValue(150),
         [](D& d) { return Current(d.ProxyTypeCb); },
         Text(1772),
         {},
         u"100"_s},
        {"manual proxy server trimmed", u"CEFProxyServer"_s, TSettingValue(u"proxy.example"_s),
         [](D& d) { return d.ProxyServerEdt->isEnabled() ? u"enabled"_s : u"disabled"_s; }, u"disabled"_s,
         [](D& d) { d.ProxyServerEdt->setText(u" 127.0.0.1 "_s); }, u"127.0.0.1"_s},
        {"proxy port",
         u"CEFProxyPort"_s,
         TSettingValue(3128),
         [](D& d) { return d.ProxyPortSpn->text(); },
         u"3128"_s,
         {},
         u"3128"_s},
        {"proxy scheme",
         u"CEFProxyScheme"_s,
         TSettingValue(2),
         [](D& d) { return Current(d.ProxySchemeCb); },
         u"SOCKS v5"_s,
         {},
         u"2"_s},
        {"proxy password",
         u"CEFProxyPassword"_s,
         TSettingValue(u"s3cret"_s),
         [](D& d) { return d.ProxyPasswordEdt->text(); },
         u"s3cret"_s,
         {},
         u"s3cret"_s},
        {"custom user agent", u"CEFUserAgent"_s, TSettingValue(u"Agent/1"_s),
         [](D& d) { return d.UserAgentEdt->text(); }, u"Agent/1"_s,
         [](D& d) {
             // The list is moved first and the text set after it, so the typed agent is the last
             // word and must replace the stored Agent/1.
             d.UserAgentCmb->setCurrentIndex(1);
             d.UserAgentEdt->setText(u"Typed/2"_s);
         },
         u"Typed/2"_s},
        {"no referrer",
         u"CEFSendReferrer"_s,
         TSettingValue(false),
         [](D& d) { return Checked(d.SendRefererChk); },
         u"off"_s,
         {},
         u"false"_s},
        {"bridges as lines", u"TorBridges"_s, TSettingValue(u"1.2.3.4:443\r\n5.6.7.8:9001\r\n"_s),
         [](D& d) { return d.BridgesMem->toPlainText(); }, u"1.2.3.4:443\n5.6.7.8:9001"_s,
         [](D& d) { d.BridgesMem->setPlainText(u"a:1\nb:2\nc:3"_s); }, u"a:1\r\nb:2\r\nc:3\r\n"_s},
        {"tor allowed ports",
         u"TorAllowedPorts"_s,
         TSettingValue(u"80,443"_s),
         [](D& d) { return d.AllowedPortsEdt->text(); },
         u"80,443"_s,
         {},
         u"80,443"_s},
        {"tor proxy port",
         u"TorProxyPort"_s,
         TSettingValue(8080),
         [](D& d) { return d.TorProxyPortSpn->text(); },
         u"8080"_s,
         {},
         u"8080"_s},
        {"ip policy",
         u"CEFWebRTCIPHandlingPolicy"_s,
         TSettingValue(3),
         [](D& d) { return Current(d.WebRTCQuickSettingsCb); },
         Text(1654),
         {},
         u"3"_s},
        {"routes",
         u"CEFWebRTCMultipleRoutes"_s,
         TSettingValue(2),
         [](D& d) { return Current(d.MultipleRoutesCb); },
         Text(1398),
         {},
         u"2"_s},
        {"non-proxied udp",
         u"CEFWebRTCNonproxiedUDP"_s,
         TSettingValue(2),
         [](D& d) { return Current(d.NonProxiedUDPCb); },
         Text(1398),
         {},
         u"2"_s},
        {"a grant to every site is cleared",
         u"CEFUseFakeUIForMediaStream"_s,
         TSettingValue(true),
         [](D& d) {
             // An enabled box returns a word that can't match, so the expected "off" demands that
             // the box is both disabled and unticked.
             return d.GrantPermissionsChk->isEnabled() ? u"offered"_s : Checked(d.GrantPermissionsChk);
         },
         u"off"_s,
         {},
         u"false"_s},
    };
    Run(rows);
}

TEST_F(CEFConfigRoundTripTest, LanguagesFontsDownloadsPrintingAndSecurityPages) {
    using D = TCEFConfigDlg;
    // The font rows need a family that is installed on the machine running the test, so one is
    // taken from its own list. The check comes first because last() must not be called on an empty
    // list.
    QStringList fonts;
    ListFontFamilies(fonts);
    ASSERT_FALSE(fonts.isEmpty());
    const QString font = fonts.last();
    // Several rows store untidy text and expect it cleaned by OK alone. "EN-us, fr;q=0.8,
    // xx-unknown" becomes "en-US,fr": the case is corrected, the weight dropped and the unknown
    // code left out. A font name in capitals is saved in its installed spelling, and one that is
    // not installed is saved as empty. The margin row needs the metric default locale of Run: a
    // stored 38 is shown as 10, and 20 typed is saved as 76.
    const std::vector<TRoundTrip> rows = {
        {"accept languages",
         u"CEFaccept_language_list"_s,
         TSettingValue(u"EN-us, fr;q=0.8, xx-unknown"_s),
         [](D& d) {
             // Reads just the first two entries, which must exist because item() gives null past
             // the end. A third entry would go unnoticed here but would show up in the saved text.
             return QStringList {d.LanguageLbx->item(0)->text(), d.LanguageLbx->item(1)->text()}.join(u'|');
         },
         u"en-US|fr"_s,
         {},
         u"en-US,fr"_s},
        {"dictionaries",
         u"CEFSpellCheckerDicts"_s,
         TSettingValue(u"de \"es\",*"_s),
         [](D& d) { return QString::number(d.SpellCheckLangLbx->count()); },
         u"3"_s,
         {},
         u"de,es,*"_s},
        {"font family in another case",
         u"CEFserif_font_family"_s,
         TSettingValue(font.toUpper()),
         [](D& d) { return Current(d.SerifFamilyCmb); },
         font,
         {},
         font},
        {"font not installed",
         u"CEFfantasy_font_family"_s,
         TSettingValue(u"No Such Font Family"_s),
         [](D& d) { return Current(d.FantasyFamilyCmb); },
         Text(873),
         {},
         QString()},
        {"minimum size 6",
         u"CEFminimum_font_size"_s,
         TSettingValue(6),
         [](D& d) { return Current(d.MinimumFontSizeCmb); },
         Text(873),
         {},
         u"0"_s},
        {"default size 20",
         u"CEFdefault_font_size"_s,
         TSettingValue(20),
         [](D& d) { return Current(d.DefaultFontSizeCmb); },
         u"20"_s,
         {},
         u"20"_s},
        {"download manager",
         u"EDMParameters"_s,
         TSettingValue(u"-add %s"_s),
         [](D& d) { return d.ParametersEdt->isEnabled() ? u"enabled"_s : u"disabled"_s; },
         u"disabled"_s,
         {},
         u"-add %s"_s},
        {"metric margin", u"CEFmargin_left"_s, TSettingValue(38),
         [](D& d) { return d.LeftMarginEdt->text(); }, u"10"_s,
         [](D& d) { d.LeftMarginEdt->setText(u"20"_s); }, u"76"_s},
        {"custom margins enabled", u"CEFmargin_type"_s, TSettingValue(3),
         [](D& d) { return d.MarginsGrb->isEnabled() ? u"enabled"_s : u"disabled"_s; }, u"enabled"_s,
         [](D& d) { d.MarginTypeCb->setCurrentIndex(2); }, u"2"_s},
        {"portrait", u"CEFlandscape"_s, TSettingValue(false), [](D& d) { return Current(d.OrientationCb); },
         Text(1407), [](D& d) { d.OrientationCb->setCurrentIndex(0); }, u"true"_s},
        {"page size out of range",
         u"CEFpage_size"_s,
         TSettingValue(45),
         [](D& d) { return Current(d.PageSizeCb); },
         Text(873),
         {},
         u"0"_s},
        {"scale factor",
         u"CEFscale_factor"_s,
         TSettingValue(150),
         [](D& d) { return QString::number(d.ScaleFactorEdt->value()); },
         u"150"_s,
         {},
         u"150"_s},
        {"remember logins never",
         u"CEFAutofill"_s,
         TSettingValue(0),
         [](D& d) { return Current(d.RememberLoginCb); },
         Text(912),
         {},
         u"0"_s},
        {"cookie deletion",
         u"CEFFilterCookies"_s,
         TSettingValue(2),
         [](D& d) { return Current(d.DeleteCookiesCb); },
         Text(1864),
         {},
         u"2"_s},
        {"cookie blocker",
         u"CookieBlockerStatus"_s,
         TSettingValue(1),
         [](D& d) { return Current(d.CookieBlockerCb); },
         Text(1859),
         {},
         u"1"_s},
        {"history longevity",
         u"MaxHistoryLongevity"_s,
         TSettingValue(8),
         [](D& d) { return Current(d.MaxHistoryLongevityCb); },
         Text(908),
         {},
         u"8"_s},
        {"cache deletion",
         u"CEFDeleteCacheFreq"_s,
         TSettingValue(7),
         [](D& d) { return Current(d.DeleteCacheCb); },
         Text(1463),
         {},
         u"7"_s},
    };
    Run(rows);
}

// A switch of the Chromium application that only takes effect at the next start, which reads it
// before the hub exists.
struct TStartSwitch {
    // A pointer to a literal, turned into a QString where it is used; it has to outlive the table.
    const char16_t* Key;
    // Points to a member of the class, not to a box, so one table entry can be applied to a new
    // dialog in every case.
    QCheckBox* TCEFConfigDlg::*Box;
    // The getter the program itself uses at a start, so the test compares with what is really read
    // and not with the text in the store.
    bool (TStartupSettings::*AtStart)() const;
};

// The switch's box shows the value the next start reads (off when nothing is stored), and what OK
// leaves is what it reads.
void ExpectTheBoxFollowsTheNextStart(const TStartSwitch& aSwitch) {
    // Two fields are optional, and empty differs from false: without Stored the key is not written
    // at all, and without Ticked the box is left as the dialog showed it.
    struct TCase {
        const char* Name;
        std::optional<bool> Stored;
        bool ExpectedShown;
        std::optional<bool> Ticked;
        bool ExpectedAtStart;
    };
    // In "stored on, unticked", true is written, the box must open ticked, it is then cleared, and
    // the next start must read false. The first case confirms a dialog nobody touched, which must
    // not turn a missing value into on.
    const TCase cases[] = {
        {"nothing stored", std::nullopt, false, std::nullopt, false},
        {"nothing stored, ticked", std::nullopt, false, true, true},
        {"stored on", true, true, std::nullopt, true},
        {"stored on, unticked", true, true, false, false},
        {"stored off, ticked", false, false, true, true},
    };
    const QString key = QString::fromUtf16(aSwitch.Key);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The hub is made inside the loop, so "nothing stored" does not meet a value written by an
        // earlier case on the same object.
        TSettingsStoreHub hub;
        ASSERT_TRUE(hub.Start());
        if (c.Stored)
            hub.Hub()->EngineSettings().WriteSetting(key, TSettingValue(*c.Stored));
        // A run that changes nothing saves its settings too.
        ASSERT_TRUE(hub.Start());
        // The first restart ended the run that wrote the value; this one ends a run that wrote
        // nothing. The dialog therefore shows a value that has been through both saves.
        ASSERT_TRUE(hub.Start());
        {
            // The inner scope destroys the dialog before the hub it uses is stopped.
            auto dialog = std::make_unique<TCEFConfigDlg>(nullptr, true, -1);
            dialog->AfterConstruction();
            dialog->SetDownloadManager(hub.Hub());
            dialog->UpdateTranslation();
            dialog->show();
            // The dialog is dereferenced first because unique_ptr has no ->* operator. No further
            // brackets are needed, since aSwitch.Box binds tighter than the .* before it.
            QCheckBox* const box = (*dialog).*aSwitch.Box;
            EXPECT_EQ(box->isChecked(), c.ExpectedShown);
            if (c.Ticked)
                box->setChecked(*c.Ticked);
            dialog->OKBtnClick();
        }
        // Stopping ends the run and saves its settings, so this has to come before the file is
        // read below.
        hub.Stop();
        // The settings are read straight from the file with no hub running, the way a real start
        // finds them.
        TStartupSettingsSource source;
        source.RegistryFile = QDir(hub.DataPath()).filePath(u"registry.ini"_s);
        // The brackets around the .* expression are required, as the call would otherwise bind to
        // AtStart first.
        EXPECT_EQ((TStartupSettings(source).*aSwitch.AtStart)(), c.ExpectedAtStart);
    }
}

// The row for this key in the general pages checks the stored text; this test checks what a start
// makes of it, including when the key is absent.
TEST(CEFConfigGPUSwitchTest, ShowsAndLeavesTheValueTheNextStartReads) {
    ExpectTheBoxFollowsTheNextStart(
        {u"CEFEnableGPU", &TCEFConfigDlg::EnableHardwareAccelerationChk, &TStartupSettings::CEFEnableGPU});
}

TEST(CEFConfigStartSwitchTest, FlashMediaStreamAndCanvasShowAndLeaveWhatTheNextStartReads) {
    const TStartSwitch switches[] = {
        {u"CEFFlashEnabled", &TCEFConfigDlg::FlashEnabledChk, &TStartupSettings::CEFFlashEnabled},
        {u"CEFEnableMediaStream", &TCEFConfigDlg::EnableMediaStreamingChk,
         &TStartupSettings::CEFEnableMediaStream},
        {u"CEFReadingFromCanvas", &TCEFConfigDlg::ReadingFromHTML5CanvasChk,
         &TStartupSettings::CEFReadingFromCanvas},
    };
    for (const TStartSwitch& s : switches) {
        // This name is added to the case names traced inside the shared function, so a failure
        // tells both the switch and the case.
        SCOPED_TRACE(QString::fromUtf16(s.Key).toStdString());
        ExpectTheBoxFollowsTheNextStart(s);
    }
}

// The lists the runtime takes as it starts are offered, say so, and what OK leaves is what the
// next start reads.
TEST(CEFConfigStartSwitchTest, FontAndWebRTCListsAreOfferedAndReachTheNextStart) {
    // The same idea as TStartSwitch, for lists: the number read at the start is expected to equal
    // the index chosen in the list.
    struct TList {
        const char* Name;
        QComboBox* TCEFConfigDlg::*List;
        int32_t (TStartupSettings::*AtStart)() const;
    };
    const TList lists[] = {
        {"remote fonts", &TCEFConfigDlg::RemoteFontsCb, &TStartupSettings::CEFRemoteFonts},
        {"multiple routes", &TCEFConfigDlg::MultipleRoutesCb, &TStartupSettings::CEFWebRTCMultipleRoutes},
        {"non-proxied UDP", &TCEFConfigDlg::NonProxiedUDPCb, &TStartupSettings::CEFWebRTCNonproxiedUDP},
    };
    for (const TList& l : lists) {
        SCOPED_TRACE(l.Name);
        // Every index from 0 to 2 goes through its own hub and dialog, so a choice can't pass
        // because of what an earlier one left.
        for (const int32_t chosen : {2, 1, 0}) {
            SCOPED_TRACE(chosen);
            TSettingsStoreHub hub;
            ASSERT_TRUE(hub.Start());
            {
                auto dialog = std::make_unique<TCEFConfigDlg>(nullptr, true, -1);
                dialog->AfterConstruction();
                dialog->SetDownloadManager(hub.Hub());
                dialog->UpdateTranslation();
                dialog->show();
                QComboBox* const list = (*dialog).*l.List;
                EXPECT_TRUE(list->isEnabled());
                EXPECT_EQ(list->toolTip(), u"Takes effect at the next start."_s);
                // A combo box sends no change signal when it is set to the index it already has.
                // Moving away first makes the choice a real change: 2 then 0 for a choice of 0,
                // and 0 then 1 for a choice of 1.
                list->setCurrentIndex(chosen == 0 ? 2 : 0);
                list->setCurrentIndex(chosen);
                dialog->OKBtnClick();
            }
            // As with the switches, the dialog is gone by now and the run has to end before its
            // file is read.
            hub.Stop();
            TStartupSettingsSource source;
            source.RegistryFile = QDir(hub.DataPath()).filePath(u"registry.ini"_s);
            EXPECT_EQ((TStartupSettings(source).*l.AtStart)(), chosen);
        }
    }
}

// The dialog is filled but not shown, which is enough here: whether a box is enabled and what its
// tip says don't depend on the window being visible.
TEST(CEFConfigStartSwitchTest, TheCanvasBoxIsOfferedAndSaysWhenItCounts) {
    TSettingsStoreHub hub;
    ASSERT_TRUE(hub.Start());
    auto dialog = std::make_unique<TCEFConfigDlg>(nullptr, true, -1);
    dialog->AfterConstruction();
    dialog->SetDownloadManager(hub.Hub());
    dialog->UpdateTranslation();
    EXPECT_TRUE(dialog->ReadingFromHTML5CanvasChk->isEnabled());
    EXPECT_EQ(dialog->ReadingFromHTML5CanvasChk->toolTip(), u"Takes effect at the next start."_s);
}

// Checks both directions between the quick setting and the three lists behind it: a quick choice
// sets the lists, and a change in a list moves the quick choice. Quick choice 2 stands for 3, 2
// and 2 in the lists, choice 0 for 0 in all of them, and choice 1 is "Custom".
TEST_F(CEFConfigRoundTripTest, QuickWebRTCSettingFollowsTheListsAndSetsThem) {
    ASSERT_TRUE(Hub.Start());
    const auto dialog = Open();
    EXPECT_EQ(dialog->WebRTCQuickSettingsCb->currentIndex(), 0);
    dialog->WebRTCQuickSettingsRgClick(2);
    EXPECT_EQ(dialog->IPHandlingPolicyCb->currentIndex(), 3);
    EXPECT_EQ(dialog->MultipleRoutesCb->currentIndex(), 2);
    EXPECT_EQ(dialog->NonProxiedUDPCb->currentIndex(), 2);
    EXPECT_EQ(dialog->WebRTCQuickSettingsCb->currentIndex(), 2);
    // Changing this one list leaves 3, 1 and 2, which is neither of the two presets, so the quick
    // setting has to move to "Custom" by itself.
    dialog->MultipleRoutesCb->setCurrentIndex(1);
    EXPECT_EQ(dialog->WebRTCQuickSettingsCb->currentIndex(), 1);
    // "Custom" keeps the lists as they are.
    dialog->WebRTCQuickSettingsRgClick(1);
    EXPECT_EQ(dialog->MultipleRoutesCb->currentIndex(), 1);
    dialog->WebRTCQuickSettingsRgClick(0);
    EXPECT_EQ(dialog->IPHandlingPolicyCb->currentIndex(), 0);
    EXPECT_EQ(dialog->MultipleRoutesCb->currentIndex(), 0);
    EXPECT_EQ(dialog->NonProxiedUDPCb->currentIndex(), 0);
}

TEST_F(CEFConfigRoundTripTest, AdBlockerListReachesTheHubOnlyOnOk) {
    ASSERT_TRUE(Hub.Start());
    // One host is in the hub beforehand, so the cancelled clear has something it could wrongly
    // remove and the later import something to be added to.
    ASSERT_TRUE(Hub.Hub()->HostLists().CopyAdBlockHostsFromList({u"kept.example"_s}));
    QTemporaryDir folder;
    const QString hostsFile = folder.filePath(u"hosts.txt"_s);
    {
        QFile file(hostsFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("# blocked\n0.0.0.0 ADS.example.com # comment\n127.0.0.1\tone.example two.example\n"
                   "127.0.0.2 other.example\n127.0.0.1 localhost\n");
    }
    {
        const auto dialog = Open();
        dialog->ClearHostBtnClick();
        // The clear emptied the list of this dialog alone; leaving through reject must not pass
        // that on to the hub.
        dialog->reject();
    }
    EXPECT_EQ(AdBlockHosts(), QStringList {u"kept.example"_s}) << "a cancelled clear keeps the list";
    {
        const auto dialog = Open();
        // Stands in for the input box, which would otherwise wait for a user. The blanks and
        // capitals in the answer must be gone from the stored name.
        dialog->SetAskText(
            [](bool, const QString&) { return std::optional<QString>(u"  Typed.Example "_s); });
        dialog->AddHostBtnClick();
        ASSERT_TRUE(dialog->ImportHostsFile(hostsFile));
        dialog->OKBtnClick();
    }
    // The list comes back sorted by name, with the typed host, the imported ones and the one from
    // before together, so the import adds and does not replace.
    const QStringList expected = {u"ads.example.com"_s, u"kept.example"_s, u"one.example"_s, u"two.example"_s,
                                  u"typed.example"_s};
    EXPECT_EQ(AdBlockHosts(), expected);
    // The save is a message to the settings store's thread that sends no answer: give it the time
    // to run before this hub stops.
    static_cast<void>(SpinUntil([] { return false; }, 1000));
    ASSERT_TRUE(Hub.Start());
    EXPECT_EQ(AdBlockHosts(), expected) << "the store kept the list for the next run";
}

TEST_F(CEFConfigRoundTripTest, SavedPlainListImportsAsTheSameList) {
    ASSERT_TRUE(Hub.Start());
    ASSERT_TRUE(Hub.Hub()->HostLists().CopyAdBlockHostsFromList({u"a.example"_s, u"b.example"_s}));
    QTemporaryDir folder;
    const QString listFile = folder.filePath(u"list.txt"_s);
    {
        QFile old(listFile);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        // The file has to exist with known content, so that saving raises the question about
        // overwriting and a refusal can be verified byte for byte.
        old.write("untouched");
    }
    const auto dialog = Open();
    // The answers stay in place until they are replaced, so this one serves both saves. listFile
    // is captured by reference and was declared before the dialog, so it outlives it.
    dialog->SetAskSaveFile([&](const QString&) { return listFile; });
    // The first save is refused, and the second one below is allowed with a new answer.
    dialog->SetAskYesNo([](const QString&) { return false; });
    dialog->SaveHostBtnClick();
    {
        // The inner scope closes the file before the second save writes to it.
        QFile file(listFile);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), QByteArray("untouched")) << "No keeps the file";
    }
    dialog->SetAskYesNo([](const QString&) { return true; });
    dialog->SaveHostBtnClick();
    // Emptied after the save, so whatever the list shows after the import can have come only from
    // the file.
    dialog->ClearHostBtnClick();
    ASSERT_TRUE(dialog->ImportPlainHostList(listFile));
    QStringList shown;
    // The entries are read from the dialog's own list and not through AdBlockHosts, because
    // nothing has been confirmed and the hub still holds its earlier list.
    for (int i = 0; i < dialog->HostsLb->count(); ++i)
        shown.append(dialog->HostsLb->item(i)->text());
    EXPECT_EQ(shown, (QStringList {u"a.example"_s, u"b.example"_s}));
}

TEST_F(CEFConfigRoundTripTest, OpensOnTheAskedPage) {
    ASSERT_TRUE(Hub.Start());
    struct TCase {
        bool DefaultPage;
        int32_t TabIdx;
        int32_t Shown;
    };
    // Asking for the default page wins over the index, so 8 still opens the general page. Without
    // it, -1 opens the network page and 3 and 11 open the pages named beside them, while 12 ends
    // on the general page.
    const TCase cases[] = {{true, 8, TCEFConfigDlg::GeneralTp},
                           {false, -1, TCEFConfigDlg::NetworkTp},
                           {false, 11, TCEFConfigDlg::SpeedDialTp},
                           {false, 3, TCEFConfigDlg::SecurityTp},
                           {false, 12, TCEFConfigDlg::GeneralTp}};
    for (const TCase& c : cases) {
        // Neither hub nor show() is needed: the page is settled once AfterConstruction has run.
        TCEFConfigDlg dialog(nullptr, c.DefaultPage, c.TabIdx);
        dialog.AfterConstruction();
        EXPECT_EQ(dialog.CurrentPage(), c.Shown) << c.DefaultPage << ' ' << c.TabIdx;
    }
}

TEST_F(CEFConfigRoundTripTest, ManualProxyControlsFollowTheType) {
    ASSERT_TRUE(Hub.Start());
    const auto dialog = Open();
    // Goes through the whole list, so a type added later is checked as well. Setting the index the
    // list already has sends no signal, so that pass checks the state the dialog opened in.
    for (int32_t item = 0; item < dialog->ProxyTypeCb->count(); ++item) {
        dialog->ProxyTypeCb->setCurrentIndex(item);
        // The manual type is told by its place in the list, so inserting an entry before it means
        // changing this number.
        const bool manual = item == 3;
        // The element type is spelled out because the controls are of different classes and could
        // not be deduced as one.
        for (QWidget* control : std::initializer_list<QWidget*> {
                 dialog->ProxySchemeCb, dialog->ProxyServerEdt, dialog->ProxyPortSpn,
                 dialog->ProxyUsernameEdt, dialog->ProxyPasswordEdt})
            EXPECT_EQ(control->isEnabled(), manual) << item << ' ' << control->metaObject()->className();
        // The Tor server has its own field, which has to stay usable whatever proxy type is
        // chosen.
        EXPECT_TRUE(dialog->TorProxyServerEdt->isEnabled());
    }
}

TEST_F(CEFConfigRoundTripTest, StartupPagesKeepTheirCaseAndReachTheHubOnlyOnOk) {
    ASSERT_TRUE(Hub.Start());
    // The reference is taken from the running hub, so this test must not restart it while pages is
    // still in use.
    TEngineSettingsAccess& hub = Hub.Hub()->EngineSettings();
    const auto pages = [&hub] {
        QStringList list;
        EXPECT_TRUE(hub.CopyStartupPagesToList(list));
        return list;
    };
    // The starting list is not assumed to be empty; the later checks compare with it.
    const QStringList before = pages();
    {
        const auto dialog = Open();
        dialog->SetAskText(
            [](bool, const QString&) { return std::optional<QString>(u"https://a.example/X"_s); });
        dialog->AddStartupBtnClick();
        dialog->reject();
    }
    EXPECT_EQ(pages(), before) << "cancelled";
    {
        const auto dialog = Open();
        // The blanks must be trimmed but the capitals kept, unlike in a blocked host, because the
        // path of an address can depend on case.
        dialog->SetAskText([](bool, const QString&) {
            return std::optional<QString>(u"  https://a.example/Case/Path  "_s);
        });
        dialog->AddStartupBtnClick();
        // The same address a second time must add nothing, which the count below shows together
        // with the refused "no address".
        dialog->AddStartupBtnClick();
        dialog->SetAskText([](bool, const QString&) { return std::optional<QString>(u"no address"_s); });
        dialog->AddStartupBtnClick();
        EXPECT_EQ(dialog->StartupPagesLb->count(), before.size() + 1) << "once, and nothing invalid";
        dialog->OKBtnClick();
    }
    // Only the trimmed address with its capitals counts as a match, as contains() compares case by
    // default.
    EXPECT_TRUE(pages().contains(u"https://a.example/Case/Path"_s));
}

TEST_F(CEFConfigRoundTripTest, DownloadManagerChoiceAndItsControls) {
    ASSERT_TRUE(Hub.Start());
    QTemporaryDir folder;
    const QString program = folder.filePath(u"fdm.exe"_s);
    {
        QFile file(program);
        // An empty file will do, since the choice is checked for existence and the program is not
        // run here.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    {
        const auto dialog = Open();
        // The path lies in a real folder, but no such file was made in it, so the refusal is due
        // to the missing file. The handler is called directly and runs whatever state its button
        // is in.
        dialog->SetAskProgram([&](const QString&) { return folder.filePath(u"missing.exe"_s); });
        dialog->SelectEDMBtnClick();
        EXPECT_TRUE(dialog->EDMEdt->text().isEmpty()) << "a program that does not exist is not taken";
        dialog->SetAskProgram([&](const QString&) { return program; });
        // click() toggles the box, so the two clicks in this test switch the manager on and then
        // off again.
        dialog->UseEDMChk->click();
        EXPECT_TRUE(dialog->ParametersEdt->isEnabled());
        dialog->SelectEDMBtnClick();
        // The quotes around %s belong to the parameters and must reach the store unchanged.
        EXPECT_EQ(dialog->ParametersEdt->text(), u"\"%s\""_s);
        // Switching the manager off disables its controls but must not lose what they hold: the
        // checks at the end expect the program and parameters to be saved along with false.
        dialog->UseEDMChk->click();
        EXPECT_FALSE(dialog->ParametersEdt->isEnabled());
        EXPECT_FALSE(dialog->SelectEDMBtn->isEnabled());
        dialog->OKBtnClick();
    }
    TEngineSettingsAccess& hub = Hub.Hub()->EngineSettings();
    // The expected path goes through QFileInfo so that it is compared in absolute form.
    EXPECT_EQ(SettingText(hub, u"EDMExecutable"_s), QFileInfo(program).absoluteFilePath());
    EXPECT_EQ(SettingText(hub, u"EDMParameters"_s), u"\"%s\""_s);
    EXPECT_EQ(SettingText(hub, u"UseEDM"_s), u"false"_s);
}

TEST_F(CEFConfigRoundTripTest, LanguageListButtons) {
    ASSERT_TRUE(Hub.Start());
    const auto dialog = Open();
    // A new dialog may already list languages, and the counts and positions below rely on starting
    // from none.
    dialog->LanguageLbx->clear();
    dialog->LanguageNameCmb->setCurrentIndex(0);
    dialog->AddLanguageBtnClick();
    // The second click repeats the same choice and must be ignored as a duplicate.
    dialog->AddLanguageBtnClick();
    ASSERT_EQ(dialog->LanguageLbx->count(), 1) << "added once";
    EXPECT_EQ(dialog->LanguageLbx->item(0)->text(), u"*"_s) << "\"All\" is every language";
    // Just the beginning is matched, so the entry may carry more text after the language's name.
    dialog->LanguageNameCmb->setCurrentIndex(
        dialog->LanguageNameCmb->findText(u"French"_s, Qt::MatchStartsWith));
    dialog->AddLanguageBtnClick();
    // A fatal check, because item(1) would be null if the language had not been added.
    ASSERT_EQ(dialog->LanguageLbx->count(), 2);
    // The text is taken from the list itself, so the moves below can be followed without knowing
    // which code the language gets.
    const QString french = dialog->LanguageLbx->item(1)->text();
    // Nothing selected: the buttons do nothing.
    dialog->UpLanguageBtnClick();
    dialog->RemoveLanguageBtnClick();
    EXPECT_EQ(dialog->LanguageLbx->count(), 2);
    dialog->LanguageLbx->item(1)->setSelected(true);
    // The selected entry is already at the bottom, at index 1, so moving it down must change
    // nothing and keep it selected.
    dialog->DownLanguageBtnClick();
    EXPECT_EQ(dialog->LanguageLbx->item(1)->text(), french) << "the last stays last";
    // Nothing is selected again in between, so this also shows that the entry was still selected
    // after the move that did nothing. It goes from index 1 to 0, above the "*".
    dialog->UpLanguageBtnClick();
    EXPECT_EQ(dialog->LanguageLbx->item(0)->text(), french);
    EXPECT_EQ(dialog->SpellCheckLangNameCmb->findText(dialog->LanguageNameCmb->itemText(0)), -1)
        << "dictionaries are for one language";
}

} // namespace
