#include "broker/stores/WindowInput.h"

#include <algorithm>

#include <QDir>
#include <QFileInfo>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace {

std::optional<QFileInfo> ChosenPath(const QString& aPath) {
    if (aPath.isEmpty() ||
        std::ranges::any_of(aPath, [](QChar aChar) { return aChar.category() == QChar::Other_Control; }) ||
        !QDir::isAbsolutePath(aPath))
        return std::nullopt;
    return QFileInfo(QDir::cleanPath(aPath));
}

} // namespace

bool IsWebAddress(const QString& aURI) {
    const QUrl url(aURI);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() && (scheme == u"http"_s || scheme == u"https"_s);
}

bool IsBareHost(const QString& aHost) {
    return !aHost.isEmpty() && std::ranges::none_of(aHost, [](QChar aChar) {
        return aChar.isSpace() || aChar == u'/' || aChar == u'\\' || aChar == u'@' || aChar == u'?' ||
               aChar == u'#';
    });
}

std::optional<QString> ChosenFolder(const QString& aPath) {
    const std::optional<QFileInfo> info = ChosenPath(aPath);
    if (!info || !info->isDir())
        return std::nullopt;
    return info->filePath();
}

std::optional<QString> ChosenFile(const QString& aPath) {
    const std::optional<QFileInfo> info = ChosenPath(aPath);
    if (!info || !info->isFile())
        return std::nullopt;
    return info->filePath();
}
