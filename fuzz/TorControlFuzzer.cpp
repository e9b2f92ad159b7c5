// libFuzzer target for what the program reads from tor's control port: the input is everything a
// loopback tor says, and the control connection runs the controller's conversation against it
// (authenticate, a command, a configuration load, then events until the server's side ends). Every
// reply, data and event line goes through the log's password masking, and every event line
// through the event splitter and the status event reader with all its values read.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "ScriptedPeer.h"
#include "tor/TorControlConnection.h"
#include "tor/TorStatusEvents.h"

namespace {

void ReadEvent(const QString& aLine) {
    static_cast<void>(tor::TorLoggedReplyLine(aLine));
    const std::optional<tor::TTorEventLine> event = tor::SplitTorEventLine(aLine);
    if (!event)
        return;
    if (event->Index < 0 || event->Index >= tor::TorEventNames().size())
        std::abort();
    if (event->Index == tor::NetworkLivenessEvent)
        static_cast<void>(tor::TorNetworkLiveness(event->Arguments));
    const std::optional<tor::TTorStatusEvent> status =
        tor::ParseTorStatusEvent(event->Index, event->Arguments);
    if (!status)
        return;
    for (const QString& key : status->Values.keys())
        static_cast<void>(status->Integer(key));
    static_cast<void>(status->Recommendation());
    static_cast<void>(status->CircuitReason());
    static_cast<void>(status->PortResult());
    static_cast<void>(status->SocksProtocol());
    static_cast<void>(status->VersionReason());
    static_cast<void>(status->Badness());
    static_cast<void>(status->Recovered());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize) {
    static TScriptedPeer peer;
    if (peer.Port() == 0)
        std::abort();
    peer.Serve(QByteArray(reinterpret_cast<const char*>(aData), static_cast<qsizetype>(aSize)));
    tor::TTorControlConnection connection(
        [](const QStringList& aLines) {
            for (const QString& line : aLines)
                static_cast<void>(tor::TorLoggedReplyLine(line));
        },
        ReadEvent);
    if (connection.Connect(QStringLiteral("127.0.0.1"), peer.Port(), 5000)) {
        if (connection.Authenticate(QStringLiteral("control password"))) {
            for (const QString& line : connection.Command("GETINFO status/bootstrap-phase").Lines)
                ReadEvent(line);
            static_cast<void>(connection.LoadConf(QStringLiteral("SocksPort 9150\nDisableNetwork 1\n")));
            QString line;
            while (connection.ReadEventLine(line))
                ReadEvent(line);
        }
        connection.Disconnect();
    }
    peer.End();
    return 0;
}
