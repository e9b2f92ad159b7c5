/*
 * Routes the host's input messages to the node they concern. HandleMessage unpacks each message
 * and calls one handler. A left press runs HitTest and sets FStatus, which later moves and the
 * release read to know what they continue; the release sets it back to None. FScrollingNode, set
 * by a press or by hovering, takes the wheel and the keys when no focused control does. The kept
 * node pointers are not owned, so ForgetNodes must run before nodes that went away could be used
 * again.
 */
#include "engine/document/DocumentInput.h"

#include <algorithm>

#include "core/URI.h"
#include "engine/document/DocumentMessages.h"
#include "engine/elements/ControlElement.h"
#include "engine/elements/LinkElement.h"

namespace {

// The signed cast matters during a drag above or left of the viewport: a word of 0xFFFF becomes
// -1, not 65535, and AutoScroll tests for such negative values.
TIntPoint PointOf(plat::LPARAM aLParam) {
    // x and y as signed 16-bit values in the low and the high word.
    return {static_cast<int16_t>(static_cast<uint16_t>(aLParam & 0xFFFF)),
            static_cast<int16_t>(static_cast<uint16_t>((aLParam >> 16) & 0xFFFF))};
}

// The mask keeps the modifier bits 27 to 29 out of the count: 0x18000001 gives 1.
int32_t RepeatCountOf(plat::LPARAM aKeyData) {
    return static_cast<int32_t>(aKeyData & 0xFFFF);
}

// A hit inside a control counts as a hit on the control. The result is nullptr when neither the
// node nor its control ancestor is a TControlElement.
TControlElement* ControlOf(TNodeExt* aNode) {
    if (aNode == nullptr)
        return nullptr;
    if (auto* control = dynamic_cast<TControlElement*>(aNode))
        return control;
    return dynamic_cast<TControlElement*>(aNode->ParentControlNode());
}

// The element that takes the hover of a node: text belongs to its element.
TNodeExt* HoverTargetOf(TNodeExt* aNode) {
    // nullptr passes through, and a parent that is no TNodeExt also gives nullptr; SetHover takes
    // that as no hover.
    if (aNode == nullptr || dynamic_cast<TElement*>(aNode) != nullptr)
        return aNode;
    return dynamic_cast<TNodeExt*>(aNode->parentNode());
}

} // namespace

bool LooksLikeAddress(const QString& aText) {
    const QString text = aText.trimmed();
    if (text.isEmpty())
        return false;
    TURI uri;
    uri.SetURI(text);
    if (uri.IsComplete())
        return true;
    // The search starts at index 1, so a leading dot alone does not count: ".com" finds none and
    // gives -1, while "a.b" finds 1.
    const qsizetype dot = text.indexOf(QLatin1Char('.'), 1);
    // Just the first inner dot is compared with the end, hence the separate test for a trailing
    // one: in "a.b." the dot at 1 passes and endsWith rejects the text.
    return !text.contains(QLatin1Char(' ')) && dot > 0 && dot < text.size() - 1 &&
           !text.endsWith(QLatin1Char('.'));
}

bool LooksLikeEMail(const QString& aText) {
    const QString text = aText.trimmed();
    // The prefix is 7 characters long, so something must follow it; a bare "mailto:" goes on to
    // the "@" test and fails there.
    if (text.startsWith(QStringLiteral("mailto:"), Qt::CaseInsensitive) && text.size() > 7)
        return true;
    const qsizetype at = text.indexOf(QLatin1Char('@'), 1);
    if (at <= 0 || at >= text.size() - 1)
        return false;
    const qsizetype dot = text.indexOf(QLatin1Char('.'), at + 1);
    return dot > at + 1 && dot < text.size() - 1;
}

uint32_t ContextMenuFlags(const TContextMenuFacts& aFacts) {
    // Page is set whatever was hit, so the result is never 0.
    uint32_t flags = MenuFlag::Page;
    if (!aFacts.SelectedText.isEmpty()) {
        flags |= MenuFlag::Copy;
        if (LooksLikeAddress(aFacts.SelectedText))
            flags |= MenuFlag::Address;
        if (LooksLikeEMail(aFacts.SelectedText))
            flags |= MenuFlag::EMail;
    }
    if (const TControlElement* control = aFacts.Control) {
        // The control is asked for its selection because SelectedText is empty for a password
        // field. Cut and Delete share this one condition.
        const bool cuts = control->CanCutText() && control->HasSelectedText();
        flags |= (cuts ? MenuFlag::Cut | MenuFlag::Delete : 0U) |
                 (control->CanPasteText() ? MenuFlag::Paste : 0U) |
                 (control->CanUndoText() && control->HasUndoText() ? MenuFlag::Undo : 0U) |
                 (control->CanRedoText() && control->HasRedoText() ? MenuFlag::Redo : 0U) |
                 (control->CanSelectText() ? MenuFlag::SelectAll : 0U) |
                 (control->CanOpenLink() ? MenuFlag::Link : 0U);
    }
    flags |= (aFacts.HasImage ? MenuFlag::Image : 0U) |
             (aFacts.HasBackgroundImage ? MenuFlag::BackgroundImage : 0U) |
             (aFacts.IsFrame ? MenuFlag::Frame : 0U) | (aFacts.HasMainResource ? MenuFlag::ServerInfo : 0U);
    return flags;
}

// For example, 0x18000001 has bits 27 and 28 set and gives Shift and Ctrl; the 1 in the low word
// is the repeat count and is ignored here.
TShiftState ShiftStateOfKeyData(plat::LPARAM aKeyData) {
    TShiftState state = 0;
    if ((aKeyData & (1LL << 27)) != 0)
        state |= ShiftStateBit::Shift;
    if ((aKeyData & (1LL << 28)) != 0)
        state |= ShiftStateBit::Ctrl;
    if ((aKeyData & (1LL << 29)) != 0)
        state |= ShiftStateBit::Alt;
    return state;
}

// Pointer messages have no bit for Alt, so Alt is never part of this result.
TShiftState ShiftStateOfPointer(plat::WPARAM aModifiers) {
    return ((aModifiers & 1U) != 0 ? ShiftStateBit::Shift : 0U) |
           ((aModifiers & 2U) != 0 ? ShiftStateBit::Ctrl : 0U);
}

// True means that the message is an input message, not that it changed something: a handler may
// ignore it because of FStatus and the result is still true.
bool TDocumentInput::HandleMessage(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) {
    switch (aMsg) {
    case DocMsg::LeftButtonDown:
        LeftButtonDown(ShiftStateOfPointer(aWParam), PointOf(aLParam));
        return true;
    case DocMsg::LeftButtonUp:
        LeftButtonUp(ShiftStateOfPointer(aWParam), PointOf(aLParam));
        return true;
    case DocMsg::RightButtonDown:
        RightButtonDown(PointOf(aLParam));
        return true;
    case DocMsg::MouseMove:
        MouseMove(PointOf(aLParam));
        return true;
    case DocMsg::MouseEnter:
        Hover(PointOf(aLParam));
        return true;
    case DocMsg::MouseLeave:
        // Leaving ends a drag or selection in progress, so the next move hovers again. FHoverNode
        // and the selection's points stay as they are.
        FStatus = MouseStatus::None;
        return true;
    case DocMsg::DoubleClick:
        FMousePt = PointOf(aLParam);
        // The word is selected in the control that already has the focus; no new hit test is made.
        // WordSelected then makes presses do nothing until a release, a key release, a leave or
        // ForgetNodes resets the status, or a focus loss that does not keep the word.
        if (TControlElement* control = FDocument.FocusedControl();
            control != nullptr && control->CanSelectWord() && control->InsideContentRect(FMousePt)) {
            control->SelectWord();
            FStatus = MouseStatus::WordSelected;
        }
        return true;
    case DocMsg::WheelVertical:
    case DocMsg::WheelHorizontal:
        Wheel(aMsg == DocMsg::WheelVertical, static_cast<int32_t>(aLParam));
        return true;
    case DocMsg::FocusLost:
        // A frame that gives the focus up keeps a word its double click selected.
        if (!(aWParam == 1 && FStatus == MouseStatus::WordSelected)) {
            FDocument.UnFocusAllControls();
            FStatus = MouseStatus::None;
        }
        return true;
    case DocMsg::KeyDown:
        KeyDown(static_cast<uint16_t>(aWParam), aLParam);
        return true;
    case DocMsg::KeyUp:
        KeyUp(static_cast<uint16_t>(aWParam), aLParam);
        return true;
    case DocMsg::Character:
        Character(static_cast<uint16_t>(aWParam), aLParam);
        return true;
    default:
        return false;
    }
}

// After this FSelectedNode is never nullptr, which RightButtonDown relies on when it dereferences
// it. FControl and FScrollingNode can both be nullptr, and callers must test them.
void TDocumentInput::HitTest(TIntPoint aPt) {
    TNodeExt* node = FDocument.SearchNode(aPt);
    FSelectedNode = node != nullptr ? node : &FDocument.DocumentElement();
    FControl = node != nullptr ? ControlOf(node) : nullptr;
    FScrollingNode = ScrollingNodeOf(FSelectedNode);
}

TNodeExt* TDocumentInput::ScrollingNodeOf(TNodeExt* aNode) {
    if (aNode == nullptr)
        return nullptr;
    return aNode->CanScroll() ? aNode : aNode->ParentScrollingNode();
}

void TDocumentInput::LeftButtonDown(TShiftState aShift, TIntPoint aPt) {
    // Going on would take the focus from the control whose word was just selected.
    if (FStatus == MouseStatus::WordSelected)
        return;
    FMousePt = aPt;
    // The old focus goes before the new control gets its press below; in the other order this call
    // would also undo the focus that came with the press.
    FDocument.UnFocusAllControls();
    HitTest(aPt);
    // Each press starts the timer, even one with nothing to repeat; HeldButtonTick stops it at the
    // first tick that OnHeldBtn declines.
    FDocument.StartHeldButtonTimer();
    if (FControl != nullptr) {
        // The first match decides: text selection goes before item selection, and both before the
        // thumbs. What is left, such as a press outside the content, is Pressed.
        if (FControl->CanSelectText() && FControl->InsideContentRect(aPt)) {
            FStatus = MouseStatus::SelectingControlText;
            FControl->SetTextSelectionStart(aPt);
        } else if (FControl->CanSelectItem() && FControl->InsideContentRect(aPt)) {
            FStatus = MouseStatus::SelectingItems;
            FControl->SetItemSelection();
        } else if (FControl->InsideScrollBarVertThumbRect(aPt)) {
            FStatus = MouseStatus::DraggingVertThumb;
            // The thumb gets the press point before MouseMove sends it positions to scroll to.
            FControl->SetScrollVertThumbOffset(aPt.Y);
        } else if (FControl->InsideScrollBarHorizThumbRect(aPt)) {
            FStatus = MouseStatus::DraggingHorzThumb;
            FControl->SetScrollHorzThumbOffset(aPt.X);
        } else {
            FStatus = MouseStatus::Pressed;
        }
        FControl->OnLeftMouseButtonDown(aShift, aPt);
        return;
    }
    if (FScrollingNode != nullptr) {
        if (FScrollingNode->InsideScrollBarVertThumbRect(aPt)) {
            FStatus = MouseStatus::DraggingVertThumb;
            FScrollingNode->SetScrollVertThumbOffset(aPt.Y);
        } else if (FScrollingNode->InsideScrollBarHorizThumbRect(aPt)) {
            FStatus = MouseStatus::DraggingHorzThumb;
            FScrollingNode->SetScrollHorzThumbOffset(aPt.X);
        } else if (FScrollingNode->InsideContentRect(aPt)) {
            // The status must be set before StartSelection, because SelectionRoot reads it to
            // choose between this element and the whole page.
            FStatus = MouseStatus::SelectingBoxText;
            StartSelection(aShift, aPt);
        } else {
            FStatus = MouseStatus::Pressed;
        }
        FScrollingNode->OnLeftMouseButtonDown(aShift, aPt);
        return;
    }
    FStatus = MouseStatus::SelectingText;
    StartSelection(aShift, aPt);
}

void TDocumentInput::StartSelection(TShiftState aShift, TIntPoint aPt) {
    const TIntPoint offset = FDocument.ScrollOffset();
    // Ends are kept in document points so that they stay on their text while the page scrolls: a
    // press at Y 50 with the page scrolled by 300 is stored as 350.
    const TIntPoint at {aPt.X + offset.X, aPt.Y + offset.Y};
    // The initial -1 means that there is no earlier press to extend from. With Shift the old press
    // stays as the fixed end and only the other end moves.
    if ((aShift & ShiftStateBit::Shift) != 0 && FMouseDownPt.X >= 0 && FMouseDownPt.Y >= 0) {
        FMouseUpPt = at;
        FDocument.SetTextSelection(FMouseDownPt, FMouseUpPt, SelectionRoot());
        return;
    }
    // No selection is set yet. A click without a move has equal ends at its release, and that
    // empty range clears the old selection.
    FMouseDownPt = at;
    FMouseUpPt = at;
}

int32_t TDocumentInput::SelectionRoot() const {
    // The document element counts as the whole page, so only a drag within another scrolling
    // element is confined to that element's id.
    if (FStatus != MouseStatus::SelectingBoxText || FScrollingNode == nullptr ||
        FScrollingNode == &FDocument.DocumentElement())
        return -1;
    return FScrollingNode->InternalID;
}

void TDocumentInput::SelectTo(TIntPoint aPt, int32_t aRootID) {
    const TIntPoint offset = FDocument.ScrollOffset();
    FMouseUpPt = {aPt.X + offset.X, aPt.Y + offset.Y};
    FDocument.SetTextSelection(FMouseDownPt, FMouseUpPt, aRootID);
}

void TDocumentInput::AutoScroll(TIntPoint aPt) {
    TNodeExt* node = FScrollingNode != nullptr ? FScrollingNode : &FDocument.DocumentElement();
    const int32_t bottom = FDocument.ViewportHeight();
    // At least 1, so the bands exist even for a line height of 0. With a viewport of 600 and a
    // line of 20, Y 610 scrolls three lines down, 590 one and 580 none; Y -5 scrolls one line up
    // and -25 three. The lower band lies inside the viewport, the upper one outside it.
    const int32_t line = std::max(FDocument.LineHeight(), 1);
    // Three lines a move beyond the edge, one while within a line of it.
    if (aPt.Y > bottom)
        node->OnKeyDown(VirtualKey::Down, 3, 0);
    else if (aPt.Y > bottom - line)
        node->OnKeyDown(VirtualKey::Down, 1, 0);
    else if (aPt.Y < -line)
        node->OnKeyDown(VirtualKey::Up, 3, 0);
    else if (aPt.Y < 0)
        node->OnKeyDown(VirtualKey::Up, 1, 0);
}

void TDocumentInput::RightButtonDown(TIntPoint aPt) {
    if (FStatus == MouseStatus::WordSelected)
        return;
    FMousePt = aPt;
    HitTest(aPt);
    // The focus and FStatus are left alone, so the menu can still act on a focused control's
    // selection.
    FDocument.ShowContextMenu(FControl, *FSelectedNode);
}

void TDocumentInput::LeftButtonUp(TShiftState aShift, TIntPoint aPt) {
    FDocument.StopHeldButtonTimer();
    FMousePt = aPt;
    switch (FStatus) {
    case MouseStatus::Pressed:
    case MouseStatus::SelectingItems:
    case MouseStatus::DraggingVertThumb:
    case MouseStatus::DraggingHorzThumb:
        // The release goes to the control that has the focus now, not to the FControl kept from
        // the press; the scrolling node gets it only when no control is focused.
        if (TControlElement* control = FDocument.FocusedControl()) {
            control->OnLeftMouseButtonUp(aShift, aPt);
            FDocument.DocumentElement().UnClick();
        } else if (FScrollingNode != nullptr) {
            FScrollingNode->OnLeftMouseButtonUp(aShift, aPt);
            FDocument.RedrawNode(*FScrollingNode);
        }
        break;
    case MouseStatus::SelectingControlText:
        if (TControlElement* control = FDocument.FocusedControl())
            control->SetTextSelectionEnd(aPt);
        break;
    case MouseStatus::SelectingText:
    case MouseStatus::SelectingBoxText:
        SelectTo(aPt, SelectionRoot());
        break;
    // None and WordSelected end here: the release after a double click changes nothing but the
    // status, so the word stays selected.
    default:
        break;
    }
    // This must come last, since SelectionRoot still needs the status of the drag above.
    FStatus = MouseStatus::None;
}

void TDocumentInput::MouseMove(TIntPoint aPt) {
    switch (FStatus) {
    case MouseStatus::SelectingText:
    case MouseStatus::SelectingBoxText:
        FMousePt = aPt;
        // A drag confined to an inner element does not scroll the page. AutoScroll comes before
        // SelectTo, which reads the scroll offset anew and so takes in what was just scrolled.
        if (FStatus == MouseStatus::SelectingText || FScrollingNode == &FDocument.DocumentElement())
            AutoScroll(aPt);
        SelectTo(aPt, SelectionRoot());
        break;
    case MouseStatus::SelectingControlText:
        FMousePt = aPt;
        if (TControlElement* control = FDocument.FocusedControl())
            control->SetTextSelectionEnd(aPt);
        break;
    case MouseStatus::DraggingVertThumb:
    case MouseStatus::DraggingHorzThumb: {
        FMousePt = aPt;
        TNodeExt* dragged = FDocument.FocusedControl();
        if (dragged == nullptr)
            dragged = FScrollingNode;
        if (dragged == nullptr)
            break;
        if (FStatus == MouseStatus::DraggingVertThumb)
            dragged->SetScrollVertPosition(aPt.Y);
        else
            dragged->SetScrollHorzPosition(aPt.X);
        break;
    }
    default:
        Hover(aPt);
        break;
    }
}

void TDocumentInput::Hover(TIntPoint aPt) {
    // Moves while Pressed, SelectingItems or WordSelected also arrive here. Returning keeps the
    // FScrollingNode that the press chose, which the release needs, and leaves FMousePt at the
    // press.
    if (FStatus != MouseStatus::None)
        return;
    FMousePt = aPt;
    TNodeExt* node = FDocument.SearchNode(aPt);
    if (node == nullptr) {
        TElement& document = FDocument.DocumentElement();
        FScrollingNode = document.CanScroll() ? &document : nullptr;
        SetHover(FScrollingNode);
    } else {
        FScrollingNode = ScrollingNodeOf(node);
        SetHover(HoverTargetOf(node));
    }
    // The node itself is passed, not its hover target, and it may be nullptr.
    UpdatePointer(node, aPt);
}

void TDocumentInput::SetHover(TNodeExt* aNode) {
    // Moves within one element end here and cause no redraw.
    if (aNode == FHoverNode)
        return;
    // Hover is cleared before the old node is redrawn, so that it is painted without it; -1 spares
    // no node.
    FDocument.UnHotNodes(aNode != nullptr ? aNode->InternalID : -1);
    if (FHoverNode != nullptr)
        FDocument.RedrawNode(*FHoverNode);
    FHoverNode = aNode;
    if (aNode != nullptr) {
        aNode->SetHot(true);
        FDocument.RedrawNode(*aNode);
    }
}

void TDocumentInput::UpdatePointer(TNodeExt* aNode, TIntPoint aPt) {
    // Busy replaces only the normal pointer; the text, link and size grip pointers are shown even
    // while the document is busy.
    const int32_t base = FDocument.Busy() ? PointerKind::Busy : PointerKind::Normal;
    if (aNode == nullptr) {
        FDocument.ShowPointer(FDocument.InsideSizeGrip(aPt) ? PointerKind::SizeGrip : base, QString());
        return;
    }
    // Tested before the link, so a text field inside a link shows the text pointer and no address.
    if (const TControlElement* control = ControlOf(aNode);
        control != nullptr && control->CanSelectText() && control->InsideContentRect(aPt)) {
        FDocument.ShowPointer(PointerKind::Text, QString());
        return;
    }
    const auto* link = dynamic_cast<const TA_Element*>(aNode->Is_A_TAG() ? aNode : aNode->ParentANode());
    if (link != nullptr && !link->href().isEmpty()) {
        FDocument.ShowPointer(PointerKind::Link, link->href());
        return;
    }
    FDocument.ShowPointer(base, QString());
}

void TDocumentInput::Wheel(bool aVertical, int32_t aDelta) {
    // The division drops the remainder: -240 gives -2 steps, while 100 gives 0 and scrolls
    // nothing.
    const int32_t steps = aDelta / 120;
    const auto scrolls = [aVertical](const TNodeExt& aNode) {
        return aVertical ? aNode.CanScrollVert() : aNode.CanScrollHorz();
    };
    TNodeExt* node = FDocument.FocusedControl();
    // A focused control that cannot scroll in this direction leaves the wheel to the scrolling
    // node. If that cannot either, nothing scrolls; its ancestors are not tried.
    if (node == nullptr || !scrolls(*node))
        node = FScrollingNode != nullptr ? FScrollingNode : &FDocument.DocumentElement();
    if (!scrolls(*node) || steps == 0)
        return;
    // The node's scroll bars redraw what they scrolled; a second request would paint the whole
    // viewport after a wheel step that moved the painted pixels.
    if (aVertical)
        node->ScrollVert(steps);
    else
        node->ScrollHoriz(steps);
}

void TDocumentInput::KeyDown(uint16_t aKey, plat::LPARAM aKeyData) {
    if (FStatus == MouseStatus::SelectingText)
        return;
    const TShiftState shift = ShiftStateOfKeyData(aKeyData);
    // Tab and the search keys are taken before the focused control is looked up, so no control
    // gets their key down.
    if (aKey == VirtualKey::Tab) {
        if (!FDocument.NextDocControl((shift & ShiftStateBit::Shift) != 0))
            FDocument.FocusLeavesPage();
        return;
    }
    if ((aKey == VirtualKey::F && (shift & ShiftStateBit::Ctrl) != 0) || aKey == VirtualKey::F3 ||
        aKey == VirtualKey::BrowserSearch) {
        FDocument.SearchText();
        return;
    }
    // Without a scrolling node (the pointer never came over the page) the keys scroll the page.
    TNodeExt* node = FDocument.FocusedControl();
    // A control copies its own selection; elsewhere Ctrl+C copies the page's, and does not scroll.
    if (node == nullptr && aKey == VirtualKey::C && (shift & ShiftStateBit::Ctrl) != 0) {
        FDocument.CopySelectedText();
        return;
    }
    if (node == nullptr)
        node = FScrollingNode != nullptr ? FScrollingNode : &FDocument.DocumentElement();
    node->OnKeyDown(aKey, RepeatCountOf(aKeyData), shift);
}

void TDocumentInput::KeyUp(uint16_t aKey, plat::LPARAM aKeyData) {
    if (FStatus == MouseStatus::SelectingText)
        return;
    if (TControlElement* control = FDocument.FocusedControl())
        control->OnKeyUp(aKey, RepeatCountOf(aKeyData), ShiftStateOfKeyData(aKeyData));
    FDocument.DocumentElement().UnClick();
    // A key release also ends WordSelected and any drag other than SelectingText, which returned
    // above.
    FStatus = MouseStatus::None;
}

void TDocumentInput::Character(uint16_t aChar, plat::LPARAM aKeyData) {
    if (FStatus == MouseStatus::SelectingText)
        return;
    // Without a focused control the character is dropped; unlike key downs, it does not go on to
    // the scrolling node.
    if (TControlElement* control = FDocument.FocusedControl())
        control->OnKeyPress(aChar, RepeatCountOf(aKeyData));
}

void TDocumentInput::HeldButtonTick() {
    // A dragged thumb follows the pointer and repeats nothing; the timer runs on until the
    // release.
    if (FStatus == MouseStatus::DraggingVertThumb || FStatus == MouseStatus::DraggingHorzThumb)
        return;
    TNodeExt* node = FControl != nullptr ? FControl : FScrollingNode;
    // While Pressed, FMousePt stays at the press, so every repeat acts on the same point. A node
    // that declines, or none at all, stops the timer.
    if (node != nullptr && node->OnHeldBtn(FMousePt))
        FDocument.RedrawNode(*node);
    else
        FDocument.StopHeldButtonTimer();
}

// SetHover and Wheel, among others, dereference these pointers without asking whether the node
// still exists. The status goes too, as a drag has lost its node. The selection's points are
// document points, not nodes, and stay, so Shift can still extend from them.
void TDocumentInput::ForgetNodes() {
    FSelectedNode = nullptr;
    FControl = nullptr;
    FScrollingNode = nullptr;
    FHoverNode = nullptr;
    FStatus = MouseStatus::None;
}
