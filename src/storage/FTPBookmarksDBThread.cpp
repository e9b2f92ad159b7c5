#include "storage/FTPBookmarksDBThread.h"

#include <array>

#include <sqlite3.h>

#include "core/text/DateUtils.h"
#include "platform/base/SwallowedError.h"
#include "storage/DatabaseMessages.h"
#include "storage/FTPBookmark.h"
#include "storage/SQLiteStatement.h"
#include "storage/StorageLog.h"

namespace {

const QString CreateTable = QStringLiteral(
    "CREATE TABLE bookmarks (id INTEGER PRIMARY KEY,ftpbk_type INTEGER,ftpbk_host TEXT,ftpbk_username TEXT,"
    "ftpbk_password TEXT,ftpbk_account TEXT,ftpbk_initdir TEXT,ftpbk_name TEXT,ftpbk_port "
    "INTEGER,ftpbk_passive "
    "INTEGER,ftpbk_usetls INTEGER,ftpbk_proxyhost TEXT,ftpbk_proxyusername TEXT,ftpbk_proxypassword TEXT,"
    "ftpbk_proxytype INTEGER,ftpbk_proxyport INTEGER,ftpbk_parent_id INTEGER,ftpbk_last_modified TEXT,"
    "ftpbk_position INTEGER,ftpbk_useccc INTEGER,ftpbk_passiveusecontrolhost "
    "INTEGER,ftpbk_dataportprotection "
    "INTEGER,ftpbk_authcmd INTEGER,ftpbk_dataport INTEGER,ftpbk_dataportmin INTEGER,ftpbk_dataportmax "
    "INTEGER,"
    "ftpbk_externalip TEXT,ftpbk_transfertimeout INTEGER,ftpbk_listentimeout "
    "INTEGER,ftpbk_useextensiondataport "
    "INTEGER,ftpbk_usemlis INTEGER,ftpbk_trynatfasttrack INTEGER,ftpbk_usehost INTEGER,ftpbk_usekeepalive "
    "INTEGER,ftpbk_idletimems INTEGER,ftpbk_intervalms INTEGER,ftpbk_readtimeout "
    "INTEGER,ftpbk_connecttimeout "
    "INTEGER,ftpbk_ipversion INTEGER);");

const std::array<QString, 3> Triggers = {
    QStringLiteral(
        "CREATE TRIGGER IF NOT EXISTS bookmarks_bef_del BEFORE DELETE ON bookmarks FOR EACH ROW WHEN "
        "(OLD.ftpbk_type=1) BEGIN DELETE FROM bookmarks WHERE (ftpbk_parent_id=OLD.id); END"),
    QStringLiteral(
        "CREATE TRIGGER IF NOT EXISTS bookmarks_aft_ins AFTER INSERT ON bookmarks FOR EACH ROW BEGIN "
        "UPDATE bookmarks SET ftpbk_position=(SELECT MAX(ftpbk_position) + 1 FROM bookmarks WHERE "
        "(ftpbk_parent_id=NEW.ftpbk_parent_id)) WHERE (id=NEW.id); UPDATE bookmarks SET "
        "ftpbk_last_modified=NEW.ftpbk_last_modified WHERE (id=NEW.ftpbk_parent_id); END"),
    QStringLiteral(
        "CREATE TRIGGER IF NOT EXISTS bookmarks_aft_upd AFTER UPDATE ON bookmarks FOR EACH ROW BEGIN "
        "UPDATE bookmarks SET ftpbk_last_modified=NEW.ftpbk_last_modified WHERE "
        "(id=NEW.ftpbk_parent_id); END"),
};

// The columns an older table lacks, in table order.
const std::array<const char*, 20> UpgradeColumns = {
    "ftpbk_useccc",
    "ftpbk_passiveusecontrolhost",
    "ftpbk_dataportprotection",
    "ftpbk_authcmd",
    "ftpbk_dataport",
    "ftpbk_dataportmin",
    "ftpbk_dataportmax",
    "ftpbk_externalip",
    "ftpbk_transfertimeout",
    "ftpbk_listentimeout",
    "ftpbk_useextensiondataport",
    "ftpbk_usemlis",
    "ftpbk_trynatfasttrack",
    "ftpbk_usehost",
    "ftpbk_usekeepalive",
    "ftpbk_idletimems",
    "ftpbk_intervalms",
    "ftpbk_readtimeout",
    "ftpbk_connecttimeout",
    "ftpbk_ipversion",
};

const QString UpgradeValues = QStringLiteral(
    "UPDATE bookmarks SET ftpbk_useccc=?, ftpbk_passiveusecontrolhost=?, ftpbk_dataportprotection=?, "
    "ftpbk_authcmd=?, ftpbk_dataport=?, ftpbk_dataportmin=?, ftpbk_dataportmax=?, ftpbk_externalip=?, "
    "ftpbk_transfertimeout=?, ftpbk_listentimeout=?, ftpbk_useextensiondataport=?, ftpbk_usemlis=?, "
    "ftpbk_trynatfasttrack=?, ftpbk_usehost=?, ftpbk_usekeepalive=?, ftpbk_idletimems=?, ftpbk_intervalms=?, "
    "ftpbk_readtimeout=?, ftpbk_connecttimeout=?, ftpbk_ipversion=?;");

struct TSeed {
    const char* Name;
    const char* Host;
};

// Public archives that take anonymous logins.
const std::array<TSeed, 8> Seeds = {{
    {"UK Mirror Service (University of Kent)", "ftp.mirrorservice.org"},
    {"University of Stuttgart", "ftp.uni-stuttgart.de"},
    {"Esslingen University of Applied Sciences", "ftp.hs-esslingen.de"},
    {"FUNET", "ftp.funet.fi"},
    {"SUNET", "ftp.sunet.se"},
    {"NLUUG", "ftp.nluug.nl"},
    {"NASA Space Science Data Coordinated Archive", "nssdcftp.gsfc.nasa.gov"},
    {"OVHcloud mirror", "ftp.ovh.net"},
}};

// The conventional password of anonymous FTP: an e-mail address that reaches nobody.
constexpr char AnonymousPassword[] = "guest@example.com";

} // namespace

TFTPBookmarksDBThread::TFTPBookmarksDBThread(TDownloadManagerServices* aDownloadManagerObj,
                                             const QString& aDBPath)
    : TCommonBookmarksDBThread(aDownloadManagerObj) {
    SetDBPath(aDBPath);
}

void TFTPBookmarksDBThread::Execute() {
    RunMessageLoop(READY_BIT);
}

QString TFTPBookmarksDBThread::GetThreadsInfo() const {
    return FormatThreadsInfo(QStringLiteral("FTPBookmarksDB ("));
}

QString TFTPBookmarksDBThread::GetMutexName() const {
    return QStringLiteral("Corvalune_ftpbookmarksdb_mutex");
}

const TCommonBookmarksDBThread::TStatements& TFTPBookmarksDBThread::Statements() const {
    static const TStatements statements {
        QStringLiteral("SELECT id FROM bookmarks WHERE (ftpbk_type=0);"),
        QStringLiteral(
            "INSERT INTO bookmarks (ftpbk_type, ftpbk_host, ftpbk_username, ftpbk_password, ftpbk_account, "
            "ftpbk_initdir, ftpbk_name, ftpbk_port, ftpbk_passive, ftpbk_usetls, ftpbk_proxyhost, "
            "ftpbk_proxyusername, ftpbk_proxypassword, ftpbk_proxytype, ftpbk_proxyport, ftpbk_parent_id, "
            "ftpbk_last_modified, ftpbk_position, ftpbk_useccc, ftpbk_passiveusecontrolhost, "
            "ftpbk_dataportprotection, ftpbk_authcmd, ftpbk_dataport, ftpbk_dataportmin, ftpbk_dataportmax, "
            "ftpbk_externalip, ftpbk_transfertimeout, ftpbk_listentimeout, ftpbk_useextensiondataport, "
            "ftpbk_usemlis, ftpbk_trynatfasttrack, ftpbk_usehost, ftpbk_usekeepalive, ftpbk_idletimems, "
            "ftpbk_intervalms, ftpbk_readtimeout, ftpbk_connecttimeout, ftpbk_ipversion) VALUES (?, ?, ?, ?, "
            "?, "
            "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
            "?);"),
        QStringLiteral(
            "UPDATE bookmarks SET ftpbk_type=?, ftpbk_host=?, ftpbk_username=?, ftpbk_password=?, "
            "ftpbk_account=?, ftpbk_initdir=?, ftpbk_name=?, ftpbk_port=?, ftpbk_passive=?, ftpbk_usetls=?, "
            "ftpbk_proxyhost=?, ftpbk_proxyusername=?, ftpbk_proxypassword=?, ftpbk_proxytype=?, "
            "ftpbk_proxyport=?, ftpbk_parent_id=?, ftpbk_last_modified=?, ftpbk_position=?, ftpbk_useccc=?, "
            "ftpbk_passiveusecontrolhost=?, ftpbk_dataportprotection=?, ftpbk_authcmd=?, ftpbk_dataport=?, "
            "ftpbk_dataportmin=?, ftpbk_dataportmax=?, ftpbk_externalip=?, ftpbk_transfertimeout=?, "
            "ftpbk_listentimeout=?, ftpbk_useextensiondataport=?, ftpbk_usemlis=?, ftpbk_trynatfasttrack=?, "
            "ftpbk_usehost=?, ftpbk_usekeepalive=?, ftpbk_idletimems=?, ftpbk_intervalms=?, "
            "ftpbk_readtimeout=?, "
            "ftpbk_connecttimeout=?, ftpbk_ipversion=?   WHERE (id=?);"),
        QStringLiteral("DELETE FROM bookmarks WHERE (id=?);"),
        QStringLiteral("SELECT * FROM bookmarks WHERE (id=?);"),
        QStringLiteral("SELECT * FROM bookmarks WHERE (ftpbk_parent_id = ?)  ORDER BY ftpbk_position;"),
        QStringLiteral("SELECT * FROM bookmarks ORDER BY ftpbk_parent_id,ftpbk_position;"),
        QStringLiteral("DELETE FROM bookmarks WHERE NOT(ftpbk_type=0);"),
        QStringLiteral("UPDATE bookmarks SET ftpbk_last_modified=? WHERE (id=?);"),
    };
    return statements;
}

std::unique_ptr<TCommonBookmark> TFTPBookmarksDBThread::NewBookmark() const {
    return std::make_unique<TFTPBookmark>();
}

int TFTPBookmarksDBThread::BindBookmark(const TSQLiteStatement& aStatement, const TCommonBookmark& aBookmark,
                                        std::optional<int32_t> aNewParentID) const {
    const auto* b = dynamic_cast<const TFTPBookmark*>(&aBookmark);
    if (b == nullptr)
        return 0;
    const std::optional<QString> password = EncryptField(b->FPassword);
    const std::optional<QString> proxyPassword = EncryptField(b->Proxy.Password);
    if (!password || !proxyPassword)
        return 0;
    int index = 0;
    bool ok = true;
    const auto text = [&](const QString& aValue) { ok = ok && BindText(aStatement, ++index, aValue); };
    const auto number = [&](int64_t aValue) { ok = ok && BindInt64(aStatement, ++index, aValue); };
    number(b->FBookmarkType);
    text(b->FHost);
    text(b->FUsername);
    text(*password);
    text(b->FAccount);
    text(b->FInitDir);
    text(b->FName);
    number(b->FPort);
    number(b->FPassive ? 1 : 0);
    number(b->FUseTLS);
    text(b->Proxy.Host);
    text(b->Proxy.Username);
    text(*proxyPassword);
    number(b->Proxy.ProxyType);
    number(b->Proxy.Port);
    number(aNewParentID.value_or(b->FParentID));
    text(DateTimeToDBStr(aNewParentID ? UTCNow() : b->FLastModified));
    number(b->FPosition);
    number(b->FUseCCC ? 1 : 0);
    number(b->FPassiveUseControlHost ? 1 : 0);
    number(b->FDataPortProtection);
    number(b->FAUTHCmd);
    number(b->FDataPort);
    number(b->FDataPortMin);
    number(b->FDataPortMax);
    text(b->FExternalIP);
    number(b->FTransferTimeout);
    number(b->FListenTimeout);
    number(b->FUseExtensionDataPort ? 1 : 0);
    number(b->FUseMLIS ? 1 : 0);
    number(b->FTryNATFastTrack ? 1 : 0);
    number(b->FUseHOST ? 1 : 0);
    number(b->FUseKeepAlive ? 1 : 0);
    number(b->FIdleTimeMS);
    number(b->FIntervalMS);
    number(b->FReadTimeout);
    number(b->FConnectTimeout);
    number(b->FIPVersion);
    return ok ? index : 0;
}

std::unique_ptr<TCommonBookmark>
TFTPBookmarksDBThread::ReadBookmark(const TSQLiteStatement& aStatement) const {
    auto b = std::make_unique<TFTPBookmark>();
    int column = 0;
    const auto text = [&] { return aStatement.ColumnText(column++); };
    const auto number = [&] { return static_cast<int32_t>(aStatement.ColumnInt64(column++)); };
    const auto flag = [&] { return aStatement.ColumnInt64(column++) != 0; };
    b->FID = number();
    b->FBookmarkType = number();
    b->FHost = text();
    b->FUsername = text();
    b->FPassword = DecryptField(text());
    b->FAccount = text();
    b->FInitDir = text();
    b->FName = text();
    b->FPort = number();
    b->FPassive = flag();
    b->FUseTLS = number();
    b->Proxy.Host = text();
    b->Proxy.Username = text();
    b->Proxy.Password = DecryptField(text());
    b->Proxy.ProxyType = number();
    b->Proxy.Port = number();
    b->FParentID = number();
    b->FLastModified = DBStrToDateTime(text());
    b->FPosition = number();
    b->FUseCCC = flag();
    b->FPassiveUseControlHost = flag();
    b->FDataPortProtection = number();
    b->FAUTHCmd = number();
    b->FDataPort = number();
    b->FDataPortMin = number();
    b->FDataPortMax = number();
    b->FExternalIP = text();
    b->FTransferTimeout = number();
    b->FListenTimeout = number();
    b->FUseExtensionDataPort = flag();
    b->FUseMLIS = flag();
    b->FTryNATFastTrack = flag();
    b->FUseHOST = flag();
    b->FUseKeepAlive = flag();
    b->FIdleTimeMS = number();
    b->FIntervalMS = number();
    b->FReadTimeout = number();
    b->FConnectTimeout = number();
    b->FIPVersion = number();
    return b;
}

void TFTPBookmarksDBThread::StoreBookmark(const TFTPBookmark* aBookmark) {
    try {
        if (Terminated() || aBookmark == nullptr || !aBookmark->HasContent())
            return;
        auto copy = std::make_unique<TFTPBookmark>();
        copy->CopyBookmark(aBookmark);
        if (copy->FParentID < 0)
            copy->FParentID = RootBookmarkID();
        AddPendingBookmark(std::move(copy));
    } catch (...) {
        plat::LogSwallowedError(lcStorage());
    }
}

bool TFTPBookmarksDBThread::CreateTables() {
    if (!TableExists(QStringLiteral("bookmarks"))) {
        if (!ExecSQL(CreateTable))
            return false;
        for (const QString& trigger : Triggers) {
            if (!ExecSQL(trigger))
                return false;
        }
        return SeedTable();
    }
    // A table that could not be brought up to date would fail every later statement: the store
    // reports itself failed instead of ready.
    if (!ColumnExists(QStringLiteral("bookmarks"), QStringLiteral("ftpbk_ipversion")) && !UpgradeTable())
        return false;
    return FindOrCreateRoot();
}

bool TFTPBookmarksDBThread::UpgradeTable() {
    SendDMMessage(DMM_UPGRADING_DATABASE, 0, 0);
    if (!BeginTransaction())
        return false;
    bool ok = true;
    for (const char* column : UpgradeColumns) {
        const QString name = QString::fromLatin1(column);
        ok = ok && AddColumn(QStringLiteral("bookmarks"), name,
                             name == QStringLiteral("ftpbk_externalip") ? QStringLiteral("TEXT")
                                                                        : QStringLiteral("INTEGER"));
    }
    // Older rows take the values a new bookmark has.
    const TFTPBookmark defaults;
    TSQLiteStatement statement;
    ok = ok && PrepareStatement(UpgradeValues, statement);
    int index = 0;
    const auto number = [&](int64_t aValue) { ok = ok && BindInt64(statement, ++index, aValue); };
    number(defaults.FUseCCC ? 1 : 0);
    number(defaults.FPassiveUseControlHost ? 1 : 0);
    number(defaults.FDataPortProtection);
    number(defaults.FAUTHCmd);
    number(defaults.FDataPort);
    number(defaults.FDataPortMin);
    number(defaults.FDataPortMax);
    ok = ok && BindText(statement, ++index, defaults.FExternalIP);
    number(defaults.FTransferTimeout);
    number(defaults.FListenTimeout);
    number(defaults.FUseExtensionDataPort ? 1 : 0);
    number(defaults.FUseMLIS ? 1 : 0);
    number(defaults.FTryNATFastTrack ? 1 : 0);
    number(defaults.FUseHOST ? 1 : 0);
    number(defaults.FUseKeepAlive ? 1 : 0);
    number(defaults.FIdleTimeMS);
    number(defaults.FIntervalMS);
    number(defaults.FReadTimeout);
    number(defaults.FConnectTimeout);
    number(defaults.FIPVersion);
    ok = ok && StepStatement(statement) == SQLITE_DONE;
    statement.Reset();
    return FinishTransaction(ok);
}

bool TFTPBookmarksDBThread::SeedTable() {
    if (!FindOrCreateRoot())
        return false;
    TFTPBookmark bookmark;
    int32_t position = 0;
    for (const TSeed& seed : Seeds) {
        bookmark.Initialize();
        bookmark.FName = QString::fromUtf8(seed.Name);
        bookmark.FHost = QString::fromLatin1(seed.Host);
        bookmark.FUsername = QStringLiteral("anonymous");
        bookmark.FPassword = QString::fromLatin1(AnonymousPassword);
        bookmark.FPort = 21;
        bookmark.FPassive = true;
        bookmark.FBookmarkType = TCommonBookmark::BOOKMARK_ITEM;
        bookmark.FParentID = RootBookmarkID();
        bookmark.FPosition = position++;
        if (!AppendBookmark(bookmark, false))
            return false;
    }
    return true;
}
