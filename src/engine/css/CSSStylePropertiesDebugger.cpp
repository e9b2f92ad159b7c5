/*
 * Frees a declaration list from its end and turns it into two parallel string lists, using the
 * printer that the property table holds for each number.
 */
#include "engine/css/CSSStylePropertiesDebugger.h"

#include "engine/css/PropertyTable.h"
#include "engine/dom/CSSPorpertiesList.h"

TCSSStylePropertiesDebugger::~TCSSStylePropertiesDebugger() {
    // Last to first, as the declarations were always freed.
    while (!PropList.empty())
        PropList.pop_back();
}

void TCSSStylePropertiesDebugger::GetAllPropertiesAsText(QStringList& aNamesSL, QStringList& aPropertiesSL,
                                                         const TDocumentFontNames& aFonts) const {
    for (const auto& property : PropList) {
        const uint8_t number = property->PropertyNumber();
        // The range test comes first so that Row is never asked for a number beyond the table.
        const PropertyTable::TValuePrinter print =
            number < PropertyTable::NumberCount ? PropertyTable::Row(number).Print : nullptr;
        if (print == nullptr) {
            // Both lists get an entry, so index i still refers to the same declaration in each.
            aNamesSL.append(QString());
            aPropertiesSL.append(QString());
            continue;
        }
        // An inherited declaration never reaches its printer, but can still end up as "inherit
        // !important".
        QString value = property->Inherit() ? QStringLiteral("inherit") : print(*property, aFonts);
        if (property->Important())
            value += QStringLiteral(" !important");
        aNamesSL.append(TCSSPorpertiesList::ItemList()[number].name.toString());
        aPropertiesSL.append(value);
    }
}
