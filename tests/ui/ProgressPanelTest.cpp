#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

#include "core/UITextSource.h"
#include "support/Printers.h"
#include "support/ScopedUITextSource.h"
#include "ui/ProgressBarEx.h"
#include "ui/ProgressPanel.h"

// Rectangles print as x, y, width and height.
static void PrintTo(const QRect& aValue, std::ostream* aStream) {
    *aStream << "(" << aValue.x() << ", " << aValue.y() << ", " << aValue.width() << " x " << aValue.height()
             << ")";
}

namespace {

struct TCaptionCase {
    const char* Name;
    int Minimum;
    int Maximum;
    int Position;
    bool ShowPercent;
    const char* Expected;
};

TEST(ProgressBarEx, WritesTheShareOfTheWayFromTheMinimum) {
    const TCaptionCase cases[] = {
        {.Name = "EmptyRange",
         .Minimum = 0,
         .Maximum = 0,
         .Position = 0,
         .ShowPercent = true,
         .Expected = "0%"},
        {.Name = "OneOfThreeTruncated",
         .Minimum = 0,
         .Maximum = 3,
         .Position = 1,
         .ShowPercent = true,
         .Expected = "33%"},
        {.Name = "Full", .Minimum = 0, .Maximum = 3, .Position = 3, .ShowPercent = true, .Expected = "100%"},
        {.Name = "MinimumCounts",
         .Minimum = 50,
         .Maximum = 150,
         .Position = 100,
         .ShowPercent = true,
         .Expected = "50%"},
        {.Name = "AtTheMinimum",
         .Minimum = 50,
         .Maximum = 150,
         .Position = 50,
         .ShowPercent = true,
         .Expected = "0%"},
        {.Name = "NegativeRange",
         .Minimum = -200,
         .Maximum = -100,
         .Position = -125,
         .ShowPercent = true,
         .Expected = "75%"},
        {.Name = "WideRangeDoesNotOverflow",
         .Minimum = -2000000000,
         .Maximum = 2000000000,
         .Position = 2000000000,
         .ShowPercent = true,
         .Expected = "100%"},
        {.Name = "NothingWithoutShowPercent",
         .Minimum = 0,
         .Maximum = 3,
         .Position = 1,
         .ShowPercent = false,
         .Expected = ""},
    };
    for (const TCaptionCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TProgressBarEx bar;
        bar.setRange(c.Minimum, c.Maximum);
        bar.setValue(c.Position);
        bar.SetShowPercent(c.ShowPercent);
        EXPECT_EQ(bar.Caption(), QString::fromLatin1(c.Expected));
    }
}

TEST(ProgressBarEx, TheCaptionHandlerWinsOverThePercentage) {
    TProgressBarEx bar;
    bar.setRange(0, 10);
    bar.setValue(5);
    bar.SetShowPercent(true);
    bar.SetOnGetCaption([](QString& aCaption) { aCaption = QStringLiteral("Copying"); });
    EXPECT_EQ(bar.Caption(), QStringLiteral("Copying"));
    bar.resize(120, 20);
    EXPECT_FALSE(bar.grab().isNull());
}

class TCancelTexts : public TUITextSource {
public:
    QString GetItem(int32_t aIndex) const override {
        return aIndex == 186    ? QStringLiteral("Cancel")
               : aIndex == 1851 ? QStringLiteral("Canceling")
                                : QString();
    }
};

struct TLayoutCase {
    const char* Name;
    QSize Size;
    QRect Title;
    QRect Bar;
    QRect Button;
};

TEST(ProgressPanel, LaysOutTitleBarAndButton) {
    // m = 3: title (m, m, w - 2m, (h - 3m) div 2); bar under it, ((w - 3m) div 5) x 4 wide; the
    // button fills the rest of the row less m.
    const TLayoutCase cases[] = {
        {.Name = "Width200",
         .Size = {200, 59},
         .Title = {3, 3, 194, 25},
         .Bar = {3, 31, 152, 25},
         .Button = {158, 31, 39, 25}},
        {.Name = "Width100",
         .Size = {100, 40},
         .Title = {3, 3, 94, 15},
         .Bar = {3, 21, 72, 15},
         .Button = {78, 21, 19, 15}},
        {.Name = "OddHeightRoundsDown",
         .Size = {204, 60},
         .Title = {3, 3, 198, 25},
         .Bar = {3, 31, 156, 25},
         .Button = {162, 31, 39, 25}},
    };
    for (const TLayoutCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TProgressPanel panel;
        panel.resize(c.Size);
        panel.AfterCreation();
        panel.show();
        EXPECT_EQ(panel.TitleLabel()->geometry(), c.Title);
        EXPECT_EQ(panel.ProgressBar()->geometry(), c.Bar);
        EXPECT_EQ(panel.CancelButton()->geometry(), c.Button);
        // A later resize lays out again.
        panel.resize(c.Size + QSize(0, 10));
        EXPECT_EQ(panel.ProgressBar()->width(), c.Bar.width());
        EXPECT_GT(panel.ProgressBar()->height(), c.Bar.height());
    }
}

TEST(ProgressPanel, PropertiesAnswerNeutrallyBeforeTheChildrenExist) {
    TProgressPanel panel;
    panel.SetPosition(40);
    panel.SetTitle(QStringLiteral("Saving"));
    EXPECT_EQ(panel.Position(), 0);
    EXPECT_EQ(panel.MaxPosition(), 0);
    EXPECT_EQ(panel.Title(), QString());
    panel.AfterCreation();
    EXPECT_EQ(panel.MaxPosition(), 100);
    panel.SetPosition(40);
    EXPECT_EQ(panel.Position(), 40);
    EXPECT_EQ(panel.ProgressBar()->Caption(), QStringLiteral("40%"));
}

TEST(ProgressPanel, ShowsCentredAndCancelsOnce) {
    const TCancelTexts texts;
    const TScopedUITextSource useTexts(&texts);
    QWidget parent;
    parent.resize(100, 60);
    auto* panel = new TProgressPanel(&parent);
    panel->resize(200, 80);
    panel->AfterCreation();
    int cancels = 0;
    panel->SetOnCancelClick([&](TProgressPanel* aSender) {
        EXPECT_EQ(aSender, panel);
        ++cancels;
    });
    parent.show();
    panel->Show(true);
    // A parent smaller than the panel puts it at negative coordinates.
    EXPECT_EQ(panel->pos(), QPoint(-50, -10));
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->CancelButton()->text(), QStringLiteral("Cancel"));
    panel->CancelButton()->click();
    panel->CancelButton()->click();
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(panel->CancelButton()->text(), QStringLiteral("Canceling"));
    EXPECT_FALSE(panel->CancelButton()->isEnabled());
    panel->Hide();
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FALSE(panel->isEnabled());
}

} // namespace
