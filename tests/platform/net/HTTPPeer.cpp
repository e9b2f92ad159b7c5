/*
 * Makes the certificates first, then starts the server, unless making them failed.
 */
#include "HTTPPeer.h"
#include "support/TestPath.h"

QString THTTPPeer::Start() {
    const QString error = FCertificates.Make();
    return error.isEmpty() ? FServer.Start(TestPath(HTTP_PEER_SCRIPT), FCertificates.TLSArguments()) : error;
}
