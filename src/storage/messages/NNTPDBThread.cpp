// The news store's file, thread, servers, group lists and group settings.
#include "storage/messages/NNTPDBThread.h"

#include <algorithm>

#include "core/text/DateUtils.h"
#include "platform/base/Messages.h"
#include "storage/DatabaseMessages.h"
#include "storage/SQLiteStatement.h"
#include "storage/messages/NewsStoreMessages.h"
#include "storage/messages/NewsgroupList.h"
#include "storage/messages/StoreJobScheduler.h"

namespace {

constexpr int64_t MsPerMinute = 60000;
constexpr uint32_t ColorMask = 0xFFFFFF;

int32_t Int(const TSQLiteStatement& aRow, int aColumn) {
    return static_cast<int32_t>(aRow.ColumnInt64(aColumn));
}

// A newsgroups row, read by position.
TNewsgroupInfo ReadGroupRow(const TSQLiteStatement& aRow) {
    TNewsgroupInfo g;
    g.FID = Int(aRow, 0);
    g.FNewsgroup = aRow.ColumnText(2);
    g.FAllowed = aRow.ColumnInt64(3) != 0;
    g.FSubscribed = aRow.ColumnInt64(4) != 0;
    g.FDate = TDatabaseThread::DBStrToDateTime(aRow.ColumnText(5));
    g.FHigh = aRow.ColumnInt64(6);
    g.FLow = aRow.ColumnInt64(7);
    g.FColor = static_cast<uint32_t>(aRow.ColumnInt64(8)) & ColorMask;
    g.FUpdate = Int(aRow, 9);
    g.FAnnType = static_cast<uint8_t>(aRow.ColumnInt64(10));
    return g;
}

} // namespace

uint32_t TNNTPDBThread::PackSettings(const TGroupSettings& aSettings) {
    return ((static_cast<uint32_t>(aSettings.Minutes) & 0x3F) << 24) |
           (static_cast<uint32_t>(aSettings.AnnType & 3) << 30) | (aSettings.Color & ColorMask);
}

TNNTPDBThread::TGroupSettings TNNTPDBThread::UnpackSettings(uint32_t aWord) {
    return {aWord & ColorMask, static_cast<int32_t>((aWord >> 24) & 0x3F), static_cast<uint8_t>(aWord >> 30)};
}

TNNTPDBThread::TNNTPDBThread(TDownloadManagerServices* aDownloadManagerObj, const QString& aDBPath,
                             TStoredPasswordKeys aKeys)
    : TMessageStoreThread(aDownloadManagerObj), FKeys(std::move(aKeys)) {
    SetDBPath(aDBPath);
}

TNNTPDBThread::~TNNTPDBThread() = default;

void TNNTPDBThread::Execute() {
    RunMessageLoop(READY_BIT);
}

QString TNNTPDBThread::GetThreadsInfo() const {
    return FormatThreadsInfo(QStringLiteral("NNTPDB ("));
}

QString TNNTPDBThread::GetMutexName() const {
    return QStringLiteral("Corvalune_nntpdb_mutex");
}

void TNNTPDBThread::SetJobScheduler(TStoreJobScheduler* aScheduler) {
    FScheduler = aScheduler;
}

void TNNTPDBThread::SetResultWindow(plat::HWND aWindow) {
    FResultWindow = aWindow;
}

bool TNNTPDBThread::CreateTables() {
    if (!KeepFolderInCache())
        return false;
    const QString servers = QStringLiteral("servers");
    if (!TableExists(servers)) {
        if (!CreateTable(servers, QStringLiteral("CREATE TABLE servers (id INTEGER PRIMARY KEY,ser_name TEXT "
                                                 "UNIQUE,ser_date TEXT,ser_port INTEGER,ser_username TEXT,"
                                                 "ser_password TEXT);")))
            return false;
    } else if (!ColumnExists(servers, QStringLiteral("ser_password"))) {
        SendDMMessage(DMM_UPGRADING_DATABASE, 0, 0);
        // Servers stored before the port was kept used the standard one.
        if (!AddColumn(servers, QStringLiteral("ser_port"), QStringLiteral("INTEGER")) ||
            !AddColumn(servers, QStringLiteral("ser_username"), QStringLiteral("TEXT")) ||
            !AddColumn(servers, QStringLiteral("ser_password"), QStringLiteral("TEXT")) ||
            !Exec(QStringLiteral("UPDATE servers SET ser_port=119;")))
            return false;
    }
    if (!CreateTable(
            QStringLiteral("newsgroups"),
            QStringLiteral("CREATE TABLE newsgroups (id INTEGER PRIMARY KEY,ng_serverid INTEGER,ng_name "
                           "TEXT,ng_allow INTEGER,ng_subscribed INTEGER,ng_date TEXT,ng_high INTEGER,"
                           "ng_low INTEGER,ng_color INTEGER,ng_update INTEGER,ng_anntype INTEGER);")))
        return false;
    // The index is made at every opening: a store stopped between the table and its index has it then.
    if (!CreateTable(QStringLiteral("articles"),
                     QStringLiteral("CREATE TABLE articles (id INTEGER PRIMARY KEY,art_newsgroupid INTEGER,"
                                    "art_messageid TEXT,art_subject TEXT,art_from_name TEXT,art_from_address "
                                    "TEXT,art_date TEXT,art_flags INTEGER,art_number INTEGER,art_datastream "
                                    "BLOB);")) ||
        !Exec(QStringLiteral("CREATE INDEX IF NOT EXISTS articles_idx ON articles (art_newsgroupid, "
                             "art_subject, art_from_name, art_from_address, art_date);")))
        return false;
    if (!TableExists(QStringLiteral("folders"))) {
        // The table and its special folders are one transaction: a store stopped between them would
        // come back with a folders table and none of them.
        TTransaction transaction(*this);
        bool created =
            transaction.Open() &&
            CreateTable(QStringLiteral("folders"), QStringLiteral("CREATE TABLE folders (id INTEGER PRIMARY "
                                                                  "KEY,fld_parentid INTEGER,fld_flag INTEGER,"
                                                                  "fld_name TEXT);"));
        for (const int64_t kind : {FolderSent, FolderDraft, FolderTemplate, FolderTrash}) {
            created = created && Exec(QStringLiteral("INSERT INTO folders (fld_parentid, fld_flag, fld_name) "
                                                     "VALUES (?, ?, ?);"),
                                      {int64_t {0}, kind, QStringLiteral("")});
        }
        if (!transaction.Finish(created))
            return false;
    }
    return CreateTable(
               QStringLiteral("localarticles"),
               QStringLiteral("CREATE TABLE localarticles (id INTEGER PRIMARY KEY,lart_folderid INTEGER,"
                              "lart_messageid TEXT,lart_subject TEXT,lart_from_name TEXT,"
                              "lart_from_address TEXT,lart_date TEXT,lart_datastream BLOB,"
                              "lart_signatureid INTEGER,lart_flags INTEGER,lart_uri TEXT);")) &&
           CreateTable(QStringLiteral("artflags"),
                       QStringLiteral("CREATE TABLE artflags (id INTEGER PRIMARY KEY,aflg_accountid INTEGER,"
                                      "aflg_index INTEGER,aflg_field INTEGER,aflg_image INTEGER,aflg_search "
                                      "TEXT,aflg_descr TEXT);")) &&
           Exec(QStringLiteral(
               "CREATE TRIGGER IF NOT EXISTS folders_bef_del BEFORE DELETE ON folders FOR EACH "
               "ROW BEGIN DELETE FROM folders WHERE (fld_parentid=OLD.id); DELETE FROM "
               "localarticles WHERE (lart_folderid=OLD.id); END"));
}

void TNNTPDBThread::Reply(plat::HWND aAnswerTo, plat::UINT aMsg, plat::WPARAM aWParam,
                          plat::LPARAM aLParam) const {
    const plat::HWND window = aAnswerTo != 0 ? aAnswerTo : FResultWindow.load();
    if (!Terminated() && window != 0)
        static_cast<void>(plat::PostMessage(window, aMsg, aWParam, aLParam));
}

bool TNNTPDBThread::HandleRequest(const plat::MSG& aMsg) {
    switch (aMsg.message) {
    case DBM_SCHEDULE_UPDATE_JOBS:
        RegisterPeriodicJobs();
        return true;
    case NNTPDB_GET_GROUP_SETTINGS: {
        TGroupSettings settings;
        const bool read = GetGroupSettings(static_cast<int32_t>(aMsg.lParam), settings);
        Reply(static_cast<plat::HWND>(aMsg.wParam), NNTPDB_GROUP_SETTINGS, read ? PackSettings(settings) : 0,
              read ? 1 : 0);
        return true;
    }
    case NNTPDB_SET_GROUP_SETTINGS: {
        const bool written = SetGroupSettings(SettingsTargetGroup(aMsg.lParam),
                                              UnpackSettings(static_cast<uint32_t>(aMsg.wParam)));
        Reply(SettingsTargetWindow(aMsg.lParam), NNTPDB_GROUP_SETTINGS_SET, written ? 1 : 0, 0);
        return true;
    }
    case NNTPDB_DELETE_UNSUBSCRIBED: {
        const bool deleted = DeleteUnsubsArticles();
        const auto window = static_cast<plat::HWND>(aMsg.wParam);
        if (window != 0 && !Terminated())
            static_cast<void>(plat::PostMessage(window, NNTPDB_UNSUBSCRIBED_DELETED, deleted ? 1 : 0, 0));
        return true;
    }
    default:
        return TDatabaseThread::HandleRequest(aMsg);
    }
}

void TNNTPDBThread::RegisterPeriodicJobs() {
    TStoreJobScheduler* scheduler = FScheduler;
    std::vector<TNewsgroupInfo> groups;
    if (scheduler == nullptr || !GetSubscriptionList(groups))
        return;
    for (auto group = groups.rbegin(); group != groups.rend() && !Terminated(); ++group) {
        if (group->FSubscribed && group->FUpdate > 0)
            static_cast<void>(scheduler->JobSched_AddJobSchedulerItem(
                group->FID, static_cast<int32_t>(group->FUpdate * MsPerMinute),
                TStoreJobScheduler::NewsCheck));
    }
}

int32_t TNNTPDBThread::ServerIDOf(const QString& aHost) {
    return static_cast<int32_t>(
        Scalar(QStringLiteral("SELECT id FROM servers WHERE (ser_name=?);"), {aHost}, -1));
}

int32_t TNNTPDBThread::StoreServer(const QString& aHost, int32_t aPort, const QString& aUsername,
                                   const QString& aPassword) {
    const TGuard guard(*this, true);
    if (!guard.Allowed() || aHost.isEmpty())
        return 0;
    const int32_t known = ServerIDOf(aHost);
    if (known > 0)
        return known;
    const std::optional<QString> password = EncryptStoredPassword(aPassword, FKeys);
    if (!password)
        return 0;
    TTransaction transaction(*this);
    const bool inserted =
        transaction.Open() && Exec(QStringLiteral("INSERT OR ROLLBACK INTO servers (ser_name, ser_username, "
                                                  "ser_password, ser_port) VALUES (?,?,?,?);"),
                                   {aHost, aUsername, *password, int64_t {aPort}});
    const int64_t id = inserted ? LastInsertRowID() : 0;
    return transaction.Finish(id > 0) ? static_cast<int32_t>(id) : 0;
}

bool TNNTPDBThread::GetServers(std::vector<TNNTPServerInfo>& aServers) {
    aServers.clear();
    const TGuard guard(*this, true);
    if (!guard.Allowed())
        return false;
    std::vector<TNNTPServerInfo> servers;
    if (!Select(QStringLiteral("SELECT id,ser_name,ser_username,ser_password,ser_port FROM servers;"), {},
                [&](const TSQLiteStatement& aRow) {
                    servers.push_back({Int(aRow, 0), aRow.ColumnText(1), aRow.ColumnText(2),
                                       DecryptStoredPassword(aRow.ColumnText(3), FKeys), Int(aRow, 4)});
                    return true;
                }))
        return false;
    aServers = std::move(servers);
    return !aServers.empty();
}

bool TNNTPDBThread::UpdateServer(int32_t aServerID, int32_t aPort, const QString& aHost,
                                 const QString& aUsername, const QString& aPassword) {
    const TGuard guard(*this, true);
    const std::optional<QString> password = EncryptStoredPassword(aPassword, FKeys);
    return guard.Allowed() && password &&
           ExecInTransaction(
               QStringLiteral(
                   "UPDATE servers SET ser_name=?, ser_port=?, ser_username=?, ser_password=? WHERE (id=?);"),
               {aHost, int64_t {aPort}, aUsername, *password, int64_t {aServerID}});
}

bool TNNTPDBThread::GetServerDate(const QString& aHost, TDateTime& aDate) {
    aDate = 0;
    const TGuard guard(*this, true, false);
    if (!guard.Allowed())
        return false;
    static_cast<void>(Select(QStringLiteral("SELECT ser_date FROM servers WHERE (ser_name=?);"), {aHost},
                             [&](const TSQLiteStatement& aRow) {
                                 aDate = DBStrToDateTime(aRow.ColumnText(0));
                                 return false;
                             }));
    return aDate != 0;
}

bool TNNTPDBThread::UpdateServerDate(const QString& aHost, TDateTime aPrevDate,
                                     std::vector<TNewsgroupInfo>& aGroups) {
    const TGuard guard(*this, true);
    if (!guard.Allowed())
        return false;
    TDateTime stored = 0;
    static_cast<void>(Select(QStringLiteral("SELECT ser_date FROM servers WHERE (ser_name=?);"), {aHost},
                             [&](const TSQLiteStatement& aRow) {
                                 stored = DBStrToDateTime(aRow.ColumnText(0));
                                 return false;
                             }));
    // Another list was stored since the caller read the date: these groups may be stored already.
    if (stored != aPrevDate)
        return false;
    const int32_t server = ServerIDOf(aHost);
    if (server <= 0)
        return false;
    std::vector<TNewsgroupInfo> known;
    if (!ReadGroups(QStringLiteral("SELECT * FROM newsgroups WHERE (ng_serverid=?);"), {int64_t {server}},
                    known))
        return false;
    // A "groups since" answer names again a group made in the second of the last list (the date
    // has whole seconds, and servers list what is not older than it): the stored row stays the one.
    std::erase_if(aGroups, [&](const TNewsgroupInfo& aGroup) {
        return std::any_of(known.begin(), known.end(), [&](const TNewsgroupInfo& aKnown) {
            return aKnown.FNewsgroup == aGroup.FNewsgroup;
        });
    });
    // The date says which groups the store has; it is kept only together with those groups, or a
    // later "groups since" request would never bring the lost ones back.
    TTransaction transaction(*this);
    bool all = transaction.Open() && Exec(QStringLiteral("UPDATE servers SET ser_date=? WHERE (ser_name=?);"),
                                          {DateTimeToDBStr(UTCNow()), aHost});
    std::vector<int32_t> ids;
    for (const TNewsgroupInfo& group : aGroups) {
        all =
            all && !Terminated() &&
            Exec(QStringLiteral(
                     "INSERT OR ROLLBACK INTO newsgroups (ng_serverid, ng_name, ng_allow, ng_subscribed, "
                     "ng_date, ng_high, ng_low, ng_color, ng_update, ng_anntype) VALUES (?, ?, ?, ?, ?, "
                     "?, ?, ?, ?, ?);"),
                 {int64_t {server}, group.FNewsgroup, int64_t {group.FAllowed ? 1 : 0},
                  int64_t {group.FSubscribed ? 1 : 0}, DateTimeToDBStr(group.FDate), group.FHigh, group.FLow,
                  int64_t {group.FColor & ColorMask}, int64_t {group.FUpdate}, int64_t {group.FAnnType}});
        if (all)
            ids.push_back(static_cast<int32_t>(LastInsertRowID()));
    }
    if (!transaction.Finish(all))
        return false;
    for (size_t i = 0; i < aGroups.size(); ++i) {
        aGroups[i].FID = ids[i];
        aGroups[i].FServerID = -1;
    }
    aGroups.insert(aGroups.end(), known.begin(), known.end());
    TNewsgroupList::Sort(aGroups);
    return true;
}

bool TNNTPDBThread::ReadGroups(const QString& aSQL, const std::vector<TValue>& aValues,
                               std::vector<TNewsgroupInfo>& aGroups) {
    return Select(aSQL, aValues, [&](const TSQLiteStatement& aRow) {
        aGroups.push_back(ReadGroupRow(aRow));
        return !Terminated();
    });
}

int32_t TNNTPDBThread::GetNewsgroupID(int32_t aServerID, const QString& aNewsgroup) {
    const TGuard guard(*this, true);
    if (!guard.Allowed() || aServerID <= 0)
        return 0;
    return static_cast<int32_t>(
        Scalar(QStringLiteral("SELECT id FROM newsgroups WHERE (ng_serverid=?) AND (ng_name=?);"),
               {int64_t {aServerID}, aNewsgroup}, -1));
}

int32_t TNNTPDBThread::FindNewsgroup(const QString& aHost, const QString& aNewsgroup) {
    const TGuard guard(*this, true);
    if (!guard.Allowed())
        return -1;
    const int32_t server = ServerIDOf(aHost);
    return server <= 0
               ? -1
               : static_cast<int32_t>(Scalar(
                     QStringLiteral("SELECT id FROM newsgroups WHERE (ng_serverid=?) AND (ng_name=?);"),
                     {int64_t {server}, aNewsgroup}, -1));
}

TDateTime TNNTPDBThread::GetNewsgroupDate(int32_t aNewsgroupID) {
    const TGuard guard(*this, true);
    TDateTime date = 0;
    if (guard.Allowed())
        static_cast<void>(Select(QStringLiteral("SELECT ng_date FROM newsgroups WHERE (id=?);"),
                                 {int64_t {aNewsgroupID}}, [&](const TSQLiteStatement& aRow) {
                                     date = DBStrToDateTime(aRow.ColumnText(0));
                                     return false;
                                 }));
    return date;
}

bool TNNTPDBThread::SetNewsgroupDate(int32_t aNewsgroupID, TDateTime aDate) {
    const TGuard guard(*this, true);
    return guard.Allowed() &&
           ExecInTransaction(QStringLiteral("UPDATE newsgroups SET ng_date=? WHERE (id=?);"),
                             {DateTimeToDBStr(aDate), int64_t {aNewsgroupID}});
}

bool TNNTPDBThread::SetNewsgroupSubscribed(int32_t aNewsgroupID, bool aSubscribed, bool aDeleteMsg) {
    const TGuard guard(*this, true);
    if (!guard.Allowed())
        return false;
    TTransaction transaction(*this);
    return transaction.Finish(
        transaction.Open() &&
        Exec(QStringLiteral("UPDATE newsgroups SET ng_subscribed=? WHERE (id=?);"),
             {int64_t {aSubscribed ? 1 : 0}, int64_t {aNewsgroupID}}) &&
        (aSubscribed || !aDeleteMsg ||
         Exec(QStringLiteral("DELETE FROM articles WHERE (art_newsgroupid=?);"), {int64_t {aNewsgroupID}})));
}

bool TNNTPDBThread::GetNewsgroupSubscription(std::vector<TNNTPSubscriptionInfo>& aSubscriptions) {
    const TGuard guard(*this, true);
    if (!guard.Allowed())
        return false;
    std::vector<TNNTPSubscriptionInfo> list;
    if (!Select(QStringLiteral(
                    "SELECT servers.id, servers.ser_name, servers.ser_username, servers.ser_password, "
                    "servers.ser_port, newsgroups.ng_name, newsgroups.id FROM servers,newsgroups WHERE "
                    "(servers.id=newsgroups.ng_serverid) AND (ng_subscribed=1) ORDER BY servers.ser_name, "
                    "newsgroups.ng_name;"),
                {},
                [&](const TSQLiteStatement& aRow) {
                    list.push_back({Int(aRow, 0), aRow.ColumnText(1), aRow.ColumnText(2),
                                    DecryptStoredPassword(aRow.ColumnText(3), FKeys), Int(aRow, 4),
                                    aRow.ColumnText(5), Int(aRow, 6)});
                    return true;
                }) ||
        list.empty())
        return false;
    aSubscriptions = std::move(list);
    return true;
}

bool TNNTPDBThread::GetSubscriptionList(std::vector<TNewsgroupInfo>& aGroups) {
    const TGuard guard(*this, true, false);
    return guard.Allowed() &&
           ReadGroups(QStringLiteral("SELECT * FROM newsgroups WHERE (ng_subscribed=1);"), {}, aGroups) &&
           !aGroups.empty();
}

bool TNNTPDBThread::GetNewsgroupInfo(int32_t aNewsgroupID, TNNTPServerInfo& aServer, QString& aName,
                                     uint32_t& aColor, uint8_t& aAnnType) {
    aServer = {};
    aName.clear();
    aColor = TNewsgroupInfo::NoColor;
    aAnnType = 0;
    const TGuard guard(*this, true, false);
    bool found = false;
    return guard.Allowed() &&
           Select(QStringLiteral(
                      "SELECT s.id,s.ser_name,s.ser_username,s.ser_password,s.ser_port,g.ng_name,g.ng_color,"
                      "g.ng_anntype FROM newsgroups g, servers s WHERE (g.id=?) AND (s.id=g.ng_serverid);"),
                  {int64_t {aNewsgroupID}},
                  [&](const TSQLiteStatement& aRow) {
                      aServer = {Int(aRow, 0), aRow.ColumnText(1), aRow.ColumnText(2),
                                 DecryptStoredPassword(aRow.ColumnText(3), FKeys), Int(aRow, 4)};
                      aName = aRow.ColumnText(5);
                      aColor = static_cast<uint32_t>(aRow.ColumnInt64(6)) & ColorMask;
                      aAnnType = static_cast<uint8_t>(aRow.ColumnInt64(7));
                      found = true;
                      return false;
                  }) &&
           found;
}

bool TNNTPDBThread::GetGroupSettings(int32_t aNewsgroupID, TGroupSettings& aSettings) {
    const TGuard guard(*this, true, false);
    bool found = false;
    return guard.Allowed() && aNewsgroupID > 0 &&
           Select(QStringLiteral("SELECT ng_color,ng_update,ng_anntype FROM newsgroups WHERE (id=?);"),
                  {int64_t {aNewsgroupID}},
                  [&](const TSQLiteStatement& aRow) {
                      aSettings = {static_cast<uint32_t>(aRow.ColumnInt64(0)) & ColorMask, Int(aRow, 1),
                                   static_cast<uint8_t>(aRow.ColumnInt64(2))};
                      found = true;
                      return false;
                  }) &&
           found;
}

bool TNNTPDBThread::SetGroupSettings(int32_t aNewsgroupID, const TGroupSettings& aSettings) {
    bool written = false;
    {
        // A failed store (a damaged file) takes no writes.
        const TGuard guard(*this, true, false);
        written =
            guard.Allowed() && aNewsgroupID > 0 &&
            ExecInTransaction(
                QStringLiteral("UPDATE newsgroups SET ng_color=?, ng_update=?, ng_anntype=?  WHERE (id=?);"),
                {int64_t {aSettings.Color & ColorMask}, int64_t {aSettings.Minutes},
                 int64_t {aSettings.AnnType}, int64_t {aNewsgroupID}});
    }
    TStoreJobScheduler* scheduler = FScheduler;
    if (written && scheduler != nullptr)
        static_cast<void>(scheduler->JobSched_AddJobSchedulerItem(
            aNewsgroupID, static_cast<int32_t>(aSettings.Minutes * MsPerMinute),
            TStoreJobScheduler::NewsCheck));
    return written;
}
