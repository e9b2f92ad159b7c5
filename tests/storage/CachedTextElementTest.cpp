/*
 * Sends a windows-1252 text element through a running cache store and checks that the copy read
 * back by address decodes to the same text as the original. Both elements end in ProcessElement,
 * so their status and TextString can be compared directly. The store must report that it opened
 * before anything is handed to it.
 */
#include "resources/TextResourceElement.h"

#include <memory>

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "core/tables/GlobalLookupLists.h"
#include "resources/CacheControl.h"
#include "storage/CacheDBThread.h"
#include "storage/DatabaseMessages.h"
#include "storage/FakeBrowserHub.h"
#include "storage/StoreThreadTestSupport.h"
#include "support/Printers.h"
#include "support/ScopedLookupLists.h"

namespace {

// A text element that comes back from the disk cache decodes as the fetched one did.
class TextElement : public ::testing::Test {
protected:
    const TScopedLookupLists FTables {TScopedLookupLists::TTables::NamesAndMimeTypes};
};

TEST_F(TextElement, CachedTextDecodesAsTheFetchedOneDid) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    TFakeBrowserHub hub;
    hub.FMaxHistoryLongevity = 1;
    TReplyWindow window;
    TStoreUnderTest<TCacheDBThread> store(&hub, folder.filePath(QStringLiteral("cache.db")));
    store.Start();
    const auto report = hub.WaitForStatus();
    ASSERT_TRUE(report.has_value() && report->OK) << "the cache store did not open";

    TTextResourceElement fetched(5);
    fetched.SetURI(QStringLiteral("http://example.com/notes"));
    fetched.SetContentType(QStringLiteral("text/plain; charset=windows-1252"));
    // In windows-1252 the bytes 0x93 and 0x94 are curly quotes, while in ISO-8859-1 they are
    // control codes. The &ldquo; and &rdquo; expected at the end therefore show that the cached
    // copy was decoded with the right charset.
    ASSERT_TRUE(fetched.LoadFromStream(QByteArray("\x93<hi>\x94")));
    fetched.SetCacheControl(QStringLiteral("max-age=600"));
    store.StoreResourceElement(&fetched);
    // The element goes to the store before ProcessElement runs on it, and the reply to this
    // message is awaited in between.
    static_cast<void>(window.Ask(store.ThreadID(), DBM_QUICK_CHECK));
    fetched.ProcessElement();
    ASSERT_EQ(fetched.Status(), TResourceElement::OK);

    std::unique_ptr<TTextResourceElement> cached;
    ASSERT_TRUE(store.GetTextResourceElement(fetched.URI(), cached));
    ASSERT_NE(cached, nullptr);
    cached->SetURI(fetched.URI());
    cached->ProcessElement();
    EXPECT_EQ(cached->Status(), TResourceElement::OK);
    EXPECT_FALSE(cached->IsCacheCopy());
    EXPECT_EQ(cached->TextString(), fetched.TextString());
    EXPECT_TRUE(cached->TextString().contains(QStringLiteral("&ldquo;&lt;hi&gt;&rdquo;")))
        << cached->TextString().toStdString();
}

} // namespace
