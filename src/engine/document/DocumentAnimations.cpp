#include "engine/document/DocumentAnimations.h"

#include "core/images/ImageResource.h"

void TDocumentAnimations::Watch(TImageResource* aImage, int64_t aNowMs) {
    if (aImage == nullptr || !aImage->IsAnimated())
        return;
    FImages.try_emplace(aImage->ImageID(), TWatched {aImage, aImage->FrameIndexAt(aNowMs)});
}

void TDocumentAnimations::Forget(uint32_t aImageID) {
    FImages.erase(aImageID);
}

bool TDocumentAnimations::Running() const {
    for (const auto& [id, watched] : FImages)
        if (watched.Image->IsAnimated())
            return true;
    return false;
}

std::vector<uint32_t> TDocumentAnimations::Tick(int64_t aNowMs) {
    std::vector<uint32_t> changed;
    for (auto& [id, watched] : FImages) {
        const int32_t frame = watched.Image->FrameIndexAt(aNowMs);
        if (frame != watched.Shown) {
            watched.Shown = frame;
            changed.push_back(id);
        }
    }
    return changed;
}
