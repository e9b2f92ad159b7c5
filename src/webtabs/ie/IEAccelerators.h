#pragma once

#include <cstdint>

// The keys a third-engine page host keeps from the page: some it takes without a word on the way
// down, and on the way up they become the tab's commands. Ctrl is looked at before Alt, so with
// both down only the Ctrl keys count; Shift is not looked at.
class TIEAccelerators {
public:
    enum class TAction : uint8_t {
        None,
        AddBookmark,
        SetSearchBarFocus,
        SetAddressBarFocus,
        OpenNewTab,
        CloseCurrentTab,
        HomepageKey,
        SwitchToFullScreen,
    };

    // One key: aKey is a Qt key code.
    struct TKey {
        bool Down {true};
        int Key {0};
        bool Ctrl {false};
        bool Alt {false};
    };

    struct TAnswer {
        // The host keeps the key: the page never sees it.
        bool Taken {false};
        TAction Action {TAction::None};
        bool operator==(const TAnswer&) const = default;
    };

    [[nodiscard]] static TAnswer Translate(const TKey& aKey);
};
