#pragma once

#include <QString>

class TSchemeHandlerLookup;

// What becomes of an address whose scheme neither the engine nor the web opens ("mailto:",
// "irc:"): a scheme no program is registered for opens in a tab of the kind that serves it, as
// does one this program is registered for while it runs with parameters (the address is then
// already on its way here); otherwise the registered program may take it, but only once the user
// agreed. A registration that names no program is refused: there is nothing to show the user or
// to start.
class TSchemeHandlerDecision {
public:
    enum class TVerdict {
        Refuse,
        OpenInNewTab,
        AskToRun, // ask the user, naming HandlerName(), before starting the program
    };

    // aOwnProgram is this program's file; aStartedWithParameters whether it was started with
    // command-line parameters. Program paths are compared ignoring letter case.
    [[nodiscard]] static TSchemeHandlerDecision Decide(const QString& aURI,
                                                       const TSchemeHandlerLookup& aLookup,
                                                       const QString& aOwnProgram,
                                                       bool aStartedWithParameters);

    [[nodiscard]] TVerdict Verdict() const { return FVerdict; }
    // The registered program's path; empty unless the verdict is AskToRun.
    [[nodiscard]] const QString& HandlerPath() const { return FHandlerPath; }
    // The program's file name, as the user knows it.
    [[nodiscard]] QString HandlerName() const;

private:
    TSchemeHandlerDecision(TVerdict aVerdict, QString aHandlerPath);

    TVerdict FVerdict;
    QString FHandlerPath;
};
