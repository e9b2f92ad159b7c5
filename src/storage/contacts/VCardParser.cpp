#include "storage/contacts/VCardParser.h"

#include "core/text/SystemHelpers.h"

#include "storage/contacts/VCardPropertyList.h"

bool TVCardParser::ProcessLines(const QStringList& aLines) {
    if (aLines.isEmpty())
        return false;
    const QStringList lines = UnfoldLines(aLines);
    std::unique_ptr<TVCard> open;
    bool any = false;
    for (const QString& line : lines) {
        QString group;
        QString name;
        QStringList parameters;
        QString value;
        if (!SplitContentLine(line, group, name, parameters, value))
            continue;
        const int32_t code = VCardPropertyList::GetValueByName(name.toUpper());
        if (code == VCardPropertyList::Begin) {
            // A BEGIN before the last card's END drops that card.
            open = std::make_unique<TVCard>();
            open->SetNew(true);
        }
        if (!open)
            continue;
        // A line the card refuses ends the whole reading.
        if (!open->AddContentLine(group, name, code, value, parameters))
            break;
        if (code == VCardPropertyList::End) {
            FCards.push_back(std::move(open));
            any = true;
        }
    }
    return any;
}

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
