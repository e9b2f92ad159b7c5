#pragma once

#include <cstdint>
#include <span>

#include "core/tables/SortedNameTable.h"

class QChar;

// The named character references of HTML 4: entity name to character for the readers of HTML
// and style text, and plain text to HTML where the system writes HTML from text.
class TEntitiesList {
public:
    static constexpr int16_t Unknown = -1; // 0xFFFF read as an unsigned 16-bit value

    TEntitiesList();

    // The character of the entity named exactly aName (case-sensitive), or Unknown.
    [[nodiscard]] int16_t GetTagByName(QStringView aName) const;
    // The entity name of character aTag; empty for a character that has none.
    [[nodiscard]] QString GetNameByTag(uint16_t aTag) const;
    // True with aRsltChar set to the entity's character; false with aRsltChar set to 0.
    [[nodiscard]] bool GetEntity(QStringView aEntityName, QChar& aRsltChar) const;

    // Text made safe for HTML text and attribute values: "&", "<", ">", the double quote, the
    // apostrophe, control and non-ASCII characters become references. aCleanWhiteSpace first
    // turns control white space into spaces and collapses runs of spaces; aAllowCRLF keeps
    // carriage returns and line feeds as they are.
    [[nodiscard]] QString EscapeString(const QString& aSrcString, bool aCleanWhiteSpace,
                                       bool aAllowCRLF) const;
    // Only control and non-ASCII characters become references; tab, CR, LF and printable ASCII
    // (markup included) stay, so HTML keeps its tags.
    [[nodiscard]] QString EscapeText(QStringView aSrcString) const;

    [[nodiscard]] std::span<const TEntitiesSearchItem> ItemList() const { return FItemList; }
    [[nodiscard]] int32_t Count() const { return int32_t(FItemList.size()); }

private:
    enum class TPlainSet { Markup, NoMarkup };
    void AppendEscaped(QString& aResult, QStringView aSource, TPlainSet aPlain, bool aAllowCRLF) const;

    std::span<const TEntitiesSearchItem> FItemList;
};
