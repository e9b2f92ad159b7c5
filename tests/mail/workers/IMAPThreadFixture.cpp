/*
 * Supplies what an IMAP account thread needs in a test: connection settings, a list of accepted
 * certificates, and a mail store with one account. The fixture starts the store first, then adds
 * an account whose id the store assigns, and the folder lookups after that work on this account.
 */
#include "IMAPThreadFixture.h"

#include "core/DataFolder.h"
#include "platform/net/CertificateCheck.h"

plat::TProtocolAccount TTestIMAPServices::ConnectionBase() {
    plat::TProtocolAccount base;
    base.CAFile = CAFile;
    base.DeadlineMs = DeadlineMs;
    return base;
}

bool TTestIMAPServices::CertificateAccepted(const plat::TCertificateCheck& aCheck) {
    // Accepting and looking up share one lock. Host and fingerprint must both match, so a
    // certificate accepted for one name is unknown under another.
    const std::lock_guard lock(FLock);
    return std::find(FAccepted.begin(), FAccepted.end(), std::pair {aCheck.Host, aCheck.Fingerprint}) !=
           FAccepted.end();
}

bool TTestIMAPServices::AcceptCertificate(const plat::TCertificateCheck& aCheck) {
    const std::lock_guard lock(FLock);
    FAccepted.emplace_back(aCheck.Host, aCheck.Fingerprint);
    return true;
}

QString TIMAPAccountFixture::StartStore() {
    if (!Dir.isValid())
        return QStringLiteral("no folder");
    TStoredPasswordKeys keys;
    keys.Mode = TInstallationMode::Installed;
    keys.ProtectionKeyFile = Dir.filePath(QStringLiteral("key.bin"));
    // The key file and the database share the temporary folder, so they go away with the fixture.
    Store = std::make_unique<TStore>(&Hub, Dir.filePath(TEmailDBThread::FileName()), keys);
    Store->Start();
    const auto report = Hub.WaitForStatus();
    // A missing report and a report of failure both count as a failed start.
    return report.has_value() && report->OK ? QString() : QStringLiteral("the store did not start");
}

int32_t TIMAPAccountFixture::AddAccount(const TServerPeer& aPeer, const QString& aUser, bool aHeadersOnly,
                                        const char* aPort, int32_t aTLS, const QString& aHost) {
    std::vector<TMailAccount> accounts(1);
    TMailAccount& account = accounts[0];
    account.Config.Name = aUser;
    account.Config.Incoming.acctype = TEmailConfig::AccountIMAP;
    account.Config.Incoming.host = aHost;
    account.Config.Incoming.port = aPeer.Port(QString::fromLatin1(aPort));
    account.Config.Incoming.user = aUser;
    account.Config.Incoming.password = QStringLiteral("secret");
    account.Config.Incoming.usetls = aTLS;
    // A plain-text password is allowed just when the account uses no TLS.
    account.Config.AllowPlainTextPassword = aTLS == 0;
    account.DownloadHeaders = aHeadersOnly;
    account.SyncPeriod = 1;
    if (!Store->SetAccounts(accounts))
        return 0;
    // The store hands back a new list with the ids.
    Account = accounts[0];
    return Account.Config.ID;
}

int32_t TIMAPAccountFixture::FolderOfType(int32_t aType) {
    return Store->GetFolderID(Account.Config.ID, aType);
}

int32_t TIMAPAccountFixture::MailboxFolder(const QString& aName) {
    return Store->GetIMAPSubFolderID(Account.Config.ID, aName, QStringLiteral("."));
}

std::vector<TEmailHeaderInfo> TIMAPAccountFixture::Headers(int32_t aFolderID) {
    std::vector<TEmailHeaderInfo> headers;
    // Folder lookups return 0 for a folder that does not exist; such an id gives an empty list
    // without asking the store.
    if (aFolderID > 0)
        static_cast<void>(Store->GetHeaders(aFolderID, 0, {}, headers));
    return headers;
}
