#include "resources/ZIPExtractor.h"

#include <memory>
#include <vector>

#include <QDir>
#include <QSaveFile>

#include <sys/stat.h>
#include <zip.h>

#include "core/text/TextHelpers.h"

namespace {

struct TArchiveCloser {
    void operator()(zip_t* aArchive) const { zip_discard(aArchive); }
};
struct TEntryCloser {
    void operator()(zip_file_t* aFile) const { zip_fclose(aFile); }
};
using TArchive = std::unique_ptr<zip_t, TArchiveCloser>;
using TEntry = std::unique_ptr<zip_file_t, TEntryCloser>;

enum class TEntryKind { Dictionary, Skipped, Refused };

bool IsLink(zip_t* aArchive, zip_uint64_t aIndex) {
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(aArchive, aIndex, 0, &system, &attributes) != 0)
        return true;
    return system == ZIP_OPSYS_UNIX && ((attributes >> 16) & S_IFMT) == S_IFLNK;
}

TEntryKind Classify(zip_t* aArchive, zip_uint64_t aIndex, QString& aName) {
    const char* raw = zip_get_name(aArchive, aIndex, ZIP_FL_ENC_GUESS);
    if (raw == nullptr)
        return TEntryKind::Refused;
    const QString name = QString::fromUtf8(raw);
    if (IsUnsafeArchivePath(name) || IsLink(aArchive, aIndex))
        return TEntryKind::Refused;
    // Folders and files of other kinds (a licence, a read-me) are left in the archive; a
    // dictionary in a sub-folder is not one the caller looks for.
    if (name.contains(u'/'))
        return TEntryKind::Skipped;
    const QString lower = name.toLower();
    if (!(lower.endsWith(u".aff") || lower.endsWith(u".dic")) || name.startsWith(u'.'))
        return TEntryKind::Skipped;
    aName = name;
    return TEntryKind::Dictionary;
}

} // namespace

bool TZIPExtractor::Extract(const QByteArray& aArchive, const QString& aFolder) const {
    if (aArchive.isEmpty() || aFolder.isEmpty())
        return false;
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source =
        zip_source_buffer_create(aArchive.constData(), static_cast<zip_uint64_t>(aArchive.size()), 0, &error);
    if (source == nullptr) {
        zip_error_fini(&error);
        return false;
    }
    const TArchive archive(zip_open_from_source(source, ZIP_RDONLY, &error));
    zip_error_fini(&error);
    if (!archive) {
        zip_source_free(source);
        return false;
    }

    // Every entry is judged before anything is written.
    struct TWanted {
        zip_uint64_t Index;
        QString Name;
    };
    std::vector<TWanted> wanted;
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        QString name;
        switch (Classify(archive.get(), static_cast<zip_uint64_t>(i), name)) {
        case TEntryKind::Refused:
            return false;
        case TEntryKind::Dictionary:
            wanted.push_back({static_cast<zip_uint64_t>(i), name});
            break;
        case TEntryKind::Skipped:
            break;
        }
    }
    if (wanted.empty() || !QDir().mkpath(aFolder))
        return false;

    const QDir folder(aFolder);
    bool written = false;
    std::vector<char> buffer(64 * 1024);
    for (const TWanted& entry : wanted) {
        const TEntry file(zip_fopen_index(archive.get(), entry.Index, 0));
        if (!file)
            return false;
        QSaveFile output(folder.filePath(entry.Name));
        if (!output.open(QIODevice::WriteOnly))
            return false;
        // The sizes the archive declares are not trusted: the bytes are counted as they come.
        int64_t total = 0;
        for (;;) {
            const zip_int64_t read = zip_fread(file.get(), buffer.data(), buffer.size());
            if (read < 0)
                return false;
            if (read == 0)
                break;
            total += read;
            if (total > FMaxEntrySize || output.write(buffer.data(), read) != read)
                return false;
        }
        if (!output.commit())
            return false;
        written = true;
    }
    return written;
}
