#pragma once

#include <QByteArray>
#include <QString>

// The character set of a Telnet session's text, both ways. A session starts in UTF-8; the first
// byte sequence that is no UTF-8 shows a single-byte server, and from then on the session reads
// and writes Latin-1. A UTF-8 character cut between two reads is completed by the next one.
class TTelnetTextCodec {
public:
    enum class TCharset { Utf8, Latin1 };

    [[nodiscard]] QString Decode(const QByteArray& aBytes);
    // In the session's character set; a character Latin-1 lacks becomes "?".
    [[nodiscard]] QByteArray Encode(const QString& aText) const;
    [[nodiscard]] TCharset Charset() const { return FCharset; }

private:
    TCharset FCharset = TCharset::Utf8;
    // The start of a UTF-8 character whose rest has not arrived yet.
    QByteArray FPending;
};
