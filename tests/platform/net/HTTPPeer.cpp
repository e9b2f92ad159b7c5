#include "HTTPPeer.h"

QString THTTPPeer::Start() {
    const QString error = FCertificates.Make();
    return error.isEmpty() ? FServer.Start(QStringLiteral(HTTP_PEER_SCRIPT), FCertificates.TLSArguments())
                           : error;
}
