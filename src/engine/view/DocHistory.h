#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include <QString>

class TDocument;

// Takes the documents a history drops; without one they are freed where they are dropped.
using TDocumentSink = std::function<void(std::unique_ptr<TDocument>)>;

// One step of a page's navigation history: its address and at most one live document. An entry
// whose document was dropped keeps its address, from which the document is made again.
struct TDocInfo {
    TDocInfo();
    ~TDocInfo();
    TDocInfo(TDocInfo&&) noexcept;
    TDocInfo& operator=(TDocInfo&&) noexcept;

    [[nodiscard]] int32_t DocID() const;
    // Replaces the document, handing back the one replaced; dropping one that existed resets the
    // entry's other fields.
    [[nodiscard]] std::unique_ptr<TDocument> SetDocument(std::unique_ptr<TDocument> aDocument);
    [[nodiscard]] TDocument* Document() const { return FDocument.get(); }

    QString URI;
    int32_t CompletedResources = 0;
    int32_t TotalResources = 0;
    // What the web tab's button bar shows for this entry.
    QString ButtonBarURI;
    bool ButtonBarIsLoading = false;
    bool HasFeedLinks = false;
    bool SecureProtocol = false;
    // Held back by the before-load check.
    QString PendingApprovalURI;

private:
    std::unique_ptr<TDocument> FDocument;
};

// The history of one page id: a list of entries with a current one. A new history holds one empty
// entry. Only the current entry's document counts as showing; documents of entries more than the
// history depth behind the current one are dropped, so that a long walk keeps a bounded number of
// live documents.
class TDocHistory {
public:
    TDocHistory(int32_t aPageID, int32_t aPageIndex, TDocumentSink aSink = {});
    // The live documents go to the sink.
    ~TDocHistory();
    TDocHistory(const TDocHistory&) = delete;
    TDocHistory& operator=(const TDocHistory&) = delete;

    [[nodiscard]] int32_t PageID() const { return FPageID; }
    [[nodiscard]] int32_t PageIndex() const { return FPageIndex; }
    [[nodiscard]] int32_t Index() const { return FIndex; }
    [[nodiscard]] int32_t Count() const { return static_cast<int32_t>(FEntries.size()); }
    [[nodiscard]] TDocInfo& Current() { return FEntries[static_cast<size_t>(FIndex)]; }
    [[nodiscard]] TDocInfo* Entry(int32_t aIndex);
    // The entry whose document has aDocID; nullptr for none (0 never matches).
    [[nodiscard]] TDocInfo* EntryOfDocID(int32_t aDocID);
    [[nodiscard]] bool CanGoBack() const { return FIndex > 0; }
    [[nodiscard]] bool CanGoForward() const { return FIndex + 1 < Count(); }

    // Entries after the current one go with their documents; aEntry is appended and made current.
    void Add(TDocInfo aEntry, int32_t aDepth);
    // The entry whose document has aDocID goes with it (a page that turned out to be a download);
    // when it was current, the one before it is. An only entry stays, emptied. False for none.
    bool Drop(int32_t aDocID);
    // One step back or forward; false at either end.
    [[nodiscard]] bool DecIndex(int32_t aDepth);
    [[nodiscard]] bool IncIndex(int32_t aDepth);
    // The number of entries that hold a live document.
    [[nodiscard]] int32_t LiveDocuments() const;

private:
    // Drops the documents of entries before the last aDepth + 1, when the current one is among them.
    void Prune(int32_t aDepth);
    void Release(std::unique_ptr<TDocument> aDocument) const;

    int32_t FPageID;
    int32_t FPageIndex;
    int32_t FIndex = 0;
    std::vector<TDocInfo> FEntries;
    TDocumentSink FSink;
};

// The histories of a host window, at most one per page id.
class TDocHistoryList {
public:
    // aSink takes every document a history of the list drops.
    explicit TDocHistoryList(TDocumentSink aSink = {}) : FSink(std::move(aSink)) {}

    // False when the page id has a history already (which stays as it is).
    bool Add(int32_t aPageID, int32_t aPageIndex);
    // Frees the page's history with its documents; false when there was none.
    bool Remove(int32_t aPageID);
    [[nodiscard]] TDocHistory* Find(int32_t aPageID);
    // The entry whose document has aDocID, in any history, and its page id.
    [[nodiscard]] TDocInfo* EntryOfDocID(int32_t aDocID, int32_t* aPageID = nullptr);
    // The same for a document that has aDocID or holds it as a frame's page.
    [[nodiscard]] TDocInfo* EntryKnowingDocID(int32_t aDocID, int32_t* aPageID = nullptr);
    [[nodiscard]] int32_t Count() const { return static_cast<int32_t>(FHistories.size()); }
    [[nodiscard]] TDocHistory& At(int32_t aIndex) { return *FHistories[static_cast<size_t>(aIndex)]; }

private:
    TDocumentSink FSink;
    std::vector<std::unique_ptr<TDocHistory>> FHistories;
};
