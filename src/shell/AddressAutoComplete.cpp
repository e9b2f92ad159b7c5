/*
 * Numbers each bookmark search, lets the store run it and keeps the matches of the newest one.
 * Search raises the number and passes the shared data on, HandleAnswer takes the matches over when
 * the number still fits, and the remaining methods read them. All of them work on the same data
 * and take the same lock first.
 */
#include "shell/AddressAutoComplete.h"

#include "broker/hub/HubAccess.h"
#include "broker/stores/BookmarkAccess.h"
#include "core/CriticalSectionLock.h"
#include "platform/base/SwallowedError.h"
#include "shell/ShellLog.h"

bool TAddressAutoComplete::Search(plat::HWND aHandle, const QString& aText) {
    const TCriticalSectionLock lock(ACDataCS);
    if (!lock.Owned())
        return false;
    // Whatever happens now, an answer still on its way belongs to older text.
    ++FACData.SearchID;
    const QString text = aText.trimmed();
    if (FDownloadManager == nullptr || text.size() < MinSearchLength)
        return false;
    FACData.SearchStr = text;
    return FDownloadManager->Bookmarks().Bookmark_SearchAutoComplete(aHandle, FACData);
}

TAddressAutoComplete::TAnswer TAddressAutoComplete::HandleAnswer(bool aFound, int32_t aSearchID) {
    const TCriticalSectionLock lock(ACDataCS);
    // With search 8 started, the answer to search 7 ends here and leaves the present matches
    // alone.
    if (!lock.Owned() || aSearchID != FACData.SearchID)
        return TAnswer::Stale;
    // The matches are copied only when the store found some. If nothing was found or the copy
    // fails, the old matches are freed, so that the list cannot offer entries for earlier text.
    if (!aFound || FDownloadManager == nullptr ||
        !FDownloadManager->Bookmarks().Bookmark_CopyToACData(FACData)) {
        FACData.SearchRslt.ClearAndFree();
        return TAnswer::Hide;
    }
    return FACData.SearchRslt.Count() > 0 ? TAnswer::Show : TAnswer::Hide;
}

int32_t TAddressAutoComplete::SearchID() {
    const TCriticalSectionLock lock(ACDataCS);
    return FACData.SearchID;
}

int32_t TAddressAutoComplete::MatchCount() {
    const TCriticalSectionLock lock(ACDataCS);
    return lock.Owned() ? FACData.SearchRslt.Count() : 0;
}

bool TAddressAutoComplete::Match(int32_t aIndex, QString& aName, QString& aURI) {
    aName.clear();
    aURI.clear();
    const TCriticalSectionLock lock(ACDataCS);
    // The index is checked under the lock, as a new answer may have shortened the list since the
    // caller asked for MatchCount.
    if (!lock.Owned() || aIndex < 0 || aIndex >= FACData.SearchRslt.Count())
        return false;
    const TBookmark* match = FACData.SearchRslt.Items[static_cast<size_t>(aIndex)];
    // Both texts are read while the lock is held, because the pointer leads into a list that
    // HandleAnswer may clear.
    aName = match->FName;
    aURI = match->URI();
    return true;
}

QString TAddressAutoComplete::MatchURI(int32_t aIndex) {
    QString name;
    QString uri;
    // The result can be dropped: Match empties both texts first, so a bad index yields an empty
    // address.
    static_cast<void>(Match(aIndex, name, uri));
    return uri;
}

QByteArray TAddressAutoComplete::MatchFavIcon(int32_t aIndex) {
    const TCriticalSectionLock lock(ACDataCS);
    if (!lock.Owned() || aIndex < 0 || aIndex >= FACData.SearchRslt.Count())
        return {};
    return FACData.SearchRslt.Items[static_cast<size_t>(aIndex)]->FavIcon();
}

int32_t TAddressAutoComplete::FindMatch(const QString& aURI) {
    const TCriticalSectionLock lock(ACDataCS);
    if (!lock.Owned())
        return -1;
    // Runs from the end, so the last of several equal addresses wins; an empty list starts at -1
    // and skips the loop.
    for (int32_t i = FACData.SearchRslt.Count() - 1; i >= 0; --i) {
        if (FACData.SearchRslt.Items[static_cast<size_t>(i)]->URI() == aURI)
            return i;
    }
    return -1;
}
