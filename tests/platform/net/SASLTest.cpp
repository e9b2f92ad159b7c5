#include <gtest/gtest.h>

#include "platform/net/SASL.h"
#include "support/Printers.h"

namespace sasl = plat::sasl;

namespace {

// The worked examples of the mechanisms' own definitions: a digest computed the wrong way round
// (key and text swapped, upper-case hex, brackets dropped) fails them.
TEST(SASL, DigestsMatchThePublishedExamples) {
    EXPECT_EQ(sasl::CRAMMD5Response("tim", "tanstaaftanstaaf", "<1896.697170952@postoffice.reston.mci.net>"),
              "tim b913a602c7eda7a495b4e6e7334d3890");
    EXPECT_EQ(sasl::APOPDigest("<1896.697170952@dbc.mtview.ca.us>", "tanstaaf"),
              "c4c9334bac560ecc979e58001b3e22fb");
    EXPECT_EQ(sasl::PlainResponse("user", "pass"), QByteArray("\0user\0pass", 10));
}

// A password longer than the hash's 64-byte block is hashed first to make the key; a shorter one
// is padded. The vectors are HMAC-MD5's published ones.
TEST(SASL, CRAMMD5KeysOfEveryLengthTable) {
    struct TCase {
        const char* Name;
        QByteArray Password;
        QByteArray Challenge;
        QByteArray Digest;
    };
    const TCase cases[] = {
        {"short", "Jefe", "what do ya want for nothing?", "750c783e6ab0b503eaa86e310a5db738"},
        {"longer_than_a_block", QByteArray(80, '\xaa'),
         "Test Using Larger Than Block-Size Key - Hash Key First", "6b1ab7fe4bd7bf8f0b62e6ce61b9d0cd"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(sasl::CRAMMD5Response("user", c.Password, c.Challenge), "user " + c.Digest);
    }
}

TEST(SASL, APOPTimestampIsTakenOnlyWhenTheGreetingHasOne) {
    struct TCase {
        const char* Name;
        const char* Greeting;
        const char* Timestamp;
    };
    const TCase cases[] = {
        {.Name = "stamp",
         .Greeting = "+OK POP3 server ready <1896.697170952@dbc.mtview.ca.us>",
         .Timestamp = "<1896.697170952@dbc.mtview.ca.us>"},
        {.Name = "none", .Greeting = "+OK Dovecot ready.", .Timestamp = ""},
        {.Name = "brackets_without_host", .Greeting = "+OK <ready>", .Timestamp = ""},
        {.Name = "unclosed", .Greeting = "+OK <1896.697170952@dbc", .Timestamp = ""},
        {.Name = "bracketed_host_before_the_stamp",
         .Greeting = "+OK <mail.example.com> ready <1896.697170952@dbc.mtview.ca.us>",
         .Timestamp = "<1896.697170952@dbc.mtview.ca.us>"},
        {.Name = "stray_bracket_before_the_stamp",
         .Greeting = "+OK 3 < 4 <1896.697170952@dbc.mtview.ca.us>",
         .Timestamp = "<1896.697170952@dbc.mtview.ca.us>"},
        {.Name = "closing_bracket_before_the_stamp",
         .Greeting = "+OK ready :-> <1896.697170952@dbc.mtview.ca.us>",
         .Timestamp = "<1896.697170952@dbc.mtview.ca.us>"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(sasl::APOPTimestamp(c.Greeting), QByteArray(c.Timestamp));
    }
}

} // namespace
