#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QTextDocumentFragment>
#include <QToolTip>

#include <gtest/gtest.h>

#include "support/SpinUntil.h"
#include "ui/StatusBarEx.h"

namespace {

// Takes any tip off the screen at once; hideText() lets it linger while it fades.
void HideTip() {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == QStringLiteral("qtooltip_label"))
            top->hide();
}

// The tip the bar shows when the mouse rests on aPanel, as plain text; empty when it shows none.
QString TipOf(TStatusBarEx& aBar, int32_t aPanel) {
    HideTip();
    const QPoint at = aBar.PanelRect(aPanel).center();
    QWidget* under = aBar.childAt(at);
    if (under == nullptr)
        return QStringLiteral("<nothing under the mouse>");
    const QPoint local = under->mapFrom(&aBar, at);
    QHelpEvent help(QEvent::ToolTip, local, under->mapToGlobal(local));
    QCoreApplication::sendEvent(under, &help);
    const QString tip =
        QToolTip::isVisible() ? QTextDocumentFragment::fromHtml(QToolTip::text()).toPlainText() : QString();
    HideTip();
    return tip;
}

QString ShownText(TStatusBarEx& aBar, int32_t aPanel) {
    const auto* label = qobject_cast<QLabel*>(aBar.childAt(aBar.PanelRect(aPanel).center()));
    return label != nullptr ? label->text() : QStringLiteral("<no panel>");
}

// A bar of two panels, the first aWidth wide with aText, laid out and shown.
struct TTwoPanels {
    TStatusBarEx Bar;
    TTwoPanels(const QString& aText, int32_t aWidth) {
        Bar.resize(400, 24);
        Bar.AddPanel(aText, aWidth);
        Bar.AddPanel(QStringLiteral("end"), 60);
        Bar.show();
        // Laid out once the panels sit side by side, the first at its own width.
        EXPECT_TRUE(SpinUntil([&] {
            return Bar.PanelRect(0).width() == aWidth && Bar.PanelRect(1).left() > Bar.PanelRect(0).right();
        }));
    }
};

TEST(StatusBarEx, APanelCutShortGivesItsWholeTextAsItsTip) {
    const QString longText = QStringLiteral("Downloading corvalune-setup-archive.tar.gz from mirror");
    const QString markup = QStringLiteral("<b>not bold</b> & <i>not italic</i> in a title far too long");
    const struct {
        const char* Name;
        QString Text;
        int32_t Width;
        bool Cut;
    } cases[] = {
        {.Name = "FitsNoTip", .Text = QStringLiteral("Done"), .Width = 150, .Cut = false},
        {.Name = "CutGivesTheWholeText", .Text = longText, .Width = 80, .Cut = true},
        {.Name = "MarkupStaysPlainText", .Text = markup, .Width = 80, .Cut = true},
        {.Name = "EmptyPanelNoTip", .Text = QString(), .Width = 80, .Cut = false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TTwoPanels bar(c.Text, c.Width);
        EXPECT_EQ(bar.Bar.PanelText(0), c.Text);
        EXPECT_EQ(ShownText(bar.Bar, 0) != c.Text, c.Cut);
        EXPECT_EQ(TipOf(bar.Bar, 0), c.Cut ? c.Text : QString());
        bar.Bar.close();
        EXPECT_FALSE(bar.Bar.isVisible());
    }
}

TEST(StatusBarEx, TheTipFollowsTextAndWidthChangesAndTheLastPanelTakesTheRest) {
    const QString longText = QStringLiteral("A status text much longer than the narrow panel it is in");
    TTwoPanels bar(QStringLiteral("Ready"), 100);
    EXPECT_GT(bar.Bar.PanelRect(1).width(), 200) << "the last panel keeps only its own width";
    EXPECT_EQ(TipOf(bar.Bar, 0), QString());

    bar.Bar.SetPanelText(0, longText);
    EXPECT_EQ(TipOf(bar.Bar, 0), longText);
    bar.Bar.SetPanelText(0, QStringLiteral("Ready"));
    EXPECT_EQ(TipOf(bar.Bar, 0), QString()) << "a stale tip outlives the text it was for";

    // The last panel widens with the bar, and a text cut at the narrow width fits at the wide one.
    bar.Bar.SetPanelText(1, longText);
    EXPECT_EQ(TipOf(bar.Bar, 1), longText);
    bar.Bar.resize(900, 24);
    ASSERT_TRUE(SpinUntil([&] { return bar.Bar.PanelRect(1).width() > 600; }));
    EXPECT_EQ(ShownText(bar.Bar, 1), longText);
    EXPECT_EQ(TipOf(bar.Bar, 1), QString());
}

TEST(StatusBarEx, IndexesOutOfRangeAnswerNothing) {
    TStatusBarEx bar;
    EXPECT_EQ(bar.AddPanel(QStringLiteral("one"), 50), 0);
    EXPECT_EQ(bar.AddPanel(QStringLiteral("two"), 50), 1);
    for (const int32_t index : {-1, 2, 1000}) {
        SCOPED_TRACE(index);
        bar.SetPanelText(index, QStringLiteral("lost"));
        EXPECT_EQ(bar.PanelText(index), QString());
        EXPECT_TRUE(bar.PanelRect(index).isNull());
    }
    EXPECT_EQ(bar.PanelCount(), 2);
    EXPECT_EQ(bar.PanelText(0), QStringLiteral("one"));
    EXPECT_EQ(bar.PanelText(1), QStringLiteral("two"));
}

} // namespace
