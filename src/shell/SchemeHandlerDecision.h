#pragma once

#include <optional>

#include <QString>
#include <QStringList>

class TProtocolList;
class TSchemeHandlerLookup;

// What becomes of an address whose scheme neither the engine nor the web opens ("mailto:",
// "irc:"). The user's protocol list comes first: a listed program may take the address, once the
// user agreed; a scheme listed without a program goes to the desktop's handler. Otherwise a
// scheme no program is registered for opens in a tab of the kind that serves it, as does one this
// program is registered for while it runs with parameters (the address is then already on its way
// here); another registered program may take it once the user agreed, unless the user blocks
// unknown protocols. A registration that names no program is refused: there is nothing to show the
// user or to start.
class TSchemeHandlerDecision {
public:
    enum class TVerdict {
        Refuse,
        OpenInNewTab,
        AskToRun, // ask the user, naming HandlerName(), before starting the program
        Blocked,  // a program would start for a scheme the protocol list does not name
    };

    struct TContext {
        // The user's protocol list; none counts as an empty one.
        const TProtocolList* Protocols = nullptr;
        // "Block execution of unknown protocols": no program starts for an unlisted scheme.
        bool BlockUnknown = false;
        // This program's file, and whether it was started with command-line parameters.
        QString OwnProgram;
        bool StartedWithParameters = false;
    };

    // Program paths are compared ignoring letter case.
    [[nodiscard]] static TSchemeHandlerDecision
    Decide(const QString& aURI, const TSchemeHandlerLookup& aLookup, const TContext& aContext);

    [[nodiscard]] TVerdict Verdict() const { return FVerdict; }
    // The program's path; empty unless the verdict is AskToRun.
    [[nodiscard]] const QString& HandlerPath() const { return FHandlerPath; }
    // The program's file name, as the user knows it.
    [[nodiscard]] QString HandlerName() const;
    // The address's scheme, as the user wrote it, lower-cased.
    [[nodiscard]] const QString& Scheme() const { return FScheme; }
    // For AskToRun: the program and its arguments, the address one argument of its own; a listed
    // program gets the address alone. Nothing otherwise.
    [[nodiscard]] std::optional<QStringList> Command(const QString& aURI,
                                                     const TSchemeHandlerLookup& aLookup) const;

private:
    TSchemeHandlerDecision(TVerdict aVerdict, QString aScheme, QString aHandlerPath = {},
                           bool aListed = false);

    TVerdict FVerdict;
    QString FScheme;
    QString FHandlerPath;
    bool FListed;
};
