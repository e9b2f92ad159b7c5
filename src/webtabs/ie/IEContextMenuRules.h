#pragma once

#include <array>
#include <cstdint>

// Which items of a third-engine page's context menu show, are enabled and are ticked, from what
// lies under the mouse and what the window is like. Only items the tab can carry out are in the
// menu; a link item shows only over a link, so every shown item has something to act on. Pure.
class TIEContextMenuRules {
public:
    // In menu order.
    enum class TItem : uint8_t {
        OpenLinkTab,
        OpenLinkTabBkg,
        OpenLinkTabPriv,
        CopyLink,
        SaveLink,
        GoTo,
        SendEmail,
        SearchInPage,
        SearchInternet,
        CopyText,
        CutText,
        PasteText,
        UndoText,
        RedoText,
        SelectAllText,
        ViewSource,
        SaveImage,
        SaveAsImage,
        FullScreen,
        ShowAddressBar,
        ShowTabs,
        AddToSpeedDial,
        Print,
        PrintPreview,
        Count,
    };
    static constexpr int ItemCount = static_cast<int>(TItem::Count);

    struct TInput {
        bool HasLink {false};
        bool HasImage {false};
        bool ClipboardHasData {false};
        bool HasTextSelection {false};
        // The selected text is a mail address, or else a web address.
        bool SelectionIsMail {false};
        bool SelectionIsAddress {false};
        bool IsFullScreen {false};
        bool ShowingAddressBar {false};
        bool ShowingTabs {false};
        // The menu is a pop-up window's: it keeps the link, clipboard and editing items.
        bool IsPopUp {false};
        bool AllowPrivateMode {true};
        bool PrivateMode {false};
        // The page finished loading: it can be printed.
        bool Printable {false};
    };

    struct TItemState {
        bool Visible {true};
        bool Enabled {true};
        bool Checked {false};
        bool operator==(const TItemState&) const = default;
    };
    using TStates = std::array<TItemState, ItemCount>;

    [[nodiscard]] static TStates Prepare(const TInput& aInput);
};
