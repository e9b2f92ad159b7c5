/*
 * Builds fixed seed data in memory: lists of names and addresses, three single page addresses and
 * tile pictures drawn pixel by pixel as BMP files. The list functions pass their literals through
 * Seeds(), which converts them and keeps their order, so the order written here is the one in
 * which the bookmarks are stored. Both picture functions are calls of PlainBitmap(), which writes
 * the headers with the little-endian helpers and then fills the rows. Nothing here keeps state
 * between calls, so the functions can run in any order.
 */
#include "storage/BookmarkSeeds.h"

#include <array>

#include <QtEndian>

namespace {

// Names are decoded as UTF-8 and may hold letters beyond ASCII; addresses are decoded as Latin-1,
// so they have to be plain ASCII, with other characters percent-encoded.
std::vector<TBookmarkSeed> Seeds(std::initializer_list<std::pair<const char*, const char*>> aList) {
    std::vector<TBookmarkSeed> seeds;
    seeds.reserve(aList.size());
    for (const auto& [name, uri] : aList)
        seeds.push_back({QString::fromUtf8(name), QString::fromLatin1(uri)});
    return seeds;
}

// The offset need not be aligned, but it is not checked: the bytes written have to lie within
// aBytes, which PlainBitmap() ensures by sizing the array first.
void PutLE16(QByteArray& aBytes, int aOffset, uint16_t aValue) {
    qToLittleEndian(aValue, aBytes.data() + aOffset);
}

void PutLE32(QByteArray& aBytes, int aOffset, uint32_t aValue) {
    qToLittleEndian(aValue, aBytes.data() + aOffset);
}

} // namespace

// ProductBookmarkSeeds() spells this address out again, so a change has to be made in both; the
// same holds for ProductForumPage().
QString ProductHomePage() {
    return QStringLiteral("https://corvalune.org/");
}

QString ProductForumPage() {
    return QStringLiteral("https://forum.corvalune.org/");
}

QString ProductHelpPage() {
    return QStringLiteral("https://corvalune.org/help/");
}

std::vector<TBookmarkSeed> ProductBookmarkSeeds() {
    return Seeds({
        {"Corvalune", "https://corvalune.org/"},
        {"Corvalune on Mastodon", "https://mastodon.social/@corvalune"},
        {"Corvalune on Bluesky", "https://bsky.app/profile/corvalune.org"},
        {"Corvalune Search", "https://search.corvalune.org/"},
        {"Corvalune Forum", "https://forum.corvalune.org/"},
    });
}

QString MarketplaceFolderName() {
    return QStringLiteral("Amazon");
}

std::vector<TBookmarkSeed> MarketplaceBookmarkSeeds() {
    return Seeds({
        {"Amazon.com", "https://www.amazon.com/"},
        {"Amazon.co.uk", "https://www.amazon.co.uk/"},
        {"Amazon.de", "https://www.amazon.de/"},
        {"Amazon.fr", "https://www.amazon.fr/"},
        {"Amazon.it", "https://www.amazon.it/"},
        {"Amazon.es", "https://www.amazon.es/"},
        {"Amazon.ca", "https://www.amazon.ca/"},
        {"Amazon.co.jp", "https://www.amazon.co.jp/"},
        {"Amazon.in", "https://www.amazon.in/"},
        {"Amazon.com.br", "https://www.amazon.com.br/"},
        {"Amazon.com.mx", "https://www.amazon.com.mx/"},
        {"Amazon.com.au", "https://www.amazon.com.au/"},
        {"Amazon.nl", "https://www.amazon.nl/"},
    });
}

std::vector<TBookmarkSeed> ShoppingBookmarkSeeds() {
    return Seeds({
        {"eBay", "https://www.ebay.com/"},
        {"Booking.com", "https://www.booking.com/"},
    });
}

std::vector<TBookmarkSeed> SearchEngineBookmarkSeeds() {
    return Seeds({
        {"Corvalune Search", "https://search.corvalune.org/"},
        {"Google", "https://www.google.com/"},
        {"Bing", "https://www.bing.com/"},
        {"DuckDuckGo", "https://duckduckgo.com/"},
        {"Yahoo! Search", "https://search.yahoo.com/"},
        {"Yandex", "https://yandex.com/"},
        {"Baidu", "https://www.baidu.com/"},
        {"Ecosia", "https://www.ecosia.org/"},
        {"Qwant", "https://www.qwant.com/"},
        {"Startpage", "https://www.startpage.com/"},
        {"Brave Search", "https://search.brave.com/"},
        {"Mojeek", "https://www.mojeek.com/"},
        {"Swisscows", "https://swisscows.com/"},
        {"Ask.com", "https://www.ask.com/"},
        {"Naver", "https://www.naver.com/"},
        {"Seznam", "https://www.seznam.cz/"},
        {"Yahoo! Japan", "https://www.yahoo.co.jp/"},
        {"Sogou", "https://www.sogou.com/"},
        {"360 Search", "https://www.so.com/"},
        {"MetaGer", "https://metager.org/"},
        {"Dogpile", "https://www.dogpile.com/"},
        {"AOL Search", "https://search.aol.com/"},
        {"Lycos", "https://www.lycos.com/"},
        {"Wolfram|Alpha", "https://www.wolframalpha.com/"},
        {"Wikipedia", "https://www.wikipedia.org/"},
        {"Internet Archive", "https://archive.org/"},
        {"Yep", "https://yep.com/"},
        {"Marginalia Search", "https://search.marginalia.nu/"},
        {"Kagi", "https://kagi.com/"},
        {"You.com", "https://you.com/"},
    });
}

// These go straight under the root, behind the three seeded folders, not into a folder of their
// own.
std::vector<TBookmarkSeed> CreditBookmarkSeeds() {
    return Seeds({
        {"Qt", "https://www.qt.io/"},
        {"SQLite", "https://www.sqlite.org/"},
        {"OpenSSL", "https://www.openssl.org/"},
        {"ICU", "https://icu.unicode.org/"},
        {"zlib", "https://zlib.net/"},
        {"bzip2", "https://sourceware.org/bzip2/"},
        {"Libidn2", "https://www.gnu.org/software/libidn/"},
        {"curl", "https://curl.se/"},
        {"GMime", "https://github.com/jstedfast/gmime"},
        {"GStreamer", "https://gstreamer.freedesktop.org/"},
        {"Chromium Embedded Framework", "https://bitbucket.org/chromiumembedded/cef"},
        {"Tango Desktop Project", "http://tango.freedesktop.org/"},
        {"Public Suffix List", "https://publicsuffix.org/"},
        {"PhishTank", "https://phishtank.org/"},
        {"Google Safe Browsing", "https://safebrowsing.google.com/"},
    });
}

QByteArray PlainBitmap(int32_t aWidth, int32_t aHeight, int32_t aBitsPerPixel, uint32_t aFill,
                       uint32_t aFrame) {
    if (aWidth < 1 || aHeight < 1 || (aBitsPerPixel != 24 && aBitsPerPixel != 32))
        return {};
    constexpr int FileHeaderSize = 14;
    constexpr int InfoHeaderSize = 40;
    constexpr int HeadersSize = FileHeaderSize + InfoHeaderSize;
    const int pixelBytes = aBitsPerPixel / 8;
    // Rows are padded to whole 32-bit words.
    const int rowSize = (aWidth * pixelBytes + 3) / 4 * 4;
    // At 24 bits a width of 150 has 450 bytes of pixels and rows of 452, while 256 has 768 and
    // needs no padding.
    const int imageSize = rowSize * aHeight;
    // The zero fill also sets the fields not written below, among them the reserved words, the
    // compression (0 is uncompressed) and the palette counts, and the padding at the end of the
    // rows.
    QByteArray bytes(HeadersSize + imageSize, '\0');
    bytes[0] = 'B';
    bytes[1] = 'M';
    PutLE32(bytes, 2, static_cast<uint32_t>(bytes.size()));
    PutLE32(bytes, 10, HeadersSize);
    PutLE32(bytes, 14, InfoHeaderSize);
    PutLE32(bytes, 18, static_cast<uint32_t>(aWidth));
    // A positive height makes the rows bottom-up, so y = 0 below is the lowest row.
    PutLE32(bytes, 22, static_cast<uint32_t>(aHeight));
    PutLE16(bytes, 26, 1);
    PutLE16(bytes, 28, static_cast<uint16_t>(aBitsPerPixel));
    PutLE32(bytes, 34, static_cast<uint32_t>(imageSize));
    // 96 dots per inch.
    PutLE32(bytes, 38, 3780);
    PutLE32(bytes, 42, 3780);
    constexpr int Frame = 2;
    for (int y = 0; y < aHeight; ++y) {
        char* row = bytes.data() + HeadersSize + y * rowSize;
        for (int x = 0; x < aWidth; ++x) {
            // A picture of four pixels or fewer in either direction is all frame: with a width of
            // 4, x < 2 and x >= 2 take in every column.
            const bool onFrame = x < Frame || y < Frame || x >= aWidth - Frame || y >= aHeight - Frame;
            const uint32_t colour = onFrame ? aFrame : aFill;
            char* pixel = row + x * pixelBytes;
            // BMP stores blue, green, red: the fill 0x2E5C8A is written as 8A 5C 2E.
            pixel[0] = static_cast<char>(colour & 0xFF);
            pixel[1] = static_cast<char>((colour >> 8) & 0xFF);
            pixel[2] = static_cast<char>((colour >> 16) & 0xFF);
            if (pixelBytes == 4)
                pixel[3] = static_cast<char>(0xFF);
        }
    }
    return bytes;
}

QByteArray SpeedDialSeedSnapshot(int32_t aIndex) {
    static constexpr std::array<uint32_t, 3> Fills = {0x2E5C8A, 0x4E8A2E, 0x8A5C2E};
    // The bounds are checked before the cast to size_t, which would turn -1 into a huge index.
    if (aIndex < 0 || aIndex >= static_cast<int32_t>(Fills.size()))
        return {};
    return PlainBitmap(256, 188, 24, Fills[static_cast<size_t>(aIndex)], 0xD0D0D0);
}

QByteArray SpeedDialSeedFavIcon() {
    return PlainBitmap(150, 150, 32, 0x1F3F6F, 0xFFFFFF);
}
