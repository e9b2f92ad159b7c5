/*
 * Applies the rules for an outside address as a chain of early returns in Decide: the first rule
 * that matches gives the verdict, so the order of the tests is the policy. The result keeps the
 * scheme, the program's path and whether the protocol list named that program. Command later
 * relies on that last flag to choose between the path kept here and a command line from the
 * lookup.
 */
#include "shell/SchemeHandlerDecision.h"

#include <utility>

#include <QFileInfo>

#include "core/URI.h"
#include "shell/SchemeHandlerLookup.h"
#include "storage/settings/ProtocolList.h"

namespace {

// Symbolic links resolved where the file exists, so a link to this program counts as this program.
QString ComparablePath(const QString& aPath) {
    const QString canonical = QFileInfo(aPath).canonicalFilePath();
    return canonical.isEmpty() ? aPath : canonical;
}

} // namespace

TSchemeHandlerDecision::TSchemeHandlerDecision(TVerdict aVerdict, QString aScheme, QString aHandlerPath,
                                               bool aListed)
    : FVerdict(aVerdict), FScheme(std::move(aScheme)), FHandlerPath(std::move(aHandlerPath)),
      FListed(aListed) {}

TSchemeHandlerDecision TSchemeHandlerDecision::Decide(const QString& aURI,
                                                      const TSchemeHandlerLookup& aLookup,
                                                      const TContext& aContext) {
    if (aURI.isEmpty())
        return {TVerdict::Refuse, {}};
    TURI uri;
    uri.SetURI(aURI);
    const QString scheme = uri.SchemeStr().toLower();
    QString listedPath;
    // A scheme numbered Unknown is not searched for and so counts as unlisted.
    const bool listed = aContext.Protocols != nullptr && uri.Scheme() != SchemeNumber::Unknown &&
                        aContext.Protocols->SearchScheme(uri.Scheme(), listedPath);
    std::optional<QString> path;
    if (listed && !listedPath.isEmpty())
        path = listedPath;
    else
        path = aLookup.HandlerPath(uri.SchemeStr());
    if (!path)
        return {TVerdict::OpenInNewTab, scheme};
    if (path->isEmpty())
        return {TVerdict::Refuse, scheme};
    // Tested before BlockUnknown: an unlisted scheme registered to this very program still opens
    // in a tab when unknown protocols are blocked.
    if (aContext.StartedWithParameters && !aContext.OwnProgram.isEmpty() &&
        ComparablePath(*path).compare(ComparablePath(aContext.OwnProgram), Qt::CaseInsensitive) == 0)
        return {TVerdict::OpenInNewTab, scheme};
    if (!listed && aContext.BlockUnknown)
        return {TVerdict::Blocked, scheme};
    // False for a scheme listed without a program, so that Command takes the desktop's arguments.
    return {TVerdict::AskToRun, scheme, *path, listed && !listedPath.isEmpty()};
}

QString TSchemeHandlerDecision::HandlerName() const {
    return QFileInfo(FHandlerPath).fileName();
}

std::optional<QStringList> TSchemeHandlerDecision::Command(const QString& aURI,
                                                           const TSchemeHandlerLookup& aLookup) const {
    if (FVerdict != TVerdict::AskToRun)
        return std::nullopt;
    if (FListed)
        return QStringList {FHandlerPath, aURI};
    return aLookup.HandlerCommand(aURI);
}
