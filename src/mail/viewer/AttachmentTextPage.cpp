/*
 * Shows attachment bytes in two read-only views, one for plain text and one for RTF converted to
 * HTML. Bytes that do not fit the expected format are still shown, as Latin-1 text.
 */
#include "mail/viewer/AttachmentTextPage.h"

#include <QStringDecoder>

#include "compose/rtf/RTFDocument.h"

TAttachmentTextPage::TAttachmentTextPage(QWidget* aParent) : QPlainTextEdit(aParent) {
    setReadOnly(true);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
}

void TAttachmentTextPage::LoadFromBytes(const QByteArray& aBytes) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(aBytes);
    // One invalid sequence makes the whole text Latin-1, not just the bad part.
    if (utf8.hasError())
        text = QString::fromLatin1(aBytes);
    setPlainText(text);
}

TAttachmentRichTextPage::TAttachmentRichTextPage(QWidget* aParent) : QTextEdit(aParent) {
    setReadOnly(true);
    // Comes after setReadOnly, which sets interaction flags of its own and would replace these.
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setLineWrapMode(QTextEdit::WidgetWidth);
}

bool TAttachmentRichTextPage::LoadFromBytes(const QByteArray& aBytes) {
    const QString text = QString::fromLatin1(aBytes);
    TRTFDocument document;
    // Leading white space is ignored for this test only; the parser gets the text untrimmed.
    if (!text.trimmed().startsWith(QStringLiteral("{\\rtf")) || !document.ParseString(text)) {
        setPlainText(text);
        return false;
    }
    document.ProcessDoc();
    setHtml(document.AsHTMLString());
    return true;
}
