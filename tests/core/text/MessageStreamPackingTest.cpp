/*
 * Checks that PackMessageStream makes zlib streams that inflate to the exact bytes of a mail
 * message and stay about as small as zlib's level 1 makes them. Helpers build messages from
 * repeatable text and base64 blocks, inflate a stream, and make the level 1 stream for comparison.
 * The later tests look for state carried from one message to the next and for threads disturbing
 * each other.
 */
#include "core/text/MessageStreamPacking.h"

#include <future>
#include <vector>

#include <QBuffer>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <zlib.h>

#include "core/text/Compression.h"
#include "support/Printers.h"

namespace {

// What the stores read a message stream back with.
QByteArray Unpack(const QByteArray& aStream) {
    // QBuffer takes a pointer to a non-const array, hence the copy.
    QByteArray packed = aStream;
    QBuffer source(&packed);
    QByteArray plain;
    QBuffer dest(&plain);
    // A failure returns a marker that equals none of the test messages, so the caller's comparison
    // fails and shows why.
    if (!source.open(QIODevice::ReadOnly) || !dest.open(QIODevice::WriteOnly) ||
        !DecompressStream(&source, &dest, DecompressZlib))
        return QByteArrayLiteral("<not inflated>");
    return plain;
}

// zlib's fast level in one call, as message streams were packed before.
QByteArray FastLevel(const QByteArray& aPlain) {
    // compressBound gives the largest size the result can have, so compress2 cannot run out of
    // room. It then overwrites size with the length really used, which the resize below needs.
    uLongf size = compressBound(static_cast<uLong>(aPlain.size()));
    QByteArray out(static_cast<qsizetype>(size), Qt::Uninitialized);
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size,
                  reinterpret_cast<const Bytef*>(aPlain.constData()), static_cast<uLong>(aPlain.size()),
                  1) != Z_OK)
        return {};
    out.resize(static_cast<qsizetype>(size));
    return out;
}

QByteArray Text(int aLines, const char* aEnd = "\r\n") {
    static const char* const words[] = {"meeting", "report", "the", "budget", "of", "next", "week", "thanks"};
    QByteArray text;
    for (int line = 0; line < aLines; ++line) {
        for (int word = 0; word < 10; ++word)
            text += QByteArray(words[(line * 7 + word * 3) % 8]) + ' ';
        text += aEnd;
    }
    return text;
}

// An attachment's bytes in base64 lines of 76 characters.
QByteArray Encoded(int aBytes, const char* aEnd = "\r\n", quint32 aSeed = 5) {
    // The bytes come from a seeded generator: the same arguments give the same attachment in every
    // run, yet the data has no repeats for a compressor to use.
    QByteArray data(aBytes, Qt::Uninitialized);
    QRandomGenerator random(aSeed);
    for (char& c : data)
        c = static_cast<char>(random.generate());
    const QByteArray base64 = data.toBase64();
    QByteArray lines;
    // mid() stops at the end of the data, so the last line may be shorter: 150 bytes make 200
    // characters, in lines of 76, 76 and 48.
    for (qsizetype at = 0; at < base64.size(); at += 76)
        lines += base64.mid(at, 76) + aEnd;
    return lines;
}

QByteArray Header() {
    return QByteArrayLiteral("From: <a@example.org>\r\nSubject: numbers\r\nMIME-Version: 1.0\r\n"
                             "Content-Type: multipart/mixed; boundary=\"b\"\r\n\r\n--b\r\n"
                             "Content-Type: text/plain\r\n\r\n");
}

// Begins with a line break so that the boundary starts on its own line even after base64 or text.
QByteArray AttachmentStart() {
    return QByteArrayLiteral("\r\n--b\r\nContent-Type: application/pdf\r\n"
                             "Content-Transfer-Encoding: base64\r\n\r\n");
}

struct TPackCase {
    const char* Name;
    QByteArray Plain;
};

TEST(MessageStreamPacking, EveryMessageInflatesToItsBytes) {
    // The rows vary where base64 begins and ends: between texts, twice in a message, from the
    // first byte, and up to the last byte with its line end cut off by chopped(2). The largest
    // holds 3 MiB of data, which is 4 MiB of base64 before line ends.
    const std::vector<TPackCase> cases = {
        {"plain text", Header() + Text(40)},
        {"attachment between texts", Header() + Text(5) + AttachmentStart() + Encoded(30000) + "--b--\r\n"},
        {"two attachments", Header() + AttachmentStart() + Encoded(9000) + AttachmentStart() +
                                Encoded(12000, "\r\n", 9) + Text(3)},
        {"only base64 lines", Encoded(20000)},
        {"ends inside the run, no line end", Header() + AttachmentStart() + Encoded(8000).chopped(2)},
        {"line feeds only", Text(20, "\n") + Encoded(10000, "\n") + Text(2, "\n")},
        {"runs too short to pack apart", Header() + Encoded(150) + Text(2) + Encoded(200) + Text(1)},
        {"one byte", QByteArrayLiteral("x")},
        {"an attachment of several megabytes", Header() + AttachmentStart() + Encoded(3 << 20) + Text(2)},
    };
    for (const TPackCase& c : cases) {
        const QByteArray stream = PackMessageStream(c.Plain);
        ASSERT_FALSE(stream.isEmpty()) << c.Name;
        EXPECT_EQ(Unpack(stream), c.Plain) << c.Name;
    }
}

TEST(MessageStreamPacking, TextAndAttachmentsPackAsSmallAsAtTheFastLevel) {
    const QByteArray text = Header() + Text(200);
    const QByteArray mixed = Header() + Text(20) + AttachmentStart() + Encoded(60000) + "--b--\r\n";
    // A message without an encoded body is the stream the fast level made before.
    EXPECT_EQ(PackMessageStream(text), FastLevel(text));
    const QByteArray stream = PackMessageStream(mixed);
    // Allows two percent over level 1, in whole numbers and rounded down.
    EXPECT_LE(stream.size(), FastLevel(mixed).size() * 102 / 100);
    // Base64 of random bytes holds six bits a character: Huffman codes save about a quarter.
    EXPECT_LT(stream.size(), mixed.size() * 80 / 100);
}

TEST(MessageStreamPacking, EachMessageStartsAfresh) {
    const QByteArray endsEncoded = Header() + AttachmentStart() + Encoded(20000);
    const QByteArray text = Header() + Text(30);
    const QByteArray first = PackMessageStream(text);
    // Packs a message that ends in base64 between two packings of the same text, so that anything
    // left over would change the second result.
    ASSERT_EQ(Unpack(PackMessageStream(endsEncoded)), endsEncoded);
    // The codes the message before ended with are not kept for the next one.
    EXPECT_EQ(PackMessageStream(text), first);
    // An empty message gives an empty stream, not a zlib stream of no bytes, and must not disturb
    // the next one either.
    EXPECT_TRUE(PackMessageStream({}).isEmpty());
    EXPECT_EQ(PackMessageStream(text), first);
}

TEST(MessageStreamPacking, ThreadsPackAtTheSameTime) {
    std::vector<std::future<int>> threads;
    // std::launch::async is needed: the default policy may put a task off until get(), and the
    // packing would then run one after the other.
    for (int thread = 0; thread < 4; ++thread)
        threads.push_back(std::async(std::launch::async, [thread] {
            // Mismatches are counted and returned, so the checks themselves stay on the main
            // thread.
            int wrong = 0;
            for (int message = 0; message < 40; ++message) {
                // Attachments grow from 1000 to 20500 bytes, and the thread number seeds the data
                // and sets the length of the closing text, so bytes mixed up between threads would
                // not match.
                const QByteArray plain = Header() + Text(message % 7 + 1) + AttachmentStart() +
                                         Encoded(1000 + 500 * message, "\r\n", static_cast<quint32>(thread)) +
                                         Text(thread + 1);
                wrong += Unpack(PackMessageStream(plain)) == plain ? 0 : 1;
            }
            return wrong;
        }));
    // get() waits for the thread and rethrows an exception from it, which would fail the test too.
    for (std::future<int>& thread : threads)
        EXPECT_EQ(thread.get(), 0);
}

} // namespace
