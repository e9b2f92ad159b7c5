// The main window: the hand-over message, closing through the core, and the end of the session.

#include <QGuiApplication>
#include <QTabBar>
#include <QTabWidget>
#include <QWheelEvent>
#include <QWindow>

#include <gtest/gtest.h>

#include "support/SpinUntil.h"
#include "app/CorvaluneMainFrm.h"
#include "app/TabbedBrowser.h"
#include "platform/base/Messages.h"
#include "ui/WheelMessage.h"

namespace {

QStringList TabTexts(const TCorvaluneMainFrm& aForm) {
    QStringList texts;
    const auto* tabs = aForm.findChild<QTabWidget*>();
    for (int i = 0; tabs != nullptr && i < tabs->count(); ++i)
        texts.append(tabs->tabText(i));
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
        {"SevenBytesAreThreeUnits", 0xCACACACA, QStringLiteral("xyz\rw"), 7, 1, {QStringLiteral("xyz")}},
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
    auto* tabs = form.findChild<QTabWidget*>();
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->count(), 3);
    const QPoint overBar = tabs->tabBar()->mapToGlobal(tabs->tabBar()->rect().center());
    const QPoint belowBar = tabs->mapToGlobal(QPoint(tabs->width() / 2, tabs->height() - 5));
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
        {"NoTabAfterTheLast", overBar, -240, Qt::NoModifier, 2},
        {"NoTabAfterTheLastEvenThen", overBar, -120, Qt::NoModifier, 2},
    };
    tabs->setCurrentIndex(2);
    for (const auto& step : steps) {
        SCOPED_TRACE(step.Name);
        TurnWheel(form, step.Pointer, step.Delta, step.Modifiers);
        EXPECT_EQ(tabs->currentIndex(), step.Selected);
    }
}

} // namespace
