#include "platform/cef/CefPageHandler.h"

#include <QObject>

#include "platform/cef/CefWebPage.h"

namespace plat {

TCefPageHandler::TCefPageHandler(IChromiumEvents* aEvents, ICefBrowser aBrowser, TCefWebPage* aPage)
    : FEvents(aEvents), FBrowser(std::move(aBrowser)), FPage(aPage) {}

TCefPageHandler::~TCefPageHandler() {
    for (const QMetaObject::Connection& connection : FConnections)
        QObject::disconnect(connection);
}

} // namespace plat
