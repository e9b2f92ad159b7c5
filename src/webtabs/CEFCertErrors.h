#pragma once

#include <cstdint>
#include <functional>
#include <mutex>

#include <QString>

#include "core/DocumentRecords.h"
#include "platform/cef/CefRequestCallback.h"
#include "platform/cef/ChromiumEvents.h"

// The certificate errors of a Chromium tab's page, each of which asks the user whether to go on.
// The engine's event records one and the tab posts itself a message whose dialog asks. No lock is
// held while the dialog shows, so the engine's other events never wait for the user. A second error
// that comes before the dialog took the first replaces it (the first is refused); one that comes
// while a dialog shows waits for its own dialog. Any thread records; the dialog shows on the GUI
// thread.
class TCEFCertErrors {
public:
    // True when the user goes on with the certificate the record describes.
    using TDialog = std::function<bool(const TCEFCertErrorInfo& aError)>;

    // True when the tab is to post its message. The connection's certificates, when the engine
    // gave them, fill the record's certificate, issuer chain, names and dates.
    [[nodiscard]] bool Record(const QString& aURL, int32_t aCertError, const plat::ICefSslInfo& aSslInfo,
                              const plat::ICefRequestCallback& aCallback);
    // The recorded error's dialog and answer; nothing when none waits.
    void Show(const TDialog& aDialog);
    // The page goes: an error that waits is refused.
    void Clear();

private:
    struct TError {
        TCEFCertErrorInfo Info;
        plat::ICefRequestCallback Callback;
    };

    std::mutex FLock;
    TError FWaiting;
};
