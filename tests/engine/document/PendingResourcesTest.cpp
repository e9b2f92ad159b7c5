/*
 * Checks the bookkeeping of the images, styles, texts and sub-documents a document waits for.
 * Items are registered under a kind and a number, then completed with a tick and an error flag, or
 * removed; the counters and the completed-since question are read back after these calls. One test
 * runs a table of steps on a single object, so each row builds on those before it. The others
 * cover failed items, the separate drawn state of sub-documents, and the name and value lists.
 */
#include "engine/document/PendingResources.h"

#include <vector>

#include <gtest/gtest.h>

#include "core/FastStringList.h"

namespace {

using TKind = TPendingResources::TKind;

enum class TOp { Add, Complete, Remove, CompleteAll };

// One step on the images and what the counters say after it: registered, pending, completed, and
// whether something completed (without error) at or after tick 10 and tick 11.
struct TStep {
    TOp Op;
    int64_t ID;
    // Add, Complete and CompleteAll get this tick; for Remove it is a mere filler, as ID is for
    // CompleteAll.
    uint32_t Tick;
    bool Error;
    int32_t Count;
    int32_t Pending;
    int32_t Completed;
    // The limit is inclusive: image 1, completed at tick 10, answers true for 10 and false for 11.
    bool SinceTen;
    bool SinceEleven;
};

// Completed counts failures too, but CompletedSince does not see them. After image 2 fails at tick
// 11 the count is 2 while SinceEleven stays false; it turns true when CompleteAll finishes image 4
// at tick 14.
TEST(PendingResources, ImageCounterTable) {
    const std::vector<TStep> steps {
        {TOp::Add, 1, 5, false, 1, 1, 0, false, false},
        {TOp::Add, 1, 6, false, 1, 1, 0, false, false}, // the same number twice: one entry
        {TOp::Add, 2, 6, false, 2, 2, 0, false, false},
        {TOp::Complete, 1, 10, false, 2, 1, 1, true, false}, // completed at tick 10
        {TOp::Complete, 1, 12, true, 2, 1, 1, true, false},  // a second completion changes nothing
        {TOp::Complete, 9, 12, false, 2, 1, 1, true, false}, // an unknown number does nothing
        {TOp::Complete, 2, 11, true, 2, 0, 2, true, false},  // failed: not pending, never reported
        {TOp::Add, 3, 11, false, 3, 1, 2, true, false},
        {TOp::Remove, 3, 0, false, 2, 0, 2, true, false},
        {TOp::Add, 4, 13, false, 3, 1, 2, true, false},
        {TOp::CompleteAll, 0, 14, false, 3, 0, 3, true, true},
    };
    TPendingResources pending;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const TStep& s = steps[i];
        switch (s.Op) {
        case TOp::Add:
            pending.Add(TKind::Image, s.ID, s.Tick);
            break;
        case TOp::Complete:
            // The result tells whether the number is registered, not whether anything changed: the
            // second completion of image 1 still returns true, and just the unknown 9 gives false.
            EXPECT_EQ(pending.Complete(TKind::Image, s.ID, s.Tick, s.Error), s.ID != 9) << "step " << i;
            break;
        case TOp::Remove:
            EXPECT_TRUE(pending.Remove(TKind::Image, s.ID)) << "step " << i;
            break;
        case TOp::CompleteAll:
            pending.CompleteAll(s.Tick);
            break;
        }
        EXPECT_EQ(pending.Count(TKind::Image), s.Count) << "step " << i;
        EXPECT_EQ(pending.Pending(TKind::Image), s.Pending) << "step " << i;
        EXPECT_EQ(pending.CompletedCount(TKind::Image), s.Completed) << "step " << i;
        EXPECT_EQ(pending.CompletedSince(TKind::Image, 10), s.SinceTen) << "step " << i;
        EXPECT_EQ(pending.CompletedSince(TKind::Image, 11), s.SinceEleven) << "step " << i;
        EXPECT_EQ(pending.Count(TKind::Style) + pending.Count(TKind::Text) + pending.Count(TKind::SubDoc), 0)
            << "the kinds are kept apart";
    }
}

TEST(PendingResources, AFailedItemNeverReportsCompletion) {
    TPendingResources pending;
    pending.Add(TKind::Style, 1, 3);
    ASSERT_TRUE(pending.Complete(TKind::Style, 1, 4, true));
    EXPECT_FALSE(pending.AnyExternalPending());
    // Covers ticks before, at and after both the registration at 3 and the failure at 4.
    for (const uint32_t tick : {0U, 3U, 4U, 5U})
        EXPECT_FALSE(pending.CompletedSince(TKind::Style, tick)) << tick;
}

// Drawing and loading are tracked apart. Sub-document 1 is drawn but never completed, so it no
// longer holds up drawing yet still counts as pending.
TEST(PendingResources, SubDocumentsDrawnAndRemoved) {
    TPendingResources pending;
    pending.Add(TKind::SubDoc, 1, 0);
    pending.Add(TKind::SubDoc, 2, 0);
    pending.Add(TKind::SubDoc, 3, 0);
    EXPECT_TRUE(pending.HasDrawPendingSubDocs());
    pending.SetDrawnSubDoc(1);
    // Number 7 was never registered, so marking it as drawn leaves the count at 1.
    pending.SetDrawnSubDoc(7);
    EXPECT_EQ(pending.DrawnSubDocCount(), 1);
    ASSERT_TRUE(pending.Complete(TKind::SubDoc, 2, 1, true));
    EXPECT_TRUE(pending.HasDrawPendingSubDocs()) << "3 is neither drawn nor failed";
    // A frame retargeted before its first load goes away and holds up nothing.
    EXPECT_TRUE(pending.Remove(TKind::SubDoc, 3));
    EXPECT_FALSE(pending.Remove(TKind::SubDoc, 3));
    EXPECT_FALSE(pending.HasDrawPendingSubDocs());
    EXPECT_TRUE(pending.AnyExternalPending()) << "1 is still loading";
    pending.ResetDrawnSubDoc();
    EXPECT_EQ(pending.DrawnSubDocCount(), 0);
    // The reset makes 1 wait for drawing again; 2 has failed and 3 is gone, so neither of them is
    // the cause.
    EXPECT_TRUE(pending.HasDrawPendingSubDocs());
}

TEST(PendingResources, InspectorLinesInTheirOrder) {
    TPendingResources pending;
    pending.Add(TKind::Image, 1, 0);
    pending.Add(TKind::Image, 2, 0);
    pending.Add(TKind::Text, -1, 0);
    pending.Add(TKind::SubDoc, 5, 0);
    ASSERT_TRUE(pending.Complete(TKind::Image, 2, 1, false));
    pending.SetDrawnSubDoc(5);
    TFastStringList names;
    TFastStringList values;
    pending.GetAllPropertiesAsText(names, values);
    const std::vector<std::pair<const char*, const char*>> expected {
        {"PendingResources.ImageCount", "2"},       {"PendingResources.TextCount", "1"},
        {"PendingResources.StyleCount", "0"},       {"PendingResources.SubDocCount", "1"},
        {"PendingResources.URIStylesCount", "0"},   {"PendingResources.CompletedImages", "1"},
        {"PendingResources.CompletedTexts", "0"},   {"PendingResources.CompletedStyles", "0"},
        {"PendingResources.CompletedSubDocs", "0"}, {"PendingResources.DrawnSubDocs", "1"},
    };
    // Names and values are parallel lists, and the order is part of the check. Equal length is
    // asserted first because the loop indexes both lists by the expected entries.
    ASSERT_EQ(names.Count(), static_cast<int32_t>(expected.size()));
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(names.Items[i], QLatin1StringView(expected[i].first));
        EXPECT_EQ(values.Items[i], QLatin1StringView(expected[i].second));
    }
}

} // namespace
