#pragma once

#include <cstdint>
#include <memory>

class TResourceElement;

// What a text element needs of the hub to share an image it fetched as a page: a number for the
// image element, the decoding choice, and the hub's image list.
class TImageSharing {
public:
    virtual ~TImageSharing() = default;

    [[nodiscard]] virtual uint32_t NextResourceID() = 0;
    [[nodiscard]] virtual bool UseGDIPlus() const = 0;
    // The image already kept for the address of aNewImageElement, which then stays with the caller;
    // otherwise null, and the list has taken aNewImageElement over (it is left empty). When the
    // list cannot be reached the answer is null and the element stays with the caller.
    [[nodiscard]] virtual TResourceElement*
    AddImageResource(std::unique_ptr<TResourceElement>& aNewImageElement) = 0;
};
