/*
 * Checks small conversion helpers by comparing their results with fixed values: data addresses,
 * percent-encoding, colours, pixel scaling and drag operations. The data address cases run as a
 * parameterised suite, the others as plain tests, some with a local table. No test depends on
 * another.
 */
#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

#include "platform/cef/RuntimeHelpers.h"
#include "support/Printers.h"

namespace {

struct TDataURICase {
    const char* Name;
    QByteArray Data;
    QString MimeType;
    QString Charset;
    QString Expected;
};

// The bytes FB FF split into the 6-bit groups 62, 63 and 60, which are "+", "/" and "8" in Base64,
// and one "=" fills up the last group. Without a charset the whole charset part is left out, and
// empty data still gives a complete prefix.
const TDataURICase kDataURICases[] = {
    {"ThreeBytes", QByteArray("abc"), QStringLiteral("text/plain"), QStringLiteral("utf-8"),
     QStringLiteral("data:text/plain;charset=utf-8;base64,YWJj")},
    {"NoCharset", QByteArray("abc"), QStringLiteral("text/plain"), QString(),
     QStringLiteral("data:text/plain;base64,YWJj")},
    // Base64 "+/8=": every character that is not safe in an address is percent-encoded.
    {"PlusSlashAndPadding", QByteArray("\xFB\xFF", 2), QStringLiteral("application/octet-stream"), QString(),
     QStringLiteral("data:application/octet-stream;base64,%2B%2F8%3D")},
    {"Empty", QByteArray(), QStringLiteral("text/html"), QString(), QStringLiteral("data:text/html;base64,")},
};

class DataURITest : public ::testing::TestWithParam<TDataURICase> {};

TEST_P(DataURITest, EncodesTheBytesAsBase64InTheAddress) {
    const TDataURICase& c = GetParam();
    EXPECT_EQ(plat::BuildDataURI(c.Data, c.MimeType, c.Charset), c.Expected);
}

// The case name becomes part of the test name, so it has to be unique and consist of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Vectors, DataURITest, ::testing::ValuesIn(kDataURICases),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

TEST(DataURIFromTextTest, TakesTheUTF8FormAndNamesItsCharset) {
    // "é" is C3 A9 in UTF-8: "w6k=" in Base64.
    EXPECT_EQ(plat::BuildDataURIFromText(QStringLiteral("\u00e9"), QStringLiteral("text/html")),
              QStringLiteral("data:text/html;charset=utf-8;base64,w6k%3D"));
    // A null text gives an empty result, unlike BuildDataURI, which returns the prefix for empty
    // data.
    EXPECT_EQ(plat::BuildDataURIFromText(QString(), QStringLiteral("text/html")), QString());
}

TEST(RuntimeUriEncodeTest, BlanksBecomePlusOnlyWhenAsked) {
    // A plus in the text is encoded as %2B in both modes, so a bare plus in the output can only
    // stand for a blank.
    EXPECT_EQ(plat::RuntimeUriEncode(QStringLiteral("a b+c"), false), QStringLiteral("a%20b%2Bc"));
    EXPECT_EQ(plat::RuntimeUriEncode(QStringLiteral("a b+c"), true), QStringLiteral("a+b%2Bc"));
}

TEST(ComposeARGBTest, PlacesEachByte) {
    // Evaluated while compiling, so ComposeARGB has to remain constexpr.
    static_assert(plat::ComposeARGB(0xFF, 0xFF, 0xFF, 0xFF) == 0xFFFFFFFFU);
    EXPECT_EQ(plat::ComposeARGB(0x12, 0x34, 0x56, 0x78), 0x12345678U);
    EXPECT_EQ(plat::ComposeARGB(0x80, 0, 0, 0), 0x80000000U);
}

TEST(DevicePixelsToLogicalTest, RoundsTowardMinusInfinity) {
    // -3 at scale 2 is -1.5 and becomes -2, where truncation would give -1. A scale of zero or
    // below returns the value unchanged instead of dividing by it.
    const struct {
        int Value;
        double Scale;
        int Expected;
    } cases[] = {{-3, 2.0, -2},  {3, 2.0, 1}, {4, 2.0, 2}, {5, 1.5, 3},
                 {-1, 1.25, -1}, {7, 0.0, 7}, {7, -1.0, 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Value << " at " << c.Scale);
        EXPECT_EQ(plat::DevicePixelsToLogical(c.Value, c.Scale), c.Expected);
    }
    EXPECT_EQ(plat::DevicePixelsToLogical(QPoint(-3, 5), 2.0), QPoint(-2, 2));
}

TEST(DragOperationsTest, MapsEachBitBothWays) {
    // The bits are not in the same positions: effects 1, 2 and 4 correspond to operations 1, 16
    // and 2. All three together make 7 on one side and 1 + 16 + 2 = 19 on the other.
    const struct {
        uint32_t Effect;
        uint32_t Operations;
    } cases[] = {{0, 0}, {1, 1}, {2, 16}, {4, 2}, {7, 19}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Effect);
        EXPECT_EQ(plat::DropEffectToDragOperations(c.Effect), c.Operations);
        EXPECT_EQ(plat::DragOperationsToDropEffect(c.Operations), c.Effect);
    }
}

TEST(ReportCallbackExceptionTest, AsksForNoReRaiseWithoutAnApplicationObject) {
    EXPECT_FALSE(plat::ReportCallbackException(QStringLiteral("TTest.Run"), QStringLiteral("boom")));
}

} // namespace
