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
constexpr uint16_t F3 = 0x72;
constexpr uint16_t BrowserSearch = 0xAA;
} // namespace VirtualKey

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
    // After a layout every node may be gone or moved: the routing forgets the nodes it kept.
    void ForgetNodes();

private:
    void LeftButtonDown(TShiftState aShift, TIntPoint aPt);
    void LeftButtonUp(TShiftState aShift, TIntPoint aPt);
    void MouseMove(TIntPoint aPt);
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
    TNodeExt* FSelectedNode = nullptr;
    TControlElement* FControl = nullptr;
    TNodeExt* FScrollingNode = nullptr;
    TNodeExt* FHoverNode = nullptr;
};
