#pragma once

#include "core/ProcessHelpers.h"
#include "shell/SchemeHandlerLookup.h"

// The desktop's answer: the default application of "x-scheme-handler/<scheme>" as `xdg-mime query
// default` names it, and the program of its desktop entry.
class TDesktopSchemeHandlerLookup final : public TSchemeHandlerLookup {
public:
    TDesktopSchemeHandlerLookup();
    // For a desktop of the caller's making (folders, default applications).
    explicit TDesktopSchemeHandlerLookup(TURLHandlerLookup aLookup);

    [[nodiscard]] std::optional<QString> HandlerPath(const QString& aScheme) const override;
    [[nodiscard]] std::optional<QStringList> HandlerCommand(const QString& aURI) const override;

private:
    TURLHandlerLookup FLookup;
};
