// Writing cards apart from reading them, so the reader builds alone (the fuzz target).
#include "core/text/SystemHelpers.h"
#include "storage/contacts/VCardParser.h"

bool TVCardParser::SaveToFile(const QString& aFileName, const std::vector<const TVCard*>& aCards) {
    if (aFileName.isEmpty() || aCards.empty())
        return false;
    QStringList lines;
    for (const TVCard* card : aCards)
        if (card != nullptr)
            card->SaveToStrings(lines);
    return SaveLinesToFile(aFileName, lines);
}

bool TVCardParser::SaveLinesToFile(const QString& aFileName, const QStringList& aLines) {
    QByteArray bytes("\xEF\xBB\xBF");
    for (const QString& line : aLines)
        bytes += line.toUtf8() + "\r\n";
    return WriteFileWhole(aFileName, bytes);
}
