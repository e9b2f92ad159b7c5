// A document without a hub is a parser only: the mail and news viewers, the bookmark importer and
// the feeds use it on their own thread, with no engine thread, timers or host.
#include <vector>

#include <gtest/gtest.h>

#include <QString>

#include "core/tables/GlobalLookupLists.h"
#include "engine/document/DocStatus.h"
#include "engine/css/ElementStyleInfo.h"
#include "engine/document/Document.h"
#include "engine/dom/EngineLookupLists.h"
#include "engine/elements/InputElement.h"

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

// What the host's settings give every document: the interface's button labels and a smallest font.
TEST_F(DocumentParseOnly, ButtonLabelsAndTheSmallestFontComeFromTheParameters) {
    TDocParameters parameters;
    parameters.SubmitLabel = u"Senden"_s;
    parameters.ResetLabel = u"Zur\u00fccksetzen"_s;
    parameters.UseMinFontHeight = true;
    parameters.MinFontHeight = 14;
    TDocument document(parameters, TDocHost {}, nullptr, QString());
    ASSERT_TRUE(document.ParseAndSelectRules(
        u"<body><p style=\"font-size:4px\">small</p><p style=\"font-size:20px\">big</p>"
        u"<input type=\"submit\"><input type=\"reset\"><input type=\"submit\" value=\"Go\"></body>"_s));
    std::vector<const TINPUT_Element*> inputs;
    std::vector<const TNodeExt*> paragraphs;
    for (TNode* child = document.BODYNode()->firstChild(); child != nullptr; child = child->nextSibling()) {
        if (const auto* input = dynamic_cast<const TINPUT_Element*>(child))
            inputs.push_back(input);
        else if (const auto* node = dynamic_cast<const TNodeExt*>(child);
                 node != nullptr && child->nodeName() == u"p")
            paragraphs.push_back(node);
    }
    ASSERT_EQ(inputs.size(), 3U);
    EXPECT_EQ(inputs[0]->Value(), u"Senden"_s);
    EXPECT_EQ(inputs[1]->Value(), u"Zur\u00fccksetzen"_s);
    EXPECT_EQ(inputs[2]->Value(), u"Go"_s);
    ASSERT_EQ(paragraphs.size(), 2U);
    EXPECT_FLOAT_EQ(StyleInfoOf(*paragraphs[0]).Computed.font_size.Value, 14.0F);
    EXPECT_FLOAT_EQ(StyleInfoOf(*paragraphs[1]).Computed.font_size.Value, 20.0F);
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
