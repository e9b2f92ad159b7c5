/*
 * Lays out text labels in a status bar and shortens the texts that do not fit. FPanels keeps each
 * full text, since a label holds just what is shown. Changes of text, label width or font lead to
 * ShowText, which derives the label's text and tool tip from the full text again.
 */
#include "ui/StatusBarEx.h"

#include <QEvent>
#include <QLabel>

#include "platform/base/SwallowedError.h"
#include "ui/UiLog.h"

TStatusBarEx::TStatusBarEx(QWidget* aParent) : QStatusBar(aParent) {}

int32_t TStatusBarEx::AddPanel(const QString& aText, int32_t aWidth) {
    // The last panel stretches; the one it follows goes back to its own width.
    if (!FPanels.empty()) {
        QLabel* previous = FPanels.back().Label;
        // The stretch factor is given when a widget is added, so the label is taken out and added
        // again with 0. removeWidget also hides it, which is why show must follow.
        removeWidget(previous);
        previous->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
        previous->setFixedWidth(FPanels.back().Width);
        addWidget(previous, 0);
        previous->show();
    }
    auto* label = new QLabel(this);
    label->setTextFormat(Qt::PlainText);
    label->setMinimumWidth(0);
    // Ignored keeps the text's length out of the layout, so a long text cannot widen the bar and
    // eliding cannot feed back into the label's width.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    label->installEventFilter(this);
    // Recorded before it joins the layout, so that a resize event sent while it is added or shown
    // already finds its panel.
    FPanels.push_back({.Text = aText, .Width = aWidth, .Label = label});
    addWidget(label, 1);
    label->show();
    ShowText(FPanels.back());
    return PanelCount() - 1;
}

QString TStatusBarEx::PanelText(int32_t aIndex) const {
    return IsPanel(aIndex) ? FPanels[static_cast<size_t>(aIndex)].Text : QString();
}

void TStatusBarEx::SetPanelText(int32_t aIndex, const QString& aText) {
    if (!IsPanel(aIndex))
        return;
    TPanel& panel = FPanels[static_cast<size_t>(aIndex)];
    panel.Text = aText;
    ShowText(panel);
}

QRect TStatusBarEx::PanelRect(int32_t aIndex) const {
    return IsPanel(aIndex) ? FPanels[static_cast<size_t>(aIndex)].Label->geometry() : QRect();
}

bool TStatusBarEx::eventFilter(QObject* aWatched, QEvent* aEvent) {
    // Whether a text is cut short depends on the panel's width and font, so both re-check it.
    if (aEvent->type() == QEvent::Resize || aEvent->type() == QEvent::FontChange) {
        for (const TPanel& panel : FPanels)
            if (panel.Label == aWatched)
                ShowText(panel);
    }
    // The event is passed on, so the label still handles its own resize or font change.
    return QStatusBar::eventFilter(aWatched, aEvent);
}

void TStatusBarEx::ShowText(const TPanel& aPanel) {
    QLabel* label = aPanel.Label;
    // elidedText returns a text that fits unchanged, so comparing it with the full text tells
    // whether a tool tip is needed.
    const QString shown =
        label->fontMetrics().elidedText(aPanel.Text, Qt::ElideRight, label->contentsRect().width());
    label->setText(shown);
    // Escaped, so that a tip never reads the text as markup.
    label->setToolTip(
        shown == aPanel.Text
            ? QString()
            : QStringLiteral("<p style='white-space:pre'>%1</p>").arg(aPanel.Text.toHtmlEscaped()));
}
