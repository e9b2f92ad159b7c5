#pragma once

#include "engine/css/PropertyTable.h"

class TCSSStyleProperty;

// Moving the values of the properties a style record holds (the rows of PropertyTable::Held())
// between declarations and value fields.
namespace HeldProperties {

using TProperty = PropertyTable::TRow;

// Copies the value of a declaration into its fields.
void CopyValue(const TProperty& aProperty, const TCSSStyleProperty& aDeclaration, TStyleValueFields& aFields);
// Copies the value of one property from one field set to another.
void CopyField(const TProperty& aProperty, const TStyleValueFields& aSrc, TStyleValueFields& aDest);
// The value is unset (code, kind or font 0, no colour; a pair with both kinds 0).
[[nodiscard]] bool IsUnset(const TProperty& aProperty, const TStyleValueFields& aFields);

} // namespace HeldProperties
