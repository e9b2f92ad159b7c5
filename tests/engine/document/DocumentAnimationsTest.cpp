/*
 * Drives a TDocumentAnimations by hand: each Tick gets a time in milliseconds and must return the
 * ids of the images whose frame differs from the one at the tick before. The fake image derives
 * its frame from its delays and that time alone, so no timer runs. Because a tick is compared with
 * the previous one, times must be fed in ascending order to one object. Images are handed over as
 * raw pointers and declared first, so they outlive the object watching them.
 */
#include "engine/document/DocumentAnimations.h"

#include <algorithm>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "core/images/ImageResource.h"

namespace {

// An image whose frame follows the given delays from time 0, as the hub's images do.
class TFakeImage final : public TImageResource {
public:
    TFakeImage(uint32_t aID, std::vector<uint32_t> aDelays) : FID(aID), FDelays(std::move(aDelays)) {}
    [[nodiscard]] uint32_t ImageID() const override { return FID; }
    [[nodiscard]] bool HasImage() const override { return true; }
    [[nodiscard]] int32_t ImageWidth() const override { return 1; }
    [[nodiscard]] int32_t ImageHeight() const override { return 1; }
    // Clearing Running makes a watched image report itself as still without removing it from the
    // watch list.
    [[nodiscard]] bool IsAnimated() const override { return Running && FDelays.size() > 1; }
    [[nodiscard]] int32_t FrameIndexAt(int64_t aNowMs) const override {
        return AnimationFrameIndex(FDelays, FDelays.size(), aNowMs);
    }
    [[nodiscard]] std::shared_ptr<const TImageFrame> FrameAt(int64_t) const override { return nullptr; }
    [[nodiscard]] QString GetInfoString() const override { return {}; }
    bool Running = true;

private:
    uint32_t FID;
    std::vector<uint32_t> FDelays;
};

struct TTickCase {
    int64_t Now;
    std::vector<uint32_t> Changed;
};

TEST(DocumentAnimations, EachTickNamesTheImagesWhoseFrameChanged) {
    TFakeImage fast(7, {100, 100});    // frame 1 from 100 ms, 0 again from 200 ms
    TFakeImage slow(3, {250, 50, 50}); // frame 1 from 250 ms, 2 from 300 ms
    TFakeImage still(9, {100});
    TDocumentAnimations animations;
    animations.Watch(&fast, 0);
    animations.Watch(&slow, 0);
    animations.Watch(&fast, 0);
    animations.Watch(&still, 0);
    animations.Watch(nullptr, 0);
    EXPECT_EQ(animations.Count(), 2U) << "a still image and a second watch add nothing";
    const std::vector<TTickCase> ticks {
        {20, {}}, {99, {}}, {100, {7}}, {120, {}}, {200, {7}}, {260, {3}}, {300, {7, 3}}, {301, {}},
    };
    for (const TTickCase& t : ticks) {
        // Whole vectors are compared, so order counts: the row for 300 ms lists {7, 3} and is
        // checked as {3, 7}.
        std::vector<uint32_t> expected = t.Changed;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(animations.Tick(t.Now), expected) << t.Now;
    }
    EXPECT_TRUE(animations.Running());
    fast.Running = false;
    slow.Running = false;
    EXPECT_FALSE(animations.Running());
    animations.Forget(7);
    EXPECT_EQ(animations.Count(), 1U);
}

TEST(DocumentAnimations, ManyImagesShareOneTickAndStayInStep) {
    // Held by pointer so that an image's address, given to Watch, survives the vector growing.
    std::vector<std::unique_ptr<TFakeImage>> images;
    TDocumentAnimations animations;
    for (uint32_t id = 1; id <= 100; ++id) {
        images.push_back(std::make_unique<TFakeImage>(id, std::vector<uint32_t> {40, 40}));
        animations.Watch(images.back().get(), 0);
    }
    // With delays of 40 and 40, frame 0 lasts through 39 ms and frame 1 from 40 to 79.
    EXPECT_TRUE(animations.Tick(39).empty());
    EXPECT_EQ(animations.Tick(40).size(), 100U);
    EXPECT_TRUE(animations.Tick(60).empty());
}

} // namespace
