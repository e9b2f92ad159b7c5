#pragma once

#include <QString>

// Moves files and folders into the desktop's trash (the freedesktop.org trash: files/ beside info/
// with one .trashinfo per item), so that a deletion can be undone from the file manager. Items on
// the home partition go to the home trash, others to the top folder of their own mount
// (.Trash-UID), since a trash never copies across devices.
class TTrash {
public:
    // aHomeTrash: the home trash folder; empty takes $XDG_DATA_HOME/Trash (or ~/.local/share/Trash).
    explicit TTrash(QString aHomeTrash = {});

    // False with aError when the item stays where it is.
    [[nodiscard]] bool Move(const QString& aPath, QString& aError) const;
    [[nodiscard]] const QString& HomeTrash() const { return FHomeTrash; }

private:
    // The trash for an item on device aDevice whose absolute path is aPath; empty when none can be made.
    [[nodiscard]] QString TrashFor(const QString& aPath, unsigned long aDevice) const;

    QString FHomeTrash;
};
