#include "ui/IconSetPackage.h"

#include <memory>
#include <vector>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <zip.h>

#include "core/text/TextHelpers.h"
#include "ui/IconSets.h"
#include "ui/ImgLibrary.h"

namespace {

struct TArchiveDiscarder {
    void operator()(zip_t* aArchive) const { zip_discard(aArchive); }
};
struct TEntryCloser {
    void operator()(zip_file_t* aFile) const { zip_fclose(aFile); }
};
using TArchive = std::unique_ptr<zip_t, TArchiveDiscarder>;
using TEntry = std::unique_ptr<zip_file_t, TEntryCloser>;

enum class TEntryKind { Icon, Skipped, Refused };

bool IsLink(zip_t* aArchive, zip_uint64_t aIndex) {
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(aArchive, aIndex, 0, &system, &attributes) != 0)
        return true;
    return system == ZIP_OPSYS_UNIX && ((attributes >> 16) & S_IFMT) == S_IFLNK;
}

TEntryKind Classify(zip_t* aArchive, zip_uint64_t aIndex, int32_t& aNumber) {
    const char* raw = zip_get_name(aArchive, aIndex, ZIP_FL_ENC_GUESS);
    if (raw == nullptr)
        return TEntryKind::Refused;
    const QString name = QString::fromUtf8(raw);
    if (IsUnsafeArchivePath(name) || IsLink(aArchive, aIndex))
        return TEntryKind::Refused;
    if (name.contains(u'/'))
        return TEntryKind::Skipped;
    aNumber = TIconSets::IconNumberOf(name);
    return aNumber > 0 ? TEntryKind::Icon : TEntryKind::Skipped;
}

// Copies one entry into aTarget, counting the bytes as they come rather than trusting the sizes
// the archive declares.
bool ExtractEntry(zip_t* aArchive, zip_uint64_t aIndex, const QString& aTarget, int64_t aMaxSize) {
    const TEntry entry(zip_fopen_index(aArchive, aIndex, 0));
    if (!entry)
        return false;
    QFile output(aTarget);
    if (!output.open(QIODevice::WriteOnly | QIODevice::NewOnly))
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
        if (total > aMaxSize || output.write(buffer.data(), read) != read)
            return false;
    }
}

} // namespace

bool TIconSetPackage::Save(const QString& aSetName, const QString& aZipFile) const {
    if (aSetName.isEmpty() || !FSets.Exists(aSetName) || aZipFile.isEmpty())
        return false;
    int error = 0;
    // libzip writes a temporary file and renames it over the target on close.
    zip_t* archive = zip_open(QFile::encodeName(aZipFile).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (archive == nullptr)
        return false;
    bool ok = true;
    std::vector<QByteArray> contents;
    contents.reserve(TIconSets::IconCount);
    for (int32_t number = 1; ok && number <= TIconSets::IconCount; ++number) {
        QFile icon(FSets.IconPath(aSetName, number));
        if (!icon.exists() || QFileInfo(icon).isSymLink())
            continue;
        if (!icon.open(QIODevice::ReadOnly)) {
            ok = false;
            break;
        }
        // The data must outlive the archive's source until the archive is closed.
        contents.push_back(icon.readAll());
        const QByteArray& data = contents.back();
        zip_source_t* source = zip_source_buffer(archive, data.constData(), zip_uint64_t(data.size()), 0);
        const QByteArray name = TImgLibrary::IconFileName(number).toUtf8();
        const zip_int64_t index =
            source != nullptr ? zip_file_add(archive, name.constData(), source, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            if (source != nullptr)
                zip_source_free(source);
            ok = false;
        } else
            ok = zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_DEFLATE, 0) == 0;
    }
    if (!ok) {
        zip_discard(archive);
        return false;
    }
    return zip_close(archive) == 0;
}

QString TIconSetPackage::FreeSetName(const QString& aZipFile) const {
    const QString base = TIconSets::CleanName(StripLastExtension(QFileInfo(aZipFile).fileName()));
    if (base.isEmpty() || TIconSets::IsBuiltIn(base))
        return {};
    QString name = base;
    for (int n = 1; QFileInfo::exists(FSets.Folder() + name); ++n)
        name = base + u'(' + QString::number(n) + u')';
    return name;
}

QString TIconSetPackage::Open(const QString& aZipFile) const {
    if (!QFileInfo(aZipFile).isFile())
        return {};
    int error = 0;
    const TArchive archive(zip_open(QFile::encodeName(aZipFile).constData(), ZIP_RDONLY, &error));
    if (!archive)
        return {};

    // Every entry is judged before anything is written.
    struct TWanted {
        zip_uint64_t Index;
        int32_t Number;
    };
    std::vector<TWanted> wanted;
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        int32_t number = -1;
        switch (Classify(archive.get(), zip_uint64_t(i), number)) {
        case TEntryKind::Refused:
            return {};
        case TEntryKind::Icon:
            wanted.push_back({zip_uint64_t(i), number});
            break;
        case TEntryKind::Skipped:
            break;
        }
    }
    const QString name = FreeSetName(aZipFile);
    if (wanted.empty() || name.isEmpty() || !QDir().mkpath(FSets.Folder()))
        return {};

    // Unpacked beside the sets first, so a refused entry leaves no half-made set behind.
    QTemporaryDir staging(FSets.Folder() + QStringLiteral(".package-XXXXXX"));
    if (!staging.isValid())
        return {};
    for (const TWanted& entry : wanted) {
        const QString target = staging.filePath(TImgLibrary::IconFileName(entry.Number));
        // Two entries naming one icon: the first one stays.
        if (QFileInfo::exists(target))
            continue;
        if (!ExtractEntry(archive.get(), entry.Index, target, FMaxEntrySize))
            return {};
    }
    if (!QDir().rename(staging.path(), FSets.Folder() + name))
        return {};
    staging.setAutoRemove(false);
    return name;
}
