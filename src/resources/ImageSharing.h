#pragma once

#include <cstdint>
#include <functional>
#include <memory>

class TResourceElement;

// What a text element needs of the hub to share an image it fetched as a page: a number for the
// image element, the decoding choice, and the hub's image list.
class TImageSharing {
public:
    virtual ~TImageSharing() = default;

    [[nodiscard]] virtual uint32_t NextResourceID() = 0;
    [[nodiscard]] virtual bool UseGDIPlus() const = 0;
    // When an image is already kept for the address of aNewImageElement, runs aJoinListed on it
    // while the list's lock is held, so that no clean-up pass frees it meanwhile, and answers true;
    // aNewImageElement then stays with the caller. Otherwise false: the list has taken
    // aNewImageElement over (it is left empty), or, when the list cannot be reached, it stays with
    // the caller.
    [[nodiscard]] virtual bool
    ShareImageResource(std::unique_ptr<TResourceElement>& aNewImageElement,
                       const std::function<void(TResourceElement& aListed)>& aJoinListed) = 0;
};
