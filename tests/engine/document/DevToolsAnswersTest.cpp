// What a document gives the DOM inspector, on a parsed page without a hub: the node tree with the
// numbers of the nodes, the statistics table, the result lists taken once, and a node's details.
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include "core/tables/GlobalLookupLists.h"
#include "engine/css/DocumentFontNames.h"
#include "engine/document/Document.h"
#include "engine/document/DevToolsAnswers.h"
#include "engine/dom/EngineLookupLists.h"
#include "engine/dom/NodeExt.h"

using namespace Qt::StringLiterals;

namespace {

// A host that keeps what it was given and answers with a chosen node.
class TKeepingHost final : public TInspectorHost {
public:
    [[nodiscard]] plat::HWND InspectorWindow() const override { return 0; }
    bool CopyTree(const TInspectorTreeItem& aRoot) override {
        Tree = aRoot.Clone();
        return true;
    }
    bool CopyPathArray(std::vector<int32_t>& aPath) override {
        aPath = Path;
        return !Path.empty();
    }
    bool CopySelectedData(int32_t& aInternalID, int32_t& aLineID, float& aLeft) override {
        aInternalID = Selected;
        aLineID = 0;
        aLeft = 0;
        return true;
    }
    bool CopyNodeInfo(const TInspectorNodeDetails& aInfo) override {
        Details = aInfo;
        return true;
    }
    std::unique_ptr<TInspectorTreeItem> Tree;
    std::vector<int32_t> Path;
    int32_t Selected = -2;
    TInspectorNodeDetails Details;
};

class DevToolsAnswersTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        RegisterEngineLookupLists();
        CreateGlobalLookupLists(QString());
    }
    static void TearDownTestSuite() { FreeGlobalLookupLists(); }

    void SetUp() override {
        ASSERT_TRUE(Document.ParseAndSelectRules(
            u"<html><head><title>t</title></head><body><p id=\"x\" style=\"color: red\">one</p>"
            u"<!-- c --><p>two</p></body></html>"_s));
        Source.Document = &Document;
        Source.Fonts = &Fonts;
        Source.Host = &Host;
    }

    TDocument Document {TDocParameters {}, TDocHost {}, nullptr, QString()};
    TDocumentFontNames Fonts {QStringList {u"Arial"_s}, u"Arial"_s, {}};
    TKeepingHost Host;
    TDevToolsAnswers Inspector;
    TDevToolsAnswers::TSource Source;
};

TEST_F(DevToolsAnswersTest, TheTreeHoldsEveryNodeWithItsNumbers) {
    ASSERT_TRUE(Inspector.Answer(TDevToolsAnswers::HTMLTree, Source));
    ASSERT_NE(Host.Tree, nullptr);
    ASSERT_EQ(Host.Tree->Children.size(), 1U);
    const TInspectorTreeItem& html = *Host.Tree->Children.front();
    EXPECT_TRUE(html.Caption.startsWith(u"html ("_s)) << html.Caption.toStdString();
    ASSERT_EQ(html.Children.size(), 2U);
    const TInspectorTreeItem& body = *html.Children.at(1);
    ASSERT_EQ(body.Children.size(), 3U);
    // Elements and texts stand for their nodes; a comment for none.
    const auto* first = dynamic_cast<const TNodeExt*>(Document.BODYNode()->firstChild());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(body.Children.at(0)->InternalID, first->InternalID);
    EXPECT_EQ(body.Children.at(1)->InternalID, TInspectorTreeItem::NoID);
    EXPECT_EQ(body.Children.at(1)->LineID, TInspectorTreeItem::NoID);
    // The copy is deep.
    const auto copy = Host.Tree->Clone();
    EXPECT_EQ(copy->Children.front()->Children.at(1)->Children.size(), 3U);
}

TEST_F(DevToolsAnswersTest, TextCommentsDoctypeAndInstructionsShowWhatTheyHold) {
    TDocument page {TDocParameters {}, TDocHost {}, nullptr, QString()};
    ASSERT_TRUE(page.ParseAndSelectRules(
        u"<!DOCTYPE html [<!ELEMENT p ANY>]><?xml-stylesheet href=\"a.css\"?><html><body><p>it's</p>"
        u"<!-- a 'note' --></body></html>"_s));
    Source.Document = &page;
    ASSERT_TRUE(Inspector.Answer(TDevToolsAnswers::HTMLTree, Source));
    ASSERT_NE(Host.Tree, nullptr);
    QStringList captions;
    std::vector<const TInspectorTreeItem*> stack {Host.Tree.get()};
    while (!stack.empty()) {
        const TInspectorTreeItem* item = stack.back();
        stack.pop_back();
        captions << item->Caption;
        for (const auto& child : item->Children)
            stack.push_back(child.get());
    }
    const auto has = [&](const QString& aStart, const QString& aEnd) {
        return std::any_of(captions.begin(), captions.end(), [&](const QString& aCaption) {
            return aCaption.startsWith(aStart) && aCaption.endsWith(aEnd);
        });
    };
    const std::string all = captions.join(u'\n').toStdString();
    // The DOCTYPE leads, its declaration below it.
    EXPECT_TRUE(Host.Tree->Children.front()->Caption.startsWith(u"#document-type"_s)) << all;
    EXPECT_FALSE(Host.Tree->Children.front()->Children.empty()) << all;
    EXPECT_TRUE(has(u"#text ("_s, u") : 'it''s'"_s)) << all;
    EXPECT_TRUE(has(u"#comment ("_s, u"' a ''note'' '"_s)) << all;
    EXPECT_TRUE(has(u"#processing-instruction : "_s, u"'xml-stylesheet - href=\"a.css\"'"_s)) << all;
}

TEST_F(DevToolsAnswersTest, StatisticsAreTakenOnce) {
    ASSERT_TRUE(Inspector.Answer(TDevToolsAnswers::Statistics, Source));
    QStringList names;
    QStringList values;
    ASSERT_TRUE(Inspector.TakeResults(names, values));
    ASSERT_EQ(names.size(), values.size());
    const auto value = [&](const QString& aName) { return values.value(names.indexOf(aName)); };
    EXPECT_EQ(names.mid(0, 3), (QStringList {u"Nodes"_s, u"Not Recalculated"_s, u"Text"_s}));
    EXPECT_EQ(value(u"Document"_s), u"1"_s);
    EXPECT_EQ(value(u"P"_s), u"2"_s);
    EXPECT_EQ(value(u"Comment"_s), u"1"_s);
    EXPECT_EQ(value(u"TITLE"_s), u"1"_s);
    EXPECT_EQ(names.indexOf(u"A"_s), names.indexOf(u"POSITIONED"_s) + 1) << "tags follow the display kinds";
    EXPECT_EQ(names.back(), u"UNKNOWN_TAG"_s);
    // The lists were taken: a second take finds them empty.
    ASSERT_TRUE(Inspector.TakeResults(names, values));
    EXPECT_TRUE(names.isEmpty());
    EXPECT_TRUE(values.isEmpty());
}

TEST_F(DevToolsAnswersTest, ANodesDetails) {
    const auto* first = dynamic_cast<const TNodeExt*>(Document.BODYNode()->firstChild());
    ASSERT_NE(first, nullptr);
    Host.Selected = first->InternalID;
    ASSERT_TRUE(Inspector.Answer(TDevToolsAnswers::NodeDetails, Source));
    const TInspectorNodeDetails& details = Host.Details;
    EXPECT_EQ(details.NodeNamePanelCaption, u"p - ID : "_s + QString::number(first->InternalID));
    EXPECT_EQ(details.AttribValues.value(details.AttribNames.indexOf(u"id"_s)), u"x"_s);
    EXPECT_TRUE(details.InlineNames.contains(u"color"_s));
    EXPECT_FALSE(details.ComputedNames.isEmpty());
    EXPECT_EQ(details.ComputedNames.size(), details.ComputedValues.size());
    EXPECT_TRUE(details.Rules.empty()) << "without the rule tree no rule is named";
    // A node the page does not have: no details, no answer.
    Host.Selected = 9999;
    EXPECT_FALSE(Inspector.Answer(TDevToolsAnswers::NodeDetails, Source));
    EXPECT_FALSE(TInspectorNodeDetails().SetInfo(nullptr, Fonts, nullptr));
}

} // namespace
