#include "storage/FTPBookmarksDBThread.h"

#include <array>

#include <QStringList>

#include <sqlite3.h>

#include "storage/DatabaseMessages.h"
#include "storage/FTPBookmark.h"
#include "storage/SQLiteStatement.h"

namespace {

// The columns an older table lacks, in table order.
constexpr char LaterColumns[] =
    "useccc INTEGER, passiveusecontrolhost INTEGER, dataportprotection INTEGER, authcmd INTEGER, dataport "
    "INTEGER, dataportmin INTEGER, dataportmax INTEGER, externalip TEXT, transfertimeout INTEGER, "
    "listentimeout INTEGER, useextensiondataport INTEGER, usemlis INTEGER, trynatfasttrack INTEGER, usehost "
    "INTEGER, usekeepalive INTEGER, idletimems INTEGER, intervalms INTEGER, readtimeout INTEGER, "
    "connecttimeout INTEGER, ipversion INTEGER";

TServerBookmarkTable Table() {
    return {
        .Kind = "FTP",
        .Columns = TServerBookmarksDBThread::ServerColumns(
            "account TEXT, initdir TEXT, name TEXT, port INTEGER, passive INTEGER, usetls INTEGER, proxyhost "
            "TEXT, "
            "proxyusername TEXT, proxypassword TEXT, proxytype INTEGER, proxyport INTEGER",
            LaterColumns),
        .ReadyBit = TFTPBookmarksDBThread::READY_BIT,
    };
}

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
    : TServerBookmarkStore(aDownloadManagerObj, aDBPath, Table()) {}

void TFTPBookmarksDBThread::BindColumns(TRowBinder& aRow, const TFTPBookmark& aBookmark,
                                        std::optional<int32_t> aNewParentID) const {
    aRow.Text(aBookmark.FAccount);
    aRow.Text(aBookmark.FInitDir);
    aRow.Text(aBookmark.FName);
    aRow.Number(aBookmark.FPort);
    aRow.Flag(aBookmark.FPassive);
    aRow.Number(aBookmark.FUseTLS);
    aRow.Text(aBookmark.Proxy.Host);
    aRow.Text(aBookmark.Proxy.Username);
    aRow.Secret(aBookmark.Proxy.Password);
    aRow.Number(aBookmark.Proxy.ProxyType);
    aRow.Number(aBookmark.Proxy.Port);
    aRow.Placement(aBookmark, aNewParentID);
    BindLaterColumns(aRow, aBookmark);
}

void TFTPBookmarksDBThread::BindLaterColumns(TRowBinder& aRow, const TFTPBookmark& aBookmark) {
    aRow.Flag(aBookmark.FUseCCC);
    aRow.Flag(aBookmark.FPassiveUseControlHost);
    aRow.Number(aBookmark.FDataPortProtection);
    aRow.Number(aBookmark.FAUTHCmd);
    aRow.Number(aBookmark.FDataPort);
    aRow.Number(aBookmark.FDataPortMin);
    aRow.Number(aBookmark.FDataPortMax);
    aRow.Text(aBookmark.FExternalIP);
    aRow.Number(aBookmark.FTransferTimeout);
    aRow.Number(aBookmark.FListenTimeout);
    aRow.Flag(aBookmark.FUseExtensionDataPort);
    aRow.Flag(aBookmark.FUseMLIS);
    aRow.Flag(aBookmark.FTryNATFastTrack);
    aRow.Flag(aBookmark.FUseHOST);
    aRow.Flag(aBookmark.FUseKeepAlive);
    aRow.Number(aBookmark.FIdleTimeMS);
    aRow.Number(aBookmark.FIntervalMS);
    aRow.Number(aBookmark.FReadTimeout);
    aRow.Number(aBookmark.FConnectTimeout);
    aRow.Number(aBookmark.FIPVersion);
}

void TFTPBookmarksDBThread::ReadColumns(TRowReader& aRow, TFTPBookmark& aBookmark) const {
    aBookmark.FAccount = aRow.Text();
    aBookmark.FInitDir = aRow.Text();
    aBookmark.FName = aRow.Text();
    aBookmark.FPort = aRow.Number();
    aBookmark.FPassive = aRow.Flag();
    aBookmark.FUseTLS = aRow.Number();
    aBookmark.Proxy.Host = aRow.Text();
    aBookmark.Proxy.Username = aRow.Text();
    aBookmark.Proxy.Password = aRow.Secret();
    aBookmark.Proxy.ProxyType = aRow.Number();
    aBookmark.Proxy.Port = aRow.Number();
    aRow.Placement(aBookmark);
    aBookmark.FUseCCC = aRow.Flag();
    aBookmark.FPassiveUseControlHost = aRow.Flag();
    aBookmark.FDataPortProtection = aRow.Number();
    aBookmark.FAUTHCmd = aRow.Number();
    aBookmark.FDataPort = aRow.Number();
    aBookmark.FDataPortMin = aRow.Number();
    aBookmark.FDataPortMax = aRow.Number();
    aBookmark.FExternalIP = aRow.Text();
    aBookmark.FTransferTimeout = aRow.Number();
    aBookmark.FListenTimeout = aRow.Number();
    aBookmark.FUseExtensionDataPort = aRow.Flag();
    aBookmark.FUseMLIS = aRow.Flag();
    aBookmark.FTryNATFastTrack = aRow.Flag();
    aBookmark.FUseHOST = aRow.Flag();
    aBookmark.FUseKeepAlive = aRow.Flag();
    aBookmark.FIdleTimeMS = aRow.Number();
    aBookmark.FIntervalMS = aRow.Number();
    aBookmark.FReadTimeout = aRow.Number();
    aBookmark.FConnectTimeout = aRow.Number();
    aBookmark.FIPVersion = aRow.Number();
}

bool TFTPBookmarksDBThread::BringTableUpToDate() {
    const std::vector<TServerBookmarkColumn> later = Columns(LaterColumns);
    if (ColumnExists(QStringLiteral("bookmarks"), ColumnName(later.back().Name)))
        return true;
    SendDMMessage(DMM_UPGRADING_DATABASE, 0, 0);
    TTransaction transaction(*this);
    if (!transaction.Open())
        return false;
    bool ok = true;
    QStringList assignments;
    for (const TServerBookmarkColumn& column : later) {
        const QString name = ColumnName(column.Name);
        ok = ok && AddColumn(QStringLiteral("bookmarks"), name, column.Type);
        assignments.append(name + QStringLiteral("=?"));
    }
    // Older rows take the values a new bookmark has.
    TSQLiteStatement statement;
    ok = ok && PrepareStatement(
                   QStringLiteral("UPDATE bookmarks SET %1;").arg(assignments.join(QStringLiteral(", "))),
                   statement);
    if (ok) {
        TRowBinder row(*this, statement);
        BindLaterColumns(row, TFTPBookmark());
        ok = row.Count() == assignments.size() && StepStatement(statement) == SQLITE_DONE;
    }
    statement.Reset();
    return transaction.Finish(ok);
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
