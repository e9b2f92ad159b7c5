// The main window: the hand-over message, closing through the core, and the end of the session.

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWheelEvent>
#include <QWindow>

#include <gtest/gtest.h>

#include "support/SpinUntil.h"
#include "app/CorvaluneMainFrm.h"
#include "app/TabbedBrowser.h"
#include "broker/hub/DownloadManager.h"
#include "shell/MainTrayIcon.h"
#include "shell/BrowserTabBody.h"
#include "shell/BrowserTabHeader.h"
#include "shell/BrowserTabPage.h"
#include "shell/DownloadForm.h"
#include "shell/DownloadFormViewer.h"
#include "ui/TabInfo.h"
#include "platform/base/Messages.h"
#include "ui/WheelMessage.h"

namespace {

// The addresses of the open tabs, in strip order.
QStringList TabTexts(const TCorvaluneMainFrm& aForm) {
    QStringList texts;
    const TTabbedBrowser* core = aForm.TabbedBrowser();
    const TBrowserTabHeader* header = core != nullptr ? core->TabHeader() : nullptr;
    for (int32_t position = 0; header != nullptr && position <= header->MaxPageIndex(); ++position) {
        const int32_t index = header->SearchTabInfoIndex(position);
        const TTabInfo* info = index >= 0 ? header->TabInfo(index) : nullptr;
        if (info == nullptr || !info->TabVisible())
            continue;
        if (const auto* page =
                qobject_cast<const TBrowserTabPage*>(core->TabBody()->PageOfID(info->PageID())))
            texts.append(page->URI());
    }
    return texts;
}

plat::LRESULT SendCopyData(const TCorvaluneMainFrm& aForm, plat::ULONG_PTR aTag, QByteArray aBytes,
                           plat::DWORD aCount) {
    plat::COPYDATASTRUCT data;
    data.dwData = aTag;
    data.cbData = aCount;
    data.lpData = aBytes.data();
    return plat::SendMessage(aForm.Handle(), plat::WM_COPYDATA, 0, reinterpret_cast<plat::LPARAM>(&data));
}

QByteArray Utf16(const QString& aText) {
    return {reinterpret_cast<const char*>(aText.utf16()), aText.size() * 2};
}

struct TCopyDataCase {
    const char* Name;
    plat::ULONG_PTR Tag;
    QString Text;
    // Bytes given as cbData; -1 for the whole text.
    int Count;
    plat::LRESULT Answer;
    QStringList Tabs;
};

TEST(CorvaluneMainFrmTest, CopyDataWithTheParametersTagOpensItsAddresses) {
    const TCopyDataCase cases[] = {
        {"TwoParameters",
         0xCACACACA,
         QStringLiteral("https://a.example/\rhttps://b.example/"),
         -1,
         1,
         {QStringLiteral("https://a.example/"), QStringLiteral("https://b.example/")}},
        {"OneParameter",
         0xCACACACA,
         QStringLiteral("https://a.example/"),
         -1,
         1,
         {QStringLiteral("https://a.example/")}},
        {"AnOddByteIsDropped",
         0xCACACACA,
         QStringLiteral("https://a.example/\rw"),
         37,
         1,
         {QStringLiteral("https://a.example/")}},
        {"NoBytesIsTakenAndOpensNothing", 0xCACACACA, QStringLiteral("https://a.example/"), 0, 1, {}},
        {"OtherTagGetsTheDefaultAnswer", 0xCACACACB, QStringLiteral("https://a.example/"), -1, 0, {}},
        {"NoTagGetsTheDefaultAnswer", 0, QStringLiteral("https://a.example/"), -1, 0, {}},
    };
    for (const TCopyDataCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TCorvaluneMainFrm form;
        const QByteArray bytes = Utf16(c.Text);
        const auto count = static_cast<plat::DWORD>(c.Count < 0 ? bytes.size() : c.Count);
        EXPECT_EQ(SendCopyData(form, c.Tag, bytes, count), c.Answer);
        EXPECT_EQ(TabTexts(form), c.Tabs);
    }
}

TEST(CorvaluneMainFrmTest, ClosingWaitsForTheCoreAndThenCloses) {
    TCorvaluneMainFrm form;
    form.show();
    ASSERT_EQ(SendCopyData(form, 0xCACACACA, Utf16(QStringLiteral("https://a.example/")), 34), 1);
    // The core refuses on its first pass while its tabs close, then closes the window itself.
    EXPECT_FALSE(form.close());
    EXPECT_TRUE(form.isVisible());
    ASSERT_TRUE(SpinUntil([&] { return !form.isVisible(); }));
    EXPECT_TRUE(TabTexts(form).isEmpty());
}

TEST(CorvaluneMainFrmTest, ADeclinedConfirmationKeepsTheTabsAndTheNextCloseStillWorks) {
    TCorvaluneMainFrm form;
    form.show();
    ASSERT_EQ(SendCopyData(form, 0xCACACACA, Utf16(QStringLiteral("https://a.example/")), 34), 1);
    ASSERT_EQ(SendCopyData(form, 0xCACACACA, Utf16(QStringLiteral("https://b.example/")), 34), 1);
    TBrowserTabHeader* header = form.TabbedBrowser()->TabHeader();
    ASSERT_NE(header, nullptr);
    ASSERT_NE(form.TabbedBrowser()->DownloadManager(), nullptr);
    ASSERT_TRUE(form.TabbedBrowser()->DownloadManager()->Settings().Values().AskCloseSeveralTabs);
    int32_t asked = 0;
    bool answer = false;
    header->OnConfirmExit = [&] {
        ++asked;
        return answer;
    };
    EXPECT_FALSE(form.close());
    EXPECT_EQ(asked, 1);
    // Nothing is left pending that could close the window later.
    QCoreApplication::processEvents();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(TabTexts(form).size(), 2);

    answer = true;
    EXPECT_FALSE(form.close()) << "the core closes its tabs first";
    EXPECT_EQ(asked, 2) << "asked again: the declined close did not stop the next";
    ASSERT_TRUE(SpinUntil([&] { return !form.isVisible(); }));
}

TEST(CorvaluneMainFrmTest, TheDownloadsWindowGoesWithTheMainWindow) {
    TCorvaluneMainFrm form;
    form.show();
    TTabbedBrowser* core = form.TabbedBrowser();
    ASSERT_NE(core->DownloadFormViewer(), nullptr);
    core->ShowDownloadForm();
    const QPointer<TDownloadForm> downloads = core->DownloadFormViewer()->Form();
    ASSERT_FALSE(downloads.isNull());
    ASSERT_TRUE(downloads->isVisible());
    // An open dialog is reason enough to ask.
    int32_t asked = 0;
    core->TabHeader()->OnConfirmExit = [&] {
        ++asked;
        return true;
    };
    EXPECT_FALSE(form.close());
    EXPECT_EQ(asked, 1);
    ASSERT_TRUE(SpinUntil([&] { return !form.isVisible(); }));
    // No window of the program is left to keep it running.
    EXPECT_TRUE(downloads.isNull());
}

TEST(CorvaluneMainFrmTest, SessionEndIsAnsweredOnlyAfterTheCoreAgreed) {
    TCorvaluneMainFrm form;
    form.show();
    ASSERT_EQ(SendCopyData(form, 0xCACACACA, Utf16(QStringLiteral("https://a.example/")), 34), 1);
    EXPECT_EQ(plat::SendMessage(form.Handle(), WM_QUERYENDSESSION, 0, 0), 1);
    // By the answer the tabs are closed and the core agrees at once.
    EXPECT_TRUE(TabTexts(form).isEmpty());
    EXPECT_TRUE(form.TabbedBrowser()->CloseQuery(false));
    // A forced close leaves the window to the session's end.
    EXPECT_TRUE(form.isVisible());
}

TEST(CorvaluneMainFrmTest, ParametersArrivingWhileClosingOpenNothing) {
    TCorvaluneMainFrm form;
    EXPECT_FALSE(form.TabbedBrowser()->CloseQuery(true));
    EXPECT_EQ(SendCopyData(form, 0xCACACACA, Utf16(QStringLiteral("https://a.example/")), 34), 1);
    EXPECT_TRUE(TabTexts(form).isEmpty());
}

TEST(CorvaluneMainFrmTest, TheMainWindowHasItsSizeAndTheCoreFillsIt) {
    TCorvaluneMainFrm form;
    form.show();
    EXPECT_EQ(form.size(), QSize(975, 725));
    EXPECT_EQ(form.TabbedBrowser()->geometry(), form.rect());
    EXPECT_EQ(form.objectName(), QStringLiteral("TCorvaluneMainFrm"));
}

// A wheel turn as the window system hands it to the main window: the hook sees it on its way in.
void TurnWheel(QWidget& aWindow, QPoint aGlobal, int aDelta, Qt::KeyboardModifiers aModifiers) {
    const QPoint local = aWindow.mapFromGlobal(aGlobal);
    QWheelEvent wheel(local, aGlobal, QPoint(), QPoint(0, aDelta), Qt::NoButton, aModifiers,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(aWindow.windowHandle(), &wheel);
    // The hook posts to the core; anything queued after its message runs after it.
    bool handled = false;
    QMetaObject::invokeMethod(
        &aWindow, [&] { handled = true; }, Qt::QueuedConnection);
    ASSERT_TRUE(SpinUntil([&] { return handled; }));
}

TEST(CorvaluneMainFrmTest, WheelTurnsOverTheTabBarReachTheCoreAndSwitchTabs) {
    TCorvaluneMainFrm form;
    bool ended = false;
    QObject::connect(form.TabbedBrowser(), &TTabbedBrowser::StartupEnded, [&] { ended = true; });
    ASSERT_TRUE(SpinUntil([&] { return ended; }, 60000));
    form.show();
    form.activateWindow();
    ASSERT_TRUE(SpinUntil([] { return QGuiApplication::applicationState() == Qt::ApplicationActive; }));
    const QString three = QStringLiteral("https://a.example/\rhttps://b.example/\rhttps://c.example/");
    ASSERT_EQ(SendCopyData(form, 0xCACACACA, Utf16(three), plat::DWORD(three.size() * 2)), 1);
    TBrowserTabHeader* header = form.TabbedBrowser()->TabHeader();
    ASSERT_NE(header, nullptr);
    ASSERT_EQ(header->VisibleTabCount(), 4) << "the first tab and the three handed over";
    const TBrowserTabBody* body = form.TabbedBrowser()->TabBody();
    const auto selected = [&] { return body->GetPageIndex(header->SelectedPageID()); };
    const QPoint overBar = header->mapToGlobal(header->rect().center());
    const QPoint belowBar = body->mapToGlobal(QPoint(body->width() / 2, body->height() - 5));
    const struct {
        const char* Name;
        QPoint Pointer;
        int Delta;
        Qt::KeyboardModifiers Modifiers;
        int Selected;
    } steps[] = {
        {"AwayFromTheUserSelectsThePrevious", overBar, 120, Qt::NoModifier, 1},
        {"ShiftAloneCountsAsNoModifier", overBar, 120, Qt::ShiftModifier, 0},
        {"NoTabBeforeTheFirst", overBar, 120, Qt::NoModifier, 0},
        {"TowardsTheUserSelectsTheNext", overBar, -120, Qt::NoModifier, 1},
        {"CtrlIsAZoomTurnNotATabSwitch", overBar, -120, Qt::ControlModifier, 1},
        {"OutsideTheTabBarNothingChanges", belowBar, -120, Qt::NoModifier, 1},
        {"TowardsTheUserAgain", overBar, -120, Qt::NoModifier, 2},
        {"NoTabAfterTheLast", overBar, -240, Qt::NoModifier, 3},
        {"NoTabAfterTheLastEvenThen", overBar, -120, Qt::NoModifier, 3},
    };
    header->ShowPageIndex(2);
    for (const auto& step : steps) {
        SCOPED_TRACE(step.Name);
        TurnWheel(form, step.Pointer, step.Delta, step.Modifiers);
        EXPECT_EQ(selected(), step.Selected);
    }
}

void PressAndRelease(QWidget& aWindow, int aKey) {
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent key(type, aKey, Qt::NoModifier);
        QCoreApplication::sendEvent(aWindow.windowHandle(), &key);
    }
}

TEST(CorvaluneMainFrmTest, F11FillsTheScreenAndGivesTheWindowItsBoundsBack) {
    TCorvaluneMainFrm form;
    bool ended = false;
    QObject::connect(form.TabbedBrowser(), &TTabbedBrowser::StartupEnded, [&] { ended = true; });
    ASSERT_TRUE(SpinUntil([&] { return ended; }, 60000));
    form.show();
    form.activateWindow();
    ASSERT_TRUE(SpinUntil([&] { return QApplication::activeWindow() == &form; }));
    const QRect bounds = form.geometry();
    PressAndRelease(form, Qt::Key_F11);
    EXPECT_TRUE(form.TabbedBrowser()->IsFullScreen());
    EXPECT_TRUE(form.windowState().testFlag(Qt::WindowFullScreen));
    PressAndRelease(form, Qt::Key_F11);
    EXPECT_FALSE(form.TabbedBrowser()->IsFullScreen());
    EXPECT_TRUE(SpinUntil([&] { return form.geometry() == bounds; }));
}

TEST(CorvaluneMainFrmTest, WithoutANotificationAreaTheProgramRunsAndDropsItsBalloons) {
    TCorvaluneMainFrm form;
    bool ended = false;
    QObject::connect(form.TabbedBrowser(), &TTabbedBrowser::StartupEnded, [&] { ended = true; });
    ASSERT_TRUE(SpinUntil([&] { return ended; }, 60000));
    ASSERT_NE(form.TabbedBrowser()->TrayIcon(), nullptr);
    // The offscreen platform has no notification area, as many desktops have none.
    EXPECT_FALSE(form.TabbedBrowser()->TrayIcon()->Available());
    ASSERT_NE(form.TabbedBrowser()->DownloadManager(), nullptr);
    form.TabbedBrowser()->DownloadManager()->ShowBalloon(QStringLiteral("Title"), QStringLiteral("Text"));
    form.show();
    EXPECT_FALSE(form.close()) << "the core closes its tabs first";
    ASSERT_TRUE(SpinUntil([&] { return !form.isVisible(); }));
}

} // namespace
