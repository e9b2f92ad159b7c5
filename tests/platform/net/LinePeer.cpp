/*
 * Makes the test certificates, then starts the server with them unless that failed.
 */
#include "LinePeer.h"
#include "support/TestPath.h"

QString TLinePeer::Start() {
    const QString error = FCertificates.Make();
    return error.isEmpty() ? FServer.Start(TestPath(LINE_PEER_SCRIPT), FCertificates.TLSArguments()) : error;
}
