#pragma once

#include <bitset>
#include <cstdint>
#include <mutex>
#include <optional>
#include <vector>

#include <QString>

#include "broker/downloads/DownloaderListItem.h"

// The hub's list of user download requests and their numbers, under one lock; any thread.
// A request waits until the file download manager takes it and stays listed while its download runs
// and, once ended, until its file has been offered for opening when it asked for that. Ended
// requests are dropped when a new one comes, so the list stays short and a number is never given
// to a new request while a listed one still holds it.
class TDownloaderList {
public:
    // Records a pending request under a new number; nothing when every number is held.
    [[nodiscard]] std::optional<uint16_t> Add(const QString& aURI, const QString& aFileName,
                                              const QString& aDirectory, bool aAutoExecute, int32_t aType,
                                              const QString& aReferrer = QString());
    // The next number for a download that another part records itself (a web tab's), skipping the
    // numbers of listed requests; nothing when every number is held.
    [[nodiscard]] std::optional<uint16_t> NextID();
    // Marks the first pending request, in list order, taken and copies it; false when none waits.
    [[nodiscard]] bool GetNextPending(TDownloaderListItem& aDstItem);
    [[nodiscard]] bool HasPending() const;
    // The target of the listed request with that number; empty when none.
    [[nodiscard]] QString ItemPath(uint16_t aID) const;
    // Whether a listed request that has not ended writes to aPath.
    [[nodiscard]] bool PathInUse(const QString& aPath) const;
    // The download ended; aFinalPath (when not empty) is where its file went. Only a download that
    // finished (aFinished) keeps its wish to be opened.
    void SetEnded(uint16_t aID, const QString& aFinalPath, bool aFinished);
    // The file of an ended request that asked to be opened, once: the wish is used up.
    [[nodiscard]] QString TakeOpenPath(uint16_t aID);
    [[nodiscard]] int32_t Count() const;

private:
    [[nodiscard]] TDownloaderListItem* Find(uint16_t aID);
    [[nodiscard]] const TDownloaderListItem* Find(uint16_t aID) const;
    void Prune();
    [[nodiscard]] std::optional<uint16_t> TakeFreeID();

    mutable std::mutex FLock;
    std::vector<TDownloaderListItem> FItems;
    // The numbers the listed requests hold, and how many of them have ended (only those go).
    std::bitset<0x10000> FHeld;
    int32_t FEnded = 0;
    uint16_t FNextID = 0;
};
