/*
 * Maps IRC bookmarks to the columns of their table and fills a new table with public networks. The
 * table description goes to the base store at construction, and the base calls back for binding,
 * reading and seeding. Binding, reading and the column text share one order, so a column added to
 * one has to be added to the others at the same place. Seeding builds a two-level tree: network
 * folders below the root, and servers below their folder.
 */
#include "storage/IRCBookmarksDBThread.h"

#include <array>
#include <initializer_list>

#include "core/MailValueHelpers.h"
#include "storage/IRCBookmark.h"
#include "storage/SQLiteStatement.h"

namespace {

// The two column lists are separate because the placement values lie between them: BindColumns and
// ReadColumns handle six values, then the placement, then the encoding.
TServerBookmarkTable Table() {
    return {
        .Kind = "IRC",
        .Columns = TServerBookmarksDBThread::ServerColumns(
            "nickname TEXT, altnickname TEXT, realname TEXT, name TEXT, port INTEGER, usetls INTEGER",
            "encoding INTEGER"),
        .ReadyBit = TIRCBookmarksDBThread::READY_BIT,
    };
}

// The seeded identity is a neutral one rather than the user's login name, which would otherwise be
// shown to every server and channel.
constexpr char SeedNickname[] = "CorvaluneUser";
// The customary IRC ports: 6667 for plain connections and 6697 for TLS. SeedTable picks one by the
// network's UseTLS, so port and flag of a seeded server agree.
constexpr int32_t PlainPort = 6667;
constexpr int32_t TLSPort = 6697;

struct TNetwork {
    const char* Name;
    // Networks that take TLS are seeded with it.
    bool UseTLS;
    // This is a view of an array that lives as long as the static list in Networks; a TNetwork
    // copied out of it still refers to that array.
    std::initializer_list<const char*> Servers;
};

// Built on the first call and kept from then on. The order of the entries becomes the order of the
// folders, and the order of the names within an entry that of its servers. The array size has to
// follow the number of entries: one entry too many does not compile, while one too few leaves a
// last element with a null name and no servers, which would be seeded as a nameless folder.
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
    : TServerBookmarkStore(aDownloadManagerObj, aDBPath, Table()) {}

// Values go in by position, with the port before the TLS flag and the placement before the
// encoding. FHost, FUsername and FPassword are not bound here.
void TIRCBookmarksDBThread::BindColumns(TRowBinder& aRow, const TIRCBookmark& aBookmark,
                                        std::optional<int32_t> aNewParentID) const {
    aRow.Text(aBookmark.FNickname);
    aRow.Text(aBookmark.FAltNickname);
    aRow.Text(aBookmark.FRealname);
    aRow.Text(aBookmark.FName);
    aRow.Number(aBookmark.FPort);
    aRow.Flag(aBookmark.FUseTLS);
    aRow.Placement(aBookmark, aNewParentID);
    aRow.Number(aBookmark.FTextEncoding);
}

// Each call takes the next column, so swapping two lines would put values into the wrong fields,
// such as the alternative nickname into the real name.
void TIRCBookmarksDBThread::ReadColumns(TRowReader& aRow, TIRCBookmark& aBookmark) const {
    aBookmark.FNickname = aRow.Text();
    aBookmark.FAltNickname = aRow.Text();
    aBookmark.FRealname = aRow.Text();
    aBookmark.FName = aRow.Text();
    aBookmark.FPort = aRow.Number();
    aBookmark.FUseTLS = aRow.Flag();
    aRow.Placement(aBookmark);
    aBookmark.FTextEncoding = aRow.Number();
}

bool TIRCBookmarksDBThread::SeedTable() {
    // The folders below take RootBookmarkID as their parent, so the root has to exist before the
    // first of them is appended.
    if (!FindOrCreateRoot())
        return false;
    const QString nickname = QString::fromLatin1(SeedNickname);
    const QString altNickname = LeetifyNickname(nickname);
    TIRCBookmark bookmark;
    int32_t folderPosition = 0;
    for (const TNetwork& network : Networks()) {
        // One object serves for all rows. Without this reset a folder would carry the host,
        // identity and port of the last server of the network before it.
        bookmark.Initialize();
        bookmark.FName = QString::fromLatin1(network.Name);
        bookmark.FBookmarkType = TCommonBookmark::BOOKMARK_FOLDER;
        bookmark.FParentID = RootBookmarkID();
        // Positions count from 0 among siblings. EFnet gets folder position 0 and its 17 servers 0
        // to 16; hackint gets folder position 1, and its single server starts again at 0.
        bookmark.FPosition = folderPosition++;
        if (!AppendBookmark(bookmark, true))
            return false;
        // Copied out now, because the loop below reuses the bookmark for the servers, which need
        // the folder's ID as their parent.
        const int32_t folderID = bookmark.FID;
        int32_t serverPosition = 0;
        for (const char* server : network.Servers) {
            bookmark.Initialize();
            // The address doubles as the visible name, so both fields that HasContent asks for are
            // filled.
            bookmark.FName = bookmark.FHost = QString::fromLatin1(server);
            bookmark.FUsername = nickname;
            bookmark.FNickname = nickname;
            bookmark.FAltNickname = altNickname;
            bookmark.FRealname = nickname;
            bookmark.FUseTLS = network.UseTLS;
            // Replaces the plain port that Initialize has just set: a hackint server is stored
            // with 6697, an EFnet server with 6667.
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
