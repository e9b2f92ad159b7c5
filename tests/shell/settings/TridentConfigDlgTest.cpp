// The third engine's settings dialog against a real hub whose settings go through the real settings
// store: each page's values shown, changed and confirmed or cancelled (the greyed proxy's too, kept
// as stored), the page it opens on, and the user-agent box.
#include "shell/settings/TridentConfigDlg.h"

#include <stdexcept>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>

#include <gtest/gtest.h>

#include "SettingsRoundTrip.h"
#include "core/UserAgent.h"
#include "i18n/TranslationsEx.h"
#include "shell/settings/ColourButton.h"
#include "support/Printers.h"
#include "support/SpinUntil.h"

using namespace Qt::StringLiterals;

namespace {

QString Text(int32_t aIndex) {
    return GlobalTranslations().GetItem(aIndex);
}

using D = TTridentConfigDlg;
using TRoundTrip = TRoundTripRow<D>;

std::unique_ptr<D> Open(THubAccess* aHub, bool aDefaultPage = true, int32_t aTabIdx = -1) {
    auto dialog = std::make_unique<D>(nullptr, aDefaultPage, aTabIdx);
    dialog->AfterConstruction();
    dialog->SetDownloadManager(aHub);
    dialog->UpdateTranslation();
    dialog->show();
    return dialog;
}

// Every page's values: stored, shown, most of them changed, and what OK leaves in the hub.
std::vector<TRoundTrip> PageRows() {
    return {
        // General
        {"start page", u"HomePage"_s, TSettingValue(u"https://example.org/Start"_s),
         [](D& d) { return d.HomePageEdt->text(); }, u"https://example.org/Start"_s,
         [](D& d) { d.HomePageEdt->setText(u"https://example.org/Other"_s); },
         u"https://example.org/Other"_s},
        {"search engine", u"DefaultSearchEngine"_s, TSettingValue(6),
         [](D& d) { return Current(d.SearchEngineCmb); }, u"DuckDuckGo"_s,
         [](D& d) { d.SearchEngineCmb->setCurrentIndex(8); }, u"8"_s},
        {"default engine", u"DefaultWebBrowserEngine"_s, TSettingValue(2),
         [](D& d) { return Current(d.RenderingEngCb); }, u"Blink (Chromium)"_s,
         [](D& d) { d.RenderingEngCb->setCurrentIndex(1); }, u"1"_s},
        {"pop-up blocker", u"PopUpBlocker"_s, TSettingValue(0),
         [](D& d) { return Current(d.PopupBlockerCb); }, Text(1576),
         [](D& d) { d.PopupBlockerCb->setCurrentIndex(2); }, u"2"_s},
        {"search suggestions", u"UseSearchSuggestionService"_s, TSettingValue(true),
         [](D& d) { return Checked(d.EnableSearchSuggestionServiceChk); }, u"on"_s,
         [](D& d) { d.EnableSearchSuggestionServiceChk->setChecked(false); }, u"false"_s},
        // Network
        {"custom user agent",
         u"IEWBUserAgentIdx"_s,
         TSettingValue(1),
         [](D& d) { return Current(d.UserAgentCmb); },
         Text(1046),
         {},
         u"1"_s},
        {"user agent text", u"IEWBUserAgent"_s, TSettingValue(u"Agent/1"_s),
         [](D& d) { return d.UserAgentEdt->text(); }, u"Agent/1"_s,
         [](D& d) { d.UserAgentEdt->setText(u"Agent/2"_s); }, u"Agent/2"_s},
        {"do not track", u"IEWBDoNotTrack"_s, TSettingValue(true),
         [](D& d) { return Checked(d.SendDoNotTrackChk); }, u"on"_s,
         [](D& d) { d.SendDoNotTrackChk->setChecked(false); }, u"false"_s},
        {"proxy in use", u"IEWBUseProxy"_s, TSettingValue(false),
         [](D& d) { return Checked(d.UseProxySettingsChk); }, u"off"_s,
         [](D& d) { d.UseProxySettingsChk->setChecked(true); }, u"true"_s},
        {"proxy server trimmed", u"IEWBProxyServer"_s, TSettingValue(u"proxy.example"_s),
         [](D& d) { return d.ProxyServerEdt->text(); }, u"proxy.example"_s,
         [](D& d) { d.ProxyServerEdt->setText(u"  other.example "_s); }, u"other.example"_s},
        {"proxy port", u"IEWBProxyPort"_s, TSettingValue(8080),
         [](D& d) { return QString::number(d.ProxyPortSpn->value()); }, u"8080"_s,
         [](D& d) { d.ProxyPortSpn->setValue(3128); }, u"3128"_s},
        {"proxy user", u"IEWBProxyUsername"_s, TSettingValue(u"ann"_s),
         [](D& d) { return d.ProxyUsernameEdt->text(); }, u"ann"_s,
         [](D& d) { d.ProxyUsernameEdt->setText(u"bob"_s); }, u"bob"_s},
        {"proxy password", u"IEWBProxyPassword"_s, TSettingValue(u"s3cret"_s),
         [](D& d) { return d.ProxyPasswordEdt->text(); }, u"s3cret"_s,
         [](D& d) { d.ProxyPasswordEdt->setText(u"n3w"_s); }, u"n3w"_s},
        // Security and Privacy
        {"phishing list",
         u"PhishTankList"_s,
         TSettingValue(u"https://lists.example/phish.csv.bz2"_s),
         [](D& d) { return d.PhishTankListEdt->text(); },
         u"https://lists.example/phish.csv.bz2"_s,
         {},
         u"https://lists.example/phish.csv.bz2"_s},
        {"safe browsing key", u"SafeBrowsingKey"_s, TSettingValue(u"k1"_s),
         [](D& d) { return d.SafeBrowsingKeyEdt->text(); }, u"k1"_s,
         [](D& d) { d.SafeBrowsingKeyEdt->setText(u" k2 "_s); }, u"k2"_s},
        {"PhishTank", u"UsePhishTank"_s, TSettingValue(true), [](D& d) { return Checked(d.PhishTankChk); },
         u"on"_s, [](D& d) { d.PhishTankChk->setChecked(false); }, u"false"_s},
        {"safe browsing",
         u"UseSafeBrowsing"_s,
         TSettingValue(false),
         [](D& d) { return Checked(d.SafeBrowsingChk); },
         u"off"_s,
         {},
         u"false"_s},
        {"history longevity", u"MaxHistoryLongevity"_s, TSettingValue(3),
         [](D& d) { return Current(d.MaxHistoryLongevityCb); }, Text(903),
         [](D& d) { d.MaxHistoryLongevityCb->setCurrentIndex(6); }, u"6"_s},
        // Tabs
        {"close without questions shows the opposite", u"AskCloseSeveralTabs"_s, TSettingValue(true),
         [](D& d) { return Checked(d.CloseAppWithoutQuestionsChk); }, u"off"_s,
         [](D& d) { d.CloseAppWithoutQuestionsChk->setChecked(true); }, u"false"_s},
        {"speed dial as new tab", u"NewBrowserTab"_s, TSettingValue(1),
         [](D& d) { return Current(d.NewTabCmb); }, Text(1630), [](D& d) { d.NewTabCmb->setCurrentIndex(1); },
         u"2"_s},
        {"continue where left off", u"BrowserStartupTask"_s, TSettingValue(1),
         [](D& d) { return d.LeftOffRbtn->isChecked() ? u"left off"_s : u"?"_s; }, u"left off"_s,
         [](D& d) { d.SetOfPagesRbtn->setChecked(true); }, u"2"_s},
        // Speed dial
        {"columns above ten", u"SpeedDialCols"_s, TSettingValue(15),
         [](D& d) { return Current(d.EntriesColumnsCbx); }, u"10"_s,
         [](D& d) { d.EntriesColumnsCbx->setCurrentIndex(4); }, u"5"_s},
        {"transparency", u"SpeedDialItemAlfa"_s, TSettingValue(90),
         [](D& d) { return QString::number(d.TransparencyEdt->value()); }, u"90"_s,
         [](D& d) { d.TransparencyEdt->setValue(200); }, u"200"_s},
        {"colour background", u"SpeedDialBkgType"_s, TSettingValue(1),
         [](D& d) { return d.ColorBkgRbt->isChecked() ? u"colour"_s : u"?"_s; }, u"colour"_s,
         [](D& d) { d.ImageBkgRbtn->click(); }, u"2"_s},
        {"background colour",
         u"SpeedDialBkgColor"_s,
         TSettingValue(0x123456),
         [](D& d) { return QString::number(d.ColorBkgCbx->Colour(), 16); },
         u"123456"_s,
         {},
         QString::number(0x123456)},
    };
}

class TridentConfigDlgTest : public ::testing::Test {
protected:
    TSettingsStoreHub Hub;
};

TEST_F(TridentConfigDlgTest, EveryPageShowsTheHubsValuesAndOkStoresTheChanges) {
    RunRoundTrip<D>(Hub, PageRows(), [](THubAccess* aHub) { return Open(aHub); });
}

TEST_F(TridentConfigDlgTest, CancelStoresNothing) {
    RunRoundTrip<D>(
        Hub, PageRows(), [](THubAccess* aHub) { return Open(aHub); }, false);
}

TEST_F(TridentConfigDlgTest, OpensOnTheAskedPageOfSix) {
    ASSERT_TRUE(Hub.Start());
    struct TCase {
        bool DefaultPage;
        int32_t TabIdx;
        int32_t Shown;
    };
    const TCase cases[] = {{true, -1, D::GeneralTp},  {true, 5, D::GeneralTp},   {false, 5, D::SpeedDialTp},
                           {false, -1, D::NetworkTp}, {false, 3, D::SecurityTp}, {false, 6, D::GeneralTp}};
    for (const TCase& c : cases) {
        const auto dialog = Open(Hub.Hub(), c.DefaultPage, c.TabIdx);
        EXPECT_EQ(dialog->CurrentPage(), c.Shown) << c.DefaultPage << ' ' << c.TabIdx;
        QStringList pages;
        for (int32_t i = 0; i < dialog->TabStrip->count(); ++i)
            pages.append(dialog->TabStrip->item(i)->text());
        EXPECT_EQ(pages, (QStringList {Text(780), Text(865), Text(782), Text(1346), Text(1640), Text(1630)}));
        dialog->reject();
    }
}

// The launchers' run: modal, true only when OK stored the values, and a dialog that cannot be made
// reported as nothing stored.
TEST_F(TridentConfigDlgTest, TheLauncherTellsWhetherOkStoredTheValues) {
    ASSERT_TRUE(Hub.Start());
    struct TCase {
        const char* Name;
        bool Made;
        bool Ok;
        bool Stored;
        QString HomePage;
    };
    const TCase cases[] = {
        {"OK", true, true, true, u"https://example.org/OK"_s},
        {"Cancel", true, false, false, u"https://example.org/OK"_s},
        {"not made", false, true, false, u"https://example.org/OK"_s},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // A dialog that is made is answered once it shows; none is shown otherwise.
        if (c.Made)
            QTimer::singleShot(0, [&c] {
                ASSERT_TRUE(
                    SpinUntil([] { return qobject_cast<D*>(QApplication::activeModalWidget()) != nullptr; }));
                auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget());
                dialog->HomePageEdt->setText(u"https://example.org/"_s + QString::fromLatin1(c.Name));
                (c.Ok ? dialog->OKBtn : dialog->CancelBtn)->click();
            });
        const bool stored = RunEngineConfigDlg([&]() -> std::unique_ptr<TEngineConfigDlg> {
            if (!c.Made)
                throw std::runtime_error("no dialog");
            auto dialog = std::make_unique<D>(nullptr, true, -1);
            dialog->AfterConstruction();
            dialog->SetDownloadManager(Hub.Hub());
            return dialog;
        });
        EXPECT_EQ(stored, c.Stored);
        EXPECT_EQ(SettingText(Hub.Hub()->EngineSettings(), u"HomePage"_s), c.HomePage);
    }
}

TEST_F(TridentConfigDlgTest, UserAgentBoxFollowsTheListAndTheProxyIsKeptButGreyed) {
    ASSERT_TRUE(Hub.Start());
    Hub.Hub()->EngineSettings().WriteSetting(u"IEWBUserAgentIdx"_s, 0);
    Hub.Hub()->EngineSettings().WriteSetting(u"IEWBUseProxy"_s, false);
    const auto dialog = Open(Hub.Hub());
    const QString system = GetUserAgentString(1);
    ASSERT_FALSE(system.isEmpty());
    EXPECT_FALSE(dialog->UserAgentEdt->isEnabled()) << "Default";
    dialog->UserAgentCmb->setCurrentIndex(1);
    EXPECT_TRUE(dialog->UserAgentEdt->isEnabled());
    EXPECT_FALSE(dialog->UserAgentEdt->isReadOnly());
    dialog->UserAgentEdt->setText(u"Mine/1.0"_s);
    dialog->UserAgentCmb->setCurrentIndex(0);
    EXPECT_EQ(dialog->UserAgentEdt->text(), system) << "Default puts the system's back";
    EXPECT_FALSE(dialog->UserAgentEdt->isEnabled());
    dialog->UserAgentCmb->setCurrentIndex(1);
    EXPECT_EQ(dialog->UserAgentEdt->text(), system) << "Custom starts from the default text";
    // One proxy serves the whole program: this engine's own is kept as stored, greyed with a tip.
    for (QWidget* control : std::initializer_list<QWidget*> {
             dialog->UseProxySettingsChk, dialog->ProxyServerEdt, dialog->ProxyPortSpn,
             dialog->ProxyUsernameEdt, dialog->ProxyPasswordEdt}) {
        EXPECT_FALSE(control->isEnabled()) << control->metaObject()->className();
        EXPECT_FALSE(control->toolTip().isEmpty()) << control->metaObject()->className();
    }
    EXPECT_EQ(dialog->ProxyPasswordEdt->echoMode(), QLineEdit::Password);
    dialog->reject();
}

} // namespace
