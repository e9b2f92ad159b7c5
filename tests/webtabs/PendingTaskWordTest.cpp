#include <array>
#include <thread>
#include <vector>

#include <QCoreApplication>

#include <gtest/gtest.h>

#include "platform/base/MessageReceiver.h"
#include "support/SpinUntil.h"
#include "webtabs/PendingTaskWord.h"

namespace {

constexpr plat::UINT DrainMessage = 0x81E6;

// A window that counts its drain messages and takes the word's bits on each, as an engine tab does.
class TDrainingWindow {
public:
    explicit TDrainingWindow(TPendingTaskWord& aWord)
        : FWord(aWord), FReceiver([this](plat::UINT aMsg, plat::WPARAM, plat::LPARAM) {
              if (aMsg == DrainMessage) {
                  ++FDrains;
                  FBits |= FWord.Take();
              }
              return plat::LRESULT(0);
          }) {}

    [[nodiscard]] plat::HWND Handle() const { return FReceiver.Handle(); }
    [[nodiscard]] int Drains() const { return FDrains; }
    [[nodiscard]] uint32_t Bits() const { return FBits; }

private:
    TPendingTaskWord& FWord;
    int FDrains = 0;
    uint32_t FBits = 0;
    plat::TMessageReceiver FReceiver;
};

// Lets every message already posted to this thread be delivered.
void DeliverPosted() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

} // namespace

TEST(PendingTaskWord, SettersBetweenTwoDrainsPostOneMessage) {
    TPendingTaskWord word(QString(), DrainMessage);
    TDrainingWindow window(word);
    word.SetWindow(window.Handle());

    for (uint32_t bit = 0; bit < 10; ++bit)
        word.Raise(1u << bit);
    DeliverPosted();
    EXPECT_EQ(window.Drains(), 1);
    EXPECT_EQ(window.Bits(), 0x3FFu);

    // The next raise after a drain posts again.
    word.Raise(0x400);
    DeliverPosted();
    EXPECT_EQ(window.Drains(), 2);
    EXPECT_EQ(window.Bits(), 0x7FFu);
}

TEST(PendingTaskWord, BitsRaisedWhileNoWindowCouldTakeThemArePostedOnceOneIsSet) {
    TPendingTaskWord word(QString(), DrainMessage);
    plat::HWND gone = 0;
    {
        TDrainingWindow closed(word);
        gone = closed.Handle();
    }
    struct TCase {
        const char* name;
        plat::HWND window;
    };
    for (const TCase& row : {TCase {"no window yet", 0}, TCase {"a window that has gone", gone}}) {
        SCOPED_TRACE(row.name);
        word.SetWindow(row.window);
        word.Raise(0x40);
        word.Raise(0x4);
        DeliverPosted();

        TDrainingWindow window(word);
        word.SetWindow(window.Handle());
        DeliverPosted();
        EXPECT_EQ(window.Drains(), 1);
        EXPECT_EQ(window.Bits(), 0x44u);
        word.SetWindow(0);
    }
}

TEST(PendingTaskWord, ValuesStoredWithTheBitsAreCopiedWhole) {
    // Writers on other threads store a value with each bit; every raise must be seen by a drain and
    // no drain may see a value without its bit.
    TPendingTaskWord word(QString(), DrainMessage);
    constexpr int Writers = 4;
    constexpr int RaisesEach = 500;
    std::array<int, Writers> stored {};
    std::array<int, Writers> drained {};
    int drains = 0;
    plat::TMessageReceiver receiver([&](plat::UINT aMsg, plat::WPARAM, plat::LPARAM) {
        if (aMsg != DrainMessage)
            return plat::LRESULT(0);
        ++drains;
        std::array<int, Writers> copy {};
        const uint32_t bits = word.Take([&] {
            copy = stored;
            stored.fill(0);
        });
        for (int i = 0; i < Writers; ++i) {
            EXPECT_EQ(copy[i] != 0, (bits & (1u << i)) != 0) << "writer " << i;
            drained[i] += copy[i];
        }
        return plat::LRESULT(0);
    });
    word.SetWindow(receiver.Handle());

    std::vector<std::thread> writers;
    for (int i = 0; i < Writers; ++i)
        writers.emplace_back([&word, &stored, i] {
            for (int n = 0; n < RaisesEach; ++n)
                word.Raise(1u << i, [&] { ++stored[i]; });
        });
    for (std::thread& writer : writers)
        writer.join();

    ASSERT_TRUE(SpinUntil([&] { return word.Peek() == 0; }));
    DeliverPosted();
    for (int i = 0; i < Writers; ++i)
        EXPECT_EQ(drained[i], RaisesEach) << "writer " << i;
    EXPECT_GE(drains, 1);
    EXPECT_LE(drains, Writers * RaisesEach);
}
