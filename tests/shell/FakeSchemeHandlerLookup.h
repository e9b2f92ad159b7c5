#pragma once

// A desktop whose scheme registrations a test lists: scheme -> program path (empty: registered
// without one). Records the schemes asked for.

#include <map>
#include <optional>

#include <QString>
#include <QStringList>

#include "shell/SchemeHandlerLookup.h"

class TFakeSchemeHandlerLookup final : public TSchemeHandlerLookup {
public:
    explicit TFakeSchemeHandlerLookup(std::map<QString, QString> aPrograms)
        : FPrograms(std::move(aPrograms)) {}

    std::optional<QString> HandlerPath(const QString& aScheme) const override {
        Asked.append(aScheme);
        const auto found = FPrograms.find(aScheme);
        return found == FPrograms.end() ? std::nullopt : std::optional<QString>(found->second);
    }
    std::optional<QStringList> HandlerCommand(const QString& aURI) const override {
        const auto found = FPrograms.find(aURI.section(u':', 0, 0));
        if (found == FPrograms.end() || found->second.isEmpty())
            return std::nullopt;
        return QStringList {found->second, QStringLiteral("--new-window"), aURI};
    }

    mutable QStringList Asked;

private:
    std::map<QString, QString> FPrograms;
};
