#include "platform/cef/CefNavigationEntry.h"

#include <QUrl>

namespace plat {

QString TCefNavigationEntry::GetDisplayUrl() const {
    return QUrl(F.Url).toDisplayString();
}

} // namespace plat
