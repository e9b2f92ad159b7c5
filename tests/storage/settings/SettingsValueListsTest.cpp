#include "storage/settings/ContentTypeActionList.h"
#include "core/tables/NameTableNumbers.h"
#include "storage/settings/ProtocolList.h"
#include "storage/settings/TabInfoList.h"

#include <memory>

#include <gtest/gtest.h>

#include "core/tables/GlobalLookupLists.h"
#include "support/Printers.h"
#include "support/ScopedLookupLists.h"

using namespace Qt::StringLiterals;

namespace {

class SettingsValueListsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Tables = std::make_unique<TScopedLookupLists>(TScopedLookupLists::TTables::NamesAndMimeTypes);
    }
    static void TearDownTestSuite() { Tables.reset(); }
    static inline std::unique_ptr<TScopedLookupLists> Tables;
};

void FillProtocols(TProtocolList& list, std::initializer_list<int32_t> aSchemes) {
    for (const int32_t scheme : aSchemes)
        list.AddItem(-1, scheme, QStringLiteral("/usr/bin/handler%1").arg(scheme));
    list.SortList();
}

TEST_F(SettingsValueListsTest, ProtocolSearchFindsEverySchemeOfASortedList) {
    struct {
        const char* Name;
        std::initializer_list<int32_t> Schemes;
        int32_t Searched;
        int32_t Index;
    } const cases[] = {
        {"EmptyList", {}, 5, -1},
        {"OneItemMatching", {7}, 7, 0},
        {"OneItemOther", {7}, 8, -1},
        {"First", {30, 2, 17, 9}, 2, 0},
        {"Last", {30, 2, 17, 9}, 30, 3},
        {"Middle", {30, 2, 17, 9}, 9, 1},
        {"Between", {30, 2, 17, 9}, 10, -1},
        {"BelowAll", {30, 2, 17, 9}, 1, -1},
        {"UnknownSchemeOnlyWhenAdded", {SchemeNumber::Unknown, 4}, SchemeNumber::Unknown, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TProtocolList list;
        FillProtocols(list, c.Schemes);
        EXPECT_EQ(list.SearchScheme(c.Searched), c.Index);
        QString path = QStringLiteral("stale");
        EXPECT_EQ(list.SearchScheme(c.Searched, path), c.Index >= 0);
        EXPECT_EQ(path, c.Index >= 0 ? QStringLiteral("/usr/bin/handler%1").arg(c.Searched) : QString());
    }
}

TEST_F(SettingsValueListsTest, ProtocolSearchByNameIsExact) {
    TProtocolList list;
    const QString http = QStringLiteral("http");
    const TProtocolItem probe;
    list.AddItem(1, -1, QString());
    // Find the number the table gives "http" through an item's own name look-up.
    for (int32_t scheme = 0; scheme < SchemeNumber::Unknown; ++scheme) {
        list.Items[0]->FScheme = scheme;
        if (list.Items[0]->SchemeStr() == http)
            break;
    }
    ASSERT_EQ(list.Items[0]->SchemeStr(), http);
    EXPECT_EQ(list.SearchScheme(QStringView(http)), 0);
    EXPECT_EQ(list.SearchScheme(QStringView(u"HTTP")), -1);
    EXPECT_EQ(probe.SchemeStr(), QString()) << "the number of no scheme names none";
}

TEST_F(SettingsValueListsTest, CopiesAreDeepAndANullSourceEmptiesTheList) {
    TTabInfoList tabs;
    tabs.AddItem(3, 24, 0, QStringLiteral("https://a.example/"), 0x00FF00);
    TTabInfoList copy;
    copy.AddItem(9, 1, 1, QStringLiteral("old"), 0);
    ASSERT_TRUE(copy.CopyFrom(&tabs));
    tabs.Items[0]->FURI = QStringLiteral("changed");
    ASSERT_EQ(copy.Count(), 1);
    EXPECT_EQ(copy.Items[0]->FURI, QStringLiteral("https://a.example/"));
    EXPECT_FALSE(copy.CopyFrom(nullptr));
    EXPECT_EQ(copy.Count(), 0);

    TProtocolList protocols;
    FillProtocols(protocols, {3});
    TProtocolList protocolCopy;
    ASSERT_TRUE(protocolCopy.CopyFrom(&protocols));
    protocols.Items[0]->FPath = QStringLiteral("changed");
    EXPECT_EQ(protocolCopy.SearchProtocolPath(3), QStringLiteral("/usr/bin/handler3"));
    EXPECT_FALSE(protocolCopy.CopyFrom(nullptr));
    EXPECT_EQ(protocolCopy.Count(), 0);
}

TEST_F(SettingsValueListsTest, DefaultContentTypeActionsCoverEverySubtypeSorted) {
    TContentTypeActionList list;
    ASSERT_TRUE(list.SetDefaultValues());
    ASSERT_EQ(list.Count(), 1356);
    for (int32_t i = 1; i < list.Count(); ++i) {
        const TContentTypeAction* a = list.Items[i - 1];
        const TContentTypeAction* b = list.Items[i];
        const int byType = a->MimeTypeStr().compare(b->MimeTypeStr());
        ASSERT_TRUE(byType < 0 || (byType == 0 && a->MimeSubTypeStr().compare(b->MimeSubTypeStr()) <= 0))
            << "row " << i;
    }
    struct {
        const char* Name;
        const char16_t* Type;
        const char16_t* SubType;
        int32_t Action;
    } const cases[] = {
        {"PdfShownByTheProgram", u"application", u"pdf", -1},
        {"ImageDefault", u"image", u"png", 0},
        {"AudioToPlayer", u"audio", u"mpeg", 3},
        {"VideoToPlayer", u"video", u"mp4", 3},
        {"ZipSaved", u"application", u"zip", 1},
        {"HtmlShown", u"text", u"html", 0},
        {"MultipartSaved", u"multipart", u"mixed", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto found =
            std::find_if(list.Items.begin(), list.Items.begin() + list.Count(), [&](const auto* item) {
                return item->MimeTypeStr() == QStringView(c.Type) &&
                       item->MimeSubTypeStr() == QStringView(c.SubType);
            });
        ASSERT_NE(found, list.Items.begin() + list.Count());
        if (c.Action >= 0) {
            EXPECT_EQ((*found)->Action(), c.Action);
        }
        EXPECT_NE((*found)->MimeSubType(), TContentType::MimeUnknown);
    }
}

// Every default entry, in any letter case, is found by halves exactly where an entry-by-entry
// search finds it; names without an entry are missed both ways.
TEST_F(SettingsValueListsTest, ContentTypeBisectionAgreesWithALinearSearchForEveryEntry) {
    TContentTypeActionList list;
    ASSERT_TRUE(list.SetDefaultValues());
    ASSERT_EQ(list.Count(), 1356);
    const auto linear = [&](const TContentType& aKey) {
        for (int32_t i = 0; i < list.Count(); ++i) {
            if (list.Items[i]->MimeTypeStr().compare(aKey.MimeTypeStr(), Qt::CaseInsensitive) == 0 &&
                list.Items[i]->MimeSubTypeStr().compare(aKey.MimeSubTypeStr(), Qt::CaseInsensitive) == 0)
                return i;
        }
        return -1;
    };
    for (int32_t i = 0; i < list.Count(); ++i) {
        const QString name = list.Items[i]->AsString();
        for (const QString& spelling : {name, name.toUpper(), name.left(1).toUpper() + name.mid(1)}) {
            TContentType key;
            key.SetAsString(spelling);
            const int32_t found = list.SearchContentTypeAction(key);
            ASSERT_EQ(found, linear(key)) << qPrintable(spelling);
            ASSERT_EQ(found, i) << qPrintable(spelling);
        }
    }
    for (const QString& missing :
         {u"application/zzz-none"_s, u"aaa/none"_s, u"zzz/none"_s, u"text/"_s, QString()}) {
        SCOPED_TRACE(qPrintable(missing));
        TContentType key;
        key.SetAsString(missing);
        EXPECT_EQ(list.SearchContentTypeAction(key), -1);
        EXPECT_EQ(linear(key), -1);
    }
}

TEST_F(SettingsValueListsTest, ContentTypeActionsAreLookedUpWithoutRegardToCase) {
    TContentTypeActionList list;
    TContentType probe;
    probe.SetAsString(u"text/html"_s);
    EXPECT_EQ(list.SearchAction(probe), 0) << "an empty list answers the default";
    ASSERT_TRUE(list.SetDefaultValues());
    struct TCase {
        const char* Name;
        QString Type;
        int32_t Action;
    };
    const TCase cases[] = {
        {.Name = "upper-case page", .Type = u"Text/HTML"_s, .Action = 0},
        {.Name = "feed", .Type = u"application/RSS+XML"_s, .Action = 0},
        {.Name = "media player", .Type = u"AUDIO/mpeg"_s, .Action = 3},
        {.Name = "saved script", .Type = u"text/JavaScript"_s, .Action = 1},
        {.Name = "image", .Type = u"image/png"_s, .Action = 0},
        {.Name = "no entry", .Type = u"x-none/thing"_s, .Action = 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TContentType type;
        type.SetAsString(c.Type);
        EXPECT_EQ(list.SearchAction(type), c.Action);
    }
    // An entry written in capitals is found under any spelling, and blocks its lower-case twin.
    TContentTypeActionList own;
    own.AddContentTypeAction(u"Model"_s, u"X-Thing"_s, -1, -1, 2);
    own.AddContentTypeAction(u"model"_s, u"a"_s, -1, -1, 1);
    own.SortList();
    TContentType twin;
    twin.SetAsString(u"model/x-thing"_s);
    EXPECT_EQ(own.SearchAction(twin), 2);
    EXPECT_EQ(own.SearchOther(twin, -1), own.SearchContentTypeAction(twin));
    EXPECT_EQ(own.SearchOther(twin, own.SearchContentTypeAction(twin)), -1) << "no other entry has it";
}

TEST_F(SettingsValueListsTest, ContentTypeCopyFromNullKeepsTheList) {
    TContentTypeActionList list;
    list.AddContentTypeAction(QStringLiteral("text"), QStringLiteral("plain"), 7, 0, 1);
    EXPECT_FALSE(list.CopyFromContentTypeActionList(nullptr));
    EXPECT_EQ(list.Count(), 1);
}

} // namespace
