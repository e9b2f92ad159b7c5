#pragma once

#include <cstdint>
#include <vector>

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

// Hash prefixes of one length, back to back as raw bytes. A full list holds millions of prefixes:
// one string each would take many times the size of the answer that brought them.
struct TSafeBrowsingPrefixRun {
    qsizetype PrefixSize {0};
    QByteArray Bytes;

    bool operator==(const TSafeBrowsingPrefixRun&) const = default;
};

// One set of a list update's entries: the hash prefixes added (any length the server gives) or the
// indices removed from the sorted list.
struct TSafeBrowsingThreatEntrySet {
    QString compressionType;
    std::vector<TSafeBrowsingPrefixRun> rawHashes;
    std::vector<int32_t> rawIndices;

    // Adds one prefix written in hexadecimal; false, adding nothing, when it is not whole bytes.
    [[nodiscard]] bool AddHexPrefix(const QString& aHex);
    // Whether every run splits into whole prefixes of a length above zero.
    [[nodiscard]] bool PrefixesWhole() const;
    // Every prefix in upper-case hexadecimal, in order.
    [[nodiscard]] QStringList HexPrefixes() const;
    // Calls aVisit with each prefix's bytes, in order; stops early when it returns false.
    template <class TVisit> bool ForEachPrefix(TVisit aVisit) const {
        for (const TSafeBrowsingPrefixRun& run : rawHashes) {
            for (qsizetype at = 0; run.PrefixSize > 0 && at + run.PrefixSize <= run.Bytes.size();
                 at += run.PrefixSize) {
                if (!aVisit(QByteArrayView(run.Bytes).sliced(at, run.PrefixSize)))
                    return false;
            }
        }
        return true;
    }
};

// One list's update as the server sent it. checksum is the SHA-256 of the whole list after the
// update (upper-case hexadecimal).
struct TSafeBrowsingListUpdate {
    QString threatType;
    QString platformType;
    QString threatEntryType;
    QString responseType;
    QString newClientState;
    QString checksum;
    TSafeBrowsingThreatEntrySet additions;
    TSafeBrowsingThreatEntrySet removals;
};

// One match of a full-hash or threat-match answer; threat_hash is the full hash in upper-case
// hexadecimal, cacheDuration in milliseconds.
struct TSafeBrowsingThreat {
    QString threatType;
    QString platformType;
    QString threatEntryType;
    QString threat_url;
    QString threat_hash;
    QString threat_digest;
    int32_t cacheDuration {0};
};
using TSafeBrowsingThreatArray = std::vector<TSafeBrowsingThreat>;
