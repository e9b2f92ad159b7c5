#pragma once

#include <cstdint>

#include <QString>
#include <QStringView>

#include "core/ContentType.h"

class TCharSetList;
class TMimeTypeList;
class TResourceElement;

// The content type and charset of the last row read, kept parsed: rows of one site mostly share
// them, and parsing the two texts is about a tenth of reading a row.
class TLastRowType {
public:
    // Gives aElement the type of aTypeText and then the charset of aCharSetText, as SetContentType
    // and SetCharSet would, reusing the previous parse when both texts are the previous ones. The
    // texts are views of the row, copied only when they are parsed.
    void Apply(TResourceElement& aElement, QStringView aTypeText, QStringView aCharSetText);

private:
    // Kept only for a non-empty charset: an empty one would leave the element's own charset value
    // in place, so the outcome would not follow from the texts alone.
    bool FKept = false;
    QString FTypeText;
    QString FCharSetText;
    // The tables the parse read; other tables could give other numbers.
    const TMimeTypeList* FMimeTypes = nullptr;
    const TCharSetList* FCharSets = nullptr;
    TContentType FType;
    QString FCharSet;
    int32_t FCharSetValue = 0;
};
