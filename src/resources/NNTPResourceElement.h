#pragma once

#include <atomic>
#include <cstdint>

#include <QString>

#include "platform/base/WinTypes.h"
#include "resources/ResourceElement.h"

// Base of the news requests. The address is "nntp://" host, then the newsgroup and, for an
// article, its Message-ID as path segments. The news tab that owns a request (owner kind 3) hears
// of it through its worker's thread.
class TNNTPResourceElement : public TResourceElement {
public:
    using TResourceElement::TResourceElement;

    // The news store's number of the group; 0 when the store is addressed by host and name.
    [[nodiscard]] int32_t NewsgroupID() const { return FNewsgroupID; }
    void SetNewsgroupID(int32_t aValue) { FNewsgroupID = aValue; }
    // The decoded first path segment.
    [[nodiscard]] QString NewsGroup() const;
    // The decoded last path segment when the path has two or more; empty otherwise.
    [[nodiscard]] QString MessageID() const;

protected:
    // Posts to the thread of every owner of kind 3.
    void PostToNewsOwners(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam);

private:
    std::atomic<int32_t> FNewsgroupID {0};
};
