// The pieces of a sub-document that need no threads: where a copy of its bitmap lands in a clipped
// host, and its reports to the parent.
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "engine/document/FrameDevToolsRows.h"
#include "engine/document/SubDocument.h"

namespace {

struct TCopyCase {
    const char* Name;
    TIntRect Dest;
    TIntRect Clip;
    bool Clipped;
    bool Copies;
    TIntRect Source; // expected
    TIntRect Target; // expected
};

// A host box of 100 by 50 at (200, 100); the sub-document's bitmap is copied 1:1 from (0, 0).
TEST(SubDocumentCopy, ClippedCopyGeometry) {
    const TIntRect box {200, 100, 299, 149};
    const TIntRect source {0, 0, 99, 49};
    const std::vector<TCopyCase> cases {
        {"not clipped", box, {0, 0, 10, 10}, false, true, source, box},
        {"inside the clip", box, {0, 0, 999, 999}, true, true, source, box},
        {"outside on the left", box, {0, 0, 199, 999}, true, false, {}, {}},
        {"outside below", box, {0, 150, 999, 999}, true, false, {}, {}},
        {"scrolled off the top by 20",
         box,
         {0, 120, 999, 999},
         true,
         true,
         {0, 20, 99, 49},
         {200, 120, 299, 149}},
        {"cut on the left by 30", box, {230, 0, 999, 999}, true, true, {30, 0, 99, 49}, {230, 100, 299, 149}},
        {"cut on the right by 25", box, {0, 0, 274, 999}, true, true, {0, 0, 74, 49}, {200, 100, 274, 149}},
        {"cut at the bottom by 10", box, {0, 0, 999, 139}, true, true, {0, 0, 99, 39}, {200, 100, 299, 139}},
        {"cut on every side", box, {210, 105, 289, 144}, true, true, {10, 5, 89, 44}, {210, 105, 289, 144}},
        {"touching one column", box, {299, 0, 999, 999}, true, true, {99, 0, 99, 49}, {299, 100, 299, 149}},
    };
    for (const TCopyCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto copy = ClipSubDocumentCopy(source, c.Clipped, c.Clip, c.Dest);
        ASSERT_EQ(copy.has_value(), c.Copies);
        if (!c.Copies)
            continue;
        const auto same = [](const TIntRect& a, const TIntRect& b) {
            return a.Left == b.Left && a.Top == b.Top && a.Right == b.Right && a.Bottom == b.Bottom;
        };
        EXPECT_TRUE(same(copy->Source, c.Source)) << copy->Source.Left << "," << copy->Source.Top << ","
                                                  << copy->Source.Right << "," << copy->Source.Bottom;
        EXPECT_TRUE(same(copy->Dest, c.Target)) << copy->Dest.Left << "," << copy->Dest.Top << ","
                                                << copy->Dest.Right << "," << copy->Dest.Bottom;
        // A copy is never scaled: what is left of the source has the destination's size.
        EXPECT_EQ(copy->Source.Right - copy->Source.Left, copy->Dest.Right - copy->Dest.Left);
        EXPECT_EQ(copy->Source.Bottom - copy->Source.Top, copy->Dest.Bottom - copy->Dest.Top);
    }
}

class TRecordingParent final : public TSubDocumentParent {
public:
    void AddSubDoc(int32_t aID) override { Log.push_back("add " + std::to_string(aID)); }
    void SetCompletedSubDoc(int32_t aID, bool aError, bool aLoadedFromObject) override {
        if (Refuse)
            throw std::runtime_error("parent busy");
        Log.push_back("completed " + std::to_string(aID) + (aError ? " error" : "") +
                      (aLoadedFromObject ? " object" : ""));
    }
    void SetDrawnSubDoc(int32_t aID) override { Log.push_back("drawn " + std::to_string(aID)); }
    void RemoveSubDoc(int32_t aID) override { Log.push_back("removed " + std::to_string(aID)); }

    bool Refuse = false;
    std::vector<std::string> Log;
};

// Completion reaches the parent once, whatever follows: a sub-document that parsed and later
// failed was counted when it parsed.
TEST(SubDocumentReports, CompletionIsReportedOnce) {
    TRecordingParent parent;
    TParentReports reports(parent, 12, false);
    reports.Registered();
    reports.Completed(false);
    reports.Completed(true);
    reports.Drawn();
    reports.Completed(false);
    reports.Gone();
    EXPECT_EQ(parent.Log, (std::vector<std::string> {"add 12", "completed 12", "drawn 12", "removed 12"}));
    EXPECT_TRUE(reports.HasNotifiedParent());
}

// A report the parent could not take stays open, so the next event reports it; an OBJECT's
// sub-document says so.
TEST(SubDocumentReports, FailedReportStaysOpen) {
    TRecordingParent parent;
    TParentReports reports(parent, 5, true);
    parent.Refuse = true;
    reports.Completed(false);
    EXPECT_FALSE(reports.HasNotifiedParent());
    parent.Refuse = false;
    reports.Completed(true);
    reports.Completed(false);
    EXPECT_EQ(parent.Log, (std::vector<std::string> {"completed 5 error object"}));
    EXPECT_TRUE(reports.HasNotifiedParent());
}

// What a page's frames show in the top page's inspector: each frame's tree below its host's item
// (at the root when the host is not in the tree), naming no node of the top page; its resources and
// images after the page's own; its statistics after a row naming the frame.
TEST(FrameDevToolsRows, FramesJoinTheAnswersOfThePageAbove) {
    const auto frame = [](const char* aAddress, int32_t aHostID, const char* aResource) {
        auto rows = std::make_shared<TFrameRows>();
        rows->Address = QString::fromLatin1(aAddress);
        rows->Tree = std::make_unique<TInspectorTreeItem>();
        rows->Tree->Caption = QStringLiteral("#document");
        rows->Tree->InternalID = 1;
        TInspectorTreeItem* html = rows->Tree->Add(QStringLiteral("HTML"));
        html->InternalID = 5;
        html->LineID = 0;
        rows->Resources = {QString::fromLatin1(aResource)};
        rows->Images = {QString::fromLatin1(aResource)};
        rows->ImageFrames = {nullptr};
        rows->StatisticsNames = {QStringLiteral("Nodes")};
        rows->StatisticsValues = {QStringLiteral("3")};
        return THostedFrameRows {.HostID = aHostID, .Rows = std::move(rows)};
    };
    TDevToolsAnswers::TSource source;
    source.ResourceAddresses = {QStringLiteral("http://a/top")};
    TFrameDevToolsRows::AddTo(
        source, {frame("http://a/left", 7, "http://a/l.png"), frame("http://a/gone", 99, "http://a/g.png")});
    EXPECT_EQ(source.ResourceAddresses,
              (QStringList {QStringLiteral("http://a/top"), QStringLiteral("http://a/l.png"),
                            QStringLiteral("http://a/g.png")}));
    EXPECT_EQ(source.ImageAddresses.size(), 2);
    EXPECT_EQ(source.ImageFrames.size(), 2U);

    TInspectorTreeItem root;
    root.InternalID = 1;
    TInspectorTreeItem* host = root.Add(QStringLiteral("FRAME"));
    host->InternalID = 7;
    ASSERT_TRUE(source.ExtendTree);
    source.ExtendTree(root);
    ASSERT_EQ(host->Children.size(), 1U);
    const TInspectorTreeItem& grafted = *host->Children.front();
    EXPECT_EQ(grafted.Caption, QStringLiteral("#document http://a/left"));
    EXPECT_EQ(grafted.InternalID, TInspectorTreeItem::NoID);
    ASSERT_EQ(grafted.Children.size(), 1U);
    EXPECT_EQ(grafted.Children.front()->InternalID, TInspectorTreeItem::NoID) << "names no node of this page";
    ASSERT_EQ(root.Children.size(), 2U) << "a frame whose host is not in the tree goes below the root";
    EXPECT_EQ(root.Children.back()->Caption, QStringLiteral("#document http://a/gone"));

    QStringList names {QStringLiteral("Nodes")};
    QStringList values {QStringLiteral("10")};
    ASSERT_TRUE(source.ExtendStatistics);
    source.ExtendStatistics(names, values);
    EXPECT_EQ(names, (QStringList {QStringLiteral("Nodes"), QStringLiteral("Frame"), QStringLiteral("Nodes"),
                                   QStringLiteral("Frame"), QStringLiteral("Nodes")}));
    EXPECT_EQ(values,
              (QStringList {QStringLiteral("10"), QStringLiteral("http://a/left"), QStringLiteral("3"),
                            QStringLiteral("http://a/gone"), QStringLiteral("3")}));
}

} // namespace
