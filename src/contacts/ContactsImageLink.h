#pragma once

#include <cstdint>
#include <memory>

#include <QByteArray>
#include <QString>

#include "platform/base/WinTypes.h"

class THubAccess;

// What the picture rows of the contact editor ask of the hub: a picture at an outside address is
// fetched as every other download is (the proxy and the cache included), and its bytes are copied
// out once the owner's window was told it arrived.
class TContactsImageLink {
public:
    virtual ~TContactsImageLink() = default;

    // True when the window aWindow will hear of the request (TImageResourceElement::ImageReadyMsg
    // or ImageFailedMsg with the element's number).
    [[nodiscard]] virtual bool LoadImage(const QString& aURI, plat::HWND aWindow) = 0;
    // The fetched bytes and content type of the element aID; false when it is gone or empty.
    [[nodiscard]] virtual bool CopyImage(uint32_t aID, QByteArray& aBytes, QString& aContentType) = 0;
};

// The link through the program's hub.
[[nodiscard]] std::unique_ptr<TContactsImageLink> MakeHubContactsImageLink(THubAccess& aHub);
