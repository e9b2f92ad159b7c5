/*
 * Connects the bookmark explorer to the web bookmark store: reading, deleting, updating and
 * inserting go to FStore, with a check of the id or address first where one is needed. Editing
 * takes two steps: EditBookmark runs the dialogs and changes the object in memory, and
 * UpdateBookmark writes it to the store. An address from the dialog or a drop has to pass
 * IsImportableBookmarkAddress before it is set.
 */
#include "shell/WebBookmarkExplorerSource.h"

#include <QIcon>
#include <QInputDialog>
#include <QPixmap>

#include "bookmarks/BookmarkFileNode.h"
#include "broker/stores/BookmarkAccess.h"
#include "core/text/DateUtils.h"
#include "platform/gui/GuiHelpers.h"
#include "storage/Bookmark.h"
#include "ui/DialogTexts.h"
#include "ui/DoubleInputBoxViewer.h"

int32_t TWebBookmarkExplorerSource::RootBookmarkID() {
    return FStore.Bookmark_RootBookmarkID();
}

bool TWebBookmarkExplorerSource::SelectParentBookmark(int32_t aParentID,
                                                      std::unique_ptr<TCommonBookmark>& aFolder,
                                                      bool& aReplaced) {
    return FStore.Bookmark_SelectParentBookmark(aParentID, aFolder, aReplaced);
}

// An id of 0 or below is refused without asking the store.
bool TWebBookmarkExplorerSource::DeleteBookmark(int32_t aID, plat::HWND aHandle) {
    return aID > 0 && FStore.Bookmark_DeleteBookmark(aID, aHandle);
}

// Makes a TBookmark, the type that EditBookmark and IconOf cast to; a page of another type could
// not be edited and would get no site icon.
std::unique_ptr<TCommonBookmark> TWebBookmarkExplorerSource::NewBookmark() const {
    return std::make_unique<TBookmark>();
}

// False means cancelled or refused, and aBookmark is then unchanged; true means changed in memory
// but not yet stored.
bool TWebBookmarkExplorerSource::EditBookmark(TCommonBookmark& aBookmark, QWidget* aParent) {
    if (aBookmark.FBookmarkType == TCommonBookmark::BOOKMARK_FOLDER) {
        bool ok = false;
        const QString name =
            QInputDialog::getText(aParent, DialogText(481, "Edit folder"), DialogText(104, "Name"),
                                  QLineEdit::Normal, aBookmark.FName, &ok);
        if (!ok || name.trimmed().isEmpty())
            return false;
        aBookmark.FName = name.trimmed();
        return true;
    }
    auto* page = dynamic_cast<TBookmark*>(&aBookmark);
    if (page == nullptr)
        return false;
    TDoubleInputBoxViewer box({.Label1 = DialogText(104, "Name"),
                               .Label2 = DialogText(119, "URI"),
                               .Text1 = page->FName,
                               .Text2 = page->URI(),
                               .FormCaption = DialogText(345, "Edit bookmark"),
                               .ErrorMsg = DialogText(34, "You need to fill all fields."),
                               .MinLength1 = 0,
                               .MinLength2 = 0},
                              aParent);
    if (!box.Execute())
        return false;
    const QString address = box.ResultStr2().trimmed();
    // A typed address may not become a script or data page opened from the bookmarks; the user is
    // told why nothing changed.
    if (!IsImportableBookmarkAddress(address)) {
        ShowErrorMessageBox(aParent, DialogText(345, "Edit bookmark"),
                            DialogText(1809, "The URL is incorrect"));
        return false;
    }
    // Set after the check, so a refused address leaves the old name in place too.
    page->SetURI(address);
    const QString name = box.ResultStr1().trimmed();
    // The address stands in for an empty name, so the row has a text to show.
    page->FName = name.isEmpty() ? address : name;
    return true;
}

bool TWebBookmarkExplorerSource::UpdateBookmark(const TCommonBookmark& aBookmark, plat::HWND aHandle) {
    return FStore.Bookmark_UpdateBookmark(&aBookmark, aHandle);
}

QString TWebBookmarkExplorerSource::AddItemCaption() const {
    return DialogText(356, "Add this page to bookmarks");
}

QIcon TWebBookmarkExplorerSource::IconOf(const TCommonBookmark& aBookmark) const {
    const auto* page = dynamic_cast<const TBookmark*>(&aBookmark);
    QPixmap icon;
    // loadFromData fails on bytes that are no readable picture; the base class's icon is then
    // used.
    if (page != nullptr && !page->FavIcon().isEmpty() && icon.loadFromData(page->FavIcon()))
        return QIcon(icon);
    return TBookmarkExplorerSource::IconOf(aBookmark);
}

// Goes straight to the store, without a dialog. A parent id of 0 passes the check, a negative one
// does not.
bool TWebBookmarkExplorerSource::InsertLink(int32_t aParentID, const QString& aURI, const QString& aName) {
    if (aParentID < 0 || !IsImportableBookmarkAddress(aURI))
        return false;
    TBookmark bookmark;
    bookmark.FBookmarkType = TCommonBookmark::BOOKMARK_ITEM;
    bookmark.FName = aName.isEmpty() ? aURI : aName;
    bookmark.SetURI(aURI);
    bookmark.FParentID = aParentID;
    bookmark.FLastModified = UTCNow();
    return FStore.Bookmark_InsertBookmark(bookmark);
}
