#pragma once

#include <QString>
#include <QStringList>

// A multi-valued vCard component as the lines of a memo: one line per value, so a list of two
// values stays two values when it is written back.
namespace MemoLines {

// Every value's text, escapes resolved, one per line (a value holding a line break gives two).
[[nodiscard]] QString FromItems(const QStringList& aItems);
// Each line escaped as one value; trailing empty lines are dropped, and an empty memo gives one
// empty value.
[[nodiscard]] QStringList ToItems(const QString& aText);

} // namespace MemoLines
