/*
 * Tests a line edit that shows a hint while it is empty and calls back when it loses the focus.
 * The hint is checked both by asking ShowsBkgText and by looking for its colour in a picture of
 * the edit, so state and drawing must agree. The callback arrives only after the focus event has
 * been handled, so its test runs the event loop through SpinUntil.
 */
#include <QFocusEvent>
#include <QImage>

#include <gtest/gtest.h>

#include "ModalScript.h"
#include "support/SpinUntil.h"
#include "ui/BkgTextEdt.h"

namespace {

// True when aImage has a pixel of aColor.
bool Shows(const QImage& aImage, const QColor& aColor) {
    for (int y = 0; y < aImage.height(); ++y)
        for (int x = 0; x < aImage.width(); ++x)
            if (aImage.pixelColor(x, y) == aColor)
                return true;
    return false;
}

TEST(BkgTextEdt, ShowsTheHintOnlyWhileEmptyAndUnfocused) {
    const struct {
        const char* Name;
        const char* Text;
        const char* Hint;
        bool Expected;
    } cases[] = {
        {"EmptyShowsTheHint", "", "Search", true},
        {"TextHidesIt", "abc", "Search", false},
        {"NoHintNothing", "", "", false},
    };
    // An unusual colour, so that finding it in the picture points to the hint and not to the frame
    // or the text.
    const QColor hintColour(0x12, 0x34, 0x56);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TBkgTextEdt edit;
        edit.resize(160, 24);
        edit.SetBkgTextColor(hintColour);
        edit.SetBkgText(QString::fromLatin1(c.Hint));
        edit.setText(QString::fromLatin1(c.Text));
        EXPECT_EQ(edit.ShowsBkgText(), c.Expected);
        EXPECT_EQ(Shows(edit.grab().toImage(), hintColour), c.Expected);
    }
}

TEST(BkgTextEdt, TypingReplacesTheHintAndEachFocusLossIsToldOnce) {
    TBkgTextEdt edit;
    edit.SetBkgText(QStringLiteral("Search"));
    int exits = 0;
    edit.SetOnCustomExit([&](TBkgTextEdt* aSender) {
        EXPECT_EQ(aSender, &edit);
        ++exits;
    });
    edit.show();
    TypeText(&edit, QStringLiteral("qt"));
    EXPECT_EQ(edit.text(), QStringLiteral("qt"));
    EXPECT_FALSE(edit.ShowsBkgText());
    for (int loss = 1; loss <= 2; ++loss) {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(&edit, &out);
        EXPECT_EQ(exits, loss - 1) << "told before the focus change was over";
        ASSERT_TRUE(SpinUntil([&] { return exits == loss; }));
        // Nothing else is queued for the same loss.
        bool drained = false;
        // Queued calls to one object run in the order they were posted. Once this marker has run,
        // a second notice queued earlier for the same loss would have run too and raised the
        // count.
        QMetaObject::invokeMethod(
            &edit, [&] { drained = true; }, Qt::QueuedConnection);
        ASSERT_TRUE(SpinUntil([&] { return drained; }));
        EXPECT_EQ(exits, loss);
    }
    edit.close();
    EXPECT_FALSE(edit.isVisible());
}

} // namespace
