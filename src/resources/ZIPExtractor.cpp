/*
 * Picks the dictionary entries out of a ZIP held in memory and writes them one by one, stopping at
 * the first that fails.
 */
#include "resources/ZIPExtractor.h"

#include <vector>

#include <QDir>
#include <QSaveFile>

#include "core/SafeZipArchive.h"

namespace {

// Other files (a licence, a read-me) and hidden ones are left in the archive.
bool IsDictionaryFile(const QString& aName) {
    const QString lower = aName.toLower();
    return (lower.endsWith(u".aff") || lower.endsWith(u".dic")) && !aName.startsWith(u'.');
}

} // namespace

bool TZIPExtractor::Extract(const QByteArray& aArchive, const QString& aFolder) const {
    TSafeZipArchive archive;
    if (aArchive.isEmpty() || aFolder.isEmpty() || !archive.OpenData(aArchive))
        return false;
    std::vector<TSafeZipArchive::TEntry> wanted;
    for (const TSafeZipArchive::TEntry& entry : archive.Files())
        if (IsDictionaryFile(entry.Name))
            wanted.push_back(entry);
    // An archive without dictionaries fails before the folder is made.
    if (wanted.empty() || !QDir().mkpath(aFolder))
        return false;

    const QDir folder(aFolder);
    for (const TSafeZipArchive::TEntry& entry : wanted) {
        // QSaveFile replaces the target only at commit, so a failed copy leaves an existing
        // dictionary as it was. Files committed earlier in the loop stay.
        QSaveFile output(folder.filePath(entry.Name));
        if (!output.open(QIODevice::WriteOnly) || !archive.CopyTo(entry, output, FMaxEntrySize) ||
            !output.commit())
            return false;
    }
    return true;
}
