#include "ui/URIEditEx.h"

#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include "support/Printers.h"
#include "support/SpinUntil.h"
#include "ui/BkgTextEdt.h"

namespace {

constexpr QRgb Red = 0xFFFF0000;
constexpr QRgb Blue = 0xFF0000FF;

// A picture in one colour, or two side by side, whose bottom-left pixel (its transparent colour)
// is white.
QImage Picture(int aWidth, int aHeight, QRgb aLeft, QRgb aRight) {
    QImage image(aWidth, aHeight, QImage::Format_RGB32);
    for (int y = 0; y < aHeight; ++y)
        for (int x = 0; x < aWidth; ++x)
            image.setPixel(x, y, x < aWidth / 2 ? aLeft : aRight);
    image.setPixel(0, aHeight - 1, 0xFFFFFFFF);
    return image;
}

// A created address edit of 300 x 26 with every picture assigned: favicon, lock and hat 16 x 16,
// Tor and star 32 x 16 (two pictures each), feed 16 x 16.
class URIEditExTest : public testing::Test {
protected:
    void SetUp() override {
        FEdit.resize(300, 26);
        FEdit.AfterConstruction();
        FEdit.AfterCreation();
        FEdit.SetFavIcon(Picture(16, 16, Red, Red));
        FEdit.SetLock(Picture(16, 16, Red, Red));
        FEdit.SetHat(Picture(16, 16, Red, Red));
        FEdit.SetTor(Picture(32, 16, Red, Blue));
        FEdit.SetAddBookmark(Picture(32, 16, Red, Blue));
        FEdit.SetFeed(Picture(16, 16, Red, Red));
        FFrame = FEdit.URIEdit()->parentWidget();
        ASSERT_NE(FFrame, nullptr);
        const auto count = [this](const char* aName) {
            return [this, aName](QObject*) { FClicks.push_back(aName); };
        };
        FEdit.SetOnFavIconClick(count("favicon"));
        FEdit.SetOnStarClick(count("star"));
        FEdit.SetOnFeedClick(count("feed"));
        FEdit.SetOnArrowClick(count("arrow"));
        FEdit.SetOnHatClick(count("hat"));
        FEdit.SetOnTorClick([this](QObject*, int aX, int aY) {
            FClicks.push_back("tor");
            FTorPoint = QPoint(aX, aY);
        });
    }

    void ReleaseOnFrame(int aX, int aY) {
        const QPointF at(aX, aY);
        QMouseEvent event(QEvent::MouseButtonRelease, at, FFrame->mapToGlobal(at), Qt::LeftButton,
                          Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(FFrame, &event);
    }

    TURIEditEx FEdit;
    QWidget* FFrame = nullptr;
    std::vector<std::string> FClicks;
    QPoint FTorPoint;
};

TEST_F(URIEditExTest, ClicksOnEachPictureRaiseItsEvent) {
    FEdit.SetShowLock(true);
    FEdit.SetShowHat(true);
    FEdit.SetShowFeed(true);
    FEdit.SetShowTor(true);
    struct TCase {
        const char* Name;
        int X;
        bool StarIsOn;
        bool Enabled;
        const char* Expected; // nullptr: no event
    };
    const TCase cases[] = {
        {"LockLastColumn", 18, true, true, "favicon"}, {"HatLastColumn", 36, true, true, "hat"},
        {"TorLastColumn", 54, true, true, "tor"},      {"ArrowLastColumn", 258, true, true, "arrow"},
        {"FeedLastColumn", 277, true, true, "feed"},   {"StarLastColumn", 296, true, true, "star"},
        {"StarOff", 290, false, true, nullptr},        {"StarOfDisabledEdit", 290, true, false, nullptr},
        {"BetweenPictures", 19, true, true, nullptr},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        FClicks.clear();
        FEdit.SetStarIsOn(c.StarIsOn);
        FEdit.setEnabled(c.Enabled);
        ReleaseOnFrame(c.X, 22);
        EXPECT_EQ(FClicks, c.Expected != nullptr ? std::vector<std::string> {c.Expected}
                                                 : std::vector<std::string> {});
    }
}

TEST_F(URIEditExTest, TorClickGivesThePointBelowItsArea) {
    FEdit.SetShowTor(true);
    const plat::RECT tor = FEdit.TorRect();
    ReleaseOnFrame(tor.left, tor.top);
    ASSERT_EQ(FClicks, std::vector<std::string> {"tor"});
    EXPECT_EQ(FTorPoint, FEdit.mapToGlobal(QPoint(tor.left, tor.bottom + 1)));
}

TEST_F(URIEditExTest, LockWithoutPictureTakesTheFaviconsPlace) {
    FEdit.SetLock(QImage());
    FEdit.SetShowLock(true);
    EXPECT_EQ(FEdit.FavIconRect(), (plat::RECT {3, 3, 2, 22}));
    ReleaseOnFrame(3, 10);
    EXPECT_TRUE(FClicks.empty());
}

TEST_F(URIEditExTest, WritingTextRaisesNoChangeButTypingDoes) {
    int changes = 0;
    FEdit.SetOnEditChange([&changes](QObject*) { ++changes; });
    FEdit.SetText(QStringLiteral("https://example.org/"));
    EXPECT_EQ(changes, 0);
    FEdit.URIEdit()->insert(QStringLiteral("x"));
    EXPECT_EQ(changes, 1);
}

// A shortcut or the tab order focuses the edit as a whole; the keys that follow must reach its text.
TEST_F(URIEditExTest, FocusingTheEditAsAWholeFocusesItsText) {
    FEdit.show();
    FEdit.activateWindow();
    ASSERT_TRUE(SpinUntil([this] { return FEdit.isActiveWindow(); }));
    FEdit.setFocus(Qt::ShortcutFocusReason);
    EXPECT_TRUE(FEdit.URIEdit()->hasFocus());
}

TEST_F(URIEditExTest, TorAndStarShowTheirGreyHalfWhenOff) {
    FEdit.SetShowFavIcon(false);
    FEdit.SetShowTor(true);
    FEdit.SetTryUseThemes(false);
    const plat::RECT tor = FEdit.TorRect();
    const plat::RECT star = FEdit.StarRect();
    const QPoint torCentre((tor.left + tor.right) / 2, (tor.top + tor.bottom) / 2);
    const QPoint starCentre((star.left + star.right) / 2, (star.top + star.bottom) / 2);
    struct TCase {
        const char* Name;
        bool On;
        QRgb Color;
    };
    for (const TCase& c : {TCase {"On", true, Red}, TCase {"Off", false, Blue}}) {
        SCOPED_TRACE(c.Name);
        FEdit.SetTorEnabled(c.On);
        FEdit.SetStarIsOn(c.On);
        const QImage shot = FEdit.grab().toImage();
        EXPECT_EQ(shot.pixel(torCentre), c.Color);
        EXPECT_EQ(shot.pixel(starCentre), c.Color);
    }
}

} // namespace
