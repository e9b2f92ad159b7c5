#include <QUrl>

#include <gtest/gtest.h>

#include "webtabs/CEFDownloadOnlyClose.h"

namespace {

using TAnswer = TCEFDownloadOnlyClose::TAnswer;

// What a tab or pop-up that answers a download does, by what it loaded before and whether it may
// close and still runs a download.
TEST(CEFDownloadOnlyClose, OnlyAnOwnerThatShowedNoDocumentClosesAndNotWhileItDownloads) {
    struct TCase {
        const char* Name;
        const char* Loaded; // nullptr: nothing loaded
        bool MayClose;
        bool Running;
        TAnswer Expected;
    };
    const TCase cases[] = {
        {"nothing loaded, nothing runs", nullptr, true, false, TAnswer::ClosesNow},
        {"nothing loaded, the file downloads", nullptr, true, true, TAnswer::ClosesAfterwards},
        {"a new browser's blank first page", "about:blank", true, true, TAnswer::ClosesAfterwards},
        {"a page of its own", "http://h.test/files", true, true, TAnswer::Stays},
        {"a local page", "file:///home/u/list.html", true, false, TAnswer::Stays},
        {"the only tab, or one the user opened", nullptr, false, true, TAnswer::Stays},
    };
    for (const TCase& c : cases) {
        TCEFDownloadOnlyClose owner;
        if (c.Loaded != nullptr)
            owner.Loaded(QUrl(QString::fromLatin1(c.Loaded)));
        EXPECT_EQ(owner.Answered(c.MayClose, c.Running), c.Expected) << c.Name;
        EXPECT_EQ(owner.Closing(), c.Expected != TAnswer::Stays) << c.Name;
    }
}

TEST(CEFDownloadOnlyClose, TheDecisionIsTakenOnceAndAPageLoadedAfterwardsDoesNotUndoIt) {
    TCEFDownloadOnlyClose owner;
    EXPECT_EQ(owner.Answered(true, true), TAnswer::ClosesAfterwards);
    owner.Loaded(QUrl(QStringLiteral("http://h.test/next")));
    EXPECT_EQ(owner.Answered(true, false), TAnswer::Stays) << "a second download tells nothing new";
    EXPECT_TRUE(owner.Closing());
}

} // namespace
