#pragma once

#include <cstdint>
#include <functional>

#include <QPoint>
#include <QRect>
#include <QString>

#include "platform/gui/CanvasTypes.h"
#include "ui/Colors.h"
#include "ui/EditKeyHandlers.h"
#include "ui/WinControlEx.h"

class QPainter;
class QResizeEvent;
class TBkgTextEdt;
class TEditFramePainter;
class TPanelEx;

// A one-line edit in a painted frame, the common part of the button bar's address and search
// edits: the frame panel and the inner edit, the focus, hot and disabled states the frame is
// painted with, and the inner edit's events handed to the owner under names that begin "OnEdit".
// Writing Text raises no change event. What lies in the frame besides the text (its pictures,
// where the mouse is over them, what a click on them does) is the subclass's.
//
// The owner creates it, sizes it and calls AfterCreation once. Sizes are logical pixels.
class TFramedEditEx : public TWinControlEx {
    Q_OBJECT
public:
    using TNotifyEvent = std::function<void(QObject* aSender)>;
    using TKeyEvent = TEditKeyHandlers::TKeyEvent;
    using TMouseMoveEvent =
        std::function<void(QObject* aSender, Qt::KeyboardModifiers aShift, int aX, int aY)>;
    using TMouseEvent = std::function<void(QObject* aSender, Qt::MouseButton aButton,
                                           Qt::KeyboardModifiers aShift, int aX, int aY)>;

    void AfterCreation();
    void SetFocusedComponent();
    // A left click on the inner edit, as if the user had made it.
    void EmulatedClick();
    void SelectAll();

    [[nodiscard]] QString Text() const;
    // With the focus in the edit the caret goes after the last character.
    void SetText(const QString& aValue);
    [[nodiscard]] QString BkgText() const;
    void SetBkgText(const QString& aValue);

    [[nodiscard]] TColor BkgColor() const { return FBkgColor; }
    void SetBkgColor(TColor aValue);
    [[nodiscard]] TColor BtnBkgColor() const { return FBtnBkgColor; }
    void SetBtnBkgColor(TColor aValue);
    [[nodiscard]] int32_t InnerPadding() const { return FInnerPadding; }
    void SetInnerPadding(int32_t aValue) { FInnerPadding = aValue; }
    [[nodiscard]] bool TryUseThemes() const { return FTryUseThemes; }
    void SetTryUseThemes(bool aValue);

    [[nodiscard]] bool IsFocused() const { return FIsFocused; }
    void SetIsFocused(bool aValue);
    [[nodiscard]] bool IsHot() const { return FIsHot; }
    void SetIsHot(bool aValue);
    [[nodiscard]] bool IsDisabled() const { return FIsDisabled; }
    void SetIsDisabled(bool aValue);

    // The inner edit's bounds with inclusive right and bottom; all zero without it.
    [[nodiscard]] plat::RECT TextEdtRect() const;
    [[nodiscard]] int32_t InnerHeight() const { return height() - 2 * FInnerPadding; }

    void SetOnEditEnter(TNotifyEvent aHandler) { FOnEditEnter = std::move(aHandler); }
    void SetOnEditExit(TNotifyEvent aHandler) { FOnEditExit = std::move(aHandler); }
    void SetOnEditChange(TNotifyEvent aHandler) { FOnEditChange = std::move(aHandler); }
    void SetOnEditKeyDown(TKeyEvent aHandler) { FKeyHandlers.OnKeyDown = std::move(aHandler); }
    void SetOnEditKeyUp(TKeyEvent aHandler) { FKeyHandlers.OnKeyUp = std::move(aHandler); }
    void SetOnEditKeyPress(TKeyEvent aHandler) { FKeyHandlers.OnKeyPress = std::move(aHandler); }
    void SetOnEditMouseMove(TMouseMoveEvent aHandler) { FOnEditMouseMove = std::move(aHandler); }
    void SetOnEditMouseEnter(TNotifyEvent aHandler) { FOnEditMouseEnter = std::move(aHandler); }
    void SetOnEditMouseLeave(TNotifyEvent aHandler) { FOnEditMouseLeave = std::move(aHandler); }
    void SetOnEditMouseDown(TMouseEvent aHandler) { FOnEditMouseDown = std::move(aHandler); }
    void SetOnEditMouseUp(TMouseEvent aHandler) { FOnEditMouseUp = std::move(aHandler); }
    void SetOnEditClick(TNotifyEvent aHandler) { FOnEditClick = std::move(aHandler); }
    void SetOnEditMouseActivate(TNotifyEvent aHandler) { FOnEditMouseActivate = std::move(aHandler); }

protected:
    // Where the mouse is for the frame's highlight: off the frame, over the text, or over the
    // frame at a point of it.
    enum class THover : uint8_t { Off, Text, Frame };

    explicit TFramedEditEx(QWidget* aParent);

    // The location a hover stands for: None off the frame, Text over the text, otherwise what
    // aOverFrame answers for the point.
    template <typename TLocation, typename TOverFrame>
    [[nodiscard]] static TLocation HoverLocation(THover aHover, TOverFrame aOverFrame) {
        switch (aHover) {
        case THover::Off:
            return TLocation::None;
        case THover::Text:
            return TLocation::Text;
        case THover::Frame:
            break;
        }
        return aOverFrame();
    }

    [[nodiscard]] TBkgTextEdt* InnerEdit() const { return FEdit; }
    // Lays the inner edit out again after a picture or its switch changed.
    void LayoutEdit();
    void RepaintIfShowing();
    void RepaintIfThemed();

    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;
    // The owner sizes the control as a whole; the frame and the text follow.
    void resizeEvent(QResizeEvent* aEvent) override;

private:
    // The inner edit's place in the control for a text line of aTextHeight.
    [[nodiscard]] virtual QRect TextEdtBounds(int32_t aTextHeight) const = 0;
    virtual void HoverChanged(THover aHover, QPoint aAt) = 0;
    // A mouse button came up over the frame (not the text).
    virtual void FrameClicked(QPoint aAt) = 0;
    virtual void PaintPictures(TEditFramePainter& aPainter) = 0;

    void CreateComponents();
    void PaintFrame(QPainter& aPainter);
    void MouseMoved(Qt::KeyboardModifiers aModifiers, QPoint aPosition, bool aOverFrame);
    [[nodiscard]] bool FrameEvent(QEvent* aEvent);
    [[nodiscard]] bool EditEvent(QEvent* aEvent);

    TPanelEx* FBackPnl = nullptr;
    TBkgTextEdt* FEdit = nullptr;
    TColor FBkgColor = 0xFFFFFF;
    TColor FBtnBkgColor = 0xC0C0C0;
    int32_t FInnerPadding = 3;
    int32_t FTextHeight = 14;
    TNotifyEvent FOnEditEnter;
    TNotifyEvent FOnEditExit;
    TNotifyEvent FOnEditChange;
    TEditKeyHandlers FKeyHandlers;
    TMouseMoveEvent FOnEditMouseMove;
    TNotifyEvent FOnEditMouseEnter;
    TNotifyEvent FOnEditMouseLeave;
    TMouseEvent FOnEditMouseDown;
    TMouseEvent FOnEditMouseUp;
    TNotifyEvent FOnEditClick;
    TNotifyEvent FOnEditMouseActivate;
    bool FTryUseThemes = true;
    bool FIsFocused = false;
    bool FIsHot = false;
    bool FIsDisabled = false;
    bool FUpdatingText = false;
};
