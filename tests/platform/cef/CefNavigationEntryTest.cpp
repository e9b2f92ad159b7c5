// A history entry's values: the address shown to the user, the local completion time, and what an
// entry that never completed answers.

#include <QDateTime>

#include <gtest/gtest.h>

#include "platform/cef/CefNavigationEntry.h"
#include "support/Printers.h"

namespace {

using namespace plat;

struct TDisplayRow {
    const char* Name;
    QString Url;
    QString Display;
};

TEST(CefNavigationEntry, TheDisplayAddressShowsHostsInUnicodeAndDecodesReadableEscapes) {
    const TDisplayRow rows[] = {
        {.Name = "Plain",
         .Url = QStringLiteral("http://127.0.0.1:8080/a?b=c"),
         .Display = QStringLiteral("http://127.0.0.1:8080/a?b=c")},
        {.Name = "InternationalHost",
         .Url = QStringLiteral("http://xn--bcher-kva.de/"),
         .Display = QStringLiteral("http://b\u00fccher.de/")},
        {.Name = "EscapedPath",
         .Url = QStringLiteral("http://example.org/%C3%A4%20b"),
         .Display = QStringLiteral("http://example.org/\u00e4 b")},
        // The password of an address never shows.
        {.Name = "Credentials",
         .Url = QStringLiteral("http://user:secret@example.org/"),
         .Display = QStringLiteral("http://user@example.org/")},
    };
    for (const TDisplayRow& row : rows) {
        SCOPED_TRACE(row.Name);
        const TCefNavigationEntry entry({.Valid = true, .Url = row.Url});
        EXPECT_EQ(entry.GetUrl(), row.Url);
        EXPECT_EQ(entry.GetDisplayUrl(), row.Display);
    }
}

TEST(CefNavigationEntry, CompletionTimeIsLocalAndAnEntryThatNeverCompletedHasNone) {
    const QDateTime utc(QDate(2026, 3, 1), QTime(12, 30), Qt::UTC);
    const TCefNavigationEntry completed({.Valid = true, .CompletionTime = utc});
    EXPECT_EQ(completed.GetCompletionTime().timeSpec(), Qt::LocalTime);
    EXPECT_EQ(completed.GetCompletionTime().toUTC(), utc);

    const TCefNavigationEntry empty({});
    EXPECT_FALSE(empty.IsValid());
    EXPECT_FALSE(empty.GetCompletionTime().isValid());
    EXPECT_EQ(empty.GetSSLStatus(), nullptr);
    EXPECT_EQ(empty.GetHttpStatusCode(), 0);
    EXPECT_FALSE(empty.HasPostData());
}

} // namespace
