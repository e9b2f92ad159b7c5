#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include <QString>

#include "platform/cef/CefTypes.h"

// What a Chromium tab or pop-up tells the user when its page fails, in the interface's language:
// a load that failed by the engine's network error code, and a render process that ended.
class TCEFLoadErrors {
public:
    // The interface's text of a number.
    using TTextOf = std::function<QString(int32_t aNumber)>;
    struct TMessage {
        QString Title;
        QString Text;
    };

    explicit TCEFLoadErrors(TTextOf aTextOf) : FTextOf(std::move(aTextOf)) {}

    // Nothing for an aborted load and an address of a scheme no program handles, which the user
    // made or was asked about.
    [[nodiscard]] std::optional<TMessage> LoadError(int32_t aCode, const QString& aErrorText,
                                                    const QString& aFailedURL) const;
    // Nothing for a process that ran out of memory, which Chromium reports itself.
    [[nodiscard]] std::optional<TMessage> RenderProcessEnded(plat::TCefTerminationStatus aStatus) const;

    // The number of the text that names a network error code: the code's own, else its range's.
    [[nodiscard]] static int32_t ErrorTextNumber(int32_t aCode);
    // The engine's own pages (about:, chrome:, devtools:), whose failures are not the user's to see.
    [[nodiscard]] static bool IsInternalAddress(const QString& aURL);

private:
    TTextOf FTextOf;
};
