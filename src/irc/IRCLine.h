#pragma once

#include <array>
#include <optional>

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// One IRC protocol line: "@tags :prefix COMMAND params :trailing".
struct TIRCLine {
    // Message tags with their escapes undone; a tag without a value maps to an empty text.
    QMap<QString, QString> Tags;
    // The source: a server name, or nick!user@host (User and Host empty when not given).
    QString Nick;
    QString User;
    QString Host;
    // What follows the nickname in the source: user@host, or the host alone.
    QString UserHost;
    // Upper-case command or three-digit numeric.
    QString Command;
    // The middle parameters and the trailing one, which may hold blanks.
    QStringList Params;

    // The parameter at aIndex, empty when there are fewer.
    [[nodiscard]] QString Param(int aIndex) const {
        return aIndex < Params.size() ? Params.at(aIndex) : QString();
    }
    // The numeric's number, 0 for a word command.
    [[nodiscard]] int Numeric() const;
};

// Received bytes as UTF-8, or as Latin-1 when they are not UTF-8 (older clients' channels).
[[nodiscard]] QString DecodeIRCBytes(QByteArrayView aBytes);

// The senders, commands and channels of a connection's recent lines: a flood from a few users
// takes their strings from here instead of allocating them again for every line.
class TIRCSharedStrings {
public:
    // A string of aText: the one handed out for the same text before, while it is kept.
    [[nodiscard]] QString Take(QStringView aText);

private:
    // Looked up by hash, one text a slot; a newer text takes its slot.
    std::array<QString, 256> FSlots;
};

// A decoded line without its line end; nothing for a line without a command. The trailing
// parameter keeps the line's own text when aLine is not shared. aShared, when given, provides
// the source, the command and the middle parameters.
[[nodiscard]] std::optional<TIRCLine> ParseIRCLine(QString aLine, TIRCSharedStrings* aShared = nullptr);

// A command line from a command word and parameters: the last one goes after ':' when it is empty,
// holds a blank or starts with ':'. Nothing when a parameter holds CR, LF or NUL (it would end the
// line and start another command), or when a middle parameter is empty, holds a blank or starts
// with ':'.
[[nodiscard]] std::optional<QString> ComposeIRCLine(const QString& aCommand, const QStringList& aParams = {});

// A CTCP request or reply carried in a PRIVMSG or NOTICE text: "\x01COMMAND argument\x01".
struct TCTCPMessage {
    QString Command;
    QString Argument;
};
// Nothing for a text that is not CTCP. The closing \x01 may be missing.
[[nodiscard]] std::optional<TCTCPMessage> ParseCTCP(const QString& aText);
