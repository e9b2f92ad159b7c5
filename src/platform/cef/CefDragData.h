#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QPair>
#include <QPoint>
#include <QString>
#include <QStringList>

#include "platform/cef/CefStreamWriter.h"

class QMimeData;

namespace plat {

class TCefDragData;
using ICefDragData = std::shared_ptr<TCefDragData>;

// What is dragged over or out of a browser: a link, a fragment of a page, files, a file's contents
// and an image. Drags between programs carry MIME data; FromMimeData and ToMimeData turn one into
// the other. Drag data made from a drag in progress is read-only: its setters do nothing.
class TCefDragData {
public:
    [[nodiscard]] static ICefDragData New();

    // A writable copy.
    [[nodiscard]] ICefDragData Clone() const;
    [[nodiscard]] bool IsReadOnly() const { return FReadOnly; }
    [[nodiscard]] bool IsLink() const { return !FLinkUrl.isEmpty(); }
    [[nodiscard]] bool IsFragment() const { return !FFragmentText.isEmpty() || !FFragmentHtml.isEmpty(); }
    [[nodiscard]] bool IsFile() const { return !FFiles.isEmpty() || !FFileName.isEmpty(); }

    [[nodiscard]] const QString& GetLinkUrl() const { return FLinkUrl; }
    [[nodiscard]] const QString& GetLinkTitle() const { return FLinkTitle; }
    [[nodiscard]] const QString& GetLinkMetadata() const { return FLinkMetadata; }
    [[nodiscard]] const QString& GetFragmentText() const { return FFragmentText; }
    [[nodiscard]] const QString& GetFragmentHtml() const { return FFragmentHtml; }
    [[nodiscard]] const QString& GetFragmentBaseUrl() const { return FFragmentBaseUrl; }
    // The name of the file whose contents are dragged.
    [[nodiscard]] const QString& GetFileName() const { return FFileName; }
    // Writes the dragged file's contents into aWriter; the bytes written, or with no writer the
    // contents' size.
    size_t GetFileContents(const ICefStreamWriter& aWriter) const;
    // Appends the paths of the dragged files; the number aNames then holds, 0 when no file is
    // dragged (aNames unchanged).
    int32_t GetFileNames(QStringList& aNames) const;
    // The dragged files as path and display name.
    [[nodiscard]] const QList<QPair<QString, QString>>& Files() const { return FFiles; }

    void SetLinkUrl(const QString& aValue);
    void SetLinkTitle(const QString& aValue);
    void SetLinkMetadata(const QString& aValue);
    void SetFragmentText(const QString& aValue);
    void SetFragmentHtml(const QString& aValue);
    void SetFragmentBaseUrl(const QString& aValue);
    // A file of the page dragged out: its name and its bytes.
    void SetFileContents(const QString& aFileName, const QByteArray& aContents);
    void ResetFileContents();
    void AddFile(const QString& aPath, const QString& aDisplayName);

    [[nodiscard]] const QImage& GetImage() const { return FImage; }
    [[nodiscard]] QPoint GetImageHotspot() const { return FImageHotspot; }
    [[nodiscard]] bool HasImage() const { return !FImage.isNull(); }
    void SetImage(const QImage& aImage, const QPoint& aHotspot);

    // Whether a drag of this data can be offered to other programs: it has text, markup, a link or
    // a file. An image alone is not offered.
    [[nodiscard]] bool CanStartDrag() const { return IsFragment() || IsLink() || IsFile(); }

    // Read-only drag data of aData. Its formats are tried in the drag's own order and the first one
    // that gives something is taken: "text/plain" the fragment's text; "text/x-moz-url" (UTF-16)
    // the link, its address before the last line break and its title after it (both the whole text
    // without one); "text/html" the fragment's markup; "text/uri-list" the local files, with their
    // file names as display names, or else its first address as the link. Empty data for none.
    [[nodiscard]] static ICefDragData FromMimeData(const QMimeData* aData);
    // The MIME data of a drag out of a page: the text as "text/plain", a link as "text/x-moz-url"
    // (UTF-16, the address and, with a title, a line feed and the title) and "text/uri-list", the
    // markup as "text/html", a named file's contents under the type its name gives. Null when
    // nothing can be offered.
    [[nodiscard]] std::unique_ptr<QMimeData> ToMimeData() const;

private:
    bool FReadOnly {false};
    QString FLinkUrl;
    QString FLinkTitle;
    QString FLinkMetadata;
    QString FFragmentText;
    QString FFragmentHtml;
    QString FFragmentBaseUrl;
    QString FFileName;
    QByteArray FFileContents;
    QList<QPair<QString, QString>> FFiles;
    QImage FImage;
    QPoint FImageHotspot;
};

} // namespace plat
