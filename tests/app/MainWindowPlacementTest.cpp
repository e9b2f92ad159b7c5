// Where the main window starts: the bounds and state the settings kept at the last run, unless no
// screen would show them; and, through the real main window, what one run keeps the next one gets.

#include <optional>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

#include "app/CorvaluneMainFrm.h"
#include "app/MainWindowPlacement.h"
#include "app/TabbedBrowser.h"
#include "broker/settings/HubSettingValues.h"
#include "shell/BrowserTabBody.h"
#include "support/Printers.h"
#include "support/SpinUntil.h"

namespace {

// Only keeps a broken test from hanging; the hub is ready long before.
constexpr int ReadyLimitMs = 60000;

// Two screens side by side.
const QList<QRect> Screens {QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)};

struct TBoundsCase {
    const char* Name;
    TSettingRect Stored;
    std::optional<QRect> Bounds;
};

TEST(MainWindowPlacementTest, StoredBoundsAreKeptOnlyWhereAScreenShowsThem) {
    const TBoundsCase cases[] = {
        {.Name = "OnTheFirstScreen", .Stored = {100, 50, 1074, 774}, .Bounds = QRect(100, 50, 975, 725)},
        {.Name = "OnTheSecondScreen", .Stored = {2000, 10, 2799, 609}, .Bounds = QRect(2000, 10, 800, 600)},
        {.Name = "PartlyOffTheLeftEdge", .Stored = {-700, 0, 99, 599}, .Bounds = QRect(-700, 0, 800, 600)},
        {.Name = "AcrossBothScreens", .Stored = {1500, 0, 2299, 599}, .Bounds = QRect(1500, 0, 800, 600)},
        {.Name = "OnlyItsLastColumnOnAScreen",
         .Stored = {-799, 0, 0, 599},
         .Bounds = QRect(-799, 0, 800, 600)},
        {.Name = "JustLeftOfEveryScreen", .Stored = {-800, 0, -1, 599}, .Bounds = std::nullopt},
        {.Name = "RightOfEveryScreen", .Stored = {3200, 0, 3999, 599}, .Bounds = std::nullopt},
        {.Name = "BelowTheShorterScreen", .Stored = {2000, 1024, 2799, 1623}, .Bounds = std::nullopt},
        {.Name = "FarAbove", .Stored = {100, -5000, 899, -4401}, .Bounds = std::nullopt},
        {.Name = "EdgesTheWrongWayRound", .Stored = {500, 500, 100, 100}, .Bounds = std::nullopt},
    };
    for (const TBoundsCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(TMainWindowPlacement(0, c.Stored).Bounds(Screens), c.Bounds);
    }
}

TEST(MainWindowPlacementTest, OnlyAMaximisedWindowStartsMaximised) {
    const struct {
        const char* Name;
        int32_t State;
        Qt::WindowStates Shown;
    } cases[] = {
        {.Name = "Normal", .State = 0, .Shown = Qt::WindowNoState},
        {.Name = "MinimisedStartsNormal", .State = 1, .Shown = Qt::WindowNoState},
        {.Name = "Maximised", .State = 2, .Shown = Qt::WindowMaximized},
        {.Name = "UnknownIsNormal", .State = 7, .Shown = Qt::WindowNoState},
    };
    const QRect available = QGuiApplication::primaryScreen()->geometry();
    const QRect stored(available.topLeft() + QPoint(20, 30), QSize(640, 480));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        QWidget window;
        TMainWindowPlacement(c.State, {stored.left(), stored.top(), stored.right(), stored.bottom()})
            .Apply(window);
        window.show();
        EXPECT_EQ(window.windowState(), c.Shown);
        // The normal bounds are the stored ones whatever the state.
        EXPECT_TRUE(SpinUntil([&] { return window.normalGeometry() == stored; }));
    }
}

TEST(MainWindowPlacementTest, BoundsOffEveryScreenLeaveTheWindowWhereItWas) {
    QWidget window;
    const QRect before(10, 20, 300, 200);
    window.setGeometry(before);
    const QRect far = QGuiApplication::primaryScreen()->virtualGeometry().translated(100000, 0);
    TMainWindowPlacement(0, {far.left(), far.top(), far.left() + 799, far.top() + 599}).Apply(window);
    EXPECT_EQ(window.geometry(), before);
}

// Runs a main window until its first tabs are up; aPlace then moves or resizes it, and the window
// closes as the user closes it, keeping its settings for the next run.
template <typename TPlace> void RunOnce(TPlace aPlace) {
    TCorvaluneMainFrm form;
    bool ended = false;
    QObject::connect(form.TabbedBrowser(), &TTabbedBrowser::StartupEnded, [&] { ended = true; });
    ASSERT_TRUE(SpinUntil([&] { return ended; }, ReadyLimitMs));
    ASSERT_NE(form.TabbedBrowser()->TabBody(), nullptr);
    ASSERT_TRUE(SpinUntil([&] { return form.TabbedBrowser()->TabBody()->Initialized(); }, ReadyLimitMs));
    form.show();
    aPlace(form);
    EXPECT_FALSE(form.close());
    ASSERT_TRUE(SpinUntil([&] { return !form.isVisible(); }, ReadyLimitMs));
}

TEST(MainWindowPlacementRunsTest, TheNextRunStartsWhereTheLastOneWasMovedAndResized) {
    const QRect first = [] {
        TCorvaluneMainFrm form;
        return form.geometry();
    }();
    // The first run of all keeps the window's own placement.
    EXPECT_EQ(first.size(), QSize(975, 725));

    const QRect moved(QGuiApplication::primaryScreen()->geometry().topLeft() + QPoint(40, 30),
                      QSize(820, 610));
    ASSERT_NE(moved, first);
    RunOnce([&](QWidget& aForm) {
        aForm.setGeometry(moved);
        ASSERT_TRUE(SpinUntil([&] { return aForm.geometry() == moved; }));
    });
    {
        TCorvaluneMainFrm form;
        EXPECT_EQ(form.geometry(), moved);
        EXPECT_EQ(form.windowState(), Qt::WindowNoState);
    }

    // Closed maximised, the next run is maximised over the same normal bounds.
    RunOnce([&](QWidget& aForm) {
        aForm.showMaximized();
        ASSERT_TRUE(SpinUntil([&] { return aForm.isMaximized(); }));
    });
    TCorvaluneMainFrm form;
    // Before it shows, the window has the normal bounds under the maximised state.
    EXPECT_EQ(form.geometry(), moved);
    EXPECT_EQ(form.windowState(), Qt::WindowMaximized);
    form.show();
    EXPECT_TRUE(form.isMaximized());
}

} // namespace
