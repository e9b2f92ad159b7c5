#pragma once

#include <QString>

#include "core/DocumentRecords.h"

// What a page's server said of its main text, as the document hands it to its host: the server's
// facts and the answer's type. Empty for a page made from a given text.
struct TPageServerInfo {
    QString URI;
    TServerInfo Server;
    QString ContentType;
    QString CharSet;
    QString ETag;
    bool FromServer = false;
};
