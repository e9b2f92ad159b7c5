#include "contacts/MemoLines.h"

#include "storage/contacts/VCardValue.h"

namespace MemoLines {

QString FromItems(const QStringList& aItems) {
    QStringList lines;
    if (!VCardValue::UnescapeValueList(aItems, lines))
        return {};
    return lines.join(QLatin1Char('\n'));
}

QStringList ToItems(const QString& aText) {
    QStringList lines = QString(aText).remove(QLatin1Char('\r')).split(QLatin1Char('\n'));
    while (lines.size() > 1 && lines.constLast().isEmpty())
        lines.removeLast();
    QStringList items;
    for (const QString& line : lines)
        items.append(VCardValue::EscapeValue(line));
    return items;
}

} // namespace MemoLines
