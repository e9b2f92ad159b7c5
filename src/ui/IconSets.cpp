#include "ui/IconSets.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSaveFile>

#include "core/text/TextHelpers.h"
#include "ui/ImgLibrary.h"

namespace {

const QString FugueName = QStringLiteral("Fugue");
const QString FatCowName = QStringLiteral("FatCow");

// Removes a folder and what it holds; a link is removed itself and never followed.
bool RemoveTree(const QString& aPath) {
    const QFileInfo info(aPath);
    if (info.isSymLink() || !info.isDir())
        return QFile::remove(aPath);
    const QDir folder(aPath);
    const QFileInfoList entries =
        folder.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    bool removed = true;
    for (const QFileInfo& entry : entries)
        removed = RemoveTree(entry.absoluteFilePath()) && removed;
    return removed && QDir().rmdir(aPath);
}

} // namespace

TIconSets::TIconSets(const QString& aDataFolder) : FDataFolder(aDataFolder) {}

QString TIconSets::Folder() const {
    return FDataFolder + QStringLiteral("ImgResources/");
}

QString TIconSets::SetFolder(const QString& aSetName) const {
    return Folder() + aSetName + u'/';
}

QString TIconSets::IconPath(const QString& aSetName, int32_t aIconNumber) const {
    return SetFolder(aSetName) + TImgLibrary::IconFileName(aIconNumber);
}

QStringList TIconSets::List() const {
    QStringList names = QDir(Folder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    names.sort(Qt::CaseInsensitive);
    return names;
}

bool TIconSets::Exists(const QString& aSetName) const {
    return !aSetName.isEmpty() && QFileInfo(SetFolder(aSetName)).isDir();
}

bool TIconSets::IsBuiltIn(const QString& aSetName) {
    return aSetName.compare(FugueName, Qt::CaseInsensitive) == 0 ||
           aSetName.compare(FatCowName, Qt::CaseInsensitive) == 0;
}

QString TIconSets::CleanName(const QString& aName) {
    QString name = SanitizeFileName(aName.trimmed()).trimmed();
    // A name with a leading dot would be a hidden folder, which no list shows.
    while (name.startsWith(u'.'))
        name.remove(0, 1);
    return name.trimmed();
}

bool TIconSets::NameTaken(const QString& aName) const {
    if (QFileInfo::exists(Folder() + aName))
        return true;
    for (const QString& name : List())
        if (name.compare(aName, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString TIconSets::Create(const QString& aName) const {
    const QString name = CleanName(aName);
    if (name.isEmpty() || IsBuiltIn(name) || NameTaken(name) || !QDir().mkpath(Folder()) ||
        !QDir(Folder()).mkdir(name))
        return {};
    return name;
}

QString TIconSets::Rename(const QString& aOldName, const QString& aNewName) const {
    const QString name = CleanName(aNewName);
    if (name.isEmpty() || !Exists(aOldName) || IsBuiltIn(aOldName) || IsBuiltIn(name) ||
        name.compare(aOldName, Qt::CaseInsensitive) == 0 || NameTaken(name))
        return {};
    return QDir(Folder()).rename(aOldName, name) ? name : QString();
}

bool TIconSets::Delete(const QString& aSetName, const QString& aSetInUse) const {
    const QString name = CleanName(aSetName);
    if (name.isEmpty() || name != aSetName || IsBuiltIn(name) ||
        name.compare(aSetInUse, Qt::CaseInsensitive) == 0)
        return false;
    const QString path = Folder() + name;
    if (!QFileInfo(path).isSymLink() && !QFileInfo(path).isDir())
        return false;
    return RemoveTree(path);
}

bool TIconSets::ImportIcon(const QString& aSetName, int32_t aIconNumber, const QString& aSourceFile) const {
    if (IsBuiltIn(aSetName) || !Exists(aSetName) || aIconNumber < 1 || aIconNumber > IconCount)
        return false;
    QFile source(aSourceFile);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    // Only a file that decodes as PNG becomes an icon.
    if (TImgLibrary::DecodeIconFile(aSourceFile).isNull())
        return false;
    QSaveFile target(IconPath(aSetName, aIconNumber));
    if (!target.open(QIODevice::WriteOnly))
        return false;
    const QByteArray data = source.readAll();
    return target.write(data) == data.size() && target.commit();
}

bool TIconSets::ExportIcon(const QString& aSetName, int32_t aIconNumber, const QString& aTargetFile,
                           bool aReplace) const {
    const QString source = IconPath(aSetName, aIconNumber);
    if (aTargetFile.isEmpty() || !QFileInfo(source).isFile())
        return false;
    if (QFileInfo::exists(aTargetFile)) {
        if (!aReplace || !QFile::remove(aTargetFile))
            return false;
    }
    return QFile::copy(source, aTargetFile);
}

int32_t TIconSets::IconNumberOf(const QString& aFileName) {
    if (!aFileName.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive))
        return -1;
    const QString stem = aFileName.left(aFileName.size() - 4);
    if (stem.size() != 3)
        return -1;
    for (int i = 0; i < stem.size(); ++i) {
        const QChar c = stem[i];
        const bool sign = i == 0 && (c == u'+' || c == u'-');
        if (!sign && !(c >= u'0' && c <= u'9'))
            return -1;
    }
    bool ok = false;
    const int32_t number = stem.toInt(&ok);
    return ok && number >= 1 && number <= IconCount ? number : -1;
}
