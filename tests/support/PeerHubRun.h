#pragma once

// A loopback peer and a real hub behind the documents' link to it, started once for a test suite
// that loads the peer's pages through the whole request road. Header only, for the programs that
// link the engine's document and the hub.

#include <memory>

#include <QString>

#include "core/tables/GlobalLookupLists.h"
#include "engine/dom/EngineLookupLists.h"
#include "support/DocumentHubRun.h"
#include "support/PeerProcess.h"

struct TPeerHubRun {
    std::unique_ptr<TPeerProcess> Peer;
    std::unique_ptr<TDocumentHubRun> Run;
    // Empty when the peer and the hub are ready; else what went wrong.
    QString StartError;

    // The look-up lists the engine needs, then the peer running aScript, then the hub.
    void Start(const QString& aScript, int aLimitMs, const QStringList& aArguments = {}) {
        RegisterEngineLookupLists();
        CreateMimeTypeLists();
        CreateGlobalLookupLists(QString());
        Peer = std::make_unique<TPeerProcess>();
        StartError = Peer->Start(aScript, aArguments);
        Run = std::make_unique<TDocumentHubRun>();
        if (StartError.isEmpty())
            StartError = Run->Start(aLimitMs);
    }
    void Stop() {
        Run.reset();
        Peer.reset();
        FreeGlobalLookupLists();
    }

    // aPath on the peer's port of aPort's name (its plain HTTP one by default).
    [[nodiscard]] QString URL(const QString& aPath, const QString& aPort = QStringLiteral("http")) const {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(Peer->Port(aPort)).arg(aPath);
    }
};
