// The own engine's settings dialog: the pages' buttons and the stores' answers.
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>

#include "broker/settings/EngineSettingsAccess.h"
#include "core/CriticalSectionLock.h"
#include "core/LanguageCodeList.h"
#include "core/ProcessHelpers.h"
#include "core/UserAgent.h"
#include "i18n/TranslationsEx.h"
#include "platform/base/Messages.h"
#include "shell/CookiesFormViewer.h"
#include "shell/settings/ContentTypeEditorFormLauncher.h"
#include "shell/settings/HTTPConfigDlg.h"
#include "shell/settings/ProtocolEditorFrmLauncher.h"
#include "storage/DatabaseMessages.h"
#include "storage/settings/ProtocolList.h"

namespace {

QString Text(int32_t aIndex) {
    return GlobalTranslations().GetItem(aIndex);
}

// Index of the translated message that StoreProtocol shows when another entry already holds the
// scheme.
constexpr int32_t TextSchemeListed = 1106;

} // namespace

// Mime types

void THTTPConfigDlg::MimeTypeSGClick() {
    const int32_t index = SelectedMimeRow();
    // The grid row serves directly as an index into the hub's content type list, so it is checked
    // against the hub's count, not the grid's. The null test has to come first, because the count
    // is read through the same pointer.
    const bool valid =
        FEngineSettings != nullptr && index >= 0 && index < FEngineSettings->ContentTypeActionListCount();
    EditMimeTypeBtn->setEnabled(valid);
    RemoveMimeTypeBtn->setEnabled(valid);
}

void THTTPConfigDlg::AddMimeTypeBtnClick() {
    TContentTypeEditorFormLauncher launcher(FEngineSettings, this);
    launcher.SetBox(FBox);
    if (launcher.CreateContentType())
        RefreshMimeTypeGrid();
}

void THTTPConfigDlg::EditMimeTypeBtnClick() {
    TContentTypeEditorFormLauncher launcher(FEngineSettings, this);
    launcher.SetBox(FBox);
    if (!launcher.EditContentType(SelectedMimeRow()))
        return;
    // Only a changed name calls for a new sort. It must come before the refresh, so that the grid
    // is refilled from the sorted list and its rows still match the hub's indices.
    if (launcher.NameChanged())
        FEngineSettings->SortContentTypeAction();
    RefreshMimeTypeGrid();
}

void THTTPConfigDlg::RemoveMimeTypeBtnClick() {
    if (FEngineSettings == nullptr)
        return;
    FEngineSettings->DeleteContentTypeAction(SelectedMimeRow());
    RefreshMimeTypeGrid();
}

void THTTPConfigDlg::SearchBtnClick() {
    if (SearchEdt->text().isEmpty())
        return;
    const QString text = SearchEdt->text().toLower();
    // Starting one past the selected row lets repeated clicks step through the matches: with row 2
    // selected, the search begins at row 3. It doesn't wrap round; when no later row matches, the
    // selection stays where it is.
    for (int row = SelectedMimeRow() + 1; row < MimeTypeSG->rowCount(); ++row) {
        const QTableWidgetItem* name = MimeTypeSG->item(row, 0);
        if (name != nullptr && name->text().contains(text)) {
            MimeTypeSG->selectRow(row);
            MimeTypeSG->scrollToItem(name, QAbstractItemView::PositionAtTop);
            return;
        }
    }
}

// Protocols

void THTTPConfigDlg::AddProtocolBtnClick() {
    TProtocolEditorFrmLauncher launcher;
    if (!launcher.Execute(this))
        return;
    TProtocolItem item;
    static_cast<void>(launcher.CopyToProtocol(&item));
    StoreProtocol(-1, item.FID, item.FScheme, item.FPath);
}

void THTTPConfigDlg::EditProtocolBtnClick() {
    const int32_t index = ProtocolsLb->currentRow();
    TProtocolItem item;
    {
        // The lock covers only the copying of the entry. The editor then works on that copy with
        // the lock released, so cancelling leaves the list untouched, and StoreProtocol has to
        // check the index again.
        const TCriticalSectionLock lock(ProtocolListCS);
        if (!lock.Owned() || index < 0 || index >= FProtocolList->Count())
            return;
        static_cast<void>(item.CopyFromItem(FProtocolList->Items[static_cast<size_t>(index)]));
    }
    TProtocolEditorFrmLauncher launcher;
    static_cast<void>(launcher.CopyFromProtocol(&item));
    if (!launcher.Execute(this))
        return;
    static_cast<void>(launcher.CopyToProtocol(&item));
    StoreProtocol(index, item.FID, item.FScheme, item.FPath);
}

// Keeps each scheme to one entry when adding or editing. The list is changed under the lock, while
// the refresh and the message box wait until it is released. An index past the end changes
// nothing.
void THTTPConfigDlg::StoreProtocol(int32_t aIndex, int32_t aID, int32_t aScheme, const QString& aPath) {
    bool refused = false;
    {
        const TCriticalSectionLock lock(ProtocolListCS);
        if (!lock.Owned())
            return;
        const int32_t holder = FProtocolList->SearchScheme(aScheme);
        // An entry may keep its own scheme: editing index 2 passes if the search returns 2, but is
        // refused if it returns 4. When adding, aIndex is -1, so any holder found means refusal.
        if (holder >= 0 && holder != aIndex) {
            refused = true;
        } else if (aIndex < 0) {
            FProtocolList->AddItem(aID, aScheme, aPath);
            FProtocolList->SortList();
            FModifiedProtList = true;
        } else if (aIndex < FProtocolList->Count()) {
            TProtocolItem* item = FProtocolList->Items[static_cast<size_t>(aIndex)];
            item->FID = aID;
            item->FScheme = aScheme;
            item->FPath = aPath;
            // A new scheme or path can move the entry, so aIndex may no longer point to it after
            // this call.
            FProtocolList->SortList();
            FModifiedProtList = true;
        }
    }
    RefreshProtocols();
    if (refused)
        ShowBox(true, Text(TextSchemeListed));
}

void THTTPConfigDlg::RemoveProtocolBtnClick() {
    const int32_t index = ProtocolsLb->currentRow();
    {
        const TCriticalSectionLock lock(ProtocolListCS);
        if (!lock.Owned() || index < 0 || index >= FProtocolList->Count())
            return;
        // The list holds raw pointers, so the item is freed here, while its slot can still be
        // read, and the slot is removed next. Both steps stay under one lock, so that no other
        // holder of it meets the dangling pointer.
        delete FProtocolList->Items[static_cast<size_t>(index)];
        FProtocolList->Delete(index);
        FModifiedProtList = true;
    }
    RefreshProtocols();
}

// Languages

int32_t THTTPConfigDlg::SelectedLanguage() const {
    // Scans from the bottom, so with several rows selected the lowest one on screen wins; -1 means
    // no selection.
    for (int32_t i = LanguageLbx->count() - 1; i >= 0; --i)
        if (LanguageLbx->item(i)->isSelected())
            return i;
    return -1;
}

void THTTPConfigDlg::AddLanguageBtnClick() {
    const QString tag = FLanguageCodes->GetLanguageCode(LanguageNameCmb->currentIndex());
    // MatchFixedString ignores case, so a tag that differs from a listed one only in case counts
    // as a duplicate.
    if (tag.isEmpty() || !LanguageLbx->findItems(tag, Qt::MatchFixedString).isEmpty())
        return;
    LanguageLbx->addItem(tag);
}

void THTTPConfigDlg::RemoveLanguageBtnClick() {
    const int32_t index = SelectedLanguage();
    // takeItem hands ownership of the item to the caller, which must delete it.
    if (index >= 0)
        delete LanguageLbx->takeItem(index);
}

void THTTPConfigDlg::UpLanguageBtnClick() {
    const int32_t index = SelectedLanguage();
    if (index <= 0)
        return;
    // The item is taken out before insertItem runs, as it is an argument of that call. With de,
    // en, fr and index 2, fr is taken and inserted at 1, giving de, fr, en.
    LanguageLbx->insertItem(index - 1, LanguageLbx->takeItem(index));
    LanguageLbx->setCurrentRow(index - 1);
}

void THTTPConfigDlg::DownLanguageBtnClick() {
    const int32_t index = SelectedLanguage();
    if (index < 0 || index >= LanguageLbx->count() - 1)
        return;
    // The target row counts in the list already shortened by takeItem: with de, en, fr and index
    // 0, en, fr remain, and inserting at 1 gives en, de, fr.
    LanguageLbx->insertItem(index + 1, LanguageLbx->takeItem(index));
    LanguageLbx->setCurrentRow(index + 1);
}

// Network and downloads

void THTTPConfigDlg::UserAgentCmbChange() {
    // The first choice is the built-in agent: its text replaces whatever the box held and is
    // locked. Other choices leave the present text in place as a starting point for editing.
    const bool builtIn = UserAgentCmb->currentIndex() == 0;
    if (builtIn)
        UserAgentEdt->setText(GetUserAgentString(0));
    UserAgentEdt->setReadOnly(builtIn);
    UserAgentEdt->setEnabled(!builtIn);
}

// Store requests

void THTTPConfigDlg::DeleteBtnClick() {
    BeginStoreRequest(false, DBM_CACHE_CLEARED,
                      [this](plat::HWND aWindow) { return FEngineSettings->Cache_Delete(aWindow); });
}

void THTTPConfigDlg::ShowCookiesBtnClick() {
    if (FStoreRequests == nullptr)
        return;
    TCookiesFormViewer viewer;
    static_cast<void>(viewer.Execute(FStoreRequests, this));
}

void THTTPConfigDlg::DeleteCookiesBtnClick() {
    BeginStoreRequest(false, DBM_ALL_COOKIES_DELETED,
                      [this](plat::HWND aWindow) { return FEngineSettings->Cookies_Delete(aWindow); });
}

void THTTPConfigDlg::CheckBtnClick() {
    BeginStoreRequest(false, DBM_CHECK_DONE,
                      [this](plat::HWND aWindow) { return FEngineSettings->Cache_FullCheck(aWindow); });
}

void THTTPConfigDlg::CookiesCheckBtnClick() {
    // Both checks pass the same DBM_CHECK_DONE, so the message number alone doesn't tell a cookie
    // check from a cache check.
    BeginStoreRequest(false, DBM_CHECK_DONE,
                      [this](plat::HWND aWindow) { return FEngineSettings->Cookies_FullCheck(aWindow); });
}
