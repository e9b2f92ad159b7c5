/*
 * Opens a ZIP through libzip, from memory or from a path, and copies out single entries under a
 * size limit. Both ways of opening drop the former archive and its list first and end in the same
 * scan, which fills the list or closes the archive at the first refused entry. Copying finds an
 * entry by its index, so an entry belongs to the archive it was listed from.
 */
#include "core/SafeZipArchive.h"

#include <QFile>
#include <QIODevice>

#include <sys/stat.h>
#include <zip.h>

#include "core/text/TextHelpers.h"

namespace {

struct TEntryCloser {
    void operator()(zip_file_t* aFile) const { zip_fclose(aFile); }
};
using TOpenEntry = std::unique_ptr<zip_file_t, TEntryCloser>;

// An entry whose attributes cannot be read counts as a link: it is refused, not trusted.
bool IsLink(zip_t* aArchive, zip_uint64_t aIndex) {
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(aArchive, aIndex, 0, &system, &attributes) != 0)
        return true;
    // The upper 16 bits hold the Unix file mode: 0xA1FF0000 gives 0xA1FF, whose type bits 0xA000
    // mean a symbolic link.
    return system == ZIP_OPSYS_UNIX && ((attributes >> 16) & S_IFMT) == S_IFLNK;
}

} // namespace

void TSafeZipArchive::TDiscarder::operator()(zip* aArchive) const {
    zip_discard(aArchive);
}

TSafeZipArchive::TSafeZipArchive() = default;
TSafeZipArchive::~TSafeZipArchive() = default;

bool TSafeZipArchive::OpenData(const QByteArray& aData) {
    // The old archive must go before FData changes: libzip reads straight from that buffer and
    // does not copy it.
    FArchive.reset();
    FFiles.clear();
    FData = aData;
    if (FData.isEmpty())
        return false;
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source =
        zip_source_buffer_create(FData.constData(), static_cast<zip_uint64_t>(FData.size()), 0, &error);
    if (source != nullptr) {
        FArchive.reset(zip_open_from_source(source, ZIP_RDONLY, &error));
        // A successful open takes over the source; after a failed one it is still ours to free.
        if (!FArchive)
            zip_source_free(source);
    }
    zip_error_fini(&error);
    return ReadEntries();
}

bool TSafeZipArchive::OpenFile(const QString& aPath) {
    FArchive.reset();
    FFiles.clear();
    FData.clear();
    int error = 0;
    FArchive.reset(zip_open(QFile::encodeName(aPath).constData(), ZIP_RDONLY, &error));
    return ReadEntries();
}

bool TSafeZipArchive::ReadEntries() {
    if (!FArchive)
        return false;
    // Every entry is judged before the caller reads any.
    const zip_int64_t count = zip_get_num_entries(FArchive.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        const char* raw = zip_get_name(FArchive.get(), index, ZIP_FL_ENC_GUESS);
        const QString name = raw != nullptr ? QString::fromUtf8(raw) : QString();
        if (raw == nullptr || IsUnsafeArchivePath(name) || IsLink(FArchive.get(), index)) {
            FArchive.reset();
            FFiles.clear();
            return false;
        }
        if (!name.contains(u'/'))
            FFiles.push_back({index, name});
    }
    return true;
}

bool TSafeZipArchive::CopyTo(const TEntry& aEntry, QIODevice& aOutput, int64_t aMaxSize) const {
    if (!FArchive)
        return false;
    const TOpenEntry entry(zip_fopen_index(FArchive.get(), aEntry.Index, 0));
    if (!entry)
        return false;
    std::vector<char> buffer(64 * 1024);
    int64_t total = 0;
    for (;;) {
        const zip_int64_t read = zip_fread(entry.get(), buffer.data(), buffer.size());
        if (read < 0)
            return false;
        if (read == 0)
            return true;
        total += read;
        // The total is tested before the write, so aOutput never gets more than aMaxSize bytes.
        // With a limit of 100000 and two reads of 65536, the second makes 131072 and is refused;
        // the first stays in aOutput.
        if (total > aMaxSize || aOutput.write(buffer.data(), read) != read)
            return false;
    }
}
