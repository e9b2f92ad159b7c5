#pragma once

#include <cstdint>

#include <QString>

// A queued link between a page address and its favicon, known by the hash of the favicon's address.
struct TFavIconItem {
    QString URI;
    uint64_t hash = 0;
};
