#pragma once

#include <shared_mutex>

#include <QString>
#include <QStringList>

#include "storage/StoreFile.h"

// The phishing list's file ("phishtank.db"): the SHA-256 hashes of the listed addresses, replaced
// whole by each download and asked before a page loads. Any thread; a look-up that comes while
// the list is being replaced waits for it, so a listed address is never let through meanwhile.
class TPhishingListStore {
public:
    static constexpr const char16_t* FileName = u"phishtank.db";

    // aPath is the file, made when missing (":memory:" keeps the list in memory).
    explicit TPhishingListStore(const QString& aPath);

    // Replaces every stored hash by aHashes (empty ones skipped) in one transaction; false, with the
    // old list kept, when any of them could not be stored or there is none.
    [[nodiscard]] bool Replace(const QStringList& aHashes);
    // Whether the hash (64 upper-case hexadecimal digits) is listed.
    [[nodiscard]] bool Holds(const QString& aHash);
    [[nodiscard]] int64_t Count();

private:
    [[nodiscard]] bool EnsureTable();

    TStoreFile FFile;
    // Held by a replacement; look-ups share it.
    std::shared_mutex FReplacing;
};
