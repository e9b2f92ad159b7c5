// The settings dialog against a real hub whose settings go through the real settings store: values
// stored, shown, confirmed, saved at the end of the run and read again by the next run.
#include "shell/settings/HTTPConfigDlg.h"

#include <functional>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSpinBox>

#include <gtest/gtest.h>

#include "../SettingsStoreHub.h"
#include "broker/settings/HTTPConfigInfo.h"
#include "i18n/TranslationsEx.h"
#include "platform/gui/GuiHelpers.h"
#include "shell/settings/ColourButton.h"
#include "support/Printers.h"

using namespace Qt::StringLiterals;

namespace {

// Looks up a translated string by its index, so the rows expect whatever text the current
// translation holds and not a fixed English word.
QString Text(int32_t aIndex) {
    return GlobalTranslations().GetItem(aIndex);
}

// Gives a stored integer as text. A setting that is missing or holds another type gives "?", so
// the row's comparison fails with a readable value where std::get on the wrong alternative would
// throw.
QString IntSetting(TEngineSettingsAccess& aHub, const char16_t* aName) {
    const std::optional<TSettingValue> value = aHub.SettingValue(aName);
    return value && std::holds_alternative<int32_t>(*value) ? QString::number(std::get<int32_t>(*value))
                                                            : u"?"_s;
}

// One conversion: the value stored before the run, what the dialog shows for it, what the user does
// (nothing for most), and what the next run reads.
struct TRoundTrip {
    // Printed when a check fails. All rows of a test share one dialog, so this name is what tells
    // which conversion went wrong.
    const char* Name;
    // Receives both the record and the hub because some settings are not set through the record:
    // the speed-dial rows write straight to the hub, while most rows only change a field. Store,
    // Shown and Read are called without a check, so each row has to supply them.
    std::function<void(THTTPConfigInfo&, TEngineSettingsAccess&)> Store;
    std::function<QString(THTTPConfigDlg&)> Shown;
    QString ExpectedShown;
    // May be left empty with {}; Run() tests it before the call, since calling an empty
    // std::function throws.
    std::function<void(THTTPConfigDlg&)> Edit;
    // Runs after the last restart. It takes the hub as well, for values a row has to read by their
    // setting name.
    std::function<QString(const THTTPConfigInfo&, TEngineSettingsAccess&)> Read;
    QString ExpectedRead;
};

// Rows are data and Run() is the single procedure for them, so a new conversion needs only another
// row. Tests that need several sessions call Run() repeatedly on the same fixture.
class HTTPConfigRoundTripTest : public ::testing::Test {
protected:
    void SetUp() override {
        ListFontFamilies(Fonts);
        // Two families are needed to tell two results apart: a font that is not installed falls
        // back to the first one, and a font written in another case must be found as the last one.
        // With a single family, the fallback would pass for a match.
        ASSERT_GE(Fonts.size(), 2);
    }

    // Stores every row's value, runs the dialog on the next run, confirms it, and checks what the
    // run after that reads.
    void Run(const std::vector<TRoundTrip>& aRows, const QLocale& aLocale) {
        // Being in a helper, a failed ASSERT here leaves Run() only; the calling test goes on with
        // its next statement.
        ASSERT_TRUE(Hub.Start());
        {
            // The settings object is fetched again after every Start() and its reference is kept
            // inside a block, so nothing from one run is used in the next.
            TEngineSettingsAccess& hub = Hub.Hub()->EngineSettings();
            THTTPConfigInfo info;
            QStringList types;
            QStringList actions;
            hub.HTTP_GetConfigInfo(info, types, actions);
            // A copy taken before the rows change anything, to find out afterwards whether any of
            // them touched the record.
            const THTTPConfigInfo loaded = info;
            // All rows write into the same record, so two rows of one call must not store the same
            // field: the later one would win and the earlier one's expectations would fail. Rows
            // that use the hub take effect here, ahead of the record being written.
            for (const TRoundTrip& row : aRows)
                row.Store(info, hub);
            // Only when a row changed it: writing the record back also writes its switches.
            if (!(info == loaded))
                hub.HTTP_SetConfigInfo(info);
        }
        ASSERT_TRUE(Hub.Start());
        {
            THTTPConfigDlg dialog(nullptr, true, -1);
            dialog.AfterConstruction();
            // The locale decides the unit of the margins. A stored 50 is shown as 13 under the
            // German locale and as 0.52 under the US one.
            dialog.SetLocale(aLocale);
            dialog.SetDownloadManager(&Hub.Hub()->EngineSettings());
            dialog.UpdateTranslation();
            dialog.show();
            // Each row is checked immediately before its own edit, but after the edits of the rows
            // above it. An edit that changes another row's control therefore has to stand below
            // that row.
            for (const TRoundTrip& row : aRows) {
                EXPECT_EQ(row.Shown(dialog), row.ExpectedShown) << row.Name;
                if (row.Edit)
                    row.Edit(dialog);
            }
            // OK is confirmed once for all rows, so controls nobody edited are written back too.
            // That is how the rows without an edit show what a mere confirmation does to a stored
            // value.
            dialog.OKBtnClick();
            // A dialog that stays open has not accepted its values, and the comparisons after the
            // restart would mean little. The block's end then destroys the dialog before the next
            // run starts.
            ASSERT_FALSE(dialog.isVisible());
        }
        ASSERT_TRUE(Hub.Start());
        TEngineSettingsAccess& hub = Hub.Hub()->EngineSettings();
        THTTPConfigInfo info;
        QStringList types;
        QStringList actions;
        hub.HTTP_GetConfigInfo(info, types, actions);
        for (const TRoundTrip& row : aRows)
            EXPECT_EQ(row.Read(info, hub), row.ExpectedRead) << row.Name;
    }

    // Belongs to the fixture, so what one Run() saved is what the next Run() of the same test
    // starts from. Each test gets a fixture of its own.
    TSettingsStoreHub Hub;
    QStringList Fonts;
};

// Covers values that survive unchanged, values that a confirmation corrects and values the user
// edits. Examples of corrections are 2500 ms, shown as 2 seconds and stored as 2000, and 15
// speed-dial columns, shown and stored as 10.
TEST_F(HTTPConfigRoundTripTest, EveryConversionOfEveryPageThroughTheSettingsStore) {
    using I = THTTPConfigInfo;
    using H = TEngineSettingsAccess;
    using D = THTTPConfigDlg;
    // A local copy that the lambdas can capture by value, which spares them a capture of the
    // fixture.
    const QString lastFont = Fonts.last();
    // The metric margins follow from 96 stored units to the inch. 50 units are 13.2 mm, shown as
    // 13; typing 10 mm gives 37.8 units, stored as 38. The margin left alone must still read 50,
    // although converting the displayed 13 back would give 49, so only an edited field may be
    // recalculated.
    const std::vector<TRoundTrip> rows = {
        {"odd cache size kept",
         [](I& i, H&) { i.MaxDatabaseSize = 10 * 1048576; },
         [](D& d) { return d.CacheSizeCmb->currentText(); },
         u"10 MiB"_s,
         {},
         [](const I& i, H&) { return QString::number(i.MaxDatabaseSize); },
         u"10485760"_s},
        {"cookie lifetime not listed",
         [](I& i, H&) { i.MaxCookieLifetime = 20; },
         [](D& d) { return d.CookieLifetimeCmb->currentText(); },
         Text(873),
         {},
         [](const I& i, H&) { return QString::number(i.MaxCookieLifetime); },
         u"2147483647"_s},
        {"time-out in whole seconds",
         [](I& i, H&) { i.ReadTimeOut = 2500; },
         [](D& d) { return d.TimeoutSpn->text(); },
         u"2"_s,
         {},
         [](const I& i, H&) { return QString::number(i.ReadTimeOut); },
         u"2000"_s},
        {"connections",
         [](I& i, H&) { i.ConnectionsPerHost = 7; },
         [](D& d) { return d.ConnectionsPerHostSpn->text(); },
         u"7"_s,
         {},
         [](const I& i, H&) { return QString::number(i.ConnectionsPerHost); },
         u"7"_s},
        {"metric margin left alone",
         [](I& i, H&) { i.PrinterMarginsLeft = 50; },
         [](D& d) { return d.LeftMarginEdt->text(); },
         u"13"_s,
         {},
         [](const I& i, H&) { return QString::number(i.PrinterMarginsLeft); },
         u"50"_s},
        {"metric margin edited", [](I& i, H&) { i.PrinterMarginsTop = 50; },
         [](D& d) { return d.TopMarginEdt->text(); }, u"13"_s, [](D& d) { d.TopMarginEdt->setText(u"10"_s); },
         [](const I& i, H&) { return QString::number(i.PrinterMarginsTop); }, u"38"_s},
        {"emptied margin", [](I& i, H&) { i.PrinterMarginsBottom = 80; },
         [](D& d) { return d.BottomMarginEdt->text(); }, u"21"_s, [](D& d) { d.BottomMarginEdt->clear(); },
         [](const I& i, H&) { return QString::number(i.PrinterMarginsBottom); }, u"0"_s},
        {"print positions",
         [](I& i, H&) {
             // Three different values, so that a position saved under the wrong field would change
             // the combined text that is read back.
             i.PrinterTitle = 2;
             i.PrinterTime = 4;
             i.PrinterPageNumber = 6;
         },
         [](D& d) { return d.PageNumberCmb->currentText(); },
         Text(945),
         {},
         [](const I& i, H&) {
             // Joins the three fields into one text because a row has a single expected value.
             // Only the page number's combo box is looked at in the dialog; the other two are
             // checked here alone.
             return QStringLiteral("%1 %2 %3")
                 .arg(i.PrinterTitle)
                 .arg(i.PrinterTime)
                 .arg(i.PrinterPageNumber);
         },
         u"2 4 6"_s},
        {"font not installed",
         [](I& i, H&) { i.DefaultFont = u"No Such Font Family"_s; },
         [](D& d) { return d.DefaultFontCmb->currentText(); },
         Fonts.first(),
         {},
         [](const I& i, H&) { return i.DefaultFont; },
         Fonts.first()},
        {"font in another case",
         [lastFont](I& i, H&) { i.SerifFamilyFont = lastFont.toLower(); },
         [](D& d) { return d.SerifFamilyCmb->currentText(); },
         lastFont,
         {},
         [](const I& i, H&) { return i.SerifFamilyFont; },
         lastFont},
        {"minimum font none", [](I& i, H&) { i.MinimumFontHeight = 12; },
         [](D& d) { return d.MinimumFontSizeCmb->currentText(); }, u"12"_s,
         [](D& d) { d.MinimumFontSizeCmb->setCurrentIndex(0); },
         [](const I&, H& h) {
             // Reads the switch and not the height, as the switch is what tells whether a minimum
             // is in use. A switch that was never stored counts as "none".
             const std::optional<TSettingValue> on = h.SettingValue(u"UseMinimumFontHeight");
             return on && std::get<bool>(*on) ? u"in use"_s : u"none"_s;
         },
         u"none"_s},
        {"image processing passes unchanged",
         [](I& i, H&) { i.UseGDIPlus = false; },
         [](D&) { return QString(); },
         QString(),
         {},
         [](const I& i, H&) { return QString::number(i.UseGDIPlus); },
         u"0"_s},
        {"resolution not listed shows and stores the default",
         [](I& i, H&) {
             // 120 is not among the listed resolutions, so the dialog shows its default entry, and
             // confirming that turns the custom resolution off.
             i.UseCustomPPI = true;
             i.CustomPPI = 120;
         },
         [](D& d) { return d.PPICb->currentText(); },
         Text(873),
         {},
         [](const I& i, H&) { return QString::number(i.UseCustomPPI); },
         u"0"_s},
        {"dialog font not installed",
         [](I& i, H&) { i.ShelldlgFont = u"No Such Dialog Font"_s; },
         [](D& d) { return d.ShelldlgFontCmb->currentText(); },
         Fonts.first(),
         {},
         [](const I& i, H&) { return i.ShelldlgFont; },
         Fonts.first()},
        {"second dialog font in another case",
         [lastFont](I& i, H&) { i.Shelldlg2Font = lastFont.toUpper(); },
         [](D& d) { return d.Shelldlg2FontCmb->currentText(); },
         lastFont,
         {},
         [](const I& i, H&) { return i.Shelldlg2Font; },
         lastFont},
        {"symbol font chosen", [](I&, H&) {}, [](D&) { return QString(); }, QString(),
         [lastFont](D& d) { d.SimbolFontCmb->setCurrentText(lastFont); },
         [](const I& i, H&) { return i.SimbolFont; }, lastFont},
        {"accept languages",
         [](I& i, H&) { i.AcceptLanguage = u"en-us,fr;q=0.8, de ;q=0.5,xx"_s; },
         [](D& d) { return QString::number(d.LanguageLbx->count()); },
         u"3"_s,
         {},
         [](const I& i, H&) { return i.AcceptLanguage; },
         u"en-US,fr,de"_s},
        {"user agent",
         [](I& i, H&) {
             // The index and the text are read back together as "1Agent/1.0", so losing either one
             // fails the row.
             i.UserAgentIdx = 1;
             i.UserAgent = u"Agent/1.0"_s;
         },
         [](D& d) { return d.UserAgentEdt->text(); },
         u"Agent/1.0"_s,
         {},
         [](const I& i, H&) { return QString::number(i.UserAgentIdx) + i.UserAgent; },
         u"1Agent/1.0"_s},
        {"proxy",
         [](I& i, H&) {
             i.Server = u"proxy.example"_s;
             i.Port = 3128;
             i.Password = u"s3cret"_s;
             i.FTP_ProxyType = 4;
         },
         [](D& d) { return d.ProxyPasswordEdt->text(); },
         u"s3cret"_s,
         {},
         [](const I& i, H&) {
             // Server, port and proxy type have no check of their own in the dialog, so this
             // combined text is what covers them.
             return QStringLiteral("%1:%2 %3 %4")
                 .arg(i.Server)
                 .arg(i.Port)
                 .arg(i.Password)
                 .arg(i.FTP_ProxyType);
         },
         u"proxy.example:3128 s3cret 4"_s},
        {"history depth not listed",
         [](I& i, H&) { i.HistoryDepth = 7; },
         [](D& d) { return d.HistoryDepthCmb->currentText(); },
         u"20"_s,
         {},
         [](const I& i, H&) { return QString::number(i.HistoryDepth); },
         u"20"_s},
        {"history longevity",
         [](I&, H& h) { h.ApplyMaxHistoryLongevity(8); },
         [](D& d) { return d.MaxHistoryLongevityCmb->currentText(); },
         Text(908),
         {},
         [](const I&, H& h) { return IntSetting(h, u"MaxHistoryLongevity"); },
         u"8"_s},
        {"speed-dial columns above ten",
         [](I&, H& h) { h.WriteSetting(u"SpeedDialCols", 15); },
         [](D& d) { return d.EntriesColumnsCbx->currentText(); },
         u"10"_s,
         {},
         [](const I&, H& h) { return IntSetting(h, u"SpeedDialCols"); },
         u"10"_s},
        {"speed-dial transparency",
         [](I&, H& h) { h.WriteSetting(u"SpeedDialItemAlfa", 300); },
         [](D& d) { return d.TransparencyEdt->text(); },
         u"255"_s,
         {},
         [](const I&, H& h) { return IntSetting(h, u"SpeedDialItemAlfa"); },
         u"255"_s},
        {"speed-dial background type",
         [](I&, H& h) { h.WriteSetting(u"SpeedDialBkgType", 5); },
         [](D& d) { return d.DefaultBkgRbtn->isChecked() ? u"default"_s : u"other"_s; },
         u"default"_s,
         {},
         [](const I&, H& h) { return IntSetting(h, u"SpeedDialBkgType"); },
         u"0"_s},
        {"speed-dial colour",
         [](I&, H& h) { h.WriteSetting(u"SpeedDialItemColor", 0x123456); },
         [](D& d) { return QString::number(d.EntriesColorCbx->Colour()); },
         QString::number(0x123456),
         {},
         [](const I&, H& h) { return IntSetting(h, u"SpeedDialItemColor"); },
         QString::number(0x123456)},
        {"new tab is the speed dial",
         [](I&, H& h) { h.WriteSetting(u"NewBrowserTab", 1); },
         [](D& d) { return d.NewTabCmb->currentText(); },
         Text(1630),
         {},
         [](const I&, H& h) { return IntSetting(h, u"NewBrowserTab"); },
         u"1"_s},
        {"start-up task",
         [](I&, H& h) { h.WriteSetting(u"BrowserStartupTask", 1); },
         [](D& d) { return d.LeftOffRbtn->isChecked() ? u"left off"_s : u"other"_s; },
         u"left off"_s,
         {},
         [](const I&, H& h) { return IntSetting(h, u"BrowserStartupTask"); },
         u"1"_s},
        {"third-party cookies switched on", [](I&, H&) {}, [](D&) { return QString(); }, QString(),
         [](D& d) { d.Allow3rdPtyCookiesChk->setChecked(true); },
         [](const I& i, H&) { return i.Allow3rdPtyCookies ? u"third party"_s : u"first party"_s; },
         u"third party"_s},
    };
    // The German locale gives the whole-millimetre margins that the rows expect.
    Run(rows, QLocale(QLocale::German, QLocale::Germany));
}

// The height alone cannot show that no minimum is wanted: it reads 9 after "None" was chosen, not
// 14 and not zero. The test therefore goes on to a second session and finally looks at the
// separate switch.
TEST_F(HTTPConfigRoundTripTest, NoMinimumFontSizeStillShowsNoneAfterARestart) {
    using I = THTTPConfigInfo;
    using H = TEngineSettingsAccess;
    using D = THTTPConfigDlg;
    // Both sessions look at the same combo box and the same field, so these two are shared by the
    // rows.
    const auto shown = [](D& d) { return d.MinimumFontSizeCmb->currentText(); };
    const auto height = [](const I& i, H&) { return QString::number(i.MinimumFontHeight); };
    // The first session starts from 14 and picks the entry at index 0. The second stores nothing,
    // which leaves the record unwritten before the dialog opens; writing it back would also write
    // the switches, and the state under test would no longer be the one the first session saved.
    Run({{"none chosen", [](I& i, H&) { i.MinimumFontHeight = 14; }, shown, u"14"_s,
          [](D& d) { d.MinimumFontSizeCmb->setCurrentIndex(0); }, height, u"9"_s}},
        QLocale(QLocale::German, QLocale::Germany));
    // The next opening, left alone, shows and keeps "None".
    Run({{"none kept", [](I&, H&) {}, shown, Text(111), {}, height, u"9"_s}},
        QLocale(QLocale::German, QLocale::Germany));
    ASSERT_TRUE(Hub.Start());
    const std::optional<TSettingValue> on = Hub.Hub()->EngineSettings().SettingValue(u"UseMinimumFontHeight");
    // Guards the dereference below, and makes a switch that was never saved a failure of its own.
    ASSERT_TRUE(on.has_value());
    EXPECT_FALSE(std::get<bool>(*on));
}

TEST_F(HTTPConfigRoundTripTest, InchMarginsAndSmallCacheSizes) {
    using I = THTTPConfigInfo;
    using H = TEngineSettingsAccess;
    using D = THTTPConfigDlg;
    const std::vector<TRoundTrip> rows = {
        {"inch margin left alone",
         [](I& i, H&) { i.PrinterMarginsLeft = 50; },
         [](D& d) { return d.LeftMarginEdt->text(); },
         u"0.52"_s,
         {},
         [](const I& i, H&) { return QString::number(i.PrinterMarginsLeft); },
         u"50"_s},
        {"inch margin edited", [](I& i, H&) { i.PrinterMarginsRight = 50; },
         [](D& d) { return d.RightMarginEdt->text(); }, u"0.52"_s,
         [](D& d) { d.RightMarginEdt->setText(u"1.00"_s); },
         [](const I& i, H&) { return QString::number(i.PrinterMarginsRight); }, u"96"_s},
        {"small cache size kept",
         [](I& i, H&) { i.MaxDatabaseSize = 5 * 1048576; },
         [](D& d) { return d.CacheSizeCmb->currentText(); },
         u"5 MiB"_s,
         {},
         [](const I& i, H&) { return QString::number(i.MaxDatabaseSize); },
         u"5242880"_s},
        {"cookie lifetime listed",
         [](I& i, H&) { i.MaxCookieLifetime = 45; },
         [](D& d) { return d.CookieLifetimeCmb->currentText(); },
         Text(925),
         {},
         [](const I& i, H&) { return QString::number(i.MaxCookieLifetime); },
         u"45"_s},
    };
    // The US locale is what makes the margin fields show inches with two decimals.
    Run(rows, QLocale(QLocale::English, QLocale::UnitedStates));
}

// Three sessions in a row, each starting from what the one before saved, so their order matters.
// The first chooses 150, the second only confirms it, and the third returns to the default.
TEST_F(HTTPConfigRoundTripTest, AListedResolutionIsStoredAndDefaultKeepsTheCustomValue) {
    using I = THTTPConfigInfo;
    using H = TEngineSettingsAccess;
    using D = THTTPConfigDlg;
    const auto shown = [](D& d) { return d.PPICb->currentText(); };
    // Shows the switch and the value side by side. "0 150" at the end means that the default is in
    // force while the last chosen resolution is still remembered.
    const auto stored = [](const I& i, H&) {
        return QStringLiteral("%1 %2").arg(i.UseCustomPPI).arg(i.CustomPPI);
    };
    Run({{"listed resolution chosen", [](I& i, H&) { i.UseCustomPPI = false; }, shown, Text(873),
          [](D& d) { d.PPICb->setCurrentText(u"150"_s); }, stored, u"1 150"_s}},
        QLocale(QLocale::German, QLocale::Germany));
    Run({{"listed resolution kept", [](I&, H&) {}, shown, u"150"_s, {}, stored, u"1 150"_s}},
        QLocale(QLocale::German, QLocale::Germany));
    // Index 0 is the default entry. Selecting it may only clear the switch; a value reset along
    // with it would fail the expected text.
    Run({{"back to the default", [](I&, H&) {}, shown, u"150"_s, [](D& d) { d.PPICb->setCurrentIndex(0); },
          stored, u"0 150"_s}},
        QLocale(QLocale::German, QLocale::Germany));
}

// Here the user picks an entry, so the index is translated into a stored value. Index 2 of the
// cache sizes gives 16 * 1048576 = 16777216 bytes, and index 11 of the cookie lifetimes gives 365.
TEST_F(HTTPConfigRoundTripTest, ChoosingACacheSizeStoresItsBytes) {
    using I = THTTPConfigInfo;
    using H = TEngineSettingsAccess;
    using D = THTTPConfigDlg;
    // The edits choose by position, so inserting or reordering entries in either combo box changes
    // what these rows store.
    const std::vector<TRoundTrip> rows = {
        {"cache size chosen", [](I& i, H&) { i.MaxDatabaseSize = 10 * 1048576; },
         [](D& d) { return d.CacheSizeCmb->currentText(); }, u"10 MiB"_s,
         [](D& d) { d.CacheSizeCmb->setCurrentIndex(2); },
         [](const I& i, H&) { return QString::number(i.MaxDatabaseSize); }, u"16777216"_s},
        {"cookie lifetime chosen", [](I& i, H&) { i.MaxCookieLifetime = 30; },
         [](D& d) { return d.CookieLifetimeCmb->currentText(); }, Text(924),
         [](D& d) { d.CookieLifetimeCmb->setCurrentIndex(11); },
         [](const I& i, H&) { return QString::number(i.MaxCookieLifetime); }, u"365"_s},
    };
    Run(rows, QLocale(QLocale::German, QLocale::Germany));
}

} // namespace
