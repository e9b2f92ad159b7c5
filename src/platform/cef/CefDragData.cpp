#include "platform/cef/CefDragData.h"

#include <algorithm>

#include <QFileInfo>
#include <QMimeData>
#include <QMimeDatabase>
#include <QUrl>

namespace plat {

namespace {

const QString TextType = QStringLiteral("text/plain");
const QString MozUrlType = QStringLiteral("text/x-moz-url");
const QString HtmlType = QStringLiteral("text/html");
const QString UriListType = QStringLiteral("text/uri-list");

QString MozUrlText(const QByteArray& aBytes) {
    QString text =
        QString::fromUtf16(reinterpret_cast<const char16_t*>(aBytes.constData()), aBytes.size() / 2);
    // Writers on Windows end the text with a NUL.
    const qsizetype end = text.indexOf(QChar(0));
    return end >= 0 ? text.left(end) : text;
}

// The conversions of one format; true when it gave something.
bool TakeText(TCefDragData& aData, const QMimeData& aMime) {
    const QString text = aMime.text();
    aData.SetFragmentText(text);
    return !text.isEmpty();
}

bool TakeMozUrl(TCefDragData& aData, const QMimeData& aMime) {
    const QString text = MozUrlText(aMime.data(MozUrlType));
    if (text.isEmpty())
        return false;
    // The last line break, whether CR, LF or both, parts the address from the title.
    const qsizetype split = std::max(text.lastIndexOf(QLatin1Char('\r')), text.lastIndexOf(QLatin1Char('\n')));
    aData.SetLinkUrl(split < 0 ? text : text.left(split).trimmed());
    aData.SetLinkTitle(split < 0 ? text : text.mid(split + 1));
    return !aData.GetLinkUrl().isEmpty();
}

bool TakeHtml(TCefDragData& aData, const QMimeData& aMime) {
    const QString html = aMime.html();
    aData.SetFragmentHtml(html);
    return !html.isEmpty();
}

bool TakeUriList(TCefDragData& aData, const QMimeData& aMime) {
    // Lines starting with "#" are comments of the list, not addresses.
    QList<QUrl> urls;
    const QList<QByteArray> lines = aMime.data(UriListType).split('\n');
    for (const QByteArray& line : lines) {
        const QByteArray address = line.trimmed();
        if (!address.isEmpty() && !address.startsWith('#'))
            urls.append(QUrl::fromEncoded(address));
    }
    int32_t files = 0;
    for (const QUrl& url : urls) {
        if (!url.isLocalFile())
            continue;
        const QString path = url.toLocalFile();
        const QString name = QFileInfo(path).fileName();
        aData.AddFile(path, name.isEmpty() ? path : name);
        ++files;
    }
    if (files > 0)
        return true;
    for (const QUrl& url : urls)
        if (url.isValid() && !url.isEmpty()) {
            aData.SetLinkUrl(url.toString());
            return true;
        }
    return false;
}

} // namespace

ICefDragData TCefDragData::New() {
    return std::make_shared<TCefDragData>();
}

ICefDragData TCefDragData::Clone() const {
    auto copy = std::make_shared<TCefDragData>(*this);
    copy->FReadOnly = false;
    return copy;
}

size_t TCefDragData::GetFileContents(const ICefStreamWriter& aWriter) const {
    if (aWriter == nullptr || FFileContents.isEmpty())
        return static_cast<size_t>(FFileContents.size());
    return aWriter->Write(FFileContents.constData(), 1, static_cast<size_t>(FFileContents.size()));
}

int32_t TCefDragData::GetFileNames(QStringList& aNames) const {
    if (FFiles.isEmpty())
        return 0;
    for (const auto& [path, name] : FFiles)
        aNames.append(path);
    return static_cast<int32_t>(aNames.size());
}

void TCefDragData::SetLinkUrl(const QString& aValue) {
    if (!FReadOnly)
        FLinkUrl = aValue;
}

void TCefDragData::SetLinkTitle(const QString& aValue) {
    if (!FReadOnly)
        FLinkTitle = aValue;
}

void TCefDragData::SetLinkMetadata(const QString& aValue) {
    if (!FReadOnly)
        FLinkMetadata = aValue;
}

void TCefDragData::SetFragmentText(const QString& aValue) {
    if (!FReadOnly)
        FFragmentText = aValue;
}

void TCefDragData::SetFragmentHtml(const QString& aValue) {
    if (!FReadOnly)
        FFragmentHtml = aValue;
}

void TCefDragData::SetFragmentBaseUrl(const QString& aValue) {
    if (!FReadOnly)
        FFragmentBaseUrl = aValue;
}

void TCefDragData::SetFileContents(const QString& aFileName, const QByteArray& aContents) {
    if (FReadOnly)
        return;
    FFileName = aFileName;
    FFileContents = aContents;
}

void TCefDragData::ResetFileContents() {
    if (!FReadOnly)
        FFileContents.clear();
}

void TCefDragData::AddFile(const QString& aPath, const QString& aDisplayName) {
    if (!FReadOnly && !aPath.isEmpty())
        FFiles.append({aPath, aDisplayName});
}

void TCefDragData::SetImage(const QImage& aImage, const QPoint& aHotspot) {
    if (FReadOnly)
        return;
    FImage = aImage;
    FImageHotspot = aHotspot;
}

ICefDragData TCefDragData::FromMimeData(const QMimeData* aData) {
    auto data = New();
    if (aData != nullptr) {
        const QStringList formats = aData->formats();
        for (const QString& format : formats) {
            const QString type = format.section(QLatin1Char(';'), 0, 0).trimmed().toLower();
            bool taken = false;
            if (type == TextType)
                taken = TakeText(*data, *aData);
            else if (type == MozUrlType)
                taken = TakeMozUrl(*data, *aData);
            else if (type == HtmlType)
                taken = TakeHtml(*data, *aData);
            else if (type == UriListType)
                taken = TakeUriList(*data, *aData);
            if (taken)
                break;
        }
    }
    data->FReadOnly = true;
    return data;
}

std::unique_ptr<QMimeData> TCefDragData::ToMimeData() const {
    auto mime = std::make_unique<QMimeData>();
    bool offered = false;
    if (!FFragmentText.isEmpty()) {
        mime->setText(FFragmentText);
        offered = true;
    }
    if (!FLinkUrl.isEmpty()) {
        QString text = FLinkUrl;
        if (!FLinkTitle.isEmpty())
            text += QLatin1Char('\n') + FLinkTitle;
        mime->setData(MozUrlType, QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2));
        mime->setUrls({QUrl(FLinkUrl)});
        offered = true;
    }
    if (!FFragmentHtml.isEmpty()) {
        mime->setHtml(FFragmentHtml);
        offered = true;
    }
    const size_t size = GetFileContents(nullptr);
    if (size > 0 && !FFileName.isEmpty()) {
        // Collected the way a stream of the page's would be: into memory, grown once at most.
        auto handler = std::make_shared<TCefBytesWriteHandler>(size);
        if (GetFileContents(TCefStreamWriter::CreateForHandler(handler)) == size) {
            const QString type =
                QMimeDatabase().mimeTypeForFile(FFileName, QMimeDatabase::MatchExtension).name();
            mime->setData(type, handler->GetData());
            offered = true;
        }
    }
    return offered ? std::move(mime) : nullptr;
}

} // namespace plat
