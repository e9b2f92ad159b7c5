#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QToolButton>

#include <gtest/gtest.h>

#include "support/Printers.h"
#include "webtabs/CEFFindBar.h"
#include "webtabs/CEFFindBarHost.h"

using namespace Qt::StringLiterals;

namespace {

class TRecordingFindHost final : public TCEFFindBarHost {
public:
    void FindAsTyped(const QString& aText) override { Calls << u"Typed "_s + aText; }
    void FindNextInPage(bool aStoreText) override { Calls << QStringLiteral("Next %1").arg(aStoreText); }
    void FindPreviousInPage(bool aStoreText) override {
        Calls << QStringLiteral("Previous %1").arg(aStoreText);
    }
    void CloseSearchBar() override { Calls << u"Close"_s; }
    void SetSearchBarLayout(int32_t aLayout) override { Calls << QStringLiteral("Layout %1").arg(aLayout); }

    QStringList Calls;
};

class CEFFindBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        FBar.setFixedHeight(28);
        FBar.resize(600, 28);
        FBar.show();
    }
    void Key(QEvent::Type aType, int aKey) {
        QKeyEvent event(aType, aKey, Qt::NoModifier);
        QApplication::sendEvent(FBar.SearchBox()->lineEdit(), &event);
    }

    TRecordingFindHost FHost;
    TCEFFindBar FBar {nullptr, FHost};
};

} // namespace

TEST_F(CEFFindBarTest, ButtonsReachTheTabsFindOperations) {
    struct TCase {
        const char* Name;
        QToolButton* Button;
        QString Call;
    };
    const TCase cases[] = {
        {.Name = "find next", .Button = FBar.FindNextButton(), .Call = u"Next 1"_s},
        {.Name = "find previous", .Button = FBar.FindPreviousButton(), .Call = u"Previous 1"_s},
        {.Name = "bottom", .Button = FBar.LayoutBottomButton(), .Call = u"Layout 1"_s},
        {.Name = "top", .Button = FBar.LayoutTopButton(), .Call = u"Layout 0"_s},
        {.Name = "close", .Button = FBar.CloseButton(), .Call = u"Close"_s},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        FHost.Calls.clear();
        c.Button->click();
        EXPECT_EQ(FHost.Calls, QStringList {c.Call});
    }
}

TEST_F(CEFFindBarTest, TypingFindsAsYouGoEnterKeepsTheTextAndEscapeCloses) {
    FBar.SearchBox()->lineEdit()->insert(QStringLiteral("ab"));
    EXPECT_EQ(FHost.Calls, QStringList {u"Typed ab"_s});

    FHost.Calls.clear();
    Key(QEvent::KeyPress, Qt::Key_Return);
    Key(QEvent::KeyPress, Qt::Key_Return);
    EXPECT_EQ(FBar.SearchBox()->count(), 1);
    EXPECT_EQ(FBar.SearchBox()->itemText(0), QStringLiteral("ab"));
    EXPECT_TRUE(FHost.Calls.isEmpty());

    // Escape closes when it is let go, once.
    Key(QEvent::KeyPress, Qt::Key_Escape);
    EXPECT_TRUE(FHost.Calls.isEmpty());
    Key(QEvent::KeyRelease, Qt::Key_Escape);
    EXPECT_EQ(FHost.Calls, QStringList {u"Close"_s});
}

TEST_F(CEFFindBarTest, TheResultAndTheLayoutButtonFollowTheTab) {
    FBar.ShowFindResult(3, 12);
    EXPECT_EQ(FBar.SearchInfoLabel()->text(), QStringLiteral("3 / 12"));
    FBar.SetSearchBarLayout(1);
    EXPECT_TRUE(FBar.LayoutBottomButton()->isChecked());
    EXPECT_FALSE(FBar.LayoutTopButton()->isChecked());
    FBar.SetSearchBarLayout(0);
    EXPECT_TRUE(FBar.LayoutTopButton()->isChecked());
    EXPECT_FALSE(FBar.LayoutBottomButton()->isChecked());
}

TEST_F(CEFFindBarTest, ControlsLineUpFromTheRightEdge) {
    const int32_t step = TCEFFindBar::ButtonWidth + TCEFFindBar::Gap;
    const int32_t close = 600 - 3 - TCEFFindBar::ButtonWidth;
    EXPECT_EQ(FBar.CloseButton()->x(), close);
    EXPECT_EQ(FBar.LayoutTopButton()->x(), close - step);
    EXPECT_EQ(FBar.LayoutBottomButton()->x(), close - 2 * step);
    EXPECT_EQ(FBar.FindNextButton()->x(), close - 3 * step);
    EXPECT_EQ(FBar.FindPreviousButton()->x(), close - 4 * step);
    const QRect info = FBar.SearchInfoLabel()->geometry();
    EXPECT_EQ(info.width(), 2 * TCEFFindBar::ButtonWidth + TCEFFindBar::Gap);
    EXPECT_EQ(info.right() + 1 + TCEFFindBar::Gap, FBar.FindPreviousButton()->x());
    EXPECT_EQ(FBar.SearchBox()->geometry().right() + 1 + TCEFFindBar::Gap, info.x());

    // A wider bar moves them along.
    FBar.resize(800, 28);
    EXPECT_EQ(FBar.CloseButton()->x(), 800 - 3 - TCEFFindBar::ButtonWidth);
    EXPECT_EQ(FBar.SearchBox()->geometry().right() + 1 + TCEFFindBar::Gap, FBar.SearchInfoLabel()->x());
}
