#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The reading of vCard text shared by one card and a file of many: the text decoded (UTF-16 or
// UTF-32 by its byte-order mark; else line by line once folded lines are joined: a value in the
// charset its line names, any other line as UTF-8, Latin-1 for bytes that are no UTF-8), cut into
// lines, folded lines joined and each content line taken apart.
class TVCardDissector {
public:
    virtual ~TVCardDissector() = default;

    // A file of at most MaxFileSize bytes is read.
    static constexpr qint64 MaxFileSize = 64 * 1024 * 1024;

    [[nodiscard]] bool LoadFromFile(const QString& aFileName);
    [[nodiscard]] bool LoadFromBytes(const QByteArray& aBytes);
    [[nodiscard]] bool LoadFromString(const QString& aText);

    [[nodiscard]] static QString DecodeText(const QByteArray& aBytes);
    // One joined line: an unencoded value whose CHARSET names another charset than UTF-8 is read in
    // that charset, and the line then names UTF-8, as the card is written.
    [[nodiscard]] static QString DecodeLine(const QByteArray& aLine);
    // Whether a line's parameters name quoted-printable (ENCODING, or bare as 2.1 writes it), which
    // makes an "=" at the line's end a soft break.
    [[nodiscard]] static bool IsQuotedPrintable(const QString& aLine);
    // Joins a line beginning with a blank or a tab to the line before (the blank dropped), and a
    // quoted-printable line ending in "=" to the line after (the "=" dropped) unless that one is a
    // BEGIN or an END line.
    [[nodiscard]] static QStringList UnfoldLines(const QStringList& aLines);
    // group.NAME;param;param:value, the parameters as their text after the first ";"; false for a
    // line without a name or a colon.
    [[nodiscard]] static bool SplitContentLine(const QString& aLine, QString& aGroup, QString& aName,
                                               QString& aParameters, QString& aValue);

protected:
    TVCardDissector() = default;
    TVCardDissector(const TVCardDissector&) = default;
    TVCardDissector& operator=(const TVCardDissector&) = default;

    virtual void Clear() {}
    [[nodiscard]] virtual bool ProcessLines(const QStringList& /*aLines*/) { return false; }
};
