#include "shell/DesktopSchemeHandlerLookup.h"

#include <utility>

TDesktopSchemeHandlerLookup::TDesktopSchemeHandlerLookup()
    : TDesktopSchemeHandlerLookup(TURLHandlerLookup::FromProcess()) {}

TDesktopSchemeHandlerLookup::TDesktopSchemeHandlerLookup(TURLHandlerLookup aLookup)
    : FLookup(std::move(aLookup)) {}

std::optional<QString> TDesktopSchemeHandlerLookup::HandlerPath(const QString& aScheme) const {
    QString path;
    // A registration whose program is missing still names it: the start fails later, visibly.
    if (!FindURLProtocolHandler(aScheme, path, FLookup) && path.isEmpty())
        return std::nullopt;
    return path;
}

std::optional<QStringList> TDesktopSchemeHandlerLookup::HandlerCommand(const QString& aURI) const {
    return URLProtocolHandlerCommand(aURI, FLookup);
}
