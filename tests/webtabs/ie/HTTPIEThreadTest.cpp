// The third engine's page-analysis worker: it keeps only the newest few pages, analyses each once
// and hands the result to the tab's window by its document number.

#include <vector>

#include <gtest/gtest.h>

#include "platform/base/MessageReceiver.h"
#include "support/Printers.h"
#include "support/ScopedLookupLists.h"
#include "support/SpinUntil.h"
#include "webtabs/ie/HTTPIEThread.h"

namespace {

class HTTPIEThreadTest : public ::testing::Test {
protected:
    void SetUp() override {
        Thread.Start();
        ASSERT_TRUE(SpinUntil([&] { return !Reports.empty(); }));
        EXPECT_EQ(Reports.front(), THTTPIEThread::ThreadReadyMsg);
        EXPECT_EQ(Thread.Status(), 0);
        Reports.clear();
        DocIDs.clear();
    }

    static QString Page(const char* aIcon) {
        return QStringLiteral("<html><head><link rel=\"icon\" href=\"%1\"></head><body>%2</body></html>")
            .arg(QLatin1String(aIcon), QString(1000, u'x'));
    }

    TScopedLookupLists Lists;
    std::vector<plat::UINT> Reports;
    std::vector<plat::WPARAM> DocIDs;
    plat::TMessageReceiver Window {[this](plat::UINT aMsg, plat::WPARAM aW, plat::LPARAM) {
        Reports.push_back(aMsg);
        DocIDs.push_back(aW);
        return plat::LRESULT(0);
    }};
    THTTPIEThread Thread {Window.Handle()};
};

TEST_F(HTTPIEThreadTest, KeepsOnlyTheNewestPages) {
    // The worker is never asked: the tasks pile up as they would while it is busy.
    for (uint32_t doc = 1; doc <= 20; ++doc)
        ASSERT_TRUE(Thread.AddTaskInfo(doc, QStringLiteral("https://a.test/"), QString(), Page("/i.ico")));
    EXPECT_EQ(Thread.TaskCount(), THTTPIEThread::MaxTasks);
    EXPECT_FALSE(Thread.AddTaskInfo(21, QStringLiteral("https://a.test/"), QString(), QString()));

    // An old page's task is gone: asking for it answers nothing.
    ASSERT_TRUE(Thread.Post(THTTPIEThread::ParseDocumentMsg, 3));
    ASSERT_TRUE(Thread.Post(THTTPIEThread::ParseDocumentMsg, 20));
    ASSERT_TRUE(SpinUntil([&] { return !Reports.empty(); }));
    EXPECT_EQ(Reports, std::vector<plat::UINT> {THTTPIEThread::PageAnalysedMsg});
    EXPECT_EQ(DocIDs, std::vector<plat::WPARAM> {20});
    // Analysed once, its text is not kept.
    EXPECT_EQ(Thread.TaskCount(), THTTPIEThread::MaxTasks - 1);
}

TEST_F(HTTPIEThreadTest, ResultGoesToTheTabByDocumentNumber) {
    ASSERT_TRUE(Thread.AddTaskInfo(7, QStringLiteral("https://a.test/dir/page"),
                                   QStringLiteral("https://a.test/"), Page("icons/f.png")));
    ASSERT_TRUE(Thread.Post(THTTPIEThread::ParseDocumentMsg, 7));
    ASSERT_TRUE(SpinUntil([&] { return !Reports.empty(); }));
    ASSERT_EQ(DocIDs, std::vector<plat::WPARAM> {7});

    TIEPageAnalysis result;
    QString current;
    QString initial;
    EXPECT_FALSE(Thread.CopyResult(6, result, current, initial));
    ASSERT_TRUE(Thread.CopyResult(7, result, current, initial));
    EXPECT_EQ(result.SmallIcon, QStringLiteral("https://a.test/dir/icons/f.png"));
    EXPECT_EQ(current, QStringLiteral("https://a.test/dir/page"));
    EXPECT_EQ(initial, QStringLiteral("https://a.test/"));
    EXPECT_EQ(Thread.TaskCount(), 0U);
}

} // namespace
