/*
 * Feeds data URIs to a parser with a cap of 8 decoded bytes and compares the bytes, content type,
 * Base64 flag and error state. One test uses a new parser for each row, while the other reuses a
 * parser to show that a failure wipes the earlier result.
 */
#include <gtest/gtest.h>

#include "core/DataURI.h"
#include "support/Printers.h"

namespace {

// The defaults describe a refused URI, with no data and no type, so failing rows need only the
// first three values.
struct TDataURICase {
    const char* Name;
    const char* URI;
    bool Parsed;
    QByteArray Data = {};
    const char* ContentType = "";
    bool Base64 = false;
};

// With a cap of 8 bytes.
const TDataURICase Cases[] = {
    {"PlainText", "data:,hello", true, "hello", "text/plain;charset=US-ASCII"},
    {"ParametersWithoutAType", "data:;charset=utf-8,x", true, "x", "text/plain;charset=utf-8"},
    {"Base64", "data:image/png;base64,AAEC/w==", true, QByteArray::fromHex("000102ff"), "image/png", true},
    {"Base64WithoutPadding", "data:;base64,AAEC", true, QByteArray::fromHex("000102"),
     "text/plain;charset=US-ASCII", true},
    {"Base64SpelledInCapitals", "DATA:text/plain;BASE64,aGk=", true, "hi", "text/plain", true},
    {"PercentEncodedBase64", "data:;base64,aG%6B=", true, "hi", "text/plain;charset=US-ASCII", true},
    {"PercentBytes", "data:,%00%FF%25", true, QByteArray::fromHex("00ff25"), "text/plain;charset=US-ASCII"},
    {"FragmentIsLeftOut", "data:,ab#cd", true, "ab", "text/plain;charset=US-ASCII"},
    {"EmptyPayloadParses", "data:text/plain,", true, "", "text/plain"},
    {"ExactlyTheCap", "data:,12345678", true, "12345678", "text/plain;charset=US-ASCII"},
    {"OneOverTheCap", "data:,123456789", false},
    {"Base64OverTheCap", "data:;base64,MTIzNDU2Nzg5", false},
    {"LongPercentTextThatShrinksUnderTheCap", "data:,%31%32%33%34%35%36%37%38", true, "12345678",
     "text/plain;charset=US-ASCII"},
    {"FarTooLongIsRefusedBeforeDecoding", "data:,1234567890123456789012345678", false},
    {"MalformedBase64", "data:;base64,a$b=", false},
    {"NoComma", "data:text/plain", false},
    {"AnotherScheme", "http://example.test/,x", false},
};

// The cap counts decoded bytes: eight percent escapes take 24 characters and still pass. The 28
// characters of the far too long row exceed even that, three for each of 8 bytes.
TEST(DataURI, DecodesBothFormsUnderTheCap) {
    for (const TDataURICase& c : Cases) {
        SCOPED_TRACE(c.Name);
        TDataURI uri(8);
        // A wrong answer ends the whole test here, so later rows are not run.
        ASSERT_EQ(uri.SetURI(QString::fromUtf8(c.URI)), c.Parsed) << uri.Error().toStdString();
        EXPECT_EQ(uri.Data(), c.Data);
        EXPECT_EQ(uri.ContentType(), QString::fromUtf8(c.ContentType));
        EXPECT_EQ(uri.Error().isEmpty(), c.Parsed);
        if (c.Parsed) {
            EXPECT_EQ(uri.Base64Enc(), c.Base64);
        }
    }
}

TEST(DataURI, FailedParseLeavesNothingOfTheLastOne) {
    TDataURI uri(8);
    // Leaves two bytes, a type and a set Base64 flag behind, so the checks after the failed call
    // have something to find cleared.
    ASSERT_TRUE(uri.SetURI(QStringLiteral("data:image/gif;base64,aGk=")));
    EXPECT_FALSE(uri.SetURI(QStringLiteral("data:,123456789")));
    EXPECT_TRUE(uri.Data().isEmpty());
    EXPECT_TRUE(uri.ContentType().isEmpty());
    EXPECT_FALSE(uri.Base64Enc());
}

} // namespace
