#pragma once

#include <cstdint>

#include "broker/ChildThreadServices.h"

class QString;
class TCookieManagerServices;
struct TDMConfig;
namespace plat {
class THTTPClient;
}

// What a fetch worker needs of the hub beyond handing results back: its configuration copy, the
// content-type actions, the user downloads and the cookies. The hub implements it; every call comes
// from a fetch worker's thread.
class TFetchWorkerServices : public TChildThreadServices {
public:
    // The configuration a worker copies once, when its thread starts.
    virtual void CopyConfiguration(TDMConfig& aConfig) = 0;
    // The action chosen for a MIME type: 0 default, 1 save, 2 open, 3 media player.
    [[nodiscard]] virtual int32_t GetContentTypeAction(const QString& aContentType) = 0;
    // Hands an address to the user downloads, run when finished when aAutoExecute. False when it
    // was not taken.
    [[nodiscard]] virtual bool DownloaderList_AddPendingDownload(const QString& aURI, bool aAutoExecute,
                                                                 int32_t aType) = 0;
    // True when the program draws without a custom visual style.
    [[nodiscard]] virtual bool DefaultStyle() = 0;
    // The hub's side of the cookie exchange, for the worker's cookie manager.
    [[nodiscard]] virtual TCookieManagerServices* CookieServices() = 0;
    // Applies the hub's trust settings to a newly made HTTP client (the hub adds none; tests give
    // their own certificate authority).
    virtual void ConfigureHTTPClient(plat::THTTPClient& aClient) = 0;
};
