#pragma once

#include <QByteArray>
#include <QString>

#include "media/player/PlaylistXmlDocument.h"

class QIODevice;

// What the XML playlist readers share: loading from a file, a text or a stream into the element
// tree, and the folder that relative entries resolve against.
class TXmlPlaylistFile {
public:
    virtual ~TXmlPlaylistFile() = default;

    // False for a missing file, an empty text or stream, or a document the reader does not accept.
    [[nodiscard]] bool LoadFromFile(const QString& aFileName);
    [[nodiscard]] bool LoadFromString(const QString& aString);
    // Read from its beginning.
    [[nodiscard]] bool LoadFromStream(QIODevice* aStream);

    QString FileName() const { return FFileName; }
    // The folder of FileName with its trailing "/"; empty without a file name.
    QString BasePath() const;

protected:
    virtual bool Parse(const TPlaylistXmlDocument::TNode& aRoot) = 0;

private:
    bool LoadFromBytes(const QByteArray& aData);

    QString FFileName;
};
