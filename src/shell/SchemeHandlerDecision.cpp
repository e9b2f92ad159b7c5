#include "shell/SchemeHandlerDecision.h"

#include <optional>
#include <utility>

#include <QFileInfo>

#include "core/URI.h"
#include "shell/SchemeHandlerLookup.h"

namespace {

// Symbolic links resolved where the file exists, so a link to this program counts as this program.
QString ComparablePath(const QString& aPath) {
    const QString canonical = QFileInfo(aPath).canonicalFilePath();
    return canonical.isEmpty() ? aPath : canonical;
}

} // namespace

TSchemeHandlerDecision::TSchemeHandlerDecision(TVerdict aVerdict, QString aHandlerPath)
    : FVerdict(aVerdict), FHandlerPath(std::move(aHandlerPath)) {}

TSchemeHandlerDecision TSchemeHandlerDecision::Decide(const QString& aURI,
                                                      const TSchemeHandlerLookup& aLookup,
                                                      const QString& aOwnProgram,
                                                      bool aStartedWithParameters) {
    if (aURI.isEmpty())
        return {TVerdict::Refuse, {}};
    TURI uri;
    uri.SetURI(aURI);
    const std::optional<QString> path = aLookup.HandlerPath(uri.SchemeStr());
    if (!path)
        return {TVerdict::OpenInNewTab, {}};
    if (path->isEmpty())
        return {TVerdict::Refuse, {}};
    if (aStartedWithParameters && !aOwnProgram.isEmpty() &&
        ComparablePath(*path).compare(ComparablePath(aOwnProgram), Qt::CaseInsensitive) == 0)
        return {TVerdict::OpenInNewTab, {}};
    return {TVerdict::AskToRun, *path};
}

QString TSchemeHandlerDecision::HandlerName() const {
    return QFileInfo(FHandlerPath).fileName();
}
