/*
 * Drives the FTP settings dialog through its real buttons against a started hub and reads the
 * outcome back from the hub's settings. The edit runs modally, so EditWith queues the answer first
 * and then blocks in EditFTPSettings until that answer closes the dialog. The later tests build
 * the dialog directly, without a hub where it should cope with none.
 */
#include <memory>

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include "broker/hub/BrokerMessages.h"
#include "broker/hub/DownloadManager.h"
#include "broker/settings/HubSettings.h"
#include "HubWithFTPStore.h"
#include "ftp/tab/FTPConfigDlg.h"
#include "support/SpinUntil.h"

namespace {

// Runs aAnswer on the settings dialog once it shows, then the edit through the dialog.
template <typename TAnswer> bool EditWith(TDownloadManager& aHub, TAnswer aAnswer) {
    // Queued before the edit starts, because EditFTPSettings returns only once the dialog is
    // closed. The zero timer fires inside the dialog's own event loop. aAnswer is copied into the
    // lambda and must close the dialog, or the edit never returns.
    QTimer::singleShot(0, [aAnswer] {
        SpinUntil([] { return qobject_cast<TFTPConfigDlg*>(QApplication::activeModalWidget()) != nullptr; });
        // Looks the dialog up again, since the wait may have ended without finding one; then
        // aAnswer is not called.
        if (auto* dialog = qobject_cast<TFTPConfigDlg*>(QApplication::activeModalWidget()))
            aAnswer(*dialog);
    });
    return EditFTPSettings(aHub, nullptr);
}

// One round: the value put into the settings, the layout the dialog opens with, the button clicked
// and the value expected afterwards. A negative Chosen cancels.
struct TLayoutCase {
    int32_t Stored;
    int32_t Shown;
    int32_t Chosen; // -1: cancelled
    int32_t After;
};

TEST(FTPConfigDlgTest, ShowsTheStoredLayoutAndStoresTheChosenOneOnlyOnOk) {
    const TLayoutCase cases[] = {
        {0, 0, 1, 1},  {1, 1, 0, 0}, {7, 0, 0, 0}, // an unknown value shows the default and is stored as it
        {0, 0, -1, 0}, // Cancel leaves the layout as it was, even after a change in the dialog
        {1, 1, -1, 1},
    };
    THubWithFTPStore hub;
    ASSERT_TRUE(hub.Started);
    for (const TLayoutCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "stored " << c.Stored << ", chosen " << c.Chosen);
        // The result is dropped because the next line checks that the value arrived, even the
        // unknown 7.
        static_cast<void>(hub.Hub->Settings().SetValue(u"FTPLayout", TSettingValue(c.Stored)));
        ASSERT_EQ(hub.Hub->Settings().Values().FTPLayout, c.Stored);
        int32_t shown = -1;
        const bool confirmed = EditWith(*hub.Hub, [&](TFTPConfigDlg& aDialog) {
            shown = aDialog.Layout();
            // A cancelled row clicks the layout not shown, so that there is a change to lose: {1,
            // 1, -1, 1} clicks 1 - 1 = 0, rejects and still expects 1.
            aDialog.LayoutButton(c.Chosen < 0 ? 1 - c.Shown : c.Chosen)->click();
            if (c.Chosen < 0)
                aDialog.reject();
            else
                aDialog.OkBtn()->click();
        });
        EXPECT_EQ(shown, c.Shown);
        EXPECT_EQ(confirmed, c.Chosen >= 0);
        EXPECT_EQ(hub.Hub->Settings().Values().FTPLayout, c.After);
    }
}

TEST(FTPConfigDlgTest, AnOkWithoutChangeLeavesTheConfigurationUnmodified) {
    THubWithFTPStore hub;
    ASSERT_TRUE(hub.Started);
    static_cast<void>(hub.Hub->Settings().SetValue(u"FTPLayout", TSettingValue(int32_t {1})));
    // Clears the mark after the setup, so that a mark found later can come only from the dialog.
    hub.Hub->Settings().SetConfigModified(false);
    ASSERT_TRUE(EditWith(*hub.Hub, [](TFTPConfigDlg& aDialog) { aDialog.OkBtn()->click(); }));
    EXPECT_FALSE(hub.Hub->Settings().ConfigModified());
    ASSERT_TRUE(EditWith(*hub.Hub, [](TFTPConfigDlg& aDialog) {
        aDialog.LayoutButton(0)->click();
        aDialog.OkBtn()->click();
    }));
    EXPECT_TRUE(hub.Hub->Settings().ConfigModified());
}

TEST(FTPConfigDlgTest, TheIntegrityCheckAnswersInABoxAndFreesTheDialogAgain) {
    THubWithFTPStore hub;
    ASSERT_TRUE(hub.Started);
    TFTPConfigDlg dialog(hub.Hub.get());
    QString answer;
    QTimer watch;
    watch.setInterval(20);
    // The box runs its own event loop, so a repeating timer closes it from within and keeps its
    // text.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            answer = box->text();
            box->done(QMessageBox::Ok);
        }
    });
    watch.start();
    dialog.CheckBtn()->click();
    // Checked before events run again: the answer is still pending and OK must be locked.
    EXPECT_FALSE(dialog.OkBtn()->isEnabled());
    ASSERT_TRUE(SpinUntil([&] { return !answer.isEmpty(); }));
    EXPECT_EQ(answer, QStringLiteral("The database integrity check was successful."));
    EXPECT_TRUE(dialog.OkBtn()->isEnabled());
}

TEST(FTPConfigDlgTest, TheGeneralPageOffersToBecomeTheDesktopsFTPProgram) {
    TFTPConfigDlg dialog(nullptr);
    const auto* button = dialog.findChild<QPushButton*>(QStringLiteral("DefaultProgramsBtn"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), QStringLiteral("Default Programs"));
}

TEST(FTPConfigDlgTest, WithoutAHubTheCheckIsNotOffered) {
    TFTPConfigDlg dialog(nullptr);
    dialog.show();
    // isVisibleTo asks whether the button itself is hidden relative to the dialog, whether or not
    // the window is on screen.
    EXPECT_FALSE(dialog.CheckBtn()->isVisibleTo(&dialog));
    EXPECT_EQ(dialog.Layout(), 0);
}

} // namespace
