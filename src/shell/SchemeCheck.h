#pragma once

#include <cstdint>
#include <functional>

#include <QString>

// Who opens an address, decided by its scheme before a web tab loads it: the engine itself (no
// safe-browsing check), a program outside the browser, or the engine after the web check. The
// numbers are the values the engines and the hub exchange. Needs the global scheme table; without
// it no scheme is recognised and every address counts as one for outside.
class TSchemeCheck {
public:
    enum class TOpener : int32_t {
        Engine = 0,  // a scheme the engine opens itself
        Outside = 1, // neither a web scheme nor one of the engine's: a registered program may take it
        Web = 2,     // http or https: checked against the phishing and safe-browsing lists first
    };
    // Whether the engine opens a scheme (a number of the scheme table) itself.
    using TSchemeHandled = std::function<bool(int32_t aScheme)>;

    // An empty address goes outside, like any scheme the engine does not open. A scheme the user's
    // protocol list names (aIsListed) goes outside too, the engine's own and the web's included,
    // apart from about, which the program's own pages use.
    [[nodiscard]] static TOpener CanOpenScheme(const QString& aURI, const TSchemeHandled& aIsSchemeHandled,
                                               const TSchemeHandled& aIsListed = {});
    // The schemes every engine opens: about, cid, data, file and ftp.
    [[nodiscard]] static bool IsBaseSchemeHandled(int32_t aScheme);
};
