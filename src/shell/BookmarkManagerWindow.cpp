/*
 * Sizes, fills and runs a bookmark manager as a modal dialog, and tells under that dialog's own
 * title how saving or transferring bookmarks ended.
 */
#include "shell/BookmarkManagerWindow.h"

#include <QScreen>

#include "ui/ChildForm.h"
#include "ui/DialogTexts.h"

bool OpenBookmarkManager(TChildForm& aManager, QWidget* aParent,
                         const std::function<bool()>& aRequestBookmarks) {
    aManager.AfterConstruction();
    if (const QScreen* screen = aParent != nullptr ? aParent->screen() : nullptr) {
        const QRect area = screen->availableGeometry();
        // Multiplying first keeps integer division from giving 0: a width of 1920 becomes 7680 / 5
        // = 1536. Without a parent or a screen the form keeps its size.
        aManager.resize(area.width() * 4 / 5, area.height() * 4 / 5);
    }
    // Asked before exec(), which blocks until the manager closes.
    if (!aRequestBookmarks())
        return false;
    return aManager.exec() == QDialog::Accepted;
}

void ShowBookmarkSaveError(TChildForm& aManager) {
    aManager.ShowErrorMsg(aManager.windowTitle(),
                          DialogText(352, "There was an error saving the bookmarks."));
}

void ShowBookmarkFileOutcome(TChildForm& aManager, bool aImport, bool aSucceeded) {
    const QString title = aManager.windowTitle();
    if (aImport)
        aSucceeded
            ? aManager.ShowInfoMsg(title, DialogText(355, "Bookmarks imported successfully."))
            : aManager.ShowErrorMsg(title, DialogText(354, "There was an error importing the bookmarks."));
    else
        aSucceeded
            ? aManager.ShowInfoMsg(title, DialogText(359, "Bookmarks exported successfully."))
            : aManager.ShowErrorMsg(title, DialogText(358, "There was an error exporting the bookmarks."));
}
