// Writing cards apart from reading them, so the reader builds alone (the fuzz target).
#include <algorithm>

#include "core/text/SystemHelpers.h"
#include "storage/contacts/VCardParser.h"

namespace {

// Longer lines are folded; a reader must take them, a writer should not make them.
constexpr qsizetype MaxLineOctets = 75;

bool StartsCharacter(const QByteArray& aBytes, qsizetype aAt) {
    return (static_cast<uchar>(aBytes.at(aAt)) & 0xC0) != 0x80;
}

// Whether a quoted-printable value may go on after a soft break at aAt: never inside an "=XX", nor
// before a blank, which a reader could take for a folded line's, nor before what reads as a BEGIN
// or an END line, which a reader takes as the value's end.
bool SoftBreakFits(const QByteArray& aBytes, qsizetype aAt) {
    const QByteArray next = aBytes.mid(aAt, 6).toUpper();
    return aBytes.at(aAt - 1) != '=' && (aAt < 2 || aBytes.at(aAt - 2) != '=') && !next.startsWith(' ') &&
           !next.startsWith('\t') && !next.startsWith("END:") && !next.startsWith("BEGIN:");
}

// The last place in (aFrom, aTo] where a line may break, never inside a UTF-8 sequence; aFrom
// when there is none.
qsizetype BreakBefore(const QByteArray& aBytes, qsizetype aFrom, qsizetype aTo, bool aQuotedPrintable) {
    for (qsizetype at = aTo; at > aFrom; --at)
        if (StartsCharacter(aBytes, at) && (!aQuotedPrintable || SoftBreakFits(aBytes, at)))
            return at;
    return aFrom;
}

// The line as UTF-8 in physical lines of at most MaxLineOctets octets, each ended by CR LF. A
// quoted-printable value goes on after "=" soft breaks, as vCard 2.1 readers expect, and its head
// stays whole; any other line goes on in lines that begin with a blank.
QByteArray FoldLine(const QString& aLine) {
    const QByteArray bytes = aLine.toUtf8();
    QByteArray folded;
    qsizetype start = 0;
    if (TVCardDissector::IsQuotedPrintable(aLine)) {
        QString group;
        QString name;
        QString parameters;
        QString value;
        const qsizetype valueStart = TVCardDissector::SplitContentLine(aLine, group, name, parameters, value)
                                         ? bytes.size() - value.toUtf8().size()
                                         : bytes.size();
        while (bytes.size() - start > MaxLineOctets) {
            const qsizetype from = std::max(start, valueStart - 1);
            const qsizetype at = BreakBefore(bytes, from, start + MaxLineOctets - 1, true);
            if (at == from)
                break;
            folded += bytes.mid(start, at - start) + "=\r\n";
            start = at;
        }
        return folded + bytes.mid(start) + "\r\n";
    }
    qsizetype room = MaxLineOctets;
    while (bytes.size() - start > room) {
        const qsizetype at = BreakBefore(bytes, start, start + room, false);
        folded += bytes.mid(start, at - start) + "\r\n ";
        start = at;
        room = MaxLineOctets - 1;
    }
    return folded + bytes.mid(start) + "\r\n";
}

} // namespace

bool TVCardParser::SaveToFile(const QString& aFileName, const std::vector<const TVCard*>& aCards) {
    if (aFileName.isEmpty() || aCards.empty())
        return false;
    QStringList lines;
    for (const TVCard* card : aCards)
        if (card != nullptr)
            card->ContentLines(lines);
    return SaveLinesToFile(aFileName, lines);
}

bool TVCardParser::SaveLinesToFile(const QString& aFileName, const QStringList& aLines) {
    // No byte-order mark: vCard is UTF-8 by definition, and readers take a mark for part of BEGIN.
    QByteArray bytes;
    for (const QString& line : aLines)
        bytes += FoldLine(line);
    return WriteFileWhole(aFileName, bytes);
}
