#pragma once

#include <cstdint>
#include <utility>

#include <QString>

// What a web tab does with a name it is handed outside the address edit: the tab's command-line
// parameter, a file chosen in the open dialog, or the address inside an Internet shortcut. Web and
// file addresses are opened as addresses, shortcut files are read for theirs, and anything else is
// loaded as a local file.
class TOpenTarget {
public:
    enum class TAction {
        OpenURI,      // Target is the address, in its parsed form
        OpenShortcut, // Target is a ".url" file to read the address from
        LoadFile,     // Target is a local file
    };

    // The last command-line parameter: one pair of enclosing quotes (double or single, the same at
    // both ends) is removed first.
    [[nodiscard]] static TOpenTarget ForParameter(const QString& aParameter);
    // A file of the open dialog; filter index 2 is the dialog's Internet shortcuts.
    [[nodiscard]] static TOpenTarget ForOpenedFile(const QString& aFileName, int32_t aFilterIndex);
    // The address read from the shortcut aFileName: file, http and https addresses open; for any
    // other scheme the shortcut file itself is loaded.
    [[nodiscard]] static TOpenTarget ForShortcut(const QString& aFileName, const QString& aShortcutURL);

    [[nodiscard]] TAction Action() const { return FAction; }
    [[nodiscard]] const QString& Target() const { return FTarget; }
    bool operator==(const TOpenTarget& aOther) const = default;

    TOpenTarget(TAction aAction, QString aTarget) : FAction(aAction), FTarget(std::move(aTarget)) {}

private:
    TAction FAction;
    QString FTarget;
};
