#include "mail/viewer/AttachmentTextPage.h"

#include <QStringDecoder>

TAttachmentTextPage::TAttachmentTextPage(QWidget* aParent) : QPlainTextEdit(aParent) {
    setReadOnly(true);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
}

void TAttachmentTextPage::LoadFromBytes(const QByteArray& aBytes) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(aBytes);
    if (utf8.hasError())
        text = QString::fromLatin1(aBytes);
    setPlainText(text);
}
