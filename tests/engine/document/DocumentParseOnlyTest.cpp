// A document without a hub is a parser only: the mail and news viewers, the bookmark importer and
// the feeds use it on their own thread, with no engine thread, timers or host.
#include <gtest/gtest.h>

#include <QString>

#include "core/tables/GlobalLookupLists.h"
#include "engine/document/DocStatus.h"
#include "engine/css/ElementStyleInfo.h"
#include "engine/document/Document.h"
#include "engine/dom/EngineLookupLists.h"

using namespace Qt::StringLiterals;

namespace {

class DocumentParseOnly : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        RegisterEngineLookupLists();
        CreateGlobalLookupLists(QString());
    }
    static void TearDownTestSuite() { FreeGlobalLookupLists(); }
};

TEST_F(DocumentParseOnly, RunsWithoutThreadsAndStyles) {
    TDocument document(TDocParameters {}, TDocHost {}, nullptr, QString());
    document.CreateThreads();
    EXPECT_EQ(document.DocID(), 0);
    EXPECT_EQ(document.EngineThreadID(), 0u);
    EXPECT_TRUE(document.ThreadsInfo().isEmpty());
    ASSERT_TRUE(document.ParseAndSelectRules(
        u"<html><head><style>p { color: red }</style></head><body><p>one</p><p>two</p></body></html>"_s));
    ASSERT_NE(document.BODYNode(), nullptr);
    const auto* paragraph = dynamic_cast<const TNodeExt*>(document.BODYNode()->firstChild());
    ASSERT_NE(paragraph, nullptr);
    EXPECT_EQ(StyleInfoOf(*paragraph).Computed.color.Value, 0x0000FF); // red, as a colour reference
    // Never started: the status stays where creation left it, and timers cannot be set.
    EXPECT_EQ(document.DocStatus(), DocStatus::INITIALIZING);
    EXPECT_FALSE(document.SetTimerInterval(500));
}

TEST_F(DocumentParseOnly, DataStringContentTypes) {
    struct TCase {
        int32_t Kind;
        const char16_t* CharSet;
        const char16_t* Type;
    };
    for (const TCase& c :
         {TCase {1, u"", u"text/plain;charset=US-ASCII"}, TCase {1, u"utf-8", u"text/plain;charset=utf-8"},
          TCase {0, u"", u"text/html"}, TCase {2, u"iso-8859-2", u"text/html;charset=iso-8859-2"}})
        EXPECT_EQ(TDocument::DataContentType(c.Kind, QString::fromUtf16(c.CharSet)),
                  QString::fromUtf16(c.Type))
            << c.Kind;
}

} // namespace
