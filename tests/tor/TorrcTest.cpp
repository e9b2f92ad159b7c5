/*
 * Checks how a torrc is brought to hold a list of forced lines, and how network settings become
 * configuration changes for tor. ForcedTorrcLines makes the list; PatchTorrc applies it to lines
 * in memory and tells whether it changed them, and PrepareTorrcFile applies it to a file on disk.
 * Patching has to settle after one run, so patched results are put through it again.
 * BuildTorConfigUpdate stands apart: it sorts options into those to reset and those to set, or
 * returns nothing when a value must not be sent.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QFile>

#include "tor/Torrc.h"

using namespace tor;
using namespace Qt::StringLiterals;

namespace {
const QList<TTorrcLine> Forced = ForcedTorrcLines(u"/data/tor dir"_s, u"/data/port"_s, u"16:ABC"_s, 19150);
}

TEST(Torrc, PatchTable) {
    struct TCase {
        const char* Name;
        QStringList Before;
        // The expected return value of PatchTorrc. Where it is false, Before and After are the
        // same list.
        bool Changed;
        QStringList After;
    };
    // This is the order in which missing lines are added. The indexes used below rest on it: 1 is
    // ControlPort, 5 is ClientOnly and 7 is SocksPort.
    const QStringList whole {u"HashedControlPassword 16:ABC"_s,
                             u"ControlPort 127.0.0.1:auto"_s,
                             u"ControlPortWriteToFile /data/port"_s,
                             u"DataDirectory \"/data/tor dir\""_s,
                             u"CookieAuthentication 0"_s,
                             u"ClientOnly 1"_s,
                             u"AvoidDiskWrites 1"_s,
                             u"SocksPort 127.0.0.1:19150"_s};
    QStringList withOldPort = whole;
    withOldPort[1] = u"controlport 9051 # mine"_s;
    QStringList fixedPort = whole;
    // A replaced line keeps its place, takes the forced spelling of the key and loses the blank
    // before its comment. Read again, its value must end at the "#", or the line would count as
    // wrong and be rewritten on each run.
    fixedPort[1] = u"ControlPort 127.0.0.1:auto# mine"_s;
    QStringList lowerRight = whole;
    // Keys compare without regard to case, and a line with the right value is not respelled.
    lowerRight[5] = u"clientonly 1"_s;
    // Tor's default SOCKS port, which a tor of the system may hold, or the port left to tor.
    QStringList defaultSocks = whole;
    defaultSocks[7] = u"SocksPort 9050"_s;
    QStringList noSocks = whole;
    noSocks[7] = u"SocksPort 0"_s;
    const TCase cases[] = {
        {"missing file gets every line in order", {}, true, whole},
        {"complete file stays", whole, false, whole},
        {"other port replaced, comment kept", withOldPort, true, fixedPort},
        {"replaced line with its comment stays next time", fixedPort, false, fixedPort},
        {"key in another case with the right value stays", lowerRight, false, lowerRight},
        {"tor's default SOCKS port becomes the program's", defaultSocks, true, whole},
        {"a SOCKS port turned off becomes the program's", noSocks, true, whole},
        {"comment line untouched", QStringList {u"# ControlPort 1"_s} + whole, false,
         QStringList {u"# ControlPort 1"_s} + whole},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // PatchTorrc edits the list it is given, so it gets a copy of the constant row.
        QStringList lines = c.Before;
        EXPECT_EQ(PatchTorrc(lines, Forced), c.Changed);
        EXPECT_EQ(lines, c.After);
    }
}

// Tor reads a key after any blanks or tabs, ends it at a blank or tab, and starts no comment at a
// "#" inside a quoted value: a forced key written so must be found, and a quoted path holding a
// "#" must not be rewritten again on every start.
TEST(Torrc, LinesAreReadAsTorReadsThemTable) {
    struct TCase {
        const char* Name;
        QList<TTorrcLine> Forced;
        QString Line;
        QString Patched;
    };
    // The rows with a hash need a forced path that holds one; against Forced, the line with
    // /data/tor#1 would be replaced for naming another directory.
    const QList<TTorrcLine> hashInPath =
        ForcedTorrcLines(u"/data/tor#1"_s, u"/data/port"_s, u"16:ABC"_s, 19150);
    // In "/other#2" # mine the first hash lies between quotes and belongs to the value; the second
    // starts the comment, which is carried over. Blanks before a comment go only when the line is
    // rewritten, so the ClientOnly row keeps its three.
    const TCase cases[] = {
        {"tab after the key", Forced, u"ControlPort\t9051"_s, u"ControlPort 127.0.0.1:auto"_s},
        {"indented key", Forced, u"  HashedControlPassword 16:OTHER"_s, u"HashedControlPassword 16:ABC"_s},
        {"tab before the comment", Forced, u"CookieAuthentication 1\t# mine"_s,
         u"CookieAuthentication 0# mine"_s},
        {"right value, blanks before the comment", Forced, u"ClientOnly 1   # mine"_s,
         u"ClientOnly 1   # mine"_s},
        {"hash inside the quoted path", hashInPath, uR"(DataDirectory "/data/tor#1")"_s,
         uR"(DataDirectory "/data/tor#1")"_s},
        {"hash inside another quoted path", hashInPath, uR"(DataDirectory "/other#2" # mine)"_s,
         uR"(DataDirectory "/data/tor#1"# mine)"_s},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        QStringList lines {c.Line};
        static_cast<void>(PatchTorrc(lines, c.Forced));
        // One line goes in and the other seven forced ones are added. A key that was not
        // recognised would be added a second time and make nine lines instead of eight.
        EXPECT_EQ(lines.size(), c.Forced.size());
        EXPECT_EQ(lines.first(), c.Patched);
        // The patched file is stable: a second start changes nothing.
        EXPECT_FALSE(PatchTorrc(lines, c.Forced));
    }
}

TEST(Torrc, WithoutAPortTorPicksOneOnLoopback) {
    const QList<TTorrcLine> lines = ForcedTorrcLines(u"/d"_s, u"/p"_s, u"16:ABC"_s, 0);
    // The value is read from the last line, so its key is checked first: a change of order then
    // fails here and not as a puzzling value.
    ASSERT_EQ(lines.last().Key, u"SocksPort"_s);
    EXPECT_EQ(lines.last().Value, u"127.0.0.1:auto"_s);
}

TEST(Torrc, PreparedFileIsPrivateAndRewrittenOnlyWhenNeeded) {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"torrc"_s);
    // Nothing exists at the path yet, so this call has to create the file.
    ASSERT_TRUE(PrepareTorrcFile(path, Forced));
    QFile file(path);
    // Keeps only the read bits of group and others and expects neither, because the file holds the
    // hash of the control password.
    EXPECT_EQ(file.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
              QFileDevice::Permissions());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray first = file.readAll();
    file.close();
    EXPECT_TRUE(first.startsWith("HashedControlPassword 16:ABC\n"));
    // A second run with the same lines must leave the content equal byte for byte, with nothing
    // added or moved.
    ASSERT_TRUE(PrepareTorrcFile(path, Forced));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), first);
}

TEST(Torrc, ConfigUpdateTable) {
    struct TCase {
        const char* Name;
        // The rows fill this by position: allowed ports, bridge, proxy host, proxy port, proxy
        // type, user, password.
        TTorNetworkSettings Settings;
        // Each row divides the same nine options between Reset and Set, so a value from earlier
        // settings cannot linger. Order counts: the https row expects HTTPSProxyAuthenticator
        // last.
        QStringList Reset;
        QList<QByteArray> Set;
    };
    // In "80, 443,word\n70000" both commas and line breaks separate; "word" is no number and 70000
    // is above 65535, which leaves *:80,*:443. Without a password, SOCKS5 still sends the user
    // name, while HTTPS resets its authenticator.
    const TCase cases[] = {
        {"nothing set resets every option",
         {},
         {u"ReachableAddresses"_s, u"UseBridges"_s, u"Bridge"_s, u"HTTPSProxy"_s,
          u"HTTPSProxyAuthenticator"_s, u"Socks4Proxy"_s, u"Socks5Proxy"_s, u"Socks5ProxyUsername"_s,
          u"Socks5ProxyPassword"_s},
         {}},
        {"allowed ports keep only ports in range",
         {u"80, 443,word\n70000"_s, u""_s, u""_s, 80, 0, u""_s, u""_s},
         {u"UseBridges"_s, u"Bridge"_s, u"HTTPSProxy"_s, u"HTTPSProxyAuthenticator"_s, u"Socks4Proxy"_s,
          u"Socks5Proxy"_s, u"Socks5ProxyUsername"_s, u"Socks5ProxyPassword"_s},
         {R"(ReachableAddresses="*:80,*:443")"}},
        {"socks5 with a user and no password",
         {u""_s, u""_s, u"proxy.example"_s, 1080, 2, u"me"_s, u""_s},
         {u"ReachableAddresses"_s, u"UseBridges"_s, u"Bridge"_s, u"HTTPSProxy"_s,
          u"HTTPSProxyAuthenticator"_s, u"Socks4Proxy"_s, u"Socks5ProxyPassword"_s},
         {R"(Socks5Proxy="proxy.example:1080")", R"(Socks5ProxyUsername="me")"}},
        {"https with a user and no password",
         {u""_s, u""_s, u"p"_s, 8080, 0, u"me"_s, u""_s},
         {u"ReachableAddresses"_s, u"UseBridges"_s, u"Bridge"_s, u"Socks4Proxy"_s, u"Socks5Proxy"_s,
          u"Socks5ProxyUsername"_s, u"Socks5ProxyPassword"_s, u"HTTPSProxyAuthenticator"_s},
         {R"(HTTPSProxy="p:8080")"}},
        {"a bridge's quote is escaped",
         {u""_s, u"obfs4 1.2.3.4:5 \"x\""_s, u""_s, 80, 0, u""_s, u""_s},
         {u"ReachableAddresses"_s, u"HTTPSProxy"_s, u"HTTPSProxyAuthenticator"_s, u"Socks4Proxy"_s,
          u"Socks5Proxy"_s, u"Socks5ProxyUsername"_s, u"Socks5ProxyPassword"_s},
         {"UseBridges=1", R"(Bridge="obfs4 1.2.3.4:5 \"x\"")"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto update = BuildTorConfigUpdate(c.Settings);
        ASSERT_TRUE(update);
        EXPECT_EQ(update->Reset, c.Reset);
        EXPECT_EQ(update->Set, c.Set);
    }
}

TEST(Torrc, ServerWithALineBreakIsRefused) {
    // "proxy\r\nSIGNAL HALT" would be a second command on the control connection.
    EXPECT_FALSE(BuildTorConfigUpdate({u""_s, u""_s, u"proxy\r\nSIGNAL HALT"_s, 80, 1, u""_s, u""_s}));
    // The password is held to the same rule as the server, and a line feed without a carriage
    // return is enough for refusal.
    EXPECT_FALSE(BuildTorConfigUpdate({u""_s, u""_s, u"p"_s, 80, 2, u"u"_s, u"pass\nword"_s}));
}
