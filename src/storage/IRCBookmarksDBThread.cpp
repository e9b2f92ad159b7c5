#include "storage/IRCBookmarksDBThread.h"

#include <array>
#include <initializer_list>

#include "core/MailValueHelpers.h"
#include "core/text/DateUtils.h"
#include "platform/base/SwallowedError.h"
#include "storage/IRCBookmark.h"
#include "storage/SQLiteStatement.h"
#include "storage/StorageLog.h"

namespace {

const QString CreateTable = QStringLiteral(
    "CREATE TABLE bookmarks (id INTEGER PRIMARY KEY,ircbk_type INTEGER,ircbk_host TEXT,ircbk_username TEXT,"
    "ircbk_password TEXT,ircbk_nickname TEXT,ircbk_altnickname TEXT,ircbk_realname TEXT,ircbk_name TEXT,"
    "ircbk_port INTEGER,ircbk_usetls INTEGER,ircbk_parent_id INTEGER,ircbk_last_modified TEXT,ircbk_position "
    "INTEGER,ircbk_encoding INTEGER);");

const std::array<QString, 3> Triggers = {
    QStringLiteral(
        "CREATE TRIGGER IF NOT EXISTS bookmarks_bef_del BEFORE DELETE ON bookmarks FOR EACH ROW WHEN "
        "(OLD.ircbk_type=1) BEGIN DELETE FROM bookmarks WHERE (ircbk_parent_id=OLD.id); END"),
    QStringLiteral(
        "CREATE TRIGGER IF NOT EXISTS bookmarks_aft_ins AFTER INSERT ON bookmarks FOR EACH ROW BEGIN "
        "UPDATE bookmarks SET ircbk_position=(SELECT MAX(ircbk_position) + 1 FROM bookmarks WHERE "
        "(ircbk_parent_id=NEW.ircbk_parent_id)) WHERE (id=NEW.id); UPDATE bookmarks SET "
        "ircbk_last_modified=NEW.ircbk_last_modified WHERE (id=NEW.ircbk_parent_id); END"),
    QStringLiteral(
        "CREATE TRIGGER IF NOT EXISTS bookmarks_aft_upd AFTER UPDATE ON bookmarks FOR EACH ROW BEGIN "
        "UPDATE bookmarks SET ircbk_last_modified=NEW.ircbk_last_modified WHERE "
        "(id=NEW.ircbk_parent_id); END"),
};

// The seeded identity is a neutral one rather than the user's login name, which would otherwise be
// shown to every server and channel.
constexpr char SeedNickname[] = "CorvaluneUser";
constexpr int32_t PlainPort = 6667;
constexpr int32_t TLSPort = 6697;

struct TNetwork {
    const char* Name;
    // Networks that take TLS are seeded with it.
    bool UseTLS;
    std::initializer_list<const char*> Servers;
};

const std::array<TNetwork, 16>& Networks() {
    static const std::array<TNetwork, 16> networks = {{
        {"EFnet",
         false,
         {"irc.efnet.org", "efnet.port80.se", "irc.underworld.no", "irc.swepipe.se", "irc.du.se",
          "efnet.deic.eu", "irc.efnet.nl", "irc.choopa.net", "irc.servercentral.net", "irc.mzima.net",
          "irc.colosolutions.net", "irc.prison.net", "irc.inter.net.il", "irc.homelien.no", "irc.efnet.fr",
          "irc.efnet.pl", "irc.blessed.net"}},
        {"hackint", true, {"irc.hackint.org"}},
        {"IRCnet",
         false,
         {"open.ircnet.net", "ircnet.clue.be", "irc.nlnog.net", "irc.atw-inter.net", "irc.psychz.net",
          "openirc.snt.utwente.nl", "irc.portlane.se"}},
        {"Undernet",
         false,
         {"irc.undernet.org", "us.undernet.org", "eu.undernet.org", "Chicago.IL.US.Undernet.org",
          "Dallas.TX.US.Undernet.org", "LosAngeles.CA.US.Undernet.org", "NewYork.NY.US.Undernet.org",
          "Ashburn.Va.Us.UnderNet.org", "Tampa.FL.US.Undernet.org", "Montreal.QC.CA.Undernet.org",
          "Toronto.ON.CA.Undernet.org", "Bucharest.RO.EU.Undernet.Org", "Budapest.HU.EU.UnderNet.org",
          "Lidingo.SE.EU.Undernet.org", "Diemen.NL.EU.Undernet.Org", "Amsterdam.NL.Eu.UnderNet.org",
          "Brussels.BE.EU.Undernet.org", "Manchester.UK.Eu.UnderNet.org"}},
        {"DALnet", true, {"irc.dal.net", "us.dal.net", "eu.dal.net", "asia.dal.net"}},
        {"EsperNet", true, {"irc.esper.net"}},
        {"GeekShed", true, {"irc.geekshed.net"}},
        {"Libera.Chat",
         true,
         {"irc.libera.chat", "irc.eu.libera.chat", "irc.us.libera.chat", "irc.au.libera.chat",
          "irc.ea.libera.chat"}},
        {"Rizon", true, {"irc.rizon.net", "irc.rizon.io"}},
        {"QuakeNet",
         false,
         {"irc.quakenet.org", "se.quakenet.org", "nl.quakenet.org", "fi.quakenet.org", "be.quakenet.org",
          "dk.quakenet.org", "uk.quakenet.org", "de.quakenet.org", "fr.quakenet.org", "pl.quakenet.org",
          "no.quakenet.org", "ru.quakenet.org", "us.quakenet.org", "ro.quakenet.org"}},
        {"OFTC", true, {"irc.oftc.net", "irc4.oftc.net", "irc6.oftc.net"}},
        {"GameSurge",
         false,
         {"irc.gamesurge.net", "NuclearFallout.WA.US.GameSurge.net", "Stockholm.SE.EU.GameSurge.net",
          "Gothenburg.SE.EU.GameSurge.net", "Prothid.NY.US.GameSurge.net",
          "TheBlackMoon.CA.US.GameSurge.net"}},
        {"Snoonet", true, {"irc.snoonet.org"}},
        {"SwiftIRC", true, {"irc.swiftirc.net", "eu.swiftirc.net", "us.swiftirc.net", "au.swiftirc.net"}},
        {"SlashNET", false, {"irc.slashnet.org"}},
        {"GIMPNet", true, {"irc.gimp.org", "irc.gnome.org", "irc.gimp.net"}},
    }};
    return networks;
}

} // namespace

TIRCBookmarksDBThread::TIRCBookmarksDBThread(TDownloadManagerServices* aDownloadManagerObj,
                                             const QString& aDBPath)
    : TCommonBookmarksDBThread(aDownloadManagerObj) {
    SetDBPath(aDBPath);
}

void TIRCBookmarksDBThread::Execute() {
    RunMessageLoop(READY_BIT);
}

QString TIRCBookmarksDBThread::GetThreadsInfo() const {
    return FormatThreadsInfo(QStringLiteral("IRCBookmarksDB ("));
}

QString TIRCBookmarksDBThread::GetMutexName() const {
    return QStringLiteral("Corvalune_ircbookmarksdb_mutex");
}

const TCommonBookmarksDBThread::TStatements& TIRCBookmarksDBThread::Statements() const {
    static const TStatements statements {
        QStringLiteral("SELECT id FROM bookmarks WHERE (ircbk_type=0);"),
        QStringLiteral(
            "INSERT INTO bookmarks (ircbk_type, ircbk_host, ircbk_username, ircbk_password, ircbk_nickname, "
            "ircbk_altnickname, ircbk_realname, ircbk_name, ircbk_port, ircbk_usetls, ircbk_parent_id, "
            "ircbk_last_modified, ircbk_position, ircbk_encoding) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
            "?, ?, ?);"),
        QStringLiteral("UPDATE bookmarks SET ircbk_type=?, ircbk_host=?, ircbk_username=?, ircbk_password=?, "
                       "ircbk_nickname=?, ircbk_altnickname=?, ircbk_realname=?, ircbk_name=?, ircbk_port=?, "
                       "ircbk_usetls=?, ircbk_parent_id=?, ircbk_last_modified=?, ircbk_position=?, "
                       "ircbk_encoding=?   WHERE (id=?);"),
        QStringLiteral("DELETE FROM bookmarks WHERE (id=?);"),
        QStringLiteral("SELECT * FROM bookmarks WHERE (id=?);"),
        QStringLiteral("SELECT * FROM bookmarks WHERE (ircbk_parent_id = ?)  ORDER BY ircbk_position;"),
        QStringLiteral("SELECT * FROM bookmarks ORDER BY ircbk_parent_id,ircbk_position;"),
        QStringLiteral("DELETE FROM bookmarks WHERE NOT(ircbk_type=0);"),
        QStringLiteral("UPDATE bookmarks SET ircbk_last_modified=? WHERE (id=?);"),
    };
    return statements;
}

std::unique_ptr<TCommonBookmark> TIRCBookmarksDBThread::NewBookmark() const {
    return std::make_unique<TIRCBookmark>();
}

int TIRCBookmarksDBThread::BindBookmark(const TSQLiteStatement& aStatement, const TCommonBookmark& aBookmark,
                                        std::optional<int32_t> aNewParentID) const {
    const auto* b = dynamic_cast<const TIRCBookmark*>(&aBookmark);
    if (b == nullptr)
        return 0;
    const std::optional<QString> password = EncryptField(b->FPassword);
    if (!password)
        return 0;
    int index = 0;
    bool ok = true;
    const auto text = [&](const QString& aValue) { ok = ok && BindText(aStatement, ++index, aValue); };
    const auto number = [&](int64_t aValue) { ok = ok && BindInt64(aStatement, ++index, aValue); };
    number(b->FBookmarkType);
    text(b->FHost);
    text(b->FUsername);
    text(*password);
    text(b->FNickname);
    text(b->FAltNickname);
    text(b->FRealname);
    text(b->FName);
    number(b->FPort);
    number(b->FUseTLS ? 1 : 0);
    number(aNewParentID.value_or(b->FParentID));
    text(DateTimeToDBStr(aNewParentID ? UTCNow() : b->FLastModified));
    number(b->FPosition);
    number(b->FTextEncoding);
    return ok ? index : 0;
}

std::unique_ptr<TCommonBookmark>
TIRCBookmarksDBThread::ReadBookmark(const TSQLiteStatement& aStatement) const {
    auto b = std::make_unique<TIRCBookmark>();
    int column = 0;
    const auto text = [&] { return aStatement.ColumnText(column++); };
    const auto number = [&] { return static_cast<int32_t>(aStatement.ColumnInt64(column++)); };
    b->FID = number();
    b->FBookmarkType = number();
    b->FHost = text();
    b->FUsername = text();
    b->FPassword = DecryptField(text());
    b->FNickname = text();
    b->FAltNickname = text();
    b->FRealname = text();
    b->FName = text();
    b->FPort = number();
    b->FUseTLS = aStatement.ColumnInt64(column++) != 0;
    b->FParentID = number();
    b->FLastModified = DBStrToDateTime(text());
    b->FPosition = number();
    b->FTextEncoding = number();
    return b;
}

void TIRCBookmarksDBThread::StoreBookmark(const TIRCBookmark* aBookmark) {
    try {
        if (Terminated() || aBookmark == nullptr || !aBookmark->HasContent())
            return;
        auto copy = std::make_unique<TIRCBookmark>();
        copy->CopyBookmark(aBookmark);
        if (copy->FParentID < 0)
            copy->FParentID = RootBookmarkID();
        AddPendingBookmark(std::move(copy));
    } catch (...) {
        plat::LogSwallowedError(lcStorage());
    }
}

bool TIRCBookmarksDBThread::CreateTables() {
    if (TableExists(QStringLiteral("bookmarks")))
        return FindOrCreateRoot();
    if (!ExecSQL(CreateTable))
        return false;
    for (const QString& trigger : Triggers) {
        if (!ExecSQL(trigger))
            return false;
    }
    return SeedTable();
}

bool TIRCBookmarksDBThread::SeedTable() {
    if (!FindOrCreateRoot())
        return false;
    const QString nickname = QString::fromLatin1(SeedNickname);
    const QString altNickname = LeetifyNickname(nickname);
    TIRCBookmark bookmark;
    int32_t folderPosition = 0;
    for (const TNetwork& network : Networks()) {
        bookmark.Initialize();
        bookmark.FName = QString::fromLatin1(network.Name);
        bookmark.FBookmarkType = TCommonBookmark::BOOKMARK_FOLDER;
        bookmark.FParentID = RootBookmarkID();
        bookmark.FPosition = folderPosition++;
        if (!AppendBookmark(bookmark, true))
            return false;
        const int32_t folderID = bookmark.FID;
        int32_t serverPosition = 0;
        for (const char* server : network.Servers) {
            bookmark.Initialize();
            bookmark.FName = bookmark.FHost = QString::fromLatin1(server);
            bookmark.FUsername = nickname;
            bookmark.FNickname = nickname;
            bookmark.FAltNickname = altNickname;
            bookmark.FRealname = nickname;
            bookmark.FUseTLS = network.UseTLS;
            bookmark.FPort = network.UseTLS ? TLSPort : PlainPort;
            bookmark.FBookmarkType = TCommonBookmark::BOOKMARK_ITEM;
            bookmark.FParentID = folderID;
            bookmark.FPosition = serverPosition++;
            if (!AppendBookmark(bookmark, false))
                return false;
        }
    }
    return true;
}
