/*
 * Keeps two prefix lists and a cache of verdicts in one SQLite file and answers look-ups from
 * them. Apply changes a list inside a transaction and keeps the result only if its checksum
 * matches; Lookup reads the cache first, then the lists, and names the hashes that need a full
 * answer, which StoreVerdicts puts in the cache. FUpdateLock is held alone by Apply and shared by
 * Lookup and Checksum. Prepare takes that lock itself, so it must be called before the lock is
 * taken, never under it.
 */
#include "storage/SafeBrowsingStore.h"

#include <mutex>
#include <shared_mutex>
#include <vector>

#include <QCryptographicHash>

#include "core/text/Encodings.h"
#include "storage/SQLiteStatement.h"

using namespace Qt::StringLiterals;

namespace {

constexpr double MsPerDay = 86400000.0;

// A table name cannot be bound as a statement parameter, so the SQL texts are joined with one of
// these two fixed names.
QString TableOf(TSafeBrowsingStore::TList aList) {
    return aList == TSafeBrowsingStore::TList::Malware ? u"malware"_s : u"soceng"_s;
}

// Accepts upper-case digits only, so the caller converts the text first; empty text and an odd
// number of digits are refused.
bool IsHexText(const QString& aText) {
    if (aText.isEmpty() || aText.size() % 2 != 0)
        return false;
    for (const QChar c : aText) {
        if (!((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F')))
            return false;
    }
    return true;
}

} // namespace

TSafeBrowsingStore::TSafeBrowsingStore(const QString& aPath, std::chrono::milliseconds aUpdateWait)
    : FFile(aPath, TStoreFile::TOpenMode::Create), FUpdateWait(aUpdateWait) {}

// The outcome is kept in FTablesReady and a failure is not tried again: later calls on this object
// find the flag false and give up.
void TSafeBrowsingStore::Prepare() {
    std::call_once(FPrepared, [this] {
        const std::unique_lock lock(FUpdateLock);
        FTablesReady = EnsureTables();
        if (FTablesReady)
            ReadPrefixLengths();
    });
}

bool TSafeBrowsingStore::EnsureTables() {
    // One transaction: a new file is written and synced once, not once per table.
    return FFile.Transaction([this] {
        return FFile.Run(u"CREATE TABLE IF NOT EXISTS malware (id INTEGER PRIMARY KEY,sb_hash TEXT);"_s,
                         {}) &&
               FFile.Run(u"CREATE INDEX IF NOT EXISTS malware_idx ON malware (sb_hash);"_s, {}) &&
               FFile.Run(u"CREATE TABLE IF NOT EXISTS soceng (id INTEGER PRIMARY KEY,sb_hash TEXT);"_s, {}) &&
               FFile.Run(u"CREATE INDEX IF NOT EXISTS soceng_idx ON soceng (sb_hash);"_s, {}) &&
               FFile.Run(u"CREATE TABLE IF NOT EXISTS cache (id INTEGER PRIMARY KEY,sbc_hash TEXT,"
                         "sbc_experies TEXT,sbc_block INTEGER);"_s,
                         {}) &&
               FFile.Run(u"CREATE INDEX IF NOT EXISTS cache_idx ON cache (sbc_hash);"_s, {});
    });
}

// Each field has a fixed width and the largest unit comes first, as in "2024-03-05 07:08:09", so
// SQL can compare these texts as times. Fractions of a second are dropped.
QString TSafeBrowsingStore::DateText(TDateTime aValue) {
    const TDateTimeParts p = DecodeDateTime(aValue);
    return u"%1-%2-%3 %4:%5:%6"_s.arg(p.Year, 4, 10, QChar(u'0'))
        .arg(p.Month, 2, 10, QChar(u'0'))
        .arg(p.Day, 2, 10, QChar(u'0'))
        .arg(p.Hour, 2, 10, QChar(u'0'))
        .arg(p.Minute, 2, 10, QChar(u'0'))
        .arg(p.Second, 2, 10, QChar(u'0'));
}

// The lengths tell Lookup how many leading digits to try. They count hexadecimal digits, not
// bytes: a list of 4-byte and 5-byte prefixes gives 8 and 10. The caller must hold FUpdateLock
// alone, since the sets are rewritten.
void TSafeBrowsingStore::ReadPrefixLengths() {
    for (const TList list : {TList::Malware, TList::SocEng}) {
        std::set<qsizetype>& lengths = list == TList::Malware ? FMalwareLengths : FSocEngLengths;
        lengths.clear();
        static_cast<void>(
            FFile.Run(u"SELECT DISTINCT length(sb_hash) FROM "_s + TableOf(list) + u";"_s, {},
                      [&](const TSQLiteStatement& aRow) { lengths.insert(aRow.ColumnInt64(0)); }));
    }
}

// Hashes the sorted prefixes as one run of bytes with nothing between them. The caller holds
// FUpdateLock, shared or alone; inside a transaction the sum covers the changes made so far.
bool TSafeBrowsingStore::ChecksumLocked(const QString& aTable, QString& aChecksum) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // Upper-case hexadecimal sorts as the bytes it stands for, prefixes of any length included.
    const bool read = FFile.Run(u"SELECT sb_hash FROM "_s + aTable + u" ORDER BY sb_hash ASC;"_s, {},
                                [&](const TSQLiteStatement& aRow) {
                                    // The sum is over the raw bytes, so "0A1B2C3D" adds four
                                    // bytes, not eight characters.
                                    hash.addData(QByteArray::fromHex(aRow.ColumnText(0).toLatin1()));
                                });
    aChecksum = BytesToHexText(hash.result());
    return read;
}

// Gives an empty text when the list could not be read.
QString TSafeBrowsingStore::Checksum(TList aList) {
    Prepare();
    QString checksum;
    const std::shared_lock lock(FUpdateLock);
    return ChecksumLocked(TableOf(aList), checksum) ? checksum : QString();
}

// The form of the update is checked before the transaction starts, so a malformed one writes
// nothing. aMismatch becomes true only when the new list was read and its sum differs, which lets
// Apply tell that case from other failures.
bool TSafeBrowsingStore::ApplyLocked(const QString& aTable, const TSafeBrowsingListUpdate& aUpdate,
                                     bool& aMismatch) {
    const bool full = aUpdate.responseType.compare(u"FULL_UPDATE"_s, Qt::CaseInsensitive) == 0;
    const bool partial = aUpdate.responseType.compare(u"PARTIAL_UPDATE"_s, Qt::CaseInsensitive) == 0;
    if (!full && !partial)
        return false;
    // BytesToHexText writes upper case, and the comparison further down is exact.
    const QString expected = aUpdate.checksum.toUpper();
    if (!IsHexText(expected))
        return false;
    if (!aUpdate.additions.PrefixesWhole())
        return false;
    return FFile.Transaction([&] {
        if (full && !FFile.Run(u"DELETE FROM "_s + aTable + u";"_s, {}))
            return false;
        // Removals must come before the additions, because new rows would shift the sorted places
        // that the indices refer to. A full update has already emptied the table and ignores them.
        if (partial && !aUpdate.removals.rawIndices.empty()) {
            // Indices name places in the list as it was before this update, sorted by prefix.
            std::vector<int64_t> ids;
            if (!FFile.Run(u"SELECT id FROM "_s + aTable + u" ORDER BY sb_hash ASC;"_s, {},
                           [&](const TSQLiteStatement& aRow) { ids.push_back(aRow.ColumnInt64(0)); }))
                return false;
            // All ids were read before the first delete, so earlier deletes don't move later
            // places: with sorted ids 7, 3, 9, the indices 0 and 2 delete rows 7 and 9. An index
            // given twice deletes nothing the second time.
            for (const int32_t index : aUpdate.removals.rawIndices) {
                // An index outside the list is skipped; the checksum then tells the list is not the server's.
                if (index < 0 || static_cast<size_t>(index) >= ids.size())
                    continue;
                if (!FFile.Run(u"DELETE FROM "_s + aTable + u" WHERE id=?;"_s,
                               {ids[static_cast<size_t>(index)]}))
                    return false;
            }
        }
        const QString insert = u"INSERT INTO "_s + aTable + u" (sb_hash) VALUES (?);"_s;
        // The stored form is upper-case hexadecimal, one prefix a row.
        if (!aUpdate.additions.ForEachPrefix([&](QByteArrayView aPrefix) {
                return FFile.Run(insert, {BytesToHexText(aPrefix.toByteArray())});
            }))
            return false;
        QString checksum;
        if (!ChecksumLocked(aTable, checksum))
            return false;
        aMismatch = checksum != expected;
        // Returning false makes the transaction drop the deletes and inserts above.
        return !aMismatch;
    });
}

TSafeBrowsingStore::TApplyResult TSafeBrowsingStore::Apply(TList aList,
                                                           const TSafeBrowsingListUpdate& aUpdate) {
    Prepare();
    if (!FTablesReady)
        return TApplyResult::Failed;
    const std::unique_lock lock(FUpdateLock);
    bool mismatch = false;
    const bool applied = ApplyLocked(TableOf(aList), aUpdate, mismatch);
    // Read again after a failure too, so that the lengths describe what the file holds now.
    ReadPrefixLengths();
    if (applied)
        return TApplyResult::Applied;
    return mismatch ? TApplyResult::ChecksumMismatch : TApplyResult::Failed;
}

// Works in two passes. A cached blocking verdict for any hash ends the search at once; hashes
// without a cached verdict are then looked for in both lists by their leading digits.
TSafeBrowsingStore::TLookup TSafeBrowsingStore::Lookup(const QStringList& aFullHashes, TDateTime aNowUTC,
                                                       QStringList& aHashesToAsk) {
    aHashesToAsk.clear();
    if (aFullHashes.isEmpty())
        return TLookup::NotListed;
    // Replaces a partly filled answer with all the hashes in upper case, so the caller can still
    // ask about the whole address.
    const auto unknown = [&] {
        aHashesToAsk.clear();
        for (const QString& hash : aFullHashes)
            aHashesToAsk.append(hash.toUpper());
        return TLookup::Unknown;
    };
    Prepare();
    // Deferred so that the wait can be limited. Once taken, the lock is held until the return,
    // which keeps the lists and their lengths in step.
    std::shared_lock lock(FUpdateLock, std::defer_lock);
    if (!FTablesReady || !lock.try_lock_for(FUpdateWait))
        return unknown();
    const QString now = DateText(aNowUTC);
    bool cachedAny = false;
    QStringList uncached;
    for (const QString& fullHash : aFullHashes) {
        const QString hash = fullHash.toUpper();
        bool cached = false;
        bool blocks = false;
        // A row that expires exactly now no longer counts. One hash can have several live rows,
        // since StoreVerdicts only inserts, and a single blocking one is enough.
        if (!FFile.Run(u"SELECT sbc_block FROM cache WHERE (sbc_hash=?) AND (sbc_experies>?);"_s, {hash, now},
                       [&](const TSQLiteStatement& aRow) {
                           cached = true;
                           blocks = blocks || aRow.ColumnInt64(0) != 0;
                       }))
            return unknown();
        if (blocks)
            return TLookup::CachedThreat;
        if (cached)
            cachedAny = true;
        else
            uncached.append(hash);
    }
    // A verdict covers only its own hash: the other expressions of the address are still looked up.
    for (const QString& hash : uncached) {
        bool listed = false;
        for (const TList list : {TList::Malware, TList::SocEng}) {
            const std::set<qsizetype>& lengths = list == TList::Malware ? FMalwareLengths : FSocEngLengths;
            // With lengths 8 and 10, a 64-digit hash is searched for by its first 8 digits and
            // then its first 10, each an exact match the index can serve. The first hit in either
            // list ends the queries for this hash.
            for (const qsizetype digits : lengths) {
                if (listed || digits > hash.size())
                    continue;
                if (!FFile.Run(u"SELECT id FROM "_s + TableOf(list) + u" WHERE (sb_hash=?) LIMIT 1;"_s,
                               {hash.left(digits)},
                               [&](const TSQLiteStatement& aRow) { listed = aRow.ColumnInt64(0) > 0; }))
                    return unknown();
            }
        }
        if (listed)
            aHashesToAsk.append(hash);
    }
    if (!aHashesToAsk.isEmpty())
        return TLookup::NeedsFullHash;
    // Reached when no prefix matched; a single cached verdict among the hashes is enough for
    // CachedSafe.
    return cachedAny ? TLookup::CachedSafe : TLookup::NotListed;
}

bool TSafeBrowsingStore::StoreVerdicts(const TSafeBrowsingThreatArray& aThreats,
                                       const QStringList& aAskedHashes, int32_t aNegCacheMs,
                                       TDateTime aNowUTC) {
    Prepare();
    if (!FTablesReady || aAskedHashes.isEmpty())
        return false;
    return FFile.Transaction([&] {
        for (const QString& asked : aAskedHashes) {
            const QString hash = asked.toUpper();
            int32_t durationMs = aNegCacheMs;
            int64_t block = 0;
            // The first threat with the same full hash decides the duration; a hash no threat
            // names keeps aNegCacheMs and block 0.
            for (const TSafeBrowsingThreat& threat : aThreats) {
                if (threat.threat_hash.compare(hash, Qt::CaseInsensitive) == 0) {
                    durationMs = threat.cacheDuration;
                    block = 1;
                    break;
                }
            }
            // A TDateTime counts in days and MsPerDay is a double, so the division keeps the
            // fraction: 43200000 ms adds 0.5.
            const QString expires = DateText(aNowUTC + durationMs / MsPerDay);
            if (!FFile.Run(u"INSERT INTO cache (sbc_hash, sbc_experies, sbc_block) VALUES (?, ?, ?);"_s,
                           {hash, expires, block}))
                return false;
        }
        return true;
    });
}

// Only frees space: Lookup already passes over expired rows.
bool TSafeBrowsingStore::DeleteExpired(TDateTime aNowUTC) {
    Prepare();
    return FTablesReady && FFile.Transaction([&] {
        return FFile.Run(u"DELETE FROM cache WHERE (sbc_experies<?);"_s, {DateText(aNowUTC)});
    });
}

// A failed query also gives 0, the same as an empty list.
int64_t TSafeBrowsingStore::Count(TList aList) {
    Prepare();
    int64_t count = 0;
    static_cast<void>(FFile.Run(u"SELECT COUNT(*) FROM "_s + TableOf(aList) + u";"_s, {},
                                [&](const TSQLiteStatement& aRow) { count = aRow.ColumnInt64(0); }));
    return count;
}
