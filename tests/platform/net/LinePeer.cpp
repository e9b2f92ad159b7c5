#include "LinePeer.h"

QString TLinePeer::Start() {
    const QString error = FCertificates.Make();
    return error.isEmpty() ? FServer.Start(QStringLiteral(LINE_PEER_SCRIPT), FCertificates.TLSArguments())
                           : error;
}
