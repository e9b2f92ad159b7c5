/*
 * Checks the media tab's widgets and the helpers behind them without playing anything. Pure
 * functions are run against small tables of inputs, while widget behaviour is driven by synthetic
 * mouse events or by setter calls whose effect is then read back. The progress bar reports a click
 * through a callback as a position, and it does so only once a length has been set and seeking is
 * allowed. The control bar takes a bit mask for its widgets, and the icon test lends it an icon
 * source that is shared through a static setter.
 */
#include <QCoreApplication>
#include <QMouseEvent>
#include <QSlider>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

#include "media/tab/MediaPlayerControls.h"
#include "media/tab/MultiMediaPlayer.h"
#include "media/tab/SimpleProgressBar.h"
#include "shell/LibraryIconSource.h"
#include "shell/TabContentsPanel.h"
#include "ui/ImgLibrary.h"

namespace {

// A position is the click's share of the width scaled to the maximum: 150 of 300 with a maximum of
// 1000 gives 500. One pixel of 2000 is 0.5 and must give 1, so the result is rounded rather than
// cut off. A width of zero gives 0 instead of a division.
TEST(SimpleProgressBarTest, ClickPositionsAndTimeTextsFollowTheirTables) {
    struct TPositionCase {
        int X, Width;
        int32_t Expected;
    };
    for (const TPositionCase& c :
         {TPositionCase {150, 300, 500}, TPositionCase {0, 300, 0}, TPositionCase {300, 300, 1000},
          TPositionCase {1, 2000, 1}, TPositionCase {10, 0, 0}}) {
        SCOPED_TRACE(c.X);
        EXPECT_EQ(TSimpleProgressBar::PositionAt(c.X, c.Width, 1000), c.Expected);
    }
    // 3725 seconds are 1 h, 2 min and 5 s. The hours appear here, while lengths of about a minute
    // show minutes and seconds only.
    EXPECT_EQ(TSimpleProgressBar::InfoText(3725, 7200), QStringLiteral("01:02:05 / 02:00:00"));
    EXPECT_EQ(TSimpleProgressBar::InfoText(59, 61), QStringLiteral("00:59 / 01:01"));
    // At position zero there is no text, even though the length is known.
    EXPECT_EQ(TSimpleProgressBar::InfoText(0, 61), QString());
}

// Clicks at aX, halfway down the widget. Both events are delivered synchronously, so callbacks
// have run when this returns. The release carries no held buttons because Qt reports the state
// after the event.
void ClickAt(QWidget& aWidget, int aX) {
    const QPointF point(aX, aWidget.height() / 2);
    QMouseEvent press(QEvent::MouseButtonPress, point, aWidget.mapToGlobal(point), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, point, aWidget.mapToGlobal(point), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&aWidget, &press);
    QCoreApplication::sendEvent(&aWidget, &release);
}

TEST(SimpleProgressBarTest, AClickSeeksOnlyWhenTheLengthIsKnown) {
    TSimpleProgressBar bar;
    bar.resize(300, 20);
    int raised = 0;
    int32_t position = -1;
    bar.OnProgressChange = [&](int32_t aPosition) {
        ++raised;
        position = aPosition;
    };
    // No length has been set yet, so the click must not reach the callback.
    ClickAt(bar, 150);
    EXPECT_EQ(raised, 0);
    bar.SetSeconds(1, 61);
    ClickAt(bar, 150);
    EXPECT_EQ(raised, 1);
    // The callback gets thousandths of the length, not seconds: x 150 of 300 is 500, whatever the
    // 61 seconds are.
    EXPECT_EQ(position, 500);
    bar.SetCanSeek(false);
    // The length is still known here, so only the seek switch can hold the callback back.
    ClickAt(bar, 30);
    EXPECT_EQ(raised, 1);
}

TEST(MediaPlayerControlsTest, TheEnableMaskSetsEachWidgetAndSlidersNeedAudio) {
    TMediaPlayerControls bar;
    bar.EnableControls(TMediaPlayerControls::ConfigurationBit);
    // The button values double as loop indexes; the loop stops before Playlist, so that button is
    // not covered by this check.
    for (int i = 0; i < TMediaPlayerControls::Playlist; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(bar.IsEnabled(static_cast<TMediaPlayerControls::TButton>(i)),
                  i == TMediaPlayerControls::Configuration);
    }
    bar.EnableControls(TMediaPlayerControls::PlayBit | TMediaPlayerControls::StopBit |
                       TMediaPlayerControls::VolumeBit);
    EXPECT_TRUE(bar.IsEnabled(TMediaPlayerControls::Play));
    EXPECT_TRUE(bar.IsEnabled(TMediaPlayerControls::Stop));
    EXPECT_FALSE(bar.IsEnabled(TMediaPlayerControls::Pause));
    auto* volume = bar.findChild<QSlider*>(QStringLiteral("VolumenBar"));
    ASSERT_NE(volume, nullptr);
    EXPECT_TRUE(volume->isEnabled());
    bar.SetHasAudio(false);
    // The mask still asks for the volume slider; the missing audio has to win over it.
    bar.EnableControls(TMediaPlayerControls::VolumeBit);
    EXPECT_FALSE(volume->isEnabled());
}

// With the default icon set a fresh profile makes, every button shows its glyph.
TEST(MediaPlayerControlsTest, EveryButtonHasAnIconFromTheDefaultSet) {
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    TImgLibrary library(data.path() + u'/');
    QImage first;
    ASSERT_TRUE(library.LoadImage(4, first, 0xFFFFFF, false, 16, 16));
    ASSERT_TRUE(library.WaitForDefaultSet());
    const TLibraryIconSource source(library);
    // The source is a local object shared through a static pointer. It must be taken back before
    // it goes out of scope, so no assertion that returns early may stand between the two calls.
    TTabContentsPanel::SetIconSource(&source);
    TMediaPlayerControls bar;
    bar.LoadImages();
    TTabContentsPanel::SetIconSource(nullptr);
    for (int i = 0; i < TMediaPlayerControls::ButtonCount; ++i) {
        SCOPED_TRACE(i);
        const QToolButton* button = bar.Button(static_cast<TMediaPlayerControls::TButton>(i));
        ASSERT_NE(button, nullptr);
        EXPECT_FALSE(button->icon().isNull()) << button->objectName().toStdString();
    }
}

TEST(MediaPlayerControlsTest, TheFileDialogsFilterTellsTheFileType) {
    // Qt separates the entries of a file dialog's filter with two semicolons. The order of the
    // three entries matters to the checks below.
    const QStringList filters = TMediaPlayerControls::FileFilter().split(QStringLiteral(";;"));
    ASSERT_EQ(filters.size(), 3);
    EXPECT_EQ(TMediaPlayerControls::FileTypeOfFilter(filters[0]), TMediaPlayerControls::FileType_Media);
    EXPECT_EQ(TMediaPlayerControls::FileTypeOfFilter(filters[1]), TMediaPlayerControls::FileType_PlayList);
    EXPECT_EQ(TMediaPlayerControls::FileTypeOfFilter(filters[2]), TMediaPlayerControls::FileType_Any);
}

TEST(MultiMediaPlayerTest, AMissingDecoderNamesTheDebianPackagesAndNothingToDownload) {
    struct TCase {
        const char* GStreamerText;
        bool NamesPackages;
    };
    for (const TCase& c : {TCase {"Your GStreamer installation is missing a plug-in.", true},
                           TCase {"No decoder available for type 'video/x-h265'.", true},
                           TCase {"No such file: /tmp/a.ogg", false}, TCase {"", false}}) {
        SCOPED_TRACE(c.GStreamerText);
        const QString text = TMultiMediaPlayer::PlayErrorText(QString::fromUtf8(c.GStreamerText));
        EXPECT_TRUE(text.startsWith(QStringLiteral("There was an error playing the media.")));
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.GStreamerText)));
        EXPECT_EQ(text.contains(QStringLiteral("gstreamer1.0-libav")), c.NamesPackages);
        EXPECT_FALSE(text.contains(QStringLiteral("http")));
    }
}

} // namespace
