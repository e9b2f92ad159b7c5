#pragma once

#include <chrono>
#include <cstdint>
#include <mutex>
#include <set>

#include <QString>
#include <QStringList>

#include "core/text/DateTime.h"
#include "platform/base/SharedTimedMutex.h"
#include "storage/SafeBrowsingRecords.h"
#include "storage/StoreFile.h"

// The safe-browsing file ("safebrowsing.db"): the hash prefixes of the malware and the
// social-engineering lists, and the verdicts of full-hash answers until they expire. Any thread.
// A look-up that comes during an update waits for it (up to the wait given at creation) and
// answers "unknown" rather than "not listed" when the update takes longer. The file is opened and
// its tables made by Prepare, or else by the first call that needs them; a call made while another
// thread prepares waits for it.
class TSafeBrowsingStore {
public:
    static constexpr const char16_t* FileName = u"safebrowsing.db";

    enum class TList { Malware, SocEng };
    enum class TApplyResult {
        Applied,
        // Nothing changed: the update could not be read or stored.
        Failed,
        // Nothing changed: the list after the update did not have the server's checksum.
        ChecksumMismatch,
    };
    enum class TLookup {
        NotListed,
        CachedSafe,    // verdicts were cached, none names the address, no other prefix matches
        CachedThreat,  // a cached verdict names the address
        NeedsFullHash, // prefixes match: the hashes to ask the server for are given
        Unknown,       // the lists could not be read (an update held them too long, or a file error)
    };

    // aPath is the file, made when missing (":memory:" keeps the lists in memory). Nothing touches
    // the disk before the first call.
    explicit TSafeBrowsingStore(const QString& aPath,
                                std::chrono::milliseconds aUpdateWait = std::chrono::milliseconds(10000));

    // Opens the file and makes its tables now, once; later calls do nothing.
    void Prepare();

    // Applies one list's update in one transaction: a full update replaces the list, a partial one
    // removes the entries at the given indices of the list as it was (sorted) and adds its prefixes.
    // The result must have the update's checksum, or nothing is kept.
    [[nodiscard]] TApplyResult Apply(TList aList, const TSafeBrowsingListUpdate& aUpdate);
    // What the lists and the cache say of an address's full hashes (upper-case hexadecimal, 64
    // digits) at aNowUTC. aHashesToAsk takes the full hashes whose prefix is listed and no verdict
    // is cached; for Unknown, every full hash.
    [[nodiscard]] TLookup Lookup(const QStringList& aFullHashes, TDateTime aNowUTC,
                                 QStringList& aHashesToAsk);
    // Caches a verdict for every hash of aAskedHashes: a threat named in aThreats blocks for its
    // cache duration, the others are safe for aNegCacheMs. One transaction; false stores none.
    [[nodiscard]] bool StoreVerdicts(const TSafeBrowsingThreatArray& aThreats,
                                     const QStringList& aAskedHashes, int32_t aNegCacheMs, TDateTime aNowUTC);
    [[nodiscard]] bool DeleteExpired(TDateTime aNowUTC);
    [[nodiscard]] int64_t Count(TList aList);
    // The list's SHA-256 over its sorted prefixes, as the server computes it (upper-case hex).
    [[nodiscard]] QString Checksum(TList aList);

    // The stores' date text of a UTC time, "yyyy-mm-dd hh:nn:ss".
    [[nodiscard]] static QString DateText(TDateTime aValue);

private:
    [[nodiscard]] bool EnsureTables();
    [[nodiscard]] bool ApplyLocked(const QString& aTable, const TSafeBrowsingListUpdate& aUpdate,
                                   bool& aMismatch);
    [[nodiscard]] bool ChecksumLocked(const QString& aTable, QString& aChecksum);
    void ReadPrefixLengths();

    TStoreFile FFile;
    std::chrono::milliseconds FUpdateWait;
    plat::TSharedTimedMutex FUpdateLock;
    // Digits of the prefix lengths each list holds, read after every update; guarded by FUpdateLock.
    std::set<qsizetype> FMalwareLengths;
    std::set<qsizetype> FSocEngLengths;
    std::once_flag FPrepared;
    bool FTablesReady = false;
};
