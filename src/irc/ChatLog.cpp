#include "irc/ChatLog.h"

#include <vector>

#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>

#include "irc/ChatLook.h"

namespace {
constexpr int RunKindProperty = QTextFormat::UserProperty + 1;
// Ends every entry's block: a line of its own in a small font, where the rule is drawn.
const QString SeparatorText = QString(QChar::LineSeparator) + u' ';
const QString SeparatorAndBreak = SeparatorText + QChar::ParagraphSeparator;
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
    FBatchTimer.setSingleShot(true);
    connect(&FBatchTimer, &QTimer::timeout, this, &TChatLog::Look);
    FSliceTimer.setSingleShot(true);
    connect(&FSliceTimer, &QTimer::timeout, this, [this] { WriteRound(SliceEntries); });
    FSinceRound.start();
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
    if (FWaiting.size() >= MaxEntries) {
        FWaiting.pop_front();
        FWaitingCut = true;
    }
    // The entry's texts are copies of its own: they may come from the IRC worker's allocator, and
    // freeing them here, most of them unwritten during a flood, would wait on that allocator's
    // lock while the worker allocates the next lines.
    if (aNickname != FLastNickname)
        FLastNickname = QString(aNickname.constData(), aNickname.size());
    QString text(aText.constData(), aText.size());
    // Several lines in one entry (a WHO reply) stay one block.
    text.replace(u'\n', QChar::LineSeparator);
    FWaiting.push_back({FLastNickname, std::move(text)});
    ++FArrived;
    if (!FBatchTimer.isActive()) {
        FSinceLook.start();
        FBatchTimer.start(BatchMs);
    }
}

void TChatLog::Look() {
    const qint64 elapsed = std::max<qint64>(1, FSinceLook.restart());
    const bool flooding = static_cast<qint64>(std::exchange(FArrived, 0)) * BatchMs >=
                          static_cast<qint64>(FloodEntries) * elapsed;
    // A flood's start and its end are written at once, what comes between once every FloodWriteMs.
    if (!flooding || !FFlooded || FSinceRound.elapsed() >= FloodWriteMs)
        StartRound();
    FFlooded = flooding;
    if (FFlooded || !FWaiting.empty())
        FBatchTimer.start(BatchMs);
}

void TChatLog::Flush() {
    FBatchTimer.stop();
    WriteRound(FRound.size());
    StartRound();
    WriteRound(FRound.size());
    FSliceTimer.stop();
}

void TChatLog::StartRound() {
    // Entries arriving while a round is written wait for the next one, so that a round ends.
    if (!FRound.empty() || FWaiting.empty())
        return;
    FRound.swap(FWaiting);
    FRoundReplaces = std::exchange(FWaitingCut, false);
    FSinceRound.start();
    WriteRound(SliceEntries);
}

void TChatLog::WriteRound(size_t aCount) {
    if (FRound.empty())
        return;
    const auto written = FRound.begin() + static_cast<std::ptrdiff_t>(std::min(aCount, FRound.size()));
    QScrollBar* bar = verticalScrollBar();
    QTextCursor cursor(document());
    // Positions are set, never moved to: inside an edit block setting one lays nothing out, where
    // a move lays out the block it starts from.
    cursor.beginEditBlock();
    // A round that does not follow what is shown starts on an empty page: older lines, a gap and
    // newer ones would show until its last slice.
    DropOldest(std::exchange(FRoundReplaces, false) ? MaxEntries
                                                    : static_cast<int>(written - FRound.begin()));
    cursor.setPosition(document()->characterCount() - 1);
    const QTextCharFormat nickname = FormatOf(TRunKind::Nickname);
    const QTextCharFormat comment = FormatOf(TRunKind::Comment);
    const QTextCharFormat other = FormatOf(TRunKind::Other);
    const QTextCharFormat separator = FormatOf(TRunKind::Separator);
    // Only a slice's first entry opens its block; every other one is opened by the separator
    // before it, which ends in a paragraph break: an insertion less an entry.
    if (!document()->isEmpty())
        cursor.insertBlock(QTextBlockFormat(), other);
    QString label; // "nickname : ", built once for a run of one sender's lines
    QStringView labelled;
    for (auto entry = FRound.begin(); entry != written; ++entry) {
        if (entry->Nickname.isEmpty()) {
            cursor.insertText(entry->Text, other);
        } else {
            if (entry->Nickname != labelled) {
                label = entry->Nickname + QStringLiteral(" : ");
                labelled = QStringView(label).chopped(3);
            }
            cursor.insertText(label, nickname);
            cursor.insertText(entry->Text, comment);
        }
        cursor.insertText(entry + 1 == written ? SeparatorText : SeparatorAndBreak, separator);
    }
    cursor.endEditBlock();
    FRound.erase(FRound.begin(), written);
    bar->setValue(bar->maximum());
    if (!FRound.empty())
        FSliceTimer.start(0);
}

void TChatLog::DropOldest(int aComing) {
    // Each entry is one text block, its separator included. The document's own block limit is not
    // used: it walks a cursor over the blocks it removes, laying out every one of them, which
    // under a flood cost more than everything else.
    const int shown = document()->isEmpty() ? 0 : document()->blockCount();
    const int excess = shown + aComing - MaxEntries;
    if (excess <= 0)
        return;
    QTextCursor oldest(document());
    oldest.setPosition(0);
    oldest.setPosition(excess >= shown ? document()->characterCount() - 1
                                       : document()->findBlockByNumber(excess).position(),
                       QTextCursor::KeepAnchor);
    oldest.removeSelectedText();
}

int TChatLog::EntryCount() const {
    return (document()->isEmpty() ? 0 : document()->blockCount()) + static_cast<int>(FRound.size()) +
           static_cast<int>(FWaiting.size());
}

QString TChatLog::Text() {
    Flush();
    QStringList lines;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
        if (block.text().endsWith(SeparatorText))
            lines << block.text().chopped(SeparatorText.size());
    return lines.join(u'\n');
}

QTextCharFormat TChatLog::FormatOf(TRunKind aKind) const {
    QTextCharFormat format;
    const TSimpleFontSettings* font = &FConfig.OtherText;
    if (aKind == TRunKind::Nickname)
        font = &FConfig.Nickname;
    else if (aKind == TRunKind::Comment)
        font = &FConfig.Comment;
    if (aKind == TRunKind::Separator) {
        // A narrow gap; the rule, when the settings ask for one, is drawn over it.
        QFont small(QStringLiteral("Arial"));
        small.setPointSize(4);
        format.setFont(small, QTextCharFormat::FontPropertiesSpecifiedOnly);
    } else {
        // Only what differs from a plain font is set: every entry's runs are matched against the
        // document's formats property by property.
        const QFont chosen = ChatFont(*font);
        format.setFontFamilies({chosen.family()});
        format.setFontPointSize(chosen.pointSizeF());
        if (chosen.bold())
            format.setFontWeight(QFont::Bold);
        if (chosen.italic())
            format.setFontItalic(true);
        if (chosen.underline())
            format.setFontUnderline(true);
        if (chosen.strikeOut())
            format.setFontStrikeOut(true);
    }
    format.setForeground(ChatColor(font->Color));
    format.setProperty(RunKindProperty, static_cast<int>(aKind));
    return format;
}

void TChatLog::Restyle() {
    struct TRange {
        int Start;
        int End;
        TRunKind Kind;
    };
    // Gathered first: restyling merges and splits the fragments being walked.
    std::vector<TRange> ranges;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const auto kind = static_cast<TRunKind>(fragment.charFormat().intProperty(RunKindProperty));
            if (kind >= TRunKind::Nickname && kind <= TRunKind::Separator)
                ranges.push_back({fragment.position(), fragment.position() + fragment.length(), kind});
        }
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    for (const TRange& range : ranges) {
        cursor.setPosition(range.Start);
        cursor.setPosition(range.End, QTextCursor::KeepAnchor);
        cursor.setCharFormat(FormatOf(range.Kind));
    }
    cursor.endEditBlock();
}

void TChatLog::ApplyBackground() {
    const QColor background = ChatColor(FConfig.BkgColor);
    QPalette colours = palette();
    colours.setColor(QPalette::Base, background);
    setPalette(colours);
    // A visual style's sheet paints text areas over any palette; the view's own sheet comes first.
    setStyleSheet(QStringLiteral("QPlainTextEdit { background-color: %1; }").arg(background.name()));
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
        const QTextLayout* layout = block.layout();
        if (layout == nullptr || layout->lineCount() < 2)
            continue;
        const QTextLine separator = layout->lineAt(layout->lineCount() - 1);
        const int y = static_cast<int>(area.top() + separator.rect().center().y());
        painter.drawLine(0, y, right, y);
    }
}
