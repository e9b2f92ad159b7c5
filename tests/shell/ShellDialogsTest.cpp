// The About box and the exit confirmation, answered the way a user answers them while they show.

#include <functional>

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include "StoreHub.h"
#include "broker/hub/DownloadManager.h"
#include "shell/AboutFrm.h"
#include "shell/AboutFrmViewer.h"
#include "shell/ExitConfirmationFrm.h"
#include "shell/ExitConfirmationViewer.h"
#include "support/Printers.h"

namespace {

// Runs aAnswer once the modal dialog's event loop runs.
void WhenShown(std::function<void()> aAnswer) {
    // Has to be called before Execute, which blocks: the timer then fires in the dialog's own
    // loop. The answer must close the dialog, or Execute does not return. It may capture the
    // caller's locals by reference, as they outlive that call.
    QTimer::singleShot(0, std::move(aAnswer));
}

// Sends press and release straight to the widget, at a point inside its top left corner, so the
// click does not depend on what window lies on top.
void LeftClick(QWidget* aWidget) {
    const QPointF at(1, 1);
    QMouseEvent press(QEvent::MouseButtonPress, at, aWidget->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, aWidget->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(aWidget, &press);
    QCoreApplication::sendEvent(aWidget, &release);
}

// Clicked is the number of the link to click and also the number the viewer must report; 0 stands
// for the OK button.
struct TAboutCase {
    const char* Name;
    int32_t Clicked;
};

TEST(AboutFrmTest, TheClickedLinkIsReportedAndTheBoxCloses) {
    const TAboutCase cases[] = {
        {.Name = "ProductWebPage", .Clicked = TAboutFrm::WebPageLink},
        {.Name = "TorLicence", .Clicked = 114},
        {.Name = "SQLite", .Clicked = 2},
        {.Name = "OkButton", .Clicked = 0},
    };
    for (const TAboutCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TAboutFrmViewer viewer;
        bool linkFound = true;
        WhenShown([&] {
            TAboutFrm* dialog = viewer.Dialog();
            if (c.Clicked == 0) {
                dialog->OkBtn()->click();
                return;
            }
            QLabel* link = dialog->Link(c.Clicked);
            linkFound = link != nullptr;
            // Even when the link is missing the box must be closed, or the test would hang in
            // Execute; linkFound carries the failure out to the check below.
            if (link != nullptr)
                LeftClick(link);
            else
                dialog->reject();
        });
        EXPECT_TRUE(viewer.Execute());
        EXPECT_TRUE(linkFound);
        EXPECT_EQ(viewer.ShowWebPage(), c.Clicked);
        // The dialog is gone once Execute returns, so whatever a test wants from it must be read
        // inside the WhenShown answer.
        EXPECT_EQ(viewer.Dialog(), nullptr);
    }
}

TEST(AboutFrmTest, TheBoxShowsTheLogo) {
    TAboutFrmViewer viewer;
    QImage shown;
    WhenShown([&] {
        // Copied into an image before the click, since the label does not outlive the dialog.
        shown = viewer.Dialog()->LogoImg()->pixmap().toImage();
        viewer.Dialog()->OkBtn()->click();
    });
    EXPECT_TRUE(viewer.Execute());
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(shown.deviceIndependentSize().toSize(), QSize(128, 128));
    // The point is a fraction of the real pixel size, so it hits the same spot at any screen
    // scale: (20, 51) in a picture of 128 pixels and (40, 102) in one of 256.
    const QColor disc = shown.pixelColor(shown.width() * 5 / 32, shown.height() * 2 / 5);
    EXPECT_GT(disc.blue(), disc.red() + 60) << disc.name().toStdString();
}

// Execute returns true here as well; only the link number 0 tells that no page is to be opened.
TEST(AboutFrmTest, ClosingTheWindowReportsNoLink) {
    TAboutFrmViewer viewer;
    WhenShown([&] { viewer.Dialog()->close(); });
    EXPECT_TRUE(viewer.Execute());
    EXPECT_EQ(viewer.ShowWebPage(), 0);
}

enum class TButton { Yes, No, CloseWindow };

// AskBefore and AskAfter are the stored setting around the dialog, and Yes is the result expected
// of Execute.
struct TExitCase {
    const char* Name;
    bool AskBefore;
    bool CheckDontAsk;
    TButton Button;
    bool Yes;
    bool AskAfter;
};

TEST(ExitConfirmationTest, TheAnswerAndTheDontAskChoiceAreKept) {
    const TStoreHub stores({});
    ASSERT_TRUE(stores.Ready());
    const TExitCase cases[] = {
        {.Name = "Yes",
         .AskBefore = true,
         .CheckDontAsk = false,
         .Button = TButton::Yes,
         .Yes = true,
         .AskAfter = true},
        {.Name = "NoWithDontAskAgain",
         .AskBefore = true,
         .CheckDontAsk = true,
         .Button = TButton::No,
         .Yes = false,
         .AskAfter = false},
        {.Name = "ClosingTheWindowIsNo",
         .AskBefore = true,
         .CheckDontAsk = false,
         .Button = TButton::CloseWindow,
         .Yes = false,
         .AskAfter = true},
        {.Name = "ChoiceClearedAgain",
         .AskBefore = false,
         .CheckDontAsk = false,
         .Button = TButton::Yes,
         .Yes = true,
         .AskAfter = true},
    };
    // The check box is the inverse of the setting: AskBefore false must show it checked. The last
    // case starts so, clears the box and must find the setting true again. The choice is stored
    // with No too, as the second case shows.
    for (const TExitCase& c : cases) {
        SCOPED_TRACE(c.Name);
        static_cast<void>(
            stores.Hub()->Settings().SetValue(u"AskCloseSeveralTabs", TSettingValue(c.AskBefore)));
        // Made anew after the setting is changed, so each case starts from its own AskBefore.
        TExitConfirmationViewer viewer(stores.Hub());
        bool checkedAtStart = false;
        WhenShown([&] {
            TExitConfirmationFrm* dialog = viewer.Dialog();
            checkedAtStart = dialog->DontAskAgainChk()->isChecked();
            dialog->DontAskAgainChk()->setChecked(c.CheckDontAsk);
            switch (c.Button) {
            case TButton::Yes:
                dialog->YesBtn()->click();
                break;
            case TButton::No:
                dialog->NoBtn()->click();
                break;
            case TButton::CloseWindow:
                dialog->close();
                break;
            }
        });
        EXPECT_EQ(viewer.Execute(), c.Yes);
        EXPECT_EQ(checkedAtStart, !c.AskBefore);
        EXPECT_EQ(stores.Hub()->Settings().Values().AskCloseSeveralTabs, c.AskAfter);
    }
}

TEST(ExitConfirmationTest, WithoutAHubAskingIsAssumedAndNothingIsStored) {
    TExitConfirmationViewer viewer(nullptr);
    // Starts as the opposite of what is expected, so an answer that never ran fails the test.
    bool checkedAtStart = true;
    WhenShown([&] {
        checkedAtStart = viewer.Dialog()->DontAskAgainChk()->isChecked();
        viewer.Dialog()->DontAskAgainChk()->setChecked(true);
        viewer.Dialog()->NoBtn()->click();
    });
    EXPECT_FALSE(viewer.Execute());
    EXPECT_FALSE(checkedAtStart);
    // The box was checked, yet asking stays on, because without a hub there is nowhere to keep the
    // choice.
    EXPECT_TRUE(viewer.AskCloseSeveralTabs());
}

} // namespace
