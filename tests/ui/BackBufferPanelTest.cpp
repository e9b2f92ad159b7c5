/*
 * Tests panels that draw into an off-screen buffer and copy it out when painted, and the erasing
 * and scroll bar queries of TWinControlEx. The buffer starts at InitialDCWidth by InitialDCHeight,
 * grows when a resize passes it and is cut to the control by TrimDC. In the mutex panel other
 * threads may draw under BkgMutex, and work that cannot get that lock in time is left undone.
 * Colours tell the outcomes apart: white is a fresh buffer, red is what a test drew, and blue is a
 * surface that nothing painted.
 */
#include "ui/BackBufferPanel.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

#include <QImage>
#include <QPalette>
#include <QScrollBar>
#include <QWidget>

#include <gtest/gtest.h>

#include "platform/gui/Canvas.h"
#include "support/SpinUntil.h"
#include "ui/BackBufferPanelMutex.h"

using plat::RECT;

namespace {

// The alpha byte is FF in all three, because QImage::pixel reports the pixels of an RGB32 image as
// opaque.
constexpr QRgb White = 0xFFFFFFFF;
constexpr QRgb Red = 0xFFFF0000;
constexpr QRgb Blue = 0xFF0000FF;

// A buffer that starts at a known size instead of the screen's.
template <class TBase> class TSizedPanel : public TBase {
public:
    TSizedPanel(QWidget* aParent, int32_t aWidth, int32_t aHeight)
        : TBase(aParent), FInitialWidth(aWidth), FInitialHeight(aHeight) {}
    // A virtual call made while TBase is being constructed does not reach this override, and the
    // field is not set until TBase is done. The size therefore takes effect only in calls made
    // after that.
    [[nodiscard]] int32_t InitialDCWidth() const override { return FInitialWidth; }
    [[nodiscard]] int32_t InitialDCHeight() const override { return FInitialHeight; }

private:
    int32_t FInitialWidth;
    int32_t FInitialHeight;
};

// A mutex panel that gives up on its lock at once, so that the held-lock cases run quickly.
class TImpatientPanel : public TSizedPanel<TBackBufferPanelMutex> {
public:
    using TSizedPanel::TSizedPanel;

protected:
    [[nodiscard]] std::chrono::milliseconds BkgWaitLimit() const override {
        return std::chrono::milliseconds(1);
    }
};

// A shown parent, so that resizing the panel delivers its resize at once, as on screen.
class BackBufferPanelFixture : public ::testing::Test {
protected:
    void SetUp() override {
        FParent.resize(1200, 900);
        FParent.show();
    }

    template <class TPanel> TPanel* MakePanel(int32_t aWidth, int32_t aHeight) {
        auto* panel = new TPanel(&FParent, aWidth, aHeight); // owned by FParent
        panel->AfterConstruction();
        // Smaller than the initial buffers used in these tests, so this resize causes no growth
        // and a test sees only the effect of its own.
        panel->resize(10, 10);
        // A child made after its parent was shown stays hidden until told otherwise, and Qt holds
        // back the resize events of hidden widgets.
        panel->show();
        return panel;
    }

    // Uses MemDC() without a check, so the panel must have a buffer.
    static void FillBuffer(TBackBufferPanel& aPanel, QRgb aColor) {
        aPanel.MemDC()->FillRect(
            RECT {0, 0, aPanel.DCWidth(), aPanel.DCHeight()},
            plat::RGB(uint8_t(qRed(aColor)), uint8_t(qGreen(aColor)), uint8_t(qBlue(aColor))));
    }

    // What painting the given area puts on a blue surface.
    static QImage Painted(TBackBufferPanel& aPanel, const QRegion& aArea) {
        QImage target(aPanel.size(), QImage::Format_RGB32);
        target.fill(Blue);
        // The region's top left is passed as the target offset, so a pixel has the same
        // coordinates in the image as in the panel. Empty flags leave out the window background
        // and the children, so blue stays wherever the panel itself paints nothing.
        aPanel.render(&target, aArea.boundingRect().topLeft(), aArea, QWidget::RenderFlags());
        return target;
    }

    // Deletes the panels made as its children when the fixture goes at the end of a test.
    QWidget FParent;
};

struct TGrowthCase {
    const char* Name;
    QSize ResizeTo;
    QSize Buffer;
    bool Rebuilt;
};

// Each axis is judged alone: it stays while the control fits, equal size included, and otherwise
// becomes the control's size plus 100. From 300 by 200, a control of 350 by 120 gives 450 by 200,
// and one of 100 by 201 gives 300 by 301.
const TGrowthCase GrowthCases[] = {
    {.Name = "SmallerKeepsTheBuffer", .ResizeTo = {150, 80}, .Buffer = {300, 200}, .Rebuilt = false},
    {.Name = "SameSizeKeepsTheBuffer", .ResizeTo = {300, 200}, .Buffer = {300, 200}, .Rebuilt = false},
    {.Name = "WiderGrowsByTheStep", .ResizeTo = {350, 120}, .Buffer = {450, 200}, .Rebuilt = true},
    {.Name = "TallerGrowsByTheStep", .ResizeTo = {100, 201}, .Buffer = {300, 301}, .Rebuilt = true},
    {.Name = "BothGrow", .ResizeTo = {301, 250}, .Buffer = {401, 350}, .Rebuilt = true},
};

class BackBufferGrowth : public BackBufferPanelFixture, public ::testing::WithParamInterface<TGrowthCase> {};

TEST_P(BackBufferGrowth, GrowsPastTheControlAndNeverShrinks) {
    const TGrowthCase& row = GetParam();
    auto* panel = MakePanel<TSizedPanel<TBackBufferPanel>>(300, 200);
    ASSERT_NE(panel->MemDC(), nullptr);
    FillBuffer(*panel, Red);
    panel->resize(row.ResizeTo);
    EXPECT_EQ(QSize(panel->DCWidth(), panel->DCHeight()), row.Buffer);
    // DCWidth and DCHeight count logical pixels, the bitmap device pixels: at a ratio of 2, a
    // buffer of 450 by 200 needs a bitmap of 900 by 400.
    EXPECT_EQ(panel->BkgBitmap().size(), row.Buffer * panel->devicePixelRatioF());
    EXPECT_EQ(panel->ScanlineSize(), panel->BkgBitmap().bytesPerLine());
    // A rebuilt buffer is white, and the owner redraws; a kept one keeps its drawing.
    EXPECT_EQ(panel->BkgBitmap().pixel(0, 0), row.Rebuilt ? White : Red);
}

// The row's name becomes part of the test's name, which is why the names hold no blanks and must
// differ from each other.
INSTANTIATE_TEST_SUITE_P(Table, BackBufferGrowth, ::testing::ValuesIn(GrowthCases),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

TEST_F(BackBufferPanelFixture, TrimMakesTheBufferTheControlSizeOnce) {
    auto* panel = MakePanel<TSizedPanel<TBackBufferPanel>>(300, 200);
    // Shrinking the control alone leaves the buffer at 300 by 200; the trim below is what cuts it.
    panel->resize(120, 90);
    panel->TrimDC();
    EXPECT_EQ(QSize(panel->DCWidth(), panel->DCHeight()), QSize(120, 90));
    EXPECT_EQ(panel->BkgBitmap().pixel(0, 0), White);
    // Red serves as a marker, since a rebuild would turn the pixel white as the first trim did.
    FillBuffer(*panel, Red);
    panel->TrimDC();
    EXPECT_EQ(panel->BkgBitmap().pixel(0, 0), Red) << "a trim at the control's size rebuilt the buffer";
}

TEST_F(BackBufferPanelFixture, PaintingCopiesOnlyTheDamagedArea) {
    auto* panel = MakePanel<TSizedPanel<TBackBufferPanel>>(300, 200);
    panel->resize(40, 30);
    FillBuffer(*panel, White);
    panel->MemDC()->FillRect(RECT {10, 10, 20, 20}, plat::RGB(255, 0, 0));
    // The damage covers 5 to 14 on both axes and the red square 10 to 19. Pixel 12 lies in both
    // and is red, 6 lies only in the damage and is white, and 17 lies only in the square and must
    // stay blue.
    const QImage painted = Painted(*panel, QRegion(5, 5, 10, 10));
    EXPECT_EQ(painted.pixel(12, 12), Red);
    EXPECT_EQ(painted.pixel(6, 6), White);
    EXPECT_EQ(painted.pixel(17, 17), Blue) << "painted outside the damaged area";
    EXPECT_EQ(painted.pixel(2, 2), Blue) << "painted outside the damaged area";
}

TEST_F(BackBufferPanelFixture, SnapshotIsTheControlsAreaOfTheBuffer) {
    auto* panel = MakePanel<TSizedPanel<TBackBufferPanel>>(300, 200);
    panel->resize(40, 30);
    // Marks the last pixel of the 40 by 30 control, which a snapshot that is shifted or too short
    // would miss.
    panel->MemDC()->FillRect(RECT {39, 29, 40, 30}, plat::RGB(255, 0, 0));
    QImage snapshot;
    ASSERT_TRUE(panel->TakeSnapshot(snapshot));
    EXPECT_EQ(snapshot.size(), QSize(40, 30));
    EXPECT_EQ(snapshot.pixel(39, 29), Red);
    EXPECT_EQ(snapshot.pixel(0, 0), White);
}

TEST_F(BackBufferPanelFixture, WithoutABufferNothingIsDrawnAndSnapshotsFail) {
    // A buffer too large to allocate stands for a failed creation.
    auto* panel = MakePanel<TSizedPanel<TBackBufferPanel>>(1 << 20, 1 << 20);
    EXPECT_EQ(panel->MemDC(), nullptr);
    EXPECT_EQ(panel->BufferBits(), nullptr);
    EXPECT_EQ(panel->ScanlineSize(), 0);
    panel->ClearBackBuffer();
    // Has a size and colour of its own, so that a failed snapshot which assigns or resizes it is
    // noticed.
    QImage callers(3, 3, QImage::Format_RGB32);
    callers.fill(Red);
    EXPECT_FALSE(panel->TakeSnapshot(callers));
    EXPECT_EQ(callers.size(), QSize(3, 3));
    EXPECT_EQ(callers.pixel(1, 1), Red) << "the caller's bitmap was touched";
    EXPECT_EQ(Painted(*panel, QRegion(panel->rect())).pixel(5, 5), Blue);
}

TEST_F(BackBufferPanelFixture, HeldLockLeavesClearSnapshotPaintAndRebuildUndone) {
    auto* panel = MakePanel<TImpatientPanel>(300, 200);
    panel->resize(40, 30);
    FillBuffer(*panel, Red);
    // The two flags order the threads: the calls below start only once held says the lock is
    // taken, and the holder frees it only after done, so all four meet a held lock.
    std::atomic<bool> held = false;
    std::atomic<bool> done = false;
    std::thread holder([&] {
        std::lock_guard lock(panel->BkgMutex());
        held = true;
        while (!done)
            std::this_thread::yield();
    });
    while (!held)
        std::this_thread::yield();
    panel->ClearBackBuffer();
    QImage snapshot;
    const bool snapped = panel->TakeSnapshot(snapshot);
    const QImage painted = Painted(*panel, QRegion(panel->rect()));
    // 500 is past the 300 of the buffer, so this would rebuild it if the lock were free.
    panel->resize(500, 30);
    done = true;
    holder.join();
    // The checks wait until the thread is joined: leaving the test early with it still running
    // would destroy a joinable std::thread, which ends the program.
    EXPECT_EQ(panel->BkgBitmap().pixel(0, 0), Red) << "cleared while another thread held the buffer";
    EXPECT_FALSE(snapped);
    EXPECT_TRUE(snapshot.isNull());
    EXPECT_EQ(painted.pixel(5, 5), Blue) << "painted while another thread held the buffer";
    EXPECT_EQ(panel->DCWidth(), 300) << "rebuilt while another thread held the buffer";
    // Once free, the next resize grows it.
    panel->resize(501, 30);
    // 501 plus the step of 100. The resize before it needs a size other than 500, because Qt sends
    // no resize event when the size does not change.
    EXPECT_EQ(panel->DCWidth(), 601);
}

// The own engine draws from its threads under the lock while the interface paints and resizes.
TEST_F(BackBufferPanelFixture, WorkerDrawsUnderTheLockWhilePaintingAndResizing) {
    auto* panel = MakePanel<TSizedPanel<TBackBufferPanelMutex>>(100, 100);
    panel->resize(60, 60);
    std::atomic<bool> done = false;
    std::thread worker([&] {
        for (int i = 0; i < 300; ++i) {
            std::lock_guard lock(panel->BkgMutex());
            // Fetched anew in each round while the lock is held, because a resize may have
            // replaced the buffer since the last one.
            if (plat::TCanvas* canvas = panel->MemDC())
                canvas->FillRect(RECT {0, 0, 60, 60}, plat::RGB(255, 0, 0));
        }
        done = true;
    });
    int size = 60;
    while (!done) {
        (void)Painted(*panel, QRegion(panel->rect()));
        // Growing by one pixel at a time passes the buffer only now and then: 101 takes it from
        // 100 to 201, and 202 is the next size that needs more.
        ++size;
        panel->resize(size, size);
    }
    worker.join();
    {
        // The last rebuild may have left the buffer white, so red is drawn again for a definite
        // result. The block ends the lock before the paint below asks for it.
        std::lock_guard lock(panel->BkgMutex());
        panel->MemDC()->FillRect(RECT {0, 0, 10, 10}, plat::RGB(255, 0, 0));
    }
    EXPECT_EQ(Painted(*panel, QRegion(panel->rect())).pixel(5, 5), Red);
}

struct TEraseCase {
    const char* Name;
    bool EraseBkg;
    QRgb Expected;
};

const TEraseCase EraseCases[] = {
    {.Name = "WithoutEraseNothingIsFilled", .EraseBkg = false, .Expected = Blue},
    {.Name = "WithEraseTheBrushFills", .EraseBkg = true, .Expected = Red},
};

class WinControlErase : public ::testing::TestWithParam<TEraseCase> {};

TEST_P(WinControlErase, FollowsEraseBkg) {
    TWinControlEx control;
    control.AfterConstruction();
    QPalette palette = control.palette();
    palette.setColor(QPalette::Window, QColor(Red));
    control.setPalette(palette);
    control.SetEraseBkg(GetParam().EraseBkg);
    control.resize(20, 20);
    QImage target(20, 20, QImage::Format_RGB32);
    target.fill(Blue);
    // DrawChildren without DrawWindowBackground keeps Qt from filling the background itself, so
    // red can come only from the control's own erasing. The empty region stands for the whole
    // control.
    control.render(&target, QPoint(), QRegion(), QWidget::DrawChildren);
    EXPECT_EQ(target.pixel(10, 10), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(Table, WinControlErase, ::testing::ValuesIn(EraseCases),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

TEST(WinControlEx, KnowsTheStylesScrollBarAndWhetherOneShows) {
    TWinControlEx control;
    EXPECT_EQ(control.ScrollBarSize(), QSize(0, 0)) << "sizes are read in the second creation stage";
    control.AfterConstruction();
    EXPECT_GT(control.ScrollBarSize().width(), 0);
    EXPECT_TRUE(control.UseThemes());
    EXPECT_FALSE(control.VisibleScrollBars());
    auto* horizontal = new QScrollBar(Qt::Horizontal, &control);
    EXPECT_FALSE(control.VisibleScrollBars()) << "a horizontal bar counted";
    auto* vertical = new QScrollBar(Qt::Vertical, &control);
    EXPECT_TRUE(control.VisibleScrollBars());
    // A hidden bar is still a child of the control, so finding a vertical child is not enough for
    // a yes.
    vertical->hide();
    EXPECT_FALSE(control.VisibleScrollBars());
    delete horizontal;
}

} // namespace

TEST_F(BackBufferPanelFixture, ConstructionAfterAResizeReplacesTheBufferSafely) {
    // Built by hand, since MakePanel would run AfterConstruction before the first resize and this
    // test needs the opposite order.
    auto* panel = new TSizedPanel<TBackBufferPanel>(&FParent, 300, 200); // owned by FParent
    panel->show();
    panel->resize(400, 100); // shown: the resize builds a buffer before construction
    ASSERT_NE(panel->MemDC(), nullptr);
    panel->AfterConstruction();
    ASSERT_NE(panel->MemDC(), nullptr);
    // Drawing through the canvas and reading the bitmap shows that both belong to the new buffer.
    panel->MemDC()->FillRect(RECT {0, 0, 10, 10}, plat::RGB(255, 0, 0));
    EXPECT_EQ(panel->BkgBitmap().pixel(5, 5), Red);
    // The control is 400 wide by now, yet the buffer made by AfterConstruction has the initial
    // width.
    EXPECT_EQ(panel->DCWidth(), 300);
}
