/*
 * Keeps, for each page id, a list of visited addresses with a current position, and decides when
 * the document of an entry is let go. A document leaves its entry through SetDocument, which hands
 * back the old one; TDocHistory passes it through Release to the sink, so the sink's owner picks
 * where it is freed. A successful step or addition ends in Prune, which empties entries far behind
 * the current one but leaves their addresses. Entry pointers point into a vector and last until
 * the next Add or Drop.
 */
#include "engine/view/DocHistory.h"

#include <algorithm>
#include <utility>

#include "engine/document/Document.h"

// These four are defined here because destroying or moving the unique_ptr needs the complete
// TDocument, which the header only forward-declares.
TDocInfo::TDocInfo() = default;
TDocInfo::~TDocInfo() = default;
TDocInfo::TDocInfo(TDocInfo&&) noexcept = default;
TDocInfo& TDocInfo::operator=(TDocInfo&&) noexcept = default;

int32_t TDocInfo::DocID() const {
    return FDocument != nullptr ? FDocument->DocID() : 0;
}

std::unique_ptr<TDocument> TDocInfo::SetDocument(std::unique_ptr<TDocument> aDocument) {
    std::unique_ptr<TDocument> replaced = std::exchange(FDocument, std::move(aDocument));
    // An entry that held no document keeps its fields, so values set before its first document
    // survive. URI is left alone in both cases.
    if (replaced == nullptr)
        return replaced;
    // The replaced page's state does not describe the new one.
    CompletedResources = 0;
    TotalResources = 0;
    ButtonBarURI.clear();
    ButtonBarIsLoading = false;
    HasFeedLinks = false;
    SecureProtocol = false;
    PendingApprovalURI.clear();
    return replaced;
}

TDocHistory::TDocHistory(int32_t aPageID, int32_t aPageIndex, TDocumentSink aSink)
    : FPageID(aPageID), FPageIndex(aPageIndex), FSink(std::move(aSink)) {
    FEntries.emplace_back();
}

TDocHistory::~TDocHistory() {
    // The documents must be taken out before the vector dies, or they would be destroyed here
    // instead of reaching the sink.
    for (TDocInfo& entry : FEntries)
        Release(entry.SetDocument(nullptr));
}

void TDocHistory::Release(std::unique_ptr<TDocument> aDocument) const {
    if (aDocument != nullptr && FSink)
        FSink(std::move(aDocument));
}

TDocInfo* TDocHistory::Entry(int32_t aIndex) {
    return aIndex >= 0 && aIndex < Count() ? &FEntries[static_cast<size_t>(aIndex)] : nullptr;
}

TDocInfo* TDocHistory::EntryOfDocID(int32_t aDocID) {
    // An entry without a document reports id 0, so a search for 0 would match an empty entry.
    if (aDocID == 0)
        return nullptr;
    for (TDocInfo& entry : FEntries)
        if (entry.DocID() == aDocID)
            return &entry;
    return nullptr;
}

void TDocHistory::Add(TDocInfo aEntry, int32_t aDepth) {
    // Released one by one before the erase, which would otherwise free the documents on the spot.
    for (auto it = FEntries.begin() + FIndex + 1; it != FEntries.end(); ++it)
        Release(it->SetDocument(nullptr));
    FEntries.erase(FEntries.begin() + FIndex + 1, FEntries.end());
    FEntries.push_back(std::move(aEntry));
    FIndex = Count() - 1;
    Prune(aDepth);
}

bool TDocHistory::Drop(int32_t aDocID) {
    if (aDocID == 0)
        return false;
    for (int32_t i = 0; i < Count(); ++i) {
        if (FEntries[static_cast<size_t>(i)].DocID() != aDocID)
            continue;
        Release(FEntries[static_cast<size_t>(i)].SetDocument(nullptr));
        if (Count() == 1) {
            FEntries.front() = TDocInfo();
            return true;
        }
        FEntries.erase(FEntries.begin() + i);
        // With current index 2, dropping entry 1 moves the index to 1, where the same page now
        // sits; dropping entry 2 makes 1 current. Dropping a current entry 0 leaves the index at
        // 0, which is then the entry that followed.
        if (i < FIndex || (i == FIndex && i > 0))
            --FIndex;
        return true;
    }
    return false;
}

bool TDocHistory::DecIndex(int32_t aDepth) {
    if (!CanGoBack())
        return false;
    --FIndex;
    Prune(aDepth);
    return true;
}

bool TDocHistory::IncIndex(int32_t aDepth) {
    if (!CanGoForward())
        return false;
    ++FIndex;
    Prune(aDepth);
    return true;
}

int32_t TDocHistory::LiveDocuments() const {
    return static_cast<int32_t>(std::count_if(FEntries.begin(), FEntries.end(),
                                              [](const TDocInfo& e) { return e.Document() != nullptr; }));
}

void TDocHistory::Prune(int32_t aDepth) {
    const int32_t following = Count() - 1 - FIndex;
    // With 6 entries, current index 4 and depth 2, one entry follows, so keep is 2 and entries 0
    // to 2 lose their documents. At current index 2, keep is 0 and nothing is dropped.
    const int32_t keep = std::max(aDepth, 0) + 1 - following;
    if (keep <= 0)
        return;
    for (int32_t i = 0; i <= FIndex - keep; ++i)
        Release(FEntries[static_cast<size_t>(i)].SetDocument(nullptr));
}

bool TDocHistoryList::Add(int32_t aPageID, int32_t aPageIndex) {
    if (Find(aPageID) != nullptr)
        return false;
    FHistories.push_back(std::make_unique<TDocHistory>(aPageID, aPageIndex, FSink));
    return true;
}

bool TDocHistoryList::Remove(int32_t aPageID) {
    for (auto it = FHistories.rbegin(); it != FHistories.rend(); ++it)
        if ((*it)->PageID() == aPageID) {
            // base() of a reverse iterator points one past its element, so the step with next is
            // what makes erase hit the match.
            FHistories.erase(std::next(it).base());
            return true;
        }
    return false;
}

TDocHistory* TDocHistoryList::Find(int32_t aPageID) {
    for (auto it = FHistories.rbegin(); it != FHistories.rend(); ++it)
        if ((*it)->PageID() == aPageID)
            return it->get();
    return nullptr;
}

TDocInfo* TDocHistoryList::EntryOfDocID(int32_t aDocID, int32_t* aPageID) {
    for (auto it = FHistories.rbegin(); it != FHistories.rend(); ++it)
        if (TDocInfo* entry = (*it)->EntryOfDocID(aDocID)) {
            if (aPageID != nullptr)
                *aPageID = (*it)->PageID();
            return entry;
        }
    return nullptr;
}

TDocInfo* TDocHistoryList::EntryKnowingDocID(int32_t aDocID, int32_t* aPageID) {
    // A document's own entry goes before one that merely holds it in a frame.
    if (TDocInfo* entry = EntryOfDocID(aDocID, aPageID))
        return entry;
    for (auto it = FHistories.rbegin(); it != FHistories.rend(); ++it)
        for (int32_t i = 0; i < (*it)->Count(); ++i) {
            TDocInfo* entry = (*it)->Entry(i);
            if (aDocID != 0 && entry->Document() != nullptr && entry->Document()->KnownDocID(aDocID)) {
                if (aPageID != nullptr)
                    *aPageID = (*it)->PageID();
                return entry;
            }
        }
    return nullptr;
}
