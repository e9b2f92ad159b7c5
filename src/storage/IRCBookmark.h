#pragma once

#include <cstdint>

#include <QString>

#include "storage/ServerBookmark.h"

// The identity to use on an IRC server, with a new bookmark's values.
struct TIRCSettings {
    QString FNickname;
    QString FAltNickname;
    QString FRealname;
    int32_t FPort = 6667;
    int32_t FTextEncoding = 0;
    bool FUseTLS = false;
};

// An IRC server bookmark with the identity to use on that server.
class TIRCBookmark final : public TServerBookmark<TIRCSettings> {};
