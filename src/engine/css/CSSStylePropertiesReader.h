#pragma once

#include <cstdint>
#include <initializer_list>

#include <QString>

#include "engine/css/CSSStylePropertiesDebugger.h"

class TCSSOwnerDocument;
class TURI;
class TPropertiesArray;

// Reads the text of a CSS declaration block (a rule's block without its braces, or a style
// attribute, comments already stripped) into declarations. The list stays sorted by property
// number with at most one declaration per property; a later declaration of a property overwrites
// the earlier one unless that one is important and the later one is not. Unknown properties,
// properties the engine does not apply and refused values are dropped silently; a refused value
// never disturbs an earlier declaration. Runs on the engine thread of the document it reads for.
class TCSSStylePropertiesReader : public TCSSStylePropertiesDebugger {
public:
    // aNewScore is the score of a normal declaration (0 for a style sheet rule, 0x1FFFFFFF for a
    // style attribute); an important one gets 0x3FFFFFFF more. aBaseURI resolves relative
    // addresses; the declarations keep a pointer to it without owning it.
    void ReadProperties(const QString& StyleInfoStr, const TURI* aBaseURI, int32_t NewScore,
                        const TCSSOwnerDocument& aOwnerDocument);

    // The index of the declaration of the property, or -1.
    [[nodiscard]] int32_t SearchProperty(uint8_t aPropertyNumber) const;
    // As SearchProperty; InsertIdx receives the position that keeps the list sorted.
    [[nodiscard]] int32_t SearchPropertyEx(uint8_t aPropertyNumber, int32_t& InsertIdx) const;

private:
    struct TReadContext;
    class TLonghands;

    void ReadDeclaration(uint8_t aNumber, const QString& aValue, int32_t aScore,
                         const TReadContext& aContext);

    template <class TProp, class TParse>
    void ReadSingle(uint8_t aNumber, QString aValue, int32_t aScore, TParse&& aParse);
    // aParse(value, longhands) parses the whole value and writes the longhands only when it
    // accepts it. aInheritReferer is given to the text longhands of an inherited shorthand.
    // Fills aTable with each longhand of aNumbers: the stored declaration, or a new one to add.
    void CollectLonghands(std::initializer_list<uint8_t> aNumbers, TPropertiesArray& aTable);
    template <class TParse>
    void ReadShorthand(std::initializer_list<uint8_t> aNumbers, QString aValue, int32_t aScore,
                       TParse&& aParse, const TURI* aInheritReferer = nullptr);

    void ReadFlexShorthand(uint8_t aNumber, const QString& aValue, int32_t aScore, bool aLooseMode);
    void ReadBoxShorthand(uint8_t aNumber, const QString& aValue, int32_t aScore, bool aLooseMode);
    void ReadBorderColor(const QString& aValue, int32_t aScore, const TCSSOwnerDocument& aDocument);
    void ReadBorderStyle(const QString& aValue, int32_t aScore);
    void ReadBorderShorthand(uint8_t aNumber, const QString& aValue, int32_t aScore,
                             const TCSSOwnerDocument& aDocument);
    void ReadBackground(const QString& aValue, int32_t aScore, const TReadContext& aContext);
    void ReadFont(QString aValue, int32_t aScore, const TCSSOwnerDocument& aDocument);
    void ReadListStyle(const QString& aValue, int32_t aScore, const TURI* aBaseURI);
};
