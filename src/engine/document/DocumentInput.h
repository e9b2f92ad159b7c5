#pragma once

#include <cstdint>

#include <QString>

#include "engine/dom/NodeRecords.h"
#include "platform/base/WinTypes.h"

class TControlElement;
class TElement;
class TNodeExt;

// What a pointer interaction is doing, from the press to the release.
namespace MouseStatus {
constexpr int32_t None = 0;
constexpr int32_t SelectingText = 1; // pressed outside any control or scrollable element
constexpr int32_t Pressed = 2;       // pressed on a control or a scrollable element
constexpr int32_t WordSelected = 3;  // a double click selected a word
constexpr int32_t SelectingControlText = 4;
constexpr int32_t SelectingItems = 5;
constexpr int32_t DraggingVertThumb = 6;
constexpr int32_t DraggingHorzThumb = 7;
constexpr int32_t SelectingBoxText = 8;
} // namespace MouseStatus

// The pointer shape the host shows (lParam of the cursor message).
namespace PointerKind {
constexpr int32_t Normal = 0;
constexpr int32_t Busy = 1;
constexpr int32_t Text = 2;
constexpr int32_t Link = 3;
constexpr int32_t SizeGrip = 4;
} // namespace PointerKind

// Virtual key codes the engine reads.
namespace VirtualKey {
constexpr uint16_t Tab = 0x09;
constexpr uint16_t Return = 0x0D;
constexpr uint16_t Space = 0x20;
constexpr uint16_t PageUp = 0x21;
constexpr uint16_t PageDown = 0x22;
constexpr uint16_t End = 0x23;
constexpr uint16_t Home = 0x24;
constexpr uint16_t Left = 0x25;
constexpr uint16_t Up = 0x26;
constexpr uint16_t Right = 0x27;
constexpr uint16_t Down = 0x28;
constexpr uint16_t C = 0x43;
constexpr uint16_t F = 0x46;
constexpr uint16_t Control = 0x11;
constexpr uint16_t F3 = 0x72;
constexpr uint16_t BrowserSearch = 0xAA;
} // namespace VirtualKey

// What a right click tells the host, for its context menu (lParam of the menu message).
namespace MenuFlag {
constexpr uint32_t Copy = 0x1;
constexpr uint32_t Cut = 0x2;
constexpr uint32_t Paste = 0x4;
constexpr uint32_t Undo = 0x8;
constexpr uint32_t Redo = 0x10;
constexpr uint32_t SelectAll = 0x20;
constexpr uint32_t Delete = 0x40;
constexpr uint32_t ServerInfo = 0x80;
constexpr uint32_t Link = 0x100;
constexpr uint32_t Image = 0x200;
constexpr uint32_t BackgroundImage = 0x400;
constexpr uint32_t Frame = 0x800;
constexpr uint32_t Page = 0x1000;
constexpr uint32_t Address = 0x2000;
constexpr uint32_t EMail = 0x4000;
} // namespace MenuFlag

// What lies under a right click.
struct TContextMenuFacts {
    // The page's (or the control's) selected text; a password field gives none.
    QString SelectedText;
    const TControlElement* Control = nullptr;
    bool HasImage = false;
    bool HasBackgroundImage = false;
    bool IsFrame = false;
    bool HasMainResource = false;
};
[[nodiscard]] uint32_t ContextMenuFlags(const TContextMenuFacts& aFacts);
// A selection that names a web address: complete, or a word with an inner dot and no trailing one.
[[nodiscard]] bool LooksLikeAddress(const QString& aText);
// A selection that names a mail address: an inner "@" with a dot after it, not at the end.
[[nodiscard]] bool LooksLikeEMail(const QString& aText);

// The shift state of a key's data: bit 27 Shift, 28 Ctrl, 29 Alt.
[[nodiscard]] TShiftState ShiftStateOfKeyData(plat::LPARAM aKeyData);
// The shift state of a pointer message's modifier bits: 1 Shift, 2 Ctrl.
[[nodiscard]] TShiftState ShiftStateOfPointer(plat::WPARAM aModifiers);

// What the input routing needs of its document.
class TInputDocument {
public:
    virtual ~TInputDocument() = default;
    // The topmost node under a viewport point inside the content rectangle; nullptr elsewhere.
    [[nodiscard]] virtual TNodeExt* SearchNode(TIntPoint aViewportPt) = 0;
    // The document node itself, which scrolls the viewport.
    [[nodiscard]] virtual TElement& DocumentElement() = 0;
    [[nodiscard]] virtual TControlElement* FocusedControl() const = 0;
    virtual void UnFocusAllControls() = 0;
    // Tab: the next control in tab order takes the focus; false when there was none left.
    virtual bool NextDocControl(bool aBackward) = 0;
    // Every node loses its hover but the one numbered aID.
    virtual void UnHotNodes(int32_t aID) = 0;
    virtual void RedrawNode(const TNodeExt& aNode) = 0;
    virtual void RedrawAll() = 0;
    virtual void StartHeldButtonTimer() = 0;
    virtual void StopHeldButtonTimer() = 0;
    // The pointer shape for the host, and the address of the link under the pointer (empty: none).
    virtual void ShowPointer(int32_t aKind, const QString& aLinkInfo) = 0;
    // The focus leaves the page (Tab after the last control).
    virtual void FocusLeavesPage() = 0;
    [[nodiscard]] virtual bool Busy() const = 0;
    // The size grip of a viewport with both scroll bars.
    [[nodiscard]] virtual bool InsideSizeGrip(TIntPoint aViewportPt) const = 0;
    // Selects the page's text between two document points (device pixels of the scrolled content)
    // inside the element numbered aRootID, -1 for the whole page; an empty range clears it.
    virtual void SetTextSelection(TIntPoint aDownPt, TIntPoint aUpPt, int32_t aRootID) = 0;
    // How far the viewport is scrolled, device pixels: a document point less it is a viewport point.
    [[nodiscard]] virtual TIntPoint ScrollOffset() const = 0;
    // The viewport's content height and a line of the default font, device pixels.
    [[nodiscard]] virtual int32_t ViewportHeight() const = 0;
    [[nodiscard]] virtual int32_t LineHeight() const = 0;
    // A right click on aNode (with its control, or none): the host is asked for its menu.
    virtual void ShowContextMenu(TControlElement* aControl, TNodeExt& aNode) = 0;
    // Ctrl+C without a control that takes it: the page's selection goes to the clipboard.
    virtual void CopySelectedText() = 0;
    // Ctrl+F, F3 and the search key: the next match of the host's search text is selected.
    virtual void SearchText() = 0;

protected:
    TInputDocument() = default;
};

// The engine thread's routing of pointer, wheel, focus and key messages to the node they concern:
// the press finds the node under the point and its control, which takes the focus and the press;
// the scrolling node (the node under the point when it scrolls, else its nearest scrolling
// ancestor, else the document) takes wheel steps and keys no control takes; the pointer's moves
// give the hover state and the pointer shape. Engine thread only.
class TDocumentInput {
public:
    explicit TDocumentInput(TInputDocument& aDocument) : FDocument(aDocument) {}

    // One input message of the host (pointer points are the host's client points); false for a
    // message that is not input.
    bool HandleMessage(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam);
    // The held-button timer's tick: repeated scroll-bar arrows and pages.
    void HeldButtonTick();

    [[nodiscard]] int32_t Status() const { return FStatus; }
    [[nodiscard]] TNodeExt* SelectedNode() const { return FSelectedNode; }
    [[nodiscard]] TNodeExt* ScrollingNode() const { return FScrollingNode; }
    [[nodiscard]] TNodeExt* HoverNode() const { return FHoverNode; }
    // Where the pointer was last pressed or moved.
    [[nodiscard]] TIntPoint MousePoint() const { return FMousePt; }
    // After a layout every node may be gone or moved: the routing forgets the nodes it kept.
    void ForgetNodes();

private:
    void LeftButtonDown(TShiftState aShift, TIntPoint aPt);
    void LeftButtonUp(TShiftState aShift, TIntPoint aPt);
    void RightButtonDown(TIntPoint aPt);
    void MouseMove(TIntPoint aPt);
    // A press that starts or, with Shift after an earlier one, extends a selection of the page.
    void StartSelection(TShiftState aShift, TIntPoint aPt);
    // The page's selection from the press to aPt, within aRootID.
    void SelectTo(TIntPoint aPt, int32_t aRootID);
    // A drag near or beyond the viewport's top or bottom scrolls the page toward it.
    void AutoScroll(TIntPoint aPt);
    [[nodiscard]] int32_t SelectionRoot() const;
    void Hover(TIntPoint aPt);
    void Wheel(bool aVertical, int32_t aDelta);
    void KeyDown(uint16_t aKey, plat::LPARAM aKeyData);
    void KeyUp(uint16_t aKey, plat::LPARAM aKeyData);
    void Character(uint16_t aChar, plat::LPARAM aKeyData);
    // The node under aPt: the selected node, its control (which takes the focus) and the
    // scrolling node.
    void HitTest(TIntPoint aPt);
    void SetHover(TNodeExt* aNode);
    [[nodiscard]] TNodeExt* ScrollingNodeOf(TNodeExt* aNode);
    void UpdatePointer(TNodeExt* aNode, TIntPoint aPt);

    TInputDocument& FDocument;
    int32_t FStatus = MouseStatus::None;
    TIntPoint FMousePt;
    // The selection's press and its other end, in document points; -1 before the first press.
    TIntPoint FMouseDownPt {-1, -1};
    TIntPoint FMouseUpPt {-1, -1};
    TNodeExt* FSelectedNode = nullptr;
    TControlElement* FControl = nullptr;
    TNodeExt* FScrollingNode = nullptr;
    TNodeExt* FHoverNode = nullptr;
};
