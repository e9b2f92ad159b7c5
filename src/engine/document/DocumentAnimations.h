#pragma once

#include <cstdint>
#include <map>
#include <vector>

class TImageResource;

// The animated images of one document, stepped by the document's one animation timer rather than
// by a thread per image. Each tick asks every image which frame it shows now (the frame follows
// from the clock, so images shared with other documents stay in step) and answers those whose
// frame changed since the last tick, for the document to repaint. Engine thread only.
class TDocumentAnimations {
public:
    // The animation timer's period: shorter than the shortest frame delay.
    static constexpr uint32_t TickMs = 20;

    // Watches an image; one that is not animated, or already watched, changes nothing.
    void Watch(TImageResource* aImage, int64_t aNowMs);
    void Forget(uint32_t aImageID);
    void Clear() { FImages.clear(); }
    // True while some watched image runs.
    [[nodiscard]] bool Running() const;
    [[nodiscard]] std::size_t Count() const { return FImages.size(); }
    // The numbers of the images whose frame changed since the last tick, in ascending order.
    [[nodiscard]] std::vector<uint32_t> Tick(int64_t aNowMs);

private:
    struct TWatched {
        TImageResource* Image = nullptr;
        int32_t Shown = -1;
    };
    std::map<uint32_t, TWatched> FImages;
};
