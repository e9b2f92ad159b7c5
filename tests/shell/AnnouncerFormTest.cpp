// The announcer pop-up window: how it looks, where it goes, and its life.
#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPointer>
#include <QScreen>

#include <gtest/gtest.h>

#include "shell/AnnouncerForm.h"
#include "support/SpinUntil.h"

namespace {

// The two greys pin the limit: channels of 127 take dark text and channels of 126 white. Navy
// averages about 42 over its three channels and yellow 170, so they fall on either side.
TEST(AnnouncerForm, TextContrastsWithTheBackground) {
    struct {
        const char* Name;
        uint32_t Color; // 0x00BBGGRR
        bool DarkText;
    } const cases[] = {
        {.Name = "Navy", .Color = 0x800000, .DarkText = false},
        {.Name = "White", .Color = 0xFFFFFF, .DarkText = true},
        {.Name = "Yellow", .Color = 0x00FFFF, .DarkText = true},
        {.Name = "GreyAverage127", .Color = 0x7F7F7F, .DarkText = true},
        {.Name = "GreyAverage126", .Color = 0x7E7E7E, .DarkText = false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(TAnnouncerForm::DarkText(c.Color), c.DarkText);
        const TAnnouncerForm form(QStringLiteral("t"), QStringLiteral("m"), c.Color, 0, 1);
        EXPECT_EQ(form.palette().color(QPalette::WindowText),
                  c.DarkText ? QColor(Qt::black) : QColor(Qt::white));
    }
}

// The program's visual style sheet paints every widget; the announcement keeps its own colours.
TEST(AnnouncerForm, TheProgramsStyleSheetLeavesItsColours) {
    // The style sheet belongs to the whole application, so it is put back at the end for the tests
    // that follow. The loop uses non-fatal checks, so a failed comparison does not skip that.
    const QString before = qApp->styleSheet();
    qApp->setStyleSheet(QStringLiteral("QWidget{background-color:#202020;color:#eeeeee}"));
    struct TCase {
        const char* Name;
        uint32_t Color; // 0x00BBGGRR
        QColor Background;
    };
    // Red sits in the lowest byte, so 0x0000FF must appear as pure red and 0x008000 as half-bright
    // green.
    const TCase cases[] = {{"Threat", 0x0000FF, QColor(0xFF, 0x00, 0x00)},
                           {"Safe", 0x008000, QColor(0x00, 0x80, 0x00)}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TAnnouncerForm form(QStringLiteral("t"), QStringLiteral("m"), c.Color, 0, 1);
        // Renders the widget into a picture without showing it.
        const QImage shown = form.grab().toImage();
        // The right end of the first row stands beside the title, on the background.
        EXPECT_EQ(shown.pixelColor(shown.width() - 2, 1), c.Background);
    }
    qApp->setStyleSheet(before);
}

TEST(AnnouncerForm, NeverTakesTheFocusAndStacksFromTheWorkAreaCorner) {
    TAnnouncerForm form(QStringLiteral("<b>Title</b>"), QStringLiteral("Message"), 0xFFFFFF, 2, 7);
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
    EXPECT_TRUE(form.testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_EQ(form.Title(), QStringLiteral("<b>Title</b>")) << "texts are shown as plain text";
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QPoint at = form.PlacedAt();
    // QRect::right is left + width - 1, so the 1 gives the true outer edge.
    EXPECT_EQ(at.x() + form.width() + TAnnouncerForm::Gap, area.right() + 1);
    // Slots count from 0: slot 2 has two windows above it, each followed by a gap.
    EXPECT_EQ(at.y(), area.top() + TAnnouncerForm::Gap + 2 * (TAnnouncerForm::Gap + form.height()))
        << "the third slot";
}

// Drives the fade by hand: message 2 advances the fade-in, 3 ends the hold and 4 advances the
// fade-out.
TEST(AnnouncerForm, IgnoresStaleTimerMessagesAndFreesItselfOnceFaded) {
    // The test does not delete the form. QPointer turns null when the form frees itself, which the
    // last check waits for.
    QPointer<TAnnouncerForm> form = new TAnnouncerForm(QStringLiteral("t"), QStringLiteral("m"), 0, 0, 1);
    form->show();
    ASSERT_EQ(form->Fade().State(), TAnnouncerFade::TState::FadingIn);
    for (int i = 0; i < 10; ++i)
        form->TimerMessage(2);
    ASSERT_EQ(form->Fade().State(), TAnnouncerFade::TState::Holding);
    // One pulse more than the fade-in needs; it must change neither the state nor the full
    // opacity.
    form->TimerMessage(2);
    EXPECT_EQ(form->Fade().State(), TAnnouncerFade::TState::Holding) << "a fade-in pulse that came late";
    EXPECT_EQ(form->Fade().Alpha(), 255);
    form->TimerMessage(3);
    for (int i = 0; i < 10 && form->isVisible(); ++i)
        form->TimerMessage(4);
    // The form is still read here, so closing may free it no sooner than when events run again in
    // SpinUntil.
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(SpinUntil([&] { return form.isNull(); })) << "closing frees the pop-up";
}

} // namespace
