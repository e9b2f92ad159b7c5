#include "ui/IconSetPackage.h"

#include <vector>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <zip.h>

#include "core/SafeZipArchive.h"
#include "core/text/TextHelpers.h"
#include "ui/IconSets.h"
#include "ui/ImgLibrary.h"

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
    TSafeZipArchive archive;
    if (!QFileInfo(aZipFile).isFile() || !archive.OpenFile(aZipFile))
        return {};
    struct TWanted {
        TSafeZipArchive::TEntry Entry;
        int32_t Number;
    };
    std::vector<TWanted> wanted;
    for (const TSafeZipArchive::TEntry& entry : archive.Files()) {
        const int32_t number = TIconSets::IconNumberOf(entry.Name);
        if (number > 0)
            wanted.push_back({entry, number});
    }
    const QString name = FreeSetName(aZipFile);
    if (wanted.empty() || name.isEmpty() || !QDir().mkpath(FSets.Folder()))
        return {};

    // Unpacked beside the sets first, so a refused entry leaves no half-made set behind.
    QTemporaryDir staging(FSets.Folder() + QStringLiteral(".package-XXXXXX"));
    if (!staging.isValid())
        return {};
    for (const TWanted& icon : wanted) {
        QFile output(staging.filePath(TImgLibrary::IconFileName(icon.Number)));
        // Two entries naming one icon: the first one stays.
        if (output.exists())
            continue;
        if (!output.open(QIODevice::WriteOnly | QIODevice::NewOnly) ||
            !archive.CopyTo(icon.Entry, output, FMaxEntrySize))
            return {};
    }
    if (!QDir().rename(staging.path(), FSets.Folder() + name))
        return {};
    staging.setAutoRemove(false);
    return name;
}
