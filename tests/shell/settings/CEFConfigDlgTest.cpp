// The Chromium settings dialog's buttons that open other windows or set the desktop's defaults,
// clicked on a shown dialog over a running hub.
#include "shell/settings/CEFConfigDlg.h"

#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

#include "../SettingsStoreHub.h"
#include "DesktopToolsStub.h"
#include "ModalWatch.h"
#include "i18n/TranslationsEx.h"
#include "shell/settings/ChromiumSettingsHost.h"
#include "support/Printers.h"

using namespace Qt::StringLiterals;

namespace {

// Expected captions are looked up by index, so the tests follow the translation in use instead of
// fixed words.
QString Text(int32_t aIndex) {
    return GlobalTranslations().GetItem(aIndex);
}

// The program's side, writing down what the dialog asks of it and over which window.
class TRecordingProgram final : public TChromiumSettingsHost {
public:
    void ApplyChromiumSettings() override { Calls.append(u"apply"_s); }
    void StartTor() override { Calls.append(u"start Tor"_s); }
    void ShutdownTor() override { Calls.append(u"shut Tor down"_s); }
    void ShowCookieViewer(QWidget* aOwner) override {
        Calls.append(u"cookies"_s);
        Owner = aOwner;
    }
    QStringList Calls;
    QWidget* Owner = nullptr;
};

// Dlg is declared after Hub and Program and so is destroyed before them, while the hub and the
// recorder it was handed still exist.
class CEFConfigDlgTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(Hub.Start()); }

    // A null aProgram gives a dialog without the program's side. On a second call the new dialog
    // is built before the assignment deletes the old one.
    void Open(TChromiumSettingsHost* aProgram) {
        Dlg = std::make_unique<TCEFConfigDlg>(nullptr, true, -1);
        Dlg->AfterConstruction();
        Dlg->SetDownloadManager(Hub.Hub());
        Dlg->SetSettingsHost(aProgram);
        Dlg->UpdateTranslation();
        Dlg->show();
    }

    TSettingsStoreHub Hub;
    TRecordingProgram Program;
    std::unique_ptr<TCEFConfigDlg> Dlg;
};

TEST_F(CEFConfigDlgTest, HostsConfigurationOpensTheHostDialogAndLeavesTheSettingsOpen) {
    Open(&Program);
    // isVisible() is true only when the parents are visible too, so the button's page has to be
    // selected first.
    Dlg->TabStrip->setCurrentRow(TCEFConfigDlg::SecurityTp);
    ASSERT_TRUE(Dlg->HostConfigurationBtn->isVisible());
    EXPECT_EQ(Dlg->HostConfigurationBtn->text(), Text(1692));
    // The watch has to exist before the click, because click() runs the handler before it returns.
    TModalWatch watch;
    Dlg->HostConfigurationBtn->click();
    EXPECT_EQ(watch.Shown, u"THostConfigFrm"_s);
    EXPECT_TRUE(Dlg->isVisible());
    EXPECT_TRUE(Program.Calls.isEmpty()) << "nothing applied before OK";
}

TEST_F(CEFConfigDlgTest, ViewCookiesIsThePrograms) {
    struct TCase {
        const char* Name;
        TChromiumSettingsHost* Program;
        bool Shown;
    };
    const TCase cases[] = {{"with the program's side", &Program, true},
                           {"without it the button is not offered", nullptr, false}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The recorder outlives the dialog of each case, so calls left from the case before would
        // spoil the comparison.
        Program.Calls.clear();
        Open(c.Program);
        Dlg->TabStrip->setCurrentRow(TCEFConfigDlg::SecurityTp);
        // A fatal check, so a button in the wrong state ends the test before anything is clicked.
        ASSERT_EQ(Dlg->CookieViewerBtn->isVisible(), c.Shown);
        EXPECT_EQ(Dlg->CookieViewerBtn->text(), Text(1876));
        if (!c.Shown)
            continue;
        Dlg->CookieViewerBtn->click();
        EXPECT_EQ(Program.Calls, QStringList {u"cookies"_s});
        EXPECT_EQ(Program.Owner, Dlg.get()) << "modal over the settings";
    }
}

TEST_F(CEFConfigDlgTest, DefaultProgramsMakesCorvaluneTheDesktopsBrowser) {
    // The stub is set up before the dialog opens. Its log holds the command and its arguments as
    // separate entries, so the expected list also fixes their order.
    const TDesktopToolsStub tools;
    Open(&Program);
    ASSERT_TRUE(Dlg->DefaultProgramsBtn->isVisible()) << "on the first page";
    EXPECT_EQ(Dlg->DefaultProgramsBtn->text(), Text(1255));
    Dlg->DefaultProgramsBtn->click();
    EXPECT_EQ(tools.Log(),
              (QStringList {u"xdg-settings"_s, u"set"_s, u"default-web-browser"_s, u"corvalune.desktop"_s}));
    EXPECT_TRUE(Dlg->isVisible());
    EXPECT_TRUE(Program.Calls.isEmpty());
}

} // namespace
