/*
 * Turns received bytes and lines into structured values and composes the lines to send.
 * ParseIRCLine walks a line from left to right with one position, through tags, prefix, command
 * and parameters, and NextWord moves that position on. Words that keep coming back can go through
 * a TIRCSharedStrings to reuse a stored string. ComposeIRCLine works the other way and refuses
 * parameters that could not be read back as given, while ParseCTCP looks for a CTCP message inside
 * a text.
 */
#include "irc/IRCLine.h"

#include <cstdint>

namespace {

// A tag value with the escapes \: \s \\ \r \n undone; any other escaped character stands for itself.
QString UnescapeTag(const QString& aValue) {
    QString result;
    result.reserve(aValue.size());
    for (qsizetype i = 0; i < aValue.size(); ++i) {
        const QChar c = aValue.at(i);
        if (c != u'\\') {
            result += c;
            continue;
        }
        // A lone backslash at the end is dropped.
        if (++i >= aValue.size())
            break;
        switch (aValue.at(i).unicode()) {
        // A plain semicolon separates tags, so a value has to carry it escaped.
        case u':':
            result += u';';
            break;
        case u's':
            result += u' ';
            break;
        case u'r':
            result += u'\r';
            break;
        case u'n':
            result += u'\n';
            break;
        default:
            result += aValue.at(i);
        }
    }
    return result;
}

// The next blank-separated word of aText from aPos; aPos moves past it and the blanks after it.
// A view: a flood of lines is split without a copy per word.
QStringView NextWord(QStringView aText, qsizetype& aPos) {
    // At the end of the text this gives an empty word and leaves aPos there, which is how
    // ParseIRCLine notices a missing command.
    qsizetype end = aText.indexOf(u' ', aPos);
    if (end < 0)
        end = aText.size();
    const QStringView word = aText.mid(aPos, end - aPos);
    aPos = end;
    while (aPos < aText.size() && aText.at(aPos) == u' ')
        ++aPos;
    return word;
}

// CR and LF end a line in IRC, so a parameter holding one would start a second command.
bool HasLineBreak(const QString& aText) {
    return aText.contains(u'\r') || aText.contains(u'\n') || aText.contains(QChar(u'\0'));
}

} // namespace

QString DecodeIRCBytes(QByteArrayView aBytes) {
    // Decided for all the bytes at once. Latin-1 has a character for each byte value, so the
    // fallback cannot fail: a lone byte E9 becomes "é".
    return aBytes.isValidUtf8() ? QString::fromUtf8(aBytes) : QString::fromLatin1(aBytes);
}

QString TIRCSharedStrings::Take(QStringView aText) {
    if (aText.isEmpty())
        return {};
    // FNV-1a: the texts are short, and a seeded hash cost more than the look-up it spares.
    uint32_t hash = 2166136261u;
    for (const QChar c : aText)
        hash = (hash ^ c.unicode()) * 16777619u;
    // Each slot holds one text, and a different text with the same slot replaces it. The hash only
    // picks the slot; the comparison decides. Strings handed out earlier keep their text.
    QString& slot = FSlots[hash % FSlots.size()];
    if (slot != aText)
        slot = aText.toString();
    return slot;
}

// "353" gives 353; a word such as "PING" gives 0.
int TIRCLine::Numeric() const {
    if (Command.size() != 3)
        return 0;
    bool ok = false;
    const int number = Command.toInt(&ok);
    return ok ? number : 0;
}

std::optional<TIRCLine> ParseIRCLine(QString aLine, TIRCSharedStrings* aShared) {
    const auto take = [aShared](QStringView aText) {
        return aShared != nullptr ? aShared->Take(aText) : aText.toString();
    };
    // A view into aLine, good only until aLine changes. That is why taking the trailing parameter
    // out of aLine has to be the last step.
    const QStringView text = aLine;
    TIRCLine line;
    qsizetype pos = 0;
    while (pos < text.size() && text.at(pos) == u' ')
        ++pos;
    if (pos < text.size() && text.at(pos) == u'@') {
        ++pos;
        for (const QStringView tag : NextWord(text, pos).split(u';', Qt::SkipEmptyParts)) {
            // Split at the first equals sign, so a value may hold more of them: "a=b=c" is tag "a"
            // with "b=c".
            const qsizetype equals = tag.indexOf(u'=');
            if (equals < 0)
                line.Tags.insert(tag.toString(), QString());
            else
                line.Tags.insert(tag.left(equals).toString(), UnescapeTag(tag.mid(equals + 1).toString()));
        }
    }
    if (pos < text.size() && text.at(pos) == u':') {
        ++pos;
        const QStringView prefix = NextWord(text, pos);
        // From "nick!user@host" come Nick "nick", User "user", Host "host" and UserHost
        // "user@host". A prefix with neither mark, such as a server name, goes into Nick whole.
        const qsizetype at = prefix.indexOf(u'@');
        const QStringView nickUser = at < 0 ? prefix : prefix.left(at);
        const qsizetype bang = nickUser.indexOf(u'!');
        line.Nick = take(bang < 0 ? nickUser : nickUser.left(bang));
        if (at >= 0)
            line.Host = take(prefix.mid(at + 1));
        if (bang >= 0)
            line.User = take(nickUser.mid(bang + 1));
        // What follows the nickname, as it stands in the prefix.
        line.UserHost = bang >= 0 ? take(prefix.mid(bang + 1)) : line.Host;
    }
    line.Command = take(NextWord(text, pos)).toUpper();
    if (line.Command.isEmpty())
        return std::nullopt;
    line.Params.reserve(4);
    // A word that begins with a colon takes the rest of the line, blanks included: "#c :a b" gives
    // "#c" and "a b", and a colon at the very end gives an empty parameter.
    while (pos < text.size()) {
        if (text.at(pos) == u':') {
            // The line's text becomes the trailing parameter: a message's words are not copied.
            line.Params.append(std::move(aLine.remove(0, pos + 1)));
            break;
        }
        line.Params.append(take(NextWord(text, pos)));
    }
    return line;
}

std::optional<QString> ComposeIRCLine(const QString& aCommand, const QStringList& aParams) {
    if (aCommand.isEmpty() || aCommand.contains(u' ') || HasLineBreak(aCommand))
        return std::nullopt;
    QString line = aCommand;
    for (qsizetype i = 0; i < aParams.size(); ++i) {
        const QString& param = aParams.at(i);
        if (HasLineBreak(param))
            return std::nullopt;
        // Such a parameter needs the colon form, which only the last one can have. "PRIVMSG" with
        // "#c" and "a b" becomes "PRIVMSG #c :a b"; with the two swapped there is no line.
        const bool needsColon = param.isEmpty() || param.contains(u' ') || param.startsWith(u':');
        if (i + 1 < aParams.size()) {
            if (needsColon)
                return std::nullopt;
            line += u' ' + param;
        } else {
            line += needsColon ? QStringLiteral(" :") + param : u' ' + param;
        }
    }
    return line;
}

std::optional<TCTCPMessage> ParseCTCP(const QString& aText) {
    constexpr QChar Marker(0x01);
    if (aText.size() < 2 || aText.front() != Marker)
        return std::nullopt;
    QString body = aText.mid(1);
    // The closing marker may be missing. With it or without, "ping 12" between markers gives
    // Command "PING" and Argument "12".
    if (body.endsWith(Marker))
        body.chop(1);
    const qsizetype space = body.indexOf(u' ');
    TCTCPMessage ctcp;
    ctcp.Command = (space < 0 ? body : body.left(space)).toUpper();
    if (space >= 0)
        ctcp.Argument = body.mid(space + 1);
    // Two markers with nothing between them end up here.
    if (ctcp.Command.isEmpty())
        return std::nullopt;
    return ctcp;
}
