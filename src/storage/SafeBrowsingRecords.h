#pragma once

#include <cstdint>
#include <vector>

#include <QString>
#include <QStringList>

// One set of a list update's entries: the hash prefixes added (upper-case hexadecimal, any length
// the server gives) or the indices removed from the sorted list.
struct TSafeBrowsingThreatEntrySet {
    QString compressionType;
    QStringList rawHashes;
    std::vector<int32_t> rawIndices;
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
