// The text of a chat tab: lines written in batches, a bounded number kept, and the chat settings'
// look applied to what is already shown.

#include <vector>

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>

#include "irc/ChatLog.h"
#include "irc/ChatLook.h"
#include "support/SpinUntil.h"

namespace {

QString Line(int aNumber) {
    return QStringLiteral("line %1").arg(aNumber);
}

// The block of the oldest entry.
QTextBlock FirstTextBlock(const TChatLog& aLog) {
    return aLog.document()->begin();
}

TEST(ChatLogTest, LinesWaitAndAreWrittenTogether) {
    TChatLog log;
    log.AddEventLine(QStringLiteral("alice joined"));
    log.AddMessageLine(QStringLiteral("alice"), QStringLiteral("hello"));
    log.AddMessageLine(QString(), QString());
    EXPECT_EQ(log.EntryCount(), 2);
    EXPECT_TRUE(log.document()->isEmpty());
    log.Flush();
    EXPECT_EQ(log.toPlainText().count(QStringLiteral("alice")), 2);
    EXPECT_EQ(log.Text(), QStringLiteral("alice joined\nalice : hello"));
}

TEST(ChatLogTest, OnlyTheNewestEntriesAreKept) {
    struct TCase {
        const char* Name;
        // How many lines arrive before each write; they add up to the same total in every case.
        std::vector<int> Batches;
    };
    const int total = TChatLog::MaxEntries + 2500;
    const TCase cases[] = {
        {"one batch", {total}},
        {"several batches", {total / 4, total / 4, total / 4, total / 4}},
        // More waiting than is kept replaces everything shown.
        {"a flood after a few lines", {100, total - 100}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TChatLog log;
        int said = 0;
        for (const int batch : c.Batches) {
            for (int i = 0; i < batch; ++i)
                log.AddMessageLine(QStringLiteral("bob"), Line(said++));
            log.Flush();
        }
        ASSERT_EQ(said, total);
        EXPECT_EQ(log.EntryCount(), TChatLog::MaxEntries);
        EXPECT_EQ(log.document()->blockCount(), TChatLog::MaxEntries);
        const QStringList lines = log.Text().split(u'\n');
        EXPECT_EQ(lines.size(), TChatLog::MaxEntries);
        EXPECT_EQ(lines.front(), QStringLiteral("bob : ") + Line(2500));
        EXPECT_EQ(lines.back(), QStringLiteral("bob : ") + Line(total - 1));
    }
}

// Written by the page's own batching, as in a channel: a flood comes in rounds larger than the page
// keeps, with quieter lines between them; nothing is lost of the newest, nothing older stays.
TEST(ChatLogTest, FloodsWrittenByTheirBatchesKeepTheNewestInOrder) {
    TChatLog log;
    int said = 0;
    const auto allWritten = [&] { return log.document()->blockCount() == log.EntryCount(); };
    for (const int round : {TChatLog::MaxEntries + 3000, 3, TChatLog::FloodEntries * 3, 1}) {
        for (int i = 0; i < round; ++i)
            log.AddMessageLine(QStringLiteral("bob"), Line(said++));
        ASSERT_TRUE(SpinUntil(allWritten, 60000)) << said;
    }
    EXPECT_EQ(log.EntryCount(), TChatLog::MaxEntries);
    const QStringList lines = log.Text().split(u'\n');
    ASSERT_EQ(lines.size(), TChatLog::MaxEntries);
    for (int i = 0; i < TChatLog::MaxEntries; i += 997)
        EXPECT_EQ(lines.at(i), QStringLiteral("bob : ") + Line(said - TChatLog::MaxEntries + i));
    EXPECT_EQ(lines.back(), QStringLiteral("bob : ") + Line(said - 1));
}

// Whether the page shows consecutive lines ("bob : line N", N rising by one), as it must in every
// state it passes through.
bool ShowsConsecutiveLines(const TChatLog& aLog) {
    int previous = -1;
    for (QTextBlock block = aLog.document()->begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        const qsizetype number = text.indexOf(QStringLiteral("line ")) + 5;
        const int line = text.mid(number).section(QChar::LineSeparator, 0, 0).toInt();
        if (previous >= 0 && line != previous + 1)
            return false;
        previous = line;
    }
    return true;
}

// A flood as the chat panel hands it over, a thousand lines each turn of the event loop, for
// longer than one of its rounds takes: every state the page passes through shows consecutive
// lines, and once the flood stops the newest are written in order.
TEST(ChatLogTest, AFloodArrivingTurnByTurnEndsWithTheNewestWrittenInOrder) {
    TChatLog log;
    int said = 0;
    int states = 0;
    int badStates = 0;
    QObject::connect(log.document(), &QTextDocument::contentsChanged, [&] {
        ++states;
        if (!ShowsConsecutiveLines(log))
            ++badStates;
    });
    QTimer flood;
    QObject::connect(&flood, &QTimer::timeout, [&] {
        for (int i = 0; i < 1000; ++i)
            log.AddMessageLine(QStringLiteral("bob"), Line(said++));
    });
    flood.start(0);
    QElapsedTimer flooding;
    flooding.start();
    ASSERT_TRUE(
        SpinUntil([&] { return flooding.elapsed() > TChatLog::FloodWriteMs + 300 && states >= 3; }, 60000));
    flood.stop();
    ASSERT_TRUE(SpinUntil([&] { return log.document()->blockCount() == log.EntryCount(); }, 60000));
    EXPECT_EQ(badStates, 0) << "of " << states << " states";
    ASSERT_EQ(log.document()->blockCount(), TChatLog::MaxEntries);
    EXPECT_TRUE(ShowsConsecutiveLines(log));
    EXPECT_TRUE(log.document()->lastBlock().text().startsWith(QStringLiteral("bob : ") + Line(said - 1)));
}

TEST(ChatLogTest, TheSettingsRestyleWhatIsShown) {
    TChatLog log;
    log.AddMessageLine(QStringLiteral("alice"), QStringLiteral("hello"));
    log.AddEventLine(QStringLiteral("bob joined"));
    log.Flush();
    TIRCConfig look = DefaultChatLook();
    look.Nickname.FontName = QStringLiteral("DejaVu Serif");
    look.Nickname.FontStyle = 1;    // bold
    look.Nickname.Color = 0x0000FF; // red
    look.Comment.Color = 0x00FF00;  // green
    look.OtherText.FontSize = 14;
    look.BkgColor = 0x202020;
    look.AddLine = true;
    log.SetConfig(look);

    const QTextBlock message = FirstTextBlock(log);
    const QTextCharFormat nickname = message.begin().fragment().charFormat();
    EXPECT_EQ(nickname.font().family(), QStringLiteral("DejaVu Serif"));
    EXPECT_TRUE(nickname.font().bold());
    EXPECT_EQ(nickname.foreground().color(), QColor(255, 0, 0));
    auto text = message.begin();
    ++text;
    EXPECT_EQ(text.fragment().text(), QStringLiteral("hello"));
    EXPECT_EQ(text.fragment().charFormat().foreground().color(), QColor(0, 255, 0));
    const QTextBlock event = message.next();
    EXPECT_TRUE(event.text().startsWith(QStringLiteral("bob joined")));
    EXPECT_EQ(event.begin().fragment().charFormat().font().pointSize(), 14);
    EXPECT_EQ(log.palette().color(QPalette::Base), QColor(0x20, 0x20, 0x20));
    // Lines that come later take the new look too.
    log.AddMessageLine(QStringLiteral("carol"), QStringLiteral("hi"));
    log.Flush();
    EXPECT_EQ(log.document()->lastBlock().begin().fragment().charFormat().foreground().color(),
              QColor(255, 0, 0));
}

TEST(ChatLookTest, StoredColoursAndFontsReadAsQtTakesThem) {
    EXPECT_EQ(ChatColor(0x00332211), QColor(0x11, 0x22, 0x33));
    EXPECT_EQ(StoredChatColor(QColor(0x11, 0x22, 0x33)), 0x00332211U);
    TSimpleFontSettings font {QStringLiteral("DejaVu Sans"), 12, 2 | 16, 0};
    const QFont qfont = ChatFont(font);
    EXPECT_EQ(qfont.pointSize(), 12);
    EXPECT_TRUE(qfont.italic());
    EXPECT_TRUE(qfont.strikeOut());
    EXPECT_FALSE(qfont.bold());
}

} // namespace
