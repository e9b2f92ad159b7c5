#pragma once

#include <vector>

#include <QImage>
#include <QString>

class QMimeData;
class QTextCursor;
class QTextDocument;

// A picture that an editor's text shows, as the message carries it: its own part, which the page
// names by "cid:" and the content id.
struct TEditorPicture {
    QString ContentID;
    QImage Image;
};

// Puts aImage into the text at the cursor, held by the document under a new content id; the id.
QString InsertEditorPicture(QTextCursor& aCursor, const QImage& aImage);
// The pictures of pasted or dropped data: an image itself, or the local image files it names.
[[nodiscard]] std::vector<QImage> PicturesOf(const QMimeData& aData);
// Every picture that the text shows under a "cid:" name and the document holds, once each, in the
// text's order.
[[nodiscard]] std::vector<TEditorPicture> DocumentPictures(const QTextDocument& aDocument);
