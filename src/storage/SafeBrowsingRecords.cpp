/*
 * Packs hexadecimal prefixes into runs of raw bytes and unpacks them again.
 */
#include "storage/SafeBrowsingRecords.h"

#include "core/text/Encodings.h"

bool TSafeBrowsingThreatEntrySet::AddHexPrefix(const QString& aHex) {
    if (aHex.isEmpty() || aHex.size() % 2 != 0)
        return false;
    // Checked beforehand because fromHex skips characters that are not digits instead of failing.
    for (const QChar c : aHex) {
        const char16_t u = c.unicode();
        if (!((u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F')))
            return false;
    }
    const QByteArray bytes = QByteArray::fromHex(aHex.toLatin1());
    // Only the last run can grow: prefixes of 4, 4, 5 and 4 bytes make three runs, which keeps
    // their order.
    if (rawHashes.empty() || rawHashes.back().PrefixSize != bytes.size())
        rawHashes.push_back({bytes.size(), {}});
    rawHashes.back().Bytes += bytes;
    return true;
}

// ForEachPrefix passes over a incomplete tail silently, so 10 bytes in a run of size 4 must be
// caught here.
bool TSafeBrowsingThreatEntrySet::PrefixesWhole() const {
    for (const TSafeBrowsingPrefixRun& run : rawHashes) {
        if (run.PrefixSize <= 0 || run.Bytes.size() % run.PrefixSize != 0)
            return false;
    }
    return true;
}

QStringList TSafeBrowsingThreatEntrySet::HexPrefixes() const {
    QStringList prefixes;
    static_cast<void>(ForEachPrefix([&](QByteArrayView aPrefix) {
        prefixes.append(BytesToHexText(aPrefix.toByteArray()));
        return true;
    }));
    return prefixes;
}
