#include "irc/ChatLog.h"

#include <vector>

#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>

#include "irc/ChatLook.h"

namespace {
constexpr int PieceProperty = QTextFormat::UserProperty + 1;
constexpr int SeparatorState = 1;
} // namespace

TIRCConfig DefaultChatLook() {
    TIRCConfig look;
    for (TSimpleFontSettings* font : {&look.Nickname, &look.Comment, &look.OtherText}) {
        font->FontName = QStringLiteral("Tahoma");
        font->FontSize = 9;
    }
    look.Comment.Color = 0x808080;
    look.OtherText.FontStyle = 2;
    look.OtherText.Color = 0xC0C0C0;
    look.BkgColor = 0xFFFFFF;
    return look;
}

TChatLog::TChatLog(QWidget* aParent) : QPlainTextEdit(aParent), FConfig(DefaultChatLook()) {
    setReadOnly(true);
    setUndoRedoEnabled(false);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::ClickFocus);
    // Each entry is a text block and a separator block.
    setMaximumBlockCount(2 * MaxEntries);
    FBatchTimer.setSingleShot(true);
    FBatchTimer.setInterval(BatchMs);
    connect(&FBatchTimer, &QTimer::timeout, this, &TChatLog::Flush);
    ApplyBackground();
}

void TChatLog::SetConfig(const TIRCConfig& aConfig) {
    if (aConfig == FConfig)
        return;
    FConfig = aConfig;
    ApplyBackground();
    Restyle();
    viewport()->update();
}

void TChatLog::AddEventLine(const QString& aText) {
    if (aText.isEmpty())
        return;
    AddMessageLine(QString(), aText);
}

void TChatLog::AddMessageLine(const QString& aNickname, const QString& aText) {
    if (aText.isEmpty())
        return;
    // Lines that would scroll out of the kept ones at once are never written.
    if (FWaiting.size() >= MaxEntries)
        FWaiting.pop_front();
    // Several lines in one entry (a WHO reply) stay one block.
    QString text = aText;
    text.replace(u'\n', QChar::LineSeparator);
    FWaiting.push_back({aNickname, text});
    if (!FBatchTimer.isActive())
        FBatchTimer.start();
}

void TChatLog::Flush() {
    FBatchTimer.stop();
    if (FWaiting.empty())
        return;
    QScrollBar* bar = verticalScrollBar();
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    cursor.beginEditBlock();
    bool first = document()->isEmpty();
    const QTextCharFormat nickname = FormatOf(TPiece::Nickname);
    const QTextCharFormat comment = FormatOf(TPiece::Comment);
    const QTextCharFormat other = FormatOf(TPiece::Other);
    const QTextCharFormat separator = FormatOf(TPiece::Separator);
    for (const TEntry& entry : FWaiting) {
        if (!std::exchange(first, false))
            cursor.insertBlock(QTextBlockFormat(), other);
        if (entry.Nickname.isEmpty()) {
            cursor.insertText(entry.Text, other);
        } else {
            cursor.insertText(entry.Nickname + QStringLiteral(" : "), nickname);
            cursor.insertText(entry.Text, comment);
        }
        cursor.insertBlock(QTextBlockFormat(), separator);
        cursor.insertText(QStringLiteral(" "), separator);
        cursor.block().setUserState(SeparatorState);
    }
    cursor.endEditBlock();
    FWaiting.clear();
    bar->setValue(bar->maximum());
}

int TChatLog::EntryCount() const {
    return document()->blockCount() / 2 + static_cast<int>(FWaiting.size());
}

QString TChatLog::Text() {
    Flush();
    QStringList lines;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
        if (block.userState() != SeparatorState)
            lines << block.text();
    return lines.join(u'\n');
}

QTextCharFormat TChatLog::FormatOf(TPiece aPiece) const {
    QTextCharFormat format;
    const TSimpleFontSettings* font = &FConfig.OtherText;
    if (aPiece == TPiece::Nickname)
        font = &FConfig.Nickname;
    else if (aPiece == TPiece::Comment)
        font = &FConfig.Comment;
    if (aPiece == TPiece::Separator) {
        // A narrow gap; the rule, when the settings ask for one, is drawn over it.
        QFont small(QStringLiteral("Arial"));
        small.setPointSize(4);
        format.setFont(small);
    } else {
        format.setFont(ChatFont(*font));
    }
    format.setForeground(ChatColor(font->Color));
    format.setProperty(PieceProperty, static_cast<int>(aPiece));
    return format;
}

void TChatLog::Restyle() {
    struct TRange {
        int Start;
        int End;
        TPiece Piece;
    };
    // Gathered first: restyling merges and splits the fragments being walked.
    std::vector<TRange> ranges;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const auto piece = static_cast<TPiece>(fragment.charFormat().intProperty(PieceProperty));
            if (piece >= TPiece::Nickname && piece <= TPiece::Separator)
                ranges.push_back({fragment.position(), fragment.position() + fragment.length(), piece});
        }
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    for (const TRange& range : ranges) {
        cursor.setPosition(range.Start);
        cursor.setPosition(range.End, QTextCursor::KeepAnchor);
        cursor.setCharFormat(FormatOf(range.Piece));
    }
    cursor.endEditBlock();
}

void TChatLog::ApplyBackground() {
    QPalette colours = palette();
    colours.setColor(QPalette::Base, ChatColor(FConfig.BkgColor));
    setPalette(colours);
}

void TChatLog::paintEvent(QPaintEvent* aEvent) {
    QPlainTextEdit::paintEvent(aEvent);
    if (!FConfig.AddLine)
        return;
    QPainter painter(viewport());
    painter.setPen(ChatColor(FConfig.OtherText.Color));
    const int right = viewport()->width();
    for (QTextBlock block = firstVisibleBlock(); block.isValid(); block = block.next()) {
        const QRectF area = blockBoundingGeometry(block).translated(contentOffset());
        if (area.top() > viewport()->height())
            break;
        if (block.userState() == SeparatorState) {
            const int y = static_cast<int>(area.center().y());
            painter.drawLine(0, y, right, y);
        }
    }
}
