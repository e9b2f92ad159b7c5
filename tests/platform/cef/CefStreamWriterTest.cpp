#include <thread>
#include <vector>

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "platform/cef/CefStreamWriter.h"

using plat::ICefStreamWriter;
using plat::TCefBytesWriteHandler;
using plat::TCefStreamWriter;

namespace {

TEST(CefBytesWriteHandler, WritesGrowTheBufferAndTheDataIsWhatWasWritten) {
    struct TStep {
        const char* Name;
        QByteArray Bytes;
        size_t Size;
        size_t N;
        size_t Answer;
        int64_t BufferSize;
        int64_t Position;
        QByteArray Data;
    };
    // One handler of 10 bytes goes through the steps in order.
    const TStep steps[] = {
        {"exactly the step grows first, since 0 + 10 is not below 10", "0123456789", 1, 10, 10, 20, 10,
         "0123456789"},
        {"items of 2 bytes", "abcd", 2, 2, 2, 20, 14, "0123456789abcd"},
        {"nothing to write still answers the count", "", 0, 3, 3, 20, 14, "0123456789abcd"},
        {"more than the step grows by the count", QByteArray(30, 'z'), 1, 30, 30, 50, 44,
         "0123456789abcd" + QByteArray(30, 'z')},
    };
    TCefBytesWriteHandler handler(10);
    for (const TStep& s : steps) {
        EXPECT_EQ(handler.Write(s.Bytes.constData(), s.Size, s.N), s.Answer) << s.Name;
        EXPECT_EQ(handler.GetBufferSize(), s.BufferSize) << s.Name;
        EXPECT_EQ(handler.Tell(), s.Position) << s.Name;
        EXPECT_EQ(handler.GetDataSize(), s.Data.size()) << s.Name << ": no slack bytes";
        EXPECT_EQ(handler.GetData(), s.Data) << s.Name;
    }
    EXPECT_FALSE(handler.MayBlock());
    EXPECT_EQ(handler.Flush(), 0);
}

TEST(CefBytesWriteHandler, SeeksStayInsideTheBufferAndOverwritesKeepTheData) {
    struct TSeek {
        int64_t Offset;
        int32_t Whence;
        int32_t Answer;
        int64_t Position;
    };
    // 10 bytes written into a 20-byte buffer.
    const TSeek seeks[] = {
        {-3, 2, 0, 7},                     // from the end of the data
        {25, 0, -1, 7},                    // beyond the buffer: refused, the position stays
        {20, 0, 0, 20},                    // the buffer's end
        {-21, 1, -1, 20},                  // before the start
        {-15, 1, 0, 5},   {-11, 2, -1, 5}, // before the data's start
        {0, 7, -1, 5},                     // no such origin
    };
    TCefBytesWriteHandler handler(10);
    ASSERT_EQ(handler.Write("0123456789", 1, 10), 10U);
    for (const TSeek& s : seeks) {
        EXPECT_EQ(handler.Seek(s.Offset, s.Whence), s.Answer) << s.Offset << " from " << s.Whence;
        EXPECT_EQ(handler.Tell(), s.Position) << s.Offset << " from " << s.Whence;
    }
    ASSERT_EQ(handler.Write("ab", 1, 2), 2U);
    EXPECT_EQ(handler.GetData(), QByteArray("01234ab789")) << "an overwrite inside the data";
    ASSERT_EQ(handler.Seek(12, 0), 0);
    ASSERT_EQ(handler.Write("Z", 1, 1), 1U);
    EXPECT_EQ(handler.GetData(), QByteArray("01234ab789") + QByteArray(2, '\0') + "Z")
        << "a gap after the data reads as zero bytes";
}

TEST(CefBytesWriteHandler, WritesFromSeveralThreadsAllArrive) {
    constexpr int Threads = 4;
    constexpr int Writes = 500;
    TCefBytesWriteHandler handler(16);
    std::vector<std::thread> writers;
    for (int t = 0; t < Threads; ++t)
        writers.emplace_back([&handler, t] {
            const char mark = static_cast<char>('a' + t);
            for (int i = 0; i < Writes; ++i)
                (void)handler.Write(&mark, 1, 1);
        });
    for (std::thread& writer : writers)
        writer.join();
    const QByteArray data = handler.GetData();
    ASSERT_EQ(data.size(), Threads * Writes);
    for (int t = 0; t < Threads; ++t)
        EXPECT_EQ(data.count(static_cast<char>('a' + t)), Writes) << "thread " << t;
}

TEST(CefStreamWriter, WritersGoIntoAHandlerOrAFile) {
    EXPECT_EQ(TCefStreamWriter::CreateForHandler(nullptr), nullptr);
    auto handler = std::make_shared<TCefBytesWriteHandler>(4);
    const ICefStreamWriter toHandler = TCefStreamWriter::CreateForHandler(handler);
    ASSERT_NE(toHandler, nullptr);
    EXPECT_EQ(toHandler->Write("hello", 1, 5), 5U);
    EXPECT_EQ(handler->GetData(), QByteArray("hello"));

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    EXPECT_EQ(TCefStreamWriter::CreateForFile(QString()), nullptr);
    EXPECT_EQ(TCefStreamWriter::CreateForFile(folder.filePath(QStringLiteral("missing/dir/file"))), nullptr);
    const QString name = folder.filePath(QStringLiteral("out.bin"));
    {
        const ICefStreamWriter toFile = TCefStreamWriter::CreateForFile(name);
        ASSERT_NE(toFile, nullptr);
        EXPECT_TRUE(toFile->MayBlock());
        EXPECT_EQ(toFile->Write("abcdef", 2, 3), 3U);
        EXPECT_EQ(toFile->Seek(-2, 2), 0);
        EXPECT_EQ(toFile->Write("XY", 1, 2), 2U);
        EXPECT_EQ(toFile->Tell(), 6);
        EXPECT_EQ(toFile->Seek(-1, 0), -1);
        EXPECT_EQ(toFile->Flush(), 0);
    }
    QFile written(name);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), QByteArray("abcdXY"));
}

} // namespace
