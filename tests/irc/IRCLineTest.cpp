/*
 * Checks the text layer of the IRC client: bytes are decoded to text, a line is split into prefix,
 * command and parameters, a command with its parameters is put together as a line, and a CTCP
 * request is recognised inside a message. The tests walk tables of cases and call the functions
 * directly, with no connection. SCOPED_TRACE names the case in hand, because the assertions sit in
 * shared loops and their own line would not tell which case failed. Parsing and composing are also
 * run against each other, so their rules for the trailing parameter have to change together.
 */
#include <string>

#include <gtest/gtest.h>

#include "irc/IRCLine.h"

namespace {

// An empty literal stays in the list as an empty element. The cases with an empty parameter rely
// on that, since TOPIC with "#test" and "" has two parameters and not one.
QStringList Words(std::initializer_list<const char*> aWords) {
    QStringList words;
    for (const char* word : aWords)
        words.append(QString::fromUtf8(word));
    return words;
}

// A part that the line lacks is given as "". QString compares null and empty as equal, so these
// cases do not tell a part left null from one set to empty text.
struct TParseCase {
    const char* Line;
    const char* Nick;
    const char* User;
    const char* Host;
    const char* UserHost;
    const char* Command;
    QStringList Params;
};

// Each line is read alone, then twice with shared strings, as a connection reads them: the second
// reading takes the strings the first one left, and neither may differ from the line alone.
TEST(IRCLineTest, ParsesPrefixesCommandsAndTrailingParameters) {
    const TParseCase cases[] = {
        {"PING :irc.example.test", "", "", "", "", "PING", Words({"irc.example.test"})},
        {":alice!~al@127.0.0.1 PRIVMSG #test :hello channel", "alice", "~al", "127.0.0.1", "~al@127.0.0.1",
         "PRIVMSG", Words({"#test", "hello channel"})},
        {":irc.example.test 353 bob = #test :bob @alice", "irc.example.test", "", "", "", "353",
         Words({"bob", "=", "#test", "bob @alice"})},
        {":bob!b@h KICK #test alice :go away", "bob", "b", "h", "b@h", "KICK",
         Words({"#test", "alice", "go away"})},
        {":bob!b@h MODE #test +o alice", "bob", "b", "h", "b@h", "MODE", Words({"#test", "+o", "alice"})},
        // A trailing parameter may be empty, may start with ':' and may hold several blanks.
        {":bob!b@h TOPIC #test :", "bob", "b", "h", "b@h", "TOPIC", Words({"#test", ""})},
        {":bob!b@h PRIVMSG alice ::-)  two  blanks", "bob", "b", "h", "b@h", "PRIVMSG",
         Words({"alice", ":-)  two  blanks"})},
        // Blanks between middle parameters do not make empty ones.
        {":srv 004 bob   srv  ngircd-26 abc  def", "srv", "", "", "", "004",
         Words({"bob", "srv", "ngircd-26", "abc", "def"})},
        // A nick with a host but no user name; a command in lower case.
        {":carol@host.example quit :bye", "carol", "", "host.example", "host.example", "QUIT",
         Words({"bye"})},
        // The same text as a nickname, a user, a channel and a message: sharing keeps each in its place.
        {":dave!dave@dave PRIVMSG dave :dave", "dave", "dave", "dave", "dave@dave", "PRIVMSG",
         Words({"dave", "dave"})},
    };
    // A failed ASSERT leaves only this lambda, so the remaining cases still run. It has to come
    // first, because the lines after it dereference the optional.
    const auto check = [](const TParseCase& aCase, const std::optional<TIRCLine>& aLine) {
        ASSERT_TRUE(aLine.has_value());
        EXPECT_EQ(aLine->Nick, QString::fromUtf8(aCase.Nick));
        EXPECT_EQ(aLine->User, QString::fromUtf8(aCase.User));
        EXPECT_EQ(aLine->Host, QString::fromUtf8(aCase.Host));
        EXPECT_EQ(aLine->UserHost, QString::fromUtf8(aCase.UserHost));
        EXPECT_EQ(aLine->Command, QString::fromUtf8(aCase.Command));
        EXPECT_EQ(aLine->Params, aCase.Params);
        EXPECT_TRUE(aLine->Tags.isEmpty());
    };
    // Declared outside both loops so that reading 2 meets the strings of reading 1. Inside them
    // each line would start with an empty store, and a string put in the wrong place by sharing
    // would go unnoticed.
    TIRCSharedStrings shared;
    for (const int reading : {0, 1, 2}) {
        for (const TParseCase& c : cases) {
            SCOPED_TRACE(std::string(c.Line) + " reading " + std::to_string(reading));
            check(c, ParseIRCLine(QString::fromUtf8(c.Line), reading == 0 ? nullptr : &shared));
        }
    }
}

TEST(IRCLineTest, ReadsMessageTagsWithTheirEscapesUndone) {
    const std::optional<TIRCLine> line = ParseIRCLine(QStringLiteral(
        R"(@time=2026-12-18T04:00:00.000Z;msgid=a\sb\:c\\d;+draft/flag :alice!a@h PRIVMSG #test :hi)"));
    ASSERT_TRUE(line.has_value());
    EXPECT_EQ(line->Tags.value(QStringLiteral("time")), QStringLiteral("2026-12-18T04:00:00.000Z"));
    EXPECT_EQ(line->Tags.value(QStringLiteral("msgid")), QStringLiteral("a b;c\\d"));
    // This tag has no '=' and so no value. Only contains() can show that it was read, as value()
    // also gives an empty string for a key that is absent.
    EXPECT_TRUE(line->Tags.contains(QStringLiteral("+draft/flag")));
    EXPECT_EQ(line->Nick, QStringLiteral("alice"));
    EXPECT_EQ(line->Command, QStringLiteral("PRIVMSG"));
    EXPECT_EQ(line->Params, QStringList({QStringLiteral("#test"), QStringLiteral("hi")}));
}

TEST(IRCLineTest, LinesWithoutACommandAreNotLines) {
    for (const char* text : {"", "   ", ":prefix.only", "@a=b", "@a=b :prefix"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(ParseIRCLine(QString::fromUtf8(text)).has_value());
    }
}

TEST(IRCLineTest, NumericsAreThreeDigitCommandsOnly) {
    // Leading zeros are dropped, so "001" is 1. Zero stands for "not a numeric": "4330" and "43"
    // have the wrong length, and "4a3" has the right length but holds a letter.
    const struct {
        const char* Command;
        int Numeric;
    } cases[] = {{"001", 1}, {"433", 433}, {"PRIVMSG", 0}, {"4330", 0}, {"43", 0}, {"4a3", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Command);
        TIRCLine line;
        line.Command = QString::fromLatin1(c.Command);
        EXPECT_EQ(line.Numeric(), c.Numeric);
    }
}

TEST(IRCLineTest, BytesThatAreNotUTF8AreReadAsLatin1) {
    // One bad sequence turns the whole text to Latin-1, byte by byte: "ab" with the bytes E2 82
    // becomes four characters, the last two U+00E2 and U+0082. A sequence cut short, an overlong
    // form and an encoded surrogate all count as bad.
    const struct {
        const char* Name;
        QByteArray Bytes;
        QString Text;
    } cases[] = {
        {"plain ASCII", QByteArray("hello"), QStringLiteral("hello")},
        {"two-byte UTF-8", QByteArray("caf\xc3\xa9"), QStringLiteral("café")},
        {"four-byte UTF-8", QByteArray("ok \xf0\x9f\x98\x80"),
         QStringLiteral("ok ") + QString::fromUcs4(U"\U0001F600", 1)},
        {"Latin-1 of an older client", QByteArray("caf\xe9"), QStringLiteral("café")},
        {"a sequence cut at the end", QByteArray("ab\xe2\x82"), QStringLiteral("ab\u00e2\u0082")},
        {"an overlong slash", QByteArray("\xc0\xaf"), QStringLiteral("\u00c0\u00af")},
        {"an encoded surrogate", QByteArray("\xed\xa0\x80"), QStringLiteral("\u00ed\u00a0\u0080")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(DecodeIRCBytes(c.Bytes), c.Text);
    }
}

TEST(IRCLineTest, ComposesLinesAndRefusesAnyThatWouldCarryASecondCommand) {
    // The last parameter gets a ':' only when it is empty, holds a blank or itself starts with
    // ':', so ":-)" goes out as "::-)" and "#test" goes bare. Earlier parameters have no such
    // mark, so there the same three conditions mean refusal.
    const struct {
        const char* Command;
        QStringList Params;
        const char* Line; // nullptr: refused
    } cases[] = {
        {"JOIN", Words({"#test"}), "JOIN #test"},
        {"PRIVMSG", Words({"#test", "hello there"}), "PRIVMSG #test :hello there"},
        {"PRIVMSG", Words({"#test", ":-)"}), "PRIVMSG #test ::-)"},
        {"TOPIC", Words({"#test", ""}), "TOPIC #test :"},
        {"QUIT", QStringList(), "QUIT"},
        {"PRIVMSG", Words({"#test", "hi\r\nQUIT :owned"}), nullptr},
        {"PRIVMSG", Words({"#test", "hi\nJOIN #other"}), nullptr},
        {"PRIVMSG",
         {QStringLiteral("#test"), QStringLiteral("nul") + QChar(u'\0') + QStringLiteral("x")},
         nullptr},
        {"JOIN", Words({"#te\rst"}), nullptr},
        {"PRIVMSG", Words({"#a b", "x"}), nullptr}, // a middle parameter with a blank
        {"PRIVMSG", Words({"", "x"}), nullptr},
        {"KICK", Words({":#test", "bob", "x"}), nullptr},
        {"PRI VMSG", Words({"#test"}), nullptr},
        {"NICK\r\n", Words({"x"}), nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((QString::fromLatin1(c.Command) + u' ' + c.Params.join(u'|')).toStdString());
        const std::optional<QString> line = ComposeIRCLine(QString::fromLatin1(c.Command), c.Params);
        if (c.Line == nullptr) {
            EXPECT_FALSE(line.has_value());
        } else {
            ASSERT_TRUE(line.has_value());
            EXPECT_EQ(*line, QString::fromUtf8(c.Line));
            // What is composed reads back as the same command and parameters.
            const std::optional<TIRCLine> parsed = ParseIRCLine(*line);
            ASSERT_TRUE(parsed.has_value());
            EXPECT_EQ(parsed->Params, c.Params);
        }
    }
}

TEST(IRCLineTest, RecognisesCTCPRequests) {
    const QChar m(0x01);
    // The mark has to be the very first character, while the closing one may be missing. The
    // command is put in upper case and ends at the first blank; the rest is the argument. Marks
    // with nothing between them name no command and are no request.
    const struct {
        QString Text;
        bool IsCTCP;
        const char* Command;
        const char* Argument;
    } cases[] = {
        {m + QStringLiteral("ACTION waves at everyone") + m, true, "ACTION", "waves at everyone"},
        {m + QStringLiteral("VERSION") + m, true, "VERSION", ""},
        {m + QStringLiteral("version") + m, true, "VERSION", ""},
        {m + QStringLiteral("PING 12345"), true, "PING", "12345"}, // closing mark missing
        {QStringLiteral("plain text"), false, "", ""},
        {QStringLiteral("text ") + m + QStringLiteral("ACTION x") + m, false, "", ""},
        {QString(m), false, "", ""},
        {QString(m) + m, false, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text.toStdString());
        const std::optional<TCTCPMessage> ctcp = ParseCTCP(c.Text);
        // A mismatch ends the test here, so the fields below are read only for a case that expects
        // a request.
        ASSERT_EQ(ctcp.has_value(), c.IsCTCP);
        if (ctcp) {
            EXPECT_EQ(ctcp->Command, QString::fromLatin1(c.Command));
            EXPECT_EQ(ctcp->Argument, QString::fromLatin1(c.Argument));
        }
    }
}

} // namespace
