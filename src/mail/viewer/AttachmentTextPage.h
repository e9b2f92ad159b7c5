#pragma once

#include <QByteArray>
#include <QPlainTextEdit>
#include <QTextEdit>

// A text attachment, or a contact card as its text, in a tab of its own, read only.
class TAttachmentTextPage : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit TAttachmentTextPage(QWidget* aParent = nullptr);

    // UTF-8 when the bytes are valid UTF-8, else Latin-1, which reads any byte.
    void LoadFromBytes(const QByteArray& aBytes);
};

// An RTF attachment shown formatted, read only: the RTF is converted to HTML, whose links and
// pictures this view neither follows nor fetches.
class TAttachmentRichTextPage : public QTextEdit {
    Q_OBJECT

public:
    explicit TAttachmentRichTextPage(QWidget* aParent = nullptr);

    // RTF is 7-bit text with its own escapes; bytes above 127 outside them are read as Latin-1.
    // False, showing the bytes as plain text, when they are no RTF.
    bool LoadFromBytes(const QByteArray& aBytes);
};
