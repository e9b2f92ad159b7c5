#include <memory>
#include <vector>

#include <QApplication>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include "platform/base/MessageReceiver.h"
#include "platform/base/Messages.h"
#include "support/SpinUntil.h"
#include "ui/MouseWheelHook.h"
#include "ui/WheelMessage.h"

namespace {

constexpr plat::UINT Fence = 0x9001;

class TWheelCountingWidget : public QWidget {
public:
    int Turns = 0;

protected:
    void wheelEvent(QWheelEvent* aEvent) override {
        ++Turns;
        aEvent->accept();
    }
};

class MouseWheelHookTest : public ::testing::Test {
protected:
    void SetUp() override {
        Window.resize(200, 100);
        Window.show();
        ASSERT_NE(Window.windowHandle(), nullptr);
    }

    void Turn(const QPoint& aLocalPos, int aDelta, Qt::KeyboardModifiers aModifiers) {
        QWheelEvent wheel(aLocalPos, Window.mapToGlobal(aLocalPos), QPoint(), QPoint(0, aDelta), Qt::NoButton,
                          aModifiers, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(Window.windowHandle(), &wheel);
    }

    // Every message posted before this call has arrived once it returns.
    void WaitForPosted() {
        ASSERT_TRUE(plat::PostMessage(Receiver.Handle(), Fence, 0, 0));
        ASSERT_TRUE(SpinUntil([&] { return !Received.empty() && Received.back().message == Fence; }));
        Received.pop_back();
    }

    std::vector<plat::MSG> Received;
    plat::TMessageReceiver Receiver {[this](plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) {
        plat::MSG msg;
        msg.message = aMsg;
        msg.wParam = aWParam;
        msg.lParam = aLParam;
        Received.push_back(msg);
        return plat::LRESULT(0);
    }};
    TWheelCountingWidget Window;
};

TEST_F(MouseWheelHookTest, PostsEachTurnOnceAndLeavesItToTheWindow) {
    TMouseWheelHook hook(Receiver.Handle());
    const QPoint pos(30, 40);
    Turn(pos, -120, Qt::ControlModifier);
    WaitForPosted();
    ASSERT_EQ(Received.size(), 1u);
    const auto expected =
        TWheelMessage::FromWheel(Window.mapToGlobal(pos), QPoint(0, -120), Qt::ControlModifier);
    ASSERT_TRUE(expected.has_value());
    EXPECT_EQ(Received[0].message, TWheelMessage::WM_MOUSEHOOK_CTRLWHEEL);
    EXPECT_EQ(Received[0].wParam, expected->WParam);
    EXPECT_EQ(Received[0].lParam, -120);
    EXPECT_EQ(Window.Turns, 1);
}

TEST_F(MouseWheelHookTest, NothingIsPostedOnceTheHookIsGone) {
    {
        TMouseWheelHook hook(Receiver.Handle());
        Turn(QPoint(5, 5), 120, Qt::NoModifier);
    }
    Turn(QPoint(5, 5), 120, Qt::NoModifier);
    WaitForPosted();
    EXPECT_EQ(Received.size(), 1u);
    EXPECT_EQ(Window.Turns, 2);
}

} // namespace
