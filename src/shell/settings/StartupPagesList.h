#pragma once

#include <functional>
#include <optional>

#include <QString>

class QListWidget;
class QWidget;

// The list of pages opened at start-up, as the settings dialogs edit it.
namespace StartupPagesList {

// Asks for an address, filled with aText; nothing when cancelled.
using TAskAddress = std::function<std::optional<QString>(const QString& aText)>;

// Asks for an address (through aAsk, else an input box over aParent) and adds it to aList, or puts
// it in place of the current item when aEdit. A malformed address or one already listed changes
// nothing. True when the list changed.
[[nodiscard]] bool AddOrEdit(QWidget* aParent, QListWidget* aList, bool aEdit, const TAskAddress& aAsk);
// Removes the selected items; true when one was removed.
[[nodiscard]] bool RemoveSelected(QListWidget* aList);

} // namespace StartupPagesList
