/*
 * Builds small GIF streams in memory and runs TGIFParser over them. The helpers each return one
 * finished piece of the format, so a test joins pieces with + and breaks a stream by cutting or
 * replacing a piece. Parse() comes first; the image count, block list, screen size and disposal
 * methods are then read from the same parser.
 */
#include "core/images/GIFParser.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include <QByteArray>

#include <gtest/gtest.h>

namespace {

QByteArray Bytes(std::initializer_list<int> aBytes) {
    QByteArray bytes;
    for (const int b : aBytes)
        bytes.append(static_cast<char>(b));
    return bytes;
}

// A 2 by 1 header with a two-entry global colour table.
QByteArray Header(const char* aVersion = "89a") {
    // The packed byte 0x80 announces a global colour table, and its zero low bits give 2 entries
    // of 3 bytes. The result is 6 + 7 + 6 = 19 bytes long.
    return QByteArray("GIF") + aVersion + Bytes({2, 0, 1, 0, 0x80, 0, 0}) + Bytes({0, 0, 0, 255, 255, 255});
}
QByteArray Control(int aDisposal) {
    // The disposal method starts at bit 2 of the packed byte, so Control(2) stores 8. The last 0
    // ends the block; before it stand the delay, low byte first, and the transparent index.
    return Bytes({0x21, 0xF9, 4, aDisposal << 2, 10, 0, 0, 0});
}
QByteArray Image() {
    return Bytes({0x2C, 0, 0, 0, 0, 2, 0, 1, 0, 0, 2, 2, 0x44, 0x01, 0});
}
QByteArray Comment() {
    return Bytes({0x21, 0xFE, 3, 'a', 'b', 'c', 0});
}
QByteArray Application() {
    return Bytes({0x21, 0xFF, 11}) + QByteArray("NETSCAPE2.0") + Bytes({3, 1, 0, 0, 0});
}
const QByteArray Trailer = Bytes({0x3B});

struct TParseCase {
    const char* Name;
    QByteArray Data;
    bool Parses;
    // Compared for refused data too, where it counts the images completed before parsing stopped.
    int32_t Images;
};

TEST(GIFParser, AcceptsWellFormedFilesAndRefusesMalformedBlocks) {
    const QByteArray good = Header() + Application() + Control(1) + Image() + Comment() + Image() + Trailer;
    // An image counts once its sub-block chain has ended: without the trailer the image before it
    // still counts, but without the chain's closing 0 it does not. The flag byte 0x87 promises 256
    // local colours, 768 bytes that do not follow.
    const std::vector<TParseCase> cases {
        {"two images with extensions", good, true, 2},
        {"87a header", Header("87a") + Image() + Trailer, true, 1},
        {"any version bytes", Header("zz9") + Image() + Trailer, true, 1},
        {"no colour table", QByteArray("GIF89a") + Bytes({1, 0, 1, 0, 0, 0, 0}) + Image() + Trailer, true, 1},
        {"header only, trailer", Header() + Trailer, true, 0},
        {"no trailer", Header() + Image(), false, 1},
        {"truncated last sub-block chain", Header() + Image().chopped(1), false, 0},
        {"sub-block longer than the file", Header() + Bytes({0x2C, 0, 0, 0, 0, 2, 0, 1, 0, 0, 2, 200, 1}),
         false, 0},
        {"control block without its terminator", Header() + Bytes({0x21, 0xF9, 4, 4, 10, 0, 0, 7}) + Trailer,
         false, 0},
        {"control block cut short", Header() + Bytes({0x21, 0xF9, 4, 4}), false, 0},
        {"extension label alone", Header() + Bytes({0x21}), false, 0},
        {"unknown block byte", Header() + Image() + Bytes({0x00}) + Trailer, false, 1},
        {"local colour table beyond the end", Header() + Bytes({0x2C, 0, 0, 0, 0, 2, 0, 1, 0, 0x87}), false,
         0},
        {"not a GIF", QByteArray("PNG89a") + Bytes({2, 0, 1, 0, 0, 0, 0}) + Trailer, false, 0},
        {"shorter than a header", QByteArray("GIF89a"), false, 0},
        {"empty", QByteArray(), false, 0},
    };
    for (const TParseCase& c : cases) {
        TGIFParser parser;
        EXPECT_EQ(parser.Parse(c.Data), c.Parses) << c.Name;
        EXPECT_EQ(parser.ImageCount(), c.Images) << c.Name;
    }
}

TEST(GIFParser, BlocksKeepTheirCodesLabelsAndPlaces) {
    TGIFParser parser;
    ASSERT_TRUE(parser.Parse(Header() + Comment() + Control(2) + Image() + Trailer));
    ASSERT_EQ(parser.Blocks().size(), 3U);
    const qsizetype first = Header().size();
    EXPECT_EQ(parser.Blocks()[0].Code, 0x21);
    EXPECT_EQ(parser.Blocks()[0].Label, 0xFE);
    EXPECT_EQ(parser.Blocks()[0].Start, first);
    // A block's length runs from its introducer to its terminator: 2 + 1 + 3 + 1 = 7 bytes here.
    EXPECT_EQ(parser.Blocks()[0].Length, Comment().size());
    EXPECT_EQ(parser.Blocks()[1].Label, 0xF9);
    EXPECT_EQ(parser.Blocks()[1].Length, Control(2).size());
    EXPECT_EQ(parser.Blocks()[2].Code, 0x2C);
    // An image block has no label byte, so 0 is expected.
    EXPECT_EQ(parser.Blocks()[2].Label, 0);
    EXPECT_EQ(parser.Blocks()[2].Length, Image().size());
    EXPECT_EQ(parser.ScreenWidth(), 2);
    EXPECT_EQ(parser.ScreenHeight(), 1);
}

TEST(GIFParser, DisposalMethodsFollowTheControlBeforeEachImage) {
    // Methods 0 to 3, an image without a control, and a control replaced by a later one.
    const QByteArray data = Header() + Control(0) + Image() + Control(1) + Image() + Control(2) + Image() +
                            Control(3) + Image() + Image() + Control(1) + Control(2) + Image() + Trailer;
    TGIFParser parser;
    ASSERT_TRUE(parser.Parse(data));
    std::array<uint8_t, 6> methods {};
    // 9 is no method used here, so a slot that was not written shows up.
    methods.fill(9);
    ASSERT_TRUE(parser.CopyDisposalMethod(methods));
    EXPECT_EQ(methods, (std::array<uint8_t, 6> {0, 1, 2, 3, 0, 2}));

    // A span shorter than the image count is filled with the first methods and still succeeds.
    std::array<uint8_t, 2> fewer {9, 9};
    ASSERT_TRUE(parser.CopyDisposalMethod(fewer));
    EXPECT_EQ(fewer, (std::array<uint8_t, 2> {0, 1}));

    std::array<uint8_t, 8> more {};
    more.fill(9);
    ASSERT_TRUE(parser.CopyDisposalMethod(more));
    EXPECT_EQ(more[6], 9) << "slots past the last image stay as they were";
}

TEST(GIFParser, NoDisposalMethodsBeforeAParse) {
    TGIFParser parser;
    std::array<uint8_t, 1> methods {};
    EXPECT_FALSE(parser.CopyDisposalMethod(methods));
}

} // namespace
