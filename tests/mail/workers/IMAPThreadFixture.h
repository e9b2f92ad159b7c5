#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include <QTemporaryDir>

#include "MailWorkerFakes.h"
#include "ServerPeer.h"
#include "mail/workers/IMAPThread.h"
#include "mail/workers/IMAPThreadServices.h"
#include "storage/FakeDownloadManager.h"
#include "storage/StoreThreadTestSupport.h"
#include "storage/messages/EmailDBThread.h"

// The services of an IMAP account thread over a store of the test's own, with the certificates
// accepted kept by host and fingerprint.
class TTestIMAPServices final : public TIMAPThreadServices {
public:
    explicit TTestIMAPServices(TEmailDBThread& aStore) : FStore(aStore) {}

    // Trusted roots of the connections; empty: the system's, which do not know the test server.
    QString CAFile;
    int DeadlineMs {plat::TSocketClient::DefaultDeadlineMs};

    bool WithMailStore(const std::function<bool(TEmailDBThread& aStore)>& aUse) override {
        return aUse(FStore);
    }
    plat::TProtocolAccount ConnectionBase() override;
    bool CertificateAccepted(const plat::TCertificateCheck& aCheck) override;
    bool AcceptCertificate(const plat::TCertificateCheck& aCheck) override;

private:
    TEmailDBThread& FStore;
    std::mutex FLock;
    std::vector<std::pair<QString, QByteArray>> FAccepted;
};

// A mail store in a folder of its own, with one IMAP account on the Dovecot peer.
class TIMAPAccountFixture {
public:
    using TStore = TStoreUnderTest<TEmailDBThread>;

    // Empty when the store runs.
    [[nodiscard]] QString StartStore();
    // Adds an IMAP account of aUser on aPort (its id), STARTTLS required.
    int32_t AddAccount(const TServerPeer& aPeer, const QString& aUser, bool aHeadersOnly,
                       const char* aPort = "imap", int32_t aTLS = 2,
                       const QString& aHost = QStringLiteral("localhost"));

    [[nodiscard]] int32_t FolderOfType(int32_t aType);
    // The folder that mirrors mailbox aName; 0 when none.
    [[nodiscard]] int32_t MailboxFolder(const QString& aName);
    [[nodiscard]] std::vector<TEmailHeaderInfo> Headers(int32_t aFolderID);

    QTemporaryDir Dir;
    TFakeDownloadManager Hub;
    std::unique_ptr<TStore> Store;
    TMailAccount Account;
};
