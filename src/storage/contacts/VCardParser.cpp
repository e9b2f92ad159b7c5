/*
 * Unfolds the lines, then builds one card at a time, handing it each line from BEGIN to END and
 * storing it once END is accepted.
 */
#include "storage/contacts/VCardParser.h"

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
        QString parameters;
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
            // The move leaves open null, so lines up to the next BEGIN are skipped. Cards stored
            // here stay even if a later line ends the reading.
            FCards.push_back(std::move(open));
            any = true;
        }
    }
    return any;
}
