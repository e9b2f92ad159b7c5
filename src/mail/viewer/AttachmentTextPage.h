#pragma once

#include <QByteArray>
#include <QPlainTextEdit>

// A text attachment, or a contact card as its text, in a tab of its own, read only.
class TAttachmentTextPage : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit TAttachmentTextPage(QWidget* aParent = nullptr);

    // UTF-8 when the bytes are valid UTF-8, else Latin-1, which reads any byte.
    void LoadFromBytes(const QByteArray& aBytes);
};
