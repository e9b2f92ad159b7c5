/*
 * Cuts the name out of the document's pool on each call; length zero selects the base name.
 */
#include "compose/rtf/RTFNamedContolWord.h"

#include "compose/rtf/RTFDocument.h"

QString TRTFNamedContolWord::Name() const {
    return FNameLength > 0 ? OwnerDocument()->PooledText({FNameStart, FNameLength}) : TRTFContolWord::Name();
}
