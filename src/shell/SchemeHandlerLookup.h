#pragma once

#include <optional>

#include <QString>
#include <QStringList>

// Where a web tab learns which program the desktop runs for a URL scheme ("mailto", "irc"). Kept
// behind this interface so the decision that uses it can be tried without a desktop. User-interface
// thread.
class TSchemeHandlerLookup {
public:
    virtual ~TSchemeHandlerLookup() = default;

    // The program registered for aScheme: its path (empty when the registration names none);
    // nothing when no program is registered.
    [[nodiscard]] virtual std::optional<QString> HandlerPath(const QString& aScheme) const = 0;
    // The program and its arguments that open aURI, the address one argument of its own; nothing
    // when no program is registered for its scheme.
    [[nodiscard]] virtual std::optional<QStringList> HandlerCommand(const QString& aURI) const = 0;
};
