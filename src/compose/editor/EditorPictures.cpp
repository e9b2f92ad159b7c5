/*
 * Carries pictures into an editor's text and back out. An inserted picture becomes a document
 * resource and an image format that share one "cid:" name, and the walk over the text later finds
 * the image again by that name. Pictures from the clipboard or a drop come out as plain images,
 * without a name.
 */
#include "compose/editor/EditorPictures.h"

#include <QFileInfo>
#include <QImageReader>
#include <QMimeData>
#include <QSet>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>
#include <QUuid>

namespace {

const QString CidScheme = QStringLiteral("cid:");

} // namespace

QString InsertEditorPicture(QTextCursor& aCursor, const QImage& aImage) {
    // The domain part keeps the id unique across programs, as a message id's does.
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral("@corvalune");
    aCursor.document()->addResource(QTextDocument::ImageResource, QUrl(CidScheme + id), aImage);
    QTextImageFormat format;
    format.setName(CidScheme + id);
    aCursor.insertImage(format);
    return id;
}

std::vector<QImage> PicturesOf(const QMimeData& aData) {
    std::vector<QImage> pictures;
    // Data that offers an image is not searched for files as well, even when that image turns out
    // null.
    if (aData.hasImage()) {
        const QImage image = qvariant_cast<QImage>(aData.imageData());
        if (!image.isNull())
            pictures.push_back(image);
        return pictures;
    }
    for (const QUrl& url : aData.urls()) {
        if (!url.isLocalFile() || !QFileInfo(url.toLocalFile()).isFile())
            continue;
        QImageReader reader(url.toLocalFile());
        // A file that cannot be decoded gives a null image and is left out without an error.
        const QImage image = reader.read();
        if (!image.isNull())
            pictures.push_back(image);
    }
    return pictures;
}

std::vector<TEditorPicture> DocumentPictures(const QTextDocument& aDocument) {
    std::vector<TEditorPicture> pictures;
    QSet<QString> seen;
    for (QTextBlock block = aDocument.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (!format.isImageFormat())
                continue;
            const QString name = format.toImageFormat().name();
            if (!name.startsWith(CidScheme, Qt::CaseInsensitive) || seen.contains(name))
                continue;
            const QImage image =
                qvariant_cast<QImage>(aDocument.resource(QTextDocument::ImageResource, QUrl(name)));
            if (image.isNull())
                continue;
            // Noted only once its image is found, so a name without an image adds nothing. The
            // prefix is cut off below: "cid:ab@corvalune" gives "ab@corvalune".
            seen.insert(name);
            pictures.push_back({.ContentID = name.mid(CidScheme.size()), .Image = image});
        }
    }
    return pictures;
}
