// The INPUT element's editing: value and caret, keys, mouse selection, clipboard, one-step undo
// and the actions of check boxes, radio buttons and the button types.
#include <algorithm>

#include "engine/elements/FormElements.h"
#include "engine/elements/ControlMetrics.h"
#include "engine/elements/InputElement.h"
#include "engine/layout/NodeBoxes.h"

using namespace Qt::StringLiterals;

namespace {

// SelectWord strips these four characters from a word's end, while PrevWordStart and NextWordStart
// look for the plain space alone.
bool IsSeparator(QChar aChar) {
    return aChar == u'\t' || aChar == u'\n' || aChar == u'\r' || aChar == u' ';
}

} // namespace

// ---- Value, caret and selection ----

QString TINPUT_Element::ShownValue() const {
    // The mask has one asterisk per character of FValue, so a caret or selection index means the
    // same place in both strings. Text measuring and hit testing rely on that.
    return FInputType == InputType::Password ? QString(FValue.size(), u'*') : FValue;
}

// The snapshot for undo is taken here, so the caret and selection must still be the old ones:
// callers change the value first and move the caret afterwards. It is taken even when aValue
// equals the current value, and then replaces the earlier undo state.
void TINPUT_Element::SetValue(const QString& aValue) {
    FPrevCaretPos = FCaretPos;
    FPrevSelStart = FSelStart;
    FPrevSelEnd = FSelEnd;
    FPrevValue = FValue;
    const bool changed = aValue != FValue;
    FValue = aValue;
    MeasureText();
    if (changed)
        Redraw();
}

// The position is stored as given, so clamping is up to the caller. Scrolling is checked even when
// the caret stays put, because the text around it may have changed.
void TINPUT_Element::SetCaretPos(int32_t aValue) {
    const bool changed = aValue != FCaretPos;
    FCaretPos = aValue;
    KeepCaretVisible();
    if (changed)
        Redraw();
}

// The ends may come in either order, and a negative one means that no selection is set.
void TINPUT_Element::SetSelection(int32_t aStart, int32_t aEnd) {
    FSelStart = aStart;
    FSelEnd = aEnd;
    if (TControlHost* host = Host(); host != nullptr)
        host->SetHasSelectedNodes(HasSelectedText());
    Redraw();
}

void TINPUT_Element::SetChecked(bool aValue) {
    FChecked = aValue;
    // Checking a radio button unchecks the others of its name in the form; passing InternalID
    // keeps this one out of that walk. Unchecking has no effect on the group.
    if (FInputType != InputType::Radio || !aValue)
        return;
    // A radio button outside a form belongs to no group.
    if (TNodeExt* form = ParentFormNode(); form != nullptr && form->firstChild() != nullptr)
        form->firstChild()->UncheckRadioButtons(Name(), InternalID);
}

// FText_Width feeds scrolling, hit testing and the automatic width of buttons, so each direct
// write to FValue has to be followed by this call. An empty text or a lacking host gives 0.
void TINPUT_Element::MeasureText() {
    const TControlHost* host = Host();
    const QString shown = ShownValue();
    FText_Width = host != nullptr && !shown.isEmpty() ? host->TextWidth(*this, shown) : 0;
}

void TINPUT_Element::SetTextBox(float aLeft, float aRight, float aTextIndent) {
    FTextBoxLeft = aLeft;
    FTextBoxRight = aRight;
    FTextIndent = aTextIndent;
}

// Scrolls just when the caret has left the text box, and then brings it a quarter of the box
// inside the edge it crossed, so that typing on does not scroll at each character.
void TINPUT_Element::KeepCaretVisible() {
    const TControlHost* host = Host();
    if (host == nullptr || FTextBoxRight < FTextBoxLeft)
        return;
    // Both edges belong to the box, hence the 1: from 10 to 109 it is 100 wide.
    const float width = FTextBoxRight - FTextBoxLeft + 1;
    const float quarter = width / 4;
    const float before = host->TextWidth(*this, ShownValue().left(std::max(0, FCaretPos)));
    // With a box from 10 to 109, no indent, no scroll and 150 of text before the caret, caretX is
    // 160. For a text 200 wide the new scroll is min(101, 76) = 76, which puts the caret at 84, 25
    // short of the right edge.
    const float caretX = FTextBoxLeft + FTextIndent - FScrollPos + before;
    if (caretX < FTextBoxLeft)
        FScrollPos = std::max(0.0F, FTextIndent + before - quarter);
    else if (caretX > FTextBoxRight)
        FScrollPos =
            std::min(FTextIndent + FText_Width - width + 1, FTextIndent + before - (width - 1) + quarter);
}

// A lone start, as a mouse press leaves it, is not a selection, and neither are two equal ends.
bool TINPUT_Element::HasSelectedText() const {
    return FSelStart >= 0 && FSelEnd >= 0 && FSelStart != FSelEnd;
}

QString TINPUT_Element::SelectedText() const {
    // A password's characters never leave the field through a selection.
    if (!HasSelectedText() || FInputType == InputType::Password)
        return {};
    return FValue.mid(SelLeft(), SelRight() - SelLeft());
}

void TINPUT_Element::ClearSelection() {
    // Read before the ends are reset, since afterwards it would be false and the old highlight
    // would not be redrawn.
    const bool had = HasSelectedText();
    if (TControlHost* host = Host(); host != nullptr)
        host->SetHasSelectedNodes(false);
    FSelStart = FSelEnd = -1;
    if (had)
        Redraw();
}

int32_t TINPUT_Element::PrevWordStart() const {
    const int32_t caret = std::min(FCaretPos, static_cast<int32_t>(FValue.size()));
    // Starting two before the caret makes a caret at a word start go to the previous word. In "ab
    // cd" caret 5 gives 3, and caret 3 gives 0.
    for (int32_t i = caret - 2; i >= 0; --i)
        if (FValue.at(i) == u' ' && FValue.at(i + 1) != u' ')
            return i + 1;
    return 0;
}

int32_t TINPUT_Element::NextWordStart() const {
    const auto length = static_cast<int32_t>(FValue.size());
    // The search begins after the caret, so a caret on a word start moves on: in "ab cd" 0 gives
    // 3, and 3 gives the length, 5.
    for (int32_t i = std::max(0, FCaretPos) + 1; i < length; ++i)
        if (FValue.at(i) != u' ' && FValue.at(i - 1) == u' ')
            return i;
    return length;
}

// ---- Capabilities ----

bool TINPUT_Element::CanSelectText() const {
    // A password can be selected, so that it can be overwritten or deleted, but the copy and cut
    // checks below refuse it.
    return FInputType == InputType::Text || FInputType == InputType::Password ||
           FInputType == InputType::File;
}

bool TINPUT_Element::CanCopyText() const {
    return FInputType == InputType::Text || FInputType == InputType::File;
}

bool TINPUT_Element::CanCutText() const {
    return FInputType == InputType::Text && !FReadOnly;
}

bool TINPUT_Element::CanPasteText() const {
    // Passwords accept a paste although they allow no cut. DeleteText uses this check too, which
    // lets it work on them.
    return (FInputType == InputType::Text || FInputType == InputType::Password) && !FReadOnly;
}

// ---- Editing ----

bool TINPUT_Element::InsertText(const QString& aText) {
    // Replaces the selection or inserts at the caret, shortening the text to what FMaxLength
    // leaves; a negative FMaxLength sets no limit. False means that nothing fitted and nothing was
    // changed.
    QString text = aText;
    const auto length = static_cast<int32_t>(FValue.size());
    if (HasSelectedText()) {
        const int32_t left = SelLeft();
        // The selected characters free their room: with a limit of 10, a value of 8 and 3
        // selected, kept is 5 and up to 5 new characters fit.
        const int32_t kept = length - (SelRight() - left);
        if (FMaxLength >= 0 && kept + text.size() > FMaxLength)
            text = text.left(std::max(0, FMaxLength - kept));
        // Leaving before SetValue keeps both the selected text and the undo snapshot when there is
        // nothing to insert.
        if (text.isEmpty())
            return false;
        // The order matters: SetValue records the old caret and selection for undo, then the caret
        // moves, and the selection is dropped last.
        SetValue(FValue.left(left) + text + FValue.mid(SelRight()));
        SetCaretPos(left + static_cast<int32_t>(text.size()));
    } else {
        if (FMaxLength >= 0 && length + text.size() > FMaxLength)
            text = text.left(std::max(0, FMaxLength - length));
        if (text.isEmpty())
            return false;
        // The caret can lie beyond the value, because a reset or a newly chosen file replaces the
        // text without moving it.
        const int32_t at = std::clamp(FCaretPos, 0, length);
        SetValue(FValue.left(at) + text + FValue.mid(at));
        SetCaretPos(at + static_cast<int32_t>(text.size()));
    }
    ClearSelection();
    return true;
}

// Needs an existing selection, which the callers test first. As SetValue runs before the ends are
// cleared, undo brings back the highlight together with the text.
void TINPUT_Element::DeleteSelection() {
    const int32_t left = SelLeft();
    SetValue(FValue.left(left) + FValue.mid(SelRight()));
    SetCaretPos(left);
    ClearSelection();
}

void TINPUT_Element::OnKeyPress(uint16_t CharCode, int32_t RepeatCount) {
    if (TControlHost* host = Host(); host != nullptr)
        host->RestartCaretBlink();
    if (FInputType != InputType::Text && FInputType != InputType::Password)
        return;
    // Control characters are dropped here, since Backspace, Enter and the like are handled on
    // key-down.
    if (FDisabled || FReadOnly || CharCode <= 31 || CharCode == 127)
        return;
    // A repeat count of 3 inserts three characters in one SetValue, so a single undo removes them
    // together.
    static_cast<void>(InsertText(QString(std::max(1, RepeatCount), QChar(CharCode))));
}

// FSelStart is the anchor that stays in place and FSelEnd follows the caret, so a selection can
// grow to either side. With the caret at 2 in "hello", Shift+Right twice gives the ends 2 and 4.
void TINPUT_Element::MoveCaret(uint16_t aKey, int32_t aRepeat, TShiftState aShift) {
    const auto length = static_cast<int32_t>(FValue.size());
    const bool shift = (aShift & ControlKey::Shift) != 0;
    const bool ctrl = (aShift & ControlKey::Ctrl) != 0;
    const auto extend = [&] {
        FSelEnd = FCaretPos;
        if (TControlHost* host = Host(); host != nullptr && HasSelectedText())
            host->SetHasSelectedNodes(true);
        Redraw();
    };
    if (aKey == ControlKey::End || aKey == ControlKey::Home) {
        const int32_t target = aKey == ControlKey::End ? length : 0;
        if (!shift) {
            SetCaretPos(target);
            ClearSelection();
            return;
        }
        // The anchor has to be taken before the caret moves, or the selection would start at its
        // own end. An anchor already set is kept, which is how a selection is extended.
        if (FSelStart < 0)
            FSelStart = FCaretPos;
        SetCaretPos(target);
        extend();
        return;
    }
    // Home and End returned above and the callers pass just the four caret keys, so anything other
    // than Left is Right here.
    const bool left = aKey == ControlKey::Left;
    for (int32_t i = 0; i < std::max(1, aRepeat); ++i) {
        if (left ? FCaretPos <= 0 : FCaretPos >= length)
            break;
        if (shift && FSelStart < 0)
            FSelStart = FCaretPos;
        if (left)
            SetCaretPos(ctrl ? PrevWordStart() : FCaretPos - 1);
        else
            SetCaretPos(ctrl ? NextWordStart() : FCaretPos + 1);
        if (shift)
            extend();
    }
    // Runs even if the caret was already at the edge and did not move, so a plain arrow key still
    // drops the selection.
    if (!shift)
        ClearSelection();
}

void TINPUT_Element::TextKeyDown(uint16_t aKey, int32_t aRepeat, TShiftState aShift) {
    const bool ctrl = (aShift & ControlKey::Ctrl) != 0;
    const int32_t repeat = std::max(1, aRepeat);
    switch (aKey) {
    case ControlKey::Backspace:
        if (FReadOnly)
            return;
        // Each round makes its own SetValue call, so after a repeated key one undo restores the
        // last deletion alone.
        for (int32_t i = 0; i < repeat; ++i) {
            // The first round removes a selection as a whole and clears it; later rounds then
            // delete single characters.
            if (HasSelectedText()) {
                DeleteSelection();
            } else if (FCaretPos > 0) {
                const int32_t at = std::min(FCaretPos, static_cast<int32_t>(FValue.size()));
                SetValue(FValue.left(at - 1) + FValue.mid(at));
                SetCaretPos(at - 1);
            }
        }
        // Also removes a lone anchor left by a mouse click, which the next Shift+arrow would
        // otherwise extend from.
        ClearSelection();
        return;
    case ControlKey::Delete:
        if (FReadOnly)
            return;
        for (int32_t i = 0; i < repeat; ++i) {
            if (HasSelectedText()) {
                DeleteSelection();
            } else {
                // Delete removes the character after the caret and leaves the caret where it is;
                // at the end of the text it does nothing.
                const int32_t at = std::max(0, FCaretPos);
                if (at < FValue.size())
                    SetValue(FValue.left(at) + FValue.mid(at + 1));
            }
        }
        ClearSelection();
        return;
    case ControlKey::Enter:
        // No button takes part in this submit, so -1 is passed where a button would give its
        // InternalID.
        SubmitForm(-1);
        return;
    case ControlKey::End:
    case ControlKey::Home:
    case ControlKey::Left:
    case ControlKey::Right:
        MoveCaret(aKey, aRepeat, aShift);
        return;
    default:
        break;
    }
    // The keys below are commands with Ctrl only; without it a letter is text and arrives through
    // OnKeyPress.
    if (!ctrl)
        return;
    switch (aKey) {
    case ControlKey::A:
        SelectAllText();
        break;
    case ControlKey::C:
        CopyText();
        break;
    case ControlKey::V:
        PasteText();
        break;
    case ControlKey::X:
        CutText();
        break;
    case ControlKey::Y:
        RedoText();
        break;
    case ControlKey::Z:
        if ((aShift & ControlKey::Shift) != 0)
            RedoText();
        else
            UndoText();
        break;
    default:
        break;
    }
}

void TINPUT_Element::OnKeyDown(uint16_t CharCode, int32_t RepeatCount, TShiftState ShiftState) {
    if (TControlHost* host = Host(); host != nullptr)
        host->RestartCaretBlink();
    if (FDisabled)
        return;
    const bool enterOrSpace = CharCode == ControlKey::Enter || CharCode == ControlKey::Space;
    switch (FInputType) {
    case InputType::Text:
    case InputType::Password:
        TextKeyDown(CharCode, RepeatCount, ShiftState);
        break;
    case InputType::Checkbox:
    case InputType::Radio:
        if (CharCode == ControlKey::Enter)
            SubmitForm(-1);
        // A held Space repeats its key-down while the box stays pressed: it toggles once.
        else if (CharCode == ControlKey::Space && !Clicked())
            OnClick();
        break;
    case InputType::File:
        // FFocusedText tells the path text of a file input from its browse button. On the button
        // Enter and Space press it; on the text the caret moves and the path can be selected and
        // copied, but not edited.
        if (!FFocusedText) {
            if (enterOrSpace)
                OnClick();
        } else if (CharCode == ControlKey::End || CharCode == ControlKey::Home ||
                   CharCode == ControlKey::Left || CharCode == ControlKey::Right) {
            MoveCaret(CharCode, RepeatCount, ShiftState);
        } else if ((ShiftState & ControlKey::Ctrl) != 0 && CharCode == ControlKey::A) {
            SelectAllText();
        } else if ((ShiftState & ControlKey::Ctrl) != 0 && CharCode == ControlKey::C) {
            CopyText();
        }
        break;
    case InputType::Submit:
    case InputType::Reset:
    case InputType::Image:
    case InputType::Button:
        // This is just the press: submitting and resetting wait for the release in OnKeyUp.
        if (enterOrSpace)
            OnClick();
        break;
    default:
        break;
    }
}

void TINPUT_Element::OnKeyUp(uint16_t CharCode, int32_t, TShiftState) {
    if (FDisabled || (CharCode != ControlKey::Enter && CharCode != ControlKey::Space))
        return;
    if (FInputType == InputType::Submit || FInputType == InputType::Image)
        SubmitForm(InternalID);
    else if (FInputType == InputType::Reset)
        ResetForm();
    else if (FInputType == InputType::File && !FFocusedText)
        ChooseFile();
}

// ---- Mouse ----

void TINPUT_Element::OnClick() {
    if (FDisabled)
        return;
    switch (FInputType) {
    case InputType::Checkbox:
        SetChecked(!FChecked);
        SetClicked(true);
        break;
    case InputType::Radio:
        // A click on a checked radio button leaves it checked; it is unchecked by another of its
        // group or by a form reset.
        SetChecked(true);
        SetClicked(true);
        break;
    case InputType::File:
        if (!FFocusedText)
            SetClicked(true);
        break;
    default:
        TElementOf::OnClick();
        break;
    }
}

void TINPUT_Element::OnExit() {
    TElementOf::OnExit();
    FFocusedText = false;
    ClearSelection();
}

void TINPUT_Element::OnLeftMouseButtonDown(TShiftState ShiftState, TIntPoint aViewportPt) {
    if (FInputType != InputType::File) {
        TElementOf::OnLeftMouseButtonDown(ShiftState, aViewportPt);
        return;
    }
    if (FDisabled)
        return;
    const TControlHost* host = Host();
    if (host != nullptr && host->MouseOnBrowseButton()) {
        // Must come before OnClick, which presses a file input just while the text part does not
        // have the focus.
        FFocusedText = false;
        OnClick();
    } else {
        FFocusedText = true;
    }
    SetFocused(true);
}

void TINPUT_Element::OnLeftMouseButtonUp(TShiftState, TIntPoint) {
    // A release counts only after a press was registered on this element, so letting go here after
    // pressing elsewhere does nothing.
    if (!Clicked())
        return;
    if (FInputType == InputType::Submit || FInputType == InputType::Image)
        SubmitForm(InternalID);
    else if (FInputType == InputType::Reset)
        ResetForm();
    else if (FInputType == InputType::File)
        ChooseFile();
}

void TINPUT_Element::SetTextSelectionStartAt(int32_t aPosition) {
    if (!CanSelectText())
        return;
    FSelStart = std::clamp(aPosition, 0, static_cast<int32_t>(FValue.size()));
    // The end stays unset until the drag reports one, so a plain click places the caret without
    // selecting.
    FSelEnd = -1;
    if (TControlHost* host = Host(); host != nullptr)
        host->SetHasSelectedNodes(false);
    SetCaretPos(FSelStart);
}

void TINPUT_Element::SetTextSelectionEndAt(int32_t aPosition) {
    if (!CanSelectText())
        return;
    // Dragging to the left gives an end below the start; both are kept as they are, and SelLeft
    // and SelRight are used when the text is cut out.
    FSelEnd = std::clamp(aPosition, 0, static_cast<int32_t>(FValue.size()));
    if (TControlHost* host = Host(); host != nullptr)
        host->SetHasSelectedNodes(HasSelectedText());
    SetCaretPos(FSelEnd);
    Redraw();
}

void TINPUT_Element::SelectWord() {
    if (FDisabled || !CanSelectWord())
        return;
    // Both scans start from FCaretPos, so they must finish before SetCaretPos. In "ab cd" with the
    // caret at 1 they give 0 and 3, and stripping the space makes the selection 0 to 2.
    FSelStart = PrevWordStart();
    int32_t end = NextWordStart();
    while (end > 0 && IsSeparator(FValue.at(end - 1)))
        --end;
    if (end >= 0) {
        FSelEnd = end;
        SetCaretPos(end);
    }
    if (TControlHost* host = Host(); host != nullptr)
        host->SetHasSelectedNodes(HasSelectedText());
    Redraw();
}

void TINPUT_Element::SelectAllText() {
    if (FDisabled || !CanSelectText())
        return;
    FSelStart = 0;
    FSelEnd = static_cast<int32_t>(FValue.size());
    SetCaretPos(FSelEnd);
    if (TControlHost* host = Host(); host != nullptr)
        host->SetHasSelectedNodes(true);
    Redraw();
}

// ---- Clipboard and undo ----

void TINPUT_Element::CopyText() {
    TControlHost* host = Host();
    if (FDisabled || !CanCopyText() || !HasSelectedText() || host == nullptr)
        return;
    host->SetClipboardText(SelectedText());
}

void TINPUT_Element::CutText() {
    TControlHost* host = Host();
    // The clipboard is filled before DeleteSelection, which clears the range that SelectedText
    // reads.
    if (FDisabled || FReadOnly || !CanCutText() || !HasSelectedText())
        return;
    if (host != nullptr)
        host->SetClipboardText(SelectedText());
    DeleteSelection();
}

void TINPUT_Element::DeleteText() {
    if (FDisabled || FReadOnly || !CanPasteText() || !HasSelectedText())
        return;
    DeleteSelection();
}

void TINPUT_Element::PasteText() {
    TControlHost* host = Host();
    QString text;
    // The clipboard is asked last, so it is not read for a field that takes no paste.
    if (FDisabled || FReadOnly || !CanPasteText() || host == nullptr || !host->ClipboardText(text))
        return;
    static_cast<void>(InsertText(text));
}

void TINPUT_Element::UndoText() {
    if (FDisabled || FReadOnly || !CanUndoText() || !HasUndoText())
        return;
    // The current state is saved for RedoText before it is overwritten. The fields are then set
    // directly, because SetValue would replace the very snapshot being restored.
    FNextSelStart = FSelStart;
    FNextSelEnd = FSelEnd;
    FNextValue = FValue;
    FNextCaretPos = FCaretPos;
    FSelStart = FPrevSelStart;
    FSelEnd = FPrevSelEnd;
    FValue = FPrevValue;
    FCaretPos = FPrevCaretPos;
    // Measured before KeepCaretVisible, whose right-hand limit depends on FText_Width.
    MeasureText();
    KeepCaretVisible();
    if (TControlHost* host = Host(); host != nullptr && HasSelectedText())
        host->SetHasSelectedNodes(true);
    Redraw();
}

void TINPUT_Element::RedoText() {
    if (FDisabled || FReadOnly || !CanRedoText() || !HasRedoText())
        return;
    // The FPrev fields are left alone, so they still hold the state from before the edit that is
    // being redone.
    FSelStart = FNextSelStart;
    FSelEnd = FNextSelEnd;
    FValue = FNextValue;
    FCaretPos = FNextCaretPos;
    MeasureText();
    KeepCaretVisible();
    if (TControlHost* host = Host(); host != nullptr && HasSelectedText())
        host->SetHasSelectedNodes(true);
    Redraw();
}

// ---- Files ----

void TINPUT_Element::ChooseFile() {
    TControlHost* host = Host();
    QString path;
    // If no file is selected the former path stays.
    if (host != nullptr && host->SelectFile(path))
        SetChosenFile(path);
}

void TINPUT_Element::SetChosenFile(const QString& aPath) {
    // The old ends index the former path, so they go before the value changes. FReadOnly is not
    // tested, as it is set for file inputs and would block the chooser too.
    FSelStart = FSelEnd = -1;
    SetValue(aPath);
}

// ---- Mouse selection ----

TIntRect TINPUT_Element::BrowseButtonRect() const {
    const TIntRect padding = TNodeBoxes::GetFinalPaddingRect(*this);
    const TIntRect content = TNodeBoxes::GetFinalContentsRect(*this);
    // The automatic width of a file input reserves the same ScrollBarWidth + 4, so the two have to
    // change together. Edges are inclusive: a width of 20 with a right edge of 199 starts at 180.
    // In a narrow control the button begins no further left than the content.
    const auto width = static_cast<int32_t>(ControlMetrics::ScrollBarWidth + 4);
    return {std::max(content.Left, padding.Right - width + 1), padding.Top, padding.Right, padding.Bottom};
}

int32_t TINPUT_Element::CharIndexAt(TIntPoint aViewportPt) const {
    const TControlHost* host = Host();
    const QString shown = ShownValue();
    // The text origin moves left by the scroll, as in KeepCaretVisible, so a click finds the
    // character that is drawn there.
    const float left =
        static_cast<float>(TNodeBoxes::GetFinalContentsRect(*this).Left) + FTextIndent - FScrollPos;
    const float x = static_cast<float>(aViewportPt.X) - left;
    if (host == nullptr || x <= 0)
        return 0;
    if (x >= FText_Width)
        return static_cast<int32_t>(shown.size());
    // The boundary whose distance to the point is smallest.
    float before = 0;
    for (int32_t i = 1; i <= shown.size(); ++i) {
        const float after = host->TextWidth(*this, shown.left(i));
        // With boundaries at 10 and 18, x = 13 is 3 from the left one and gives i - 1, while x =
        // 14 is 4 from both and gives i.
        if (x < after)
            return x - before < after - x ? i - 1 : i;
        before = after;
    }
    return static_cast<int32_t>(shown.size());
}

void TINPUT_Element::SetTextSelectionStart(TIntPoint aViewportPt) {
    SetTextSelectionStartAt(CharIndexAt(aViewportPt));
}

void TINPUT_Element::SetTextSelectionEnd(TIntPoint aViewportPt) {
    SetTextSelectionEndAt(CharIndexAt(aViewportPt));
}

bool TINPUT_Element::InsideContentRect(TIntPoint aViewportPt) const {
    if (FInputType == InputType::Text || FInputType == InputType::Password)
        return TNodeBoxes::Contains(TNodeBoxes::GetFinalContentsRect(*this), aViewportPt);
    // In a file input padding and border count as text area as well, all but the browse button.
    // Types that show no editable or selectable text return false.
    if (FInputType == InputType::File)
        return TNodeBoxes::Contains(TNodeBoxes::GetFinalBorderRect(*this), aViewportPt) &&
               !TNodeBoxes::Contains(BrowseButtonRect(), aViewportPt);
    return false;
}
