#include "irc/ChatLog.h"

#include <QScrollBar>

TChatLog::TChatLog(QWidget* aParent) : QTextEdit(aParent) {
    setReadOnly(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::ClickFocus);
}

void TChatLog::AddEventLine(const QString& aText) {
    if (aText.isEmpty())
        return;
    AppendHtml(QStringLiteral("<i style=\"color:#808080\">%1</i>").arg(aText.toHtmlEscaped()));
}

void TChatLog::AddMessageLine(const QString& aNickname, const QString& aText) {
    if (aNickname.isEmpty() || aText.isEmpty())
        return;
    AppendHtml(QStringLiteral("<b>%1</b> : %2").arg(aNickname.toHtmlEscaped(), aText.toHtmlEscaped()));
}

void TChatLog::AppendHtml(const QString& aHtml) {
    append(aHtml);
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}
