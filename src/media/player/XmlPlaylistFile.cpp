/*
 * Brings a file, a text or a stream to one path: LoadFromBytes builds the tree, then Parse of the
 * derived class reads it.
 */
#include "media/player/XmlPlaylistFile.h"

#include <QFile>

#include "media/player/PlaylistPaths.h"

bool TXmlPlaylistFile::LoadFromFile(const QString& aFileName) {
    QFile file(aFileName);
    if (!file.exists())
        return false;
    FFileName = aFileName;
    if (file.size() > TPlaylistXmlDocument::MaxBytes || !file.open(QIODevice::ReadOnly))
        return false;
    // One byte past the limit is asked for, so a file that grew since size() is refused by Load
    // rather than cut short.
    return LoadFromBytes(file.read(TPlaylistXmlDocument::MaxBytes + 1));
}

bool TXmlPlaylistFile::LoadFromString(const QString& aString) {
    return !aString.isEmpty() && LoadFromBytes(aString.toUtf8());
}

bool TXmlPlaylistFile::LoadFromStream(QIODevice* aStream) {
    if (aStream == nullptr || aStream->size() == 0 || !aStream->seek(0))
        return false;
    return LoadFromBytes(aStream->read(TPlaylistXmlDocument::MaxBytes + 1));
}

QString TXmlPlaylistFile::BasePath() const {
    return PlaylistBasePath(FFileName);
}

bool TXmlPlaylistFile::LoadFromBytes(const QByteArray& aData) {
    TPlaylistXmlDocument document;
    // The tree dies with document: Parse must copy what it keeps.
    return document.Load(aData) && Parse(*document.Root());
}
