#pragma once

#include <cstdint>
#include <functional>

#include <QImage>
#include <QString>

#include "platform/gui/CanvasTypes.h"
#include "ui/Colors.h"
#include "ui/EditKeyHandlers.h"
#include "ui/SearchEditAreas.h"
#include "ui/WinControlEx.h"

class QKeyEvent;
class TBkgTextEdt;
class TPanelEx;

// The search field of the button bar: a one-line edit in a painted frame with a loupe at its left
// end. Clicking the loupe raises OnLoupeClick; the inner edit's events reach the owner under
// names that begin "OnEdit". Writing Text raises no change event.
//
// The owner creates it, sizes it, calls AfterCreation once and then assigns the loupe and the
// grey hint text. Sizes are logical pixels.
class TSearchEditEx : public TWinControlEx {
    Q_OBJECT
public:
    using TNotifyEvent = std::function<void(QObject* aSender)>;
    using TKeyEvent = TEditKeyHandlers::TKeyEvent;
    using TMouseMoveEvent =
        std::function<void(QObject* aSender, Qt::KeyboardModifiers aShift, int aX, int aY)>;

    explicit TSearchEditEx(QWidget* aParent = nullptr);

    void AfterCreation();
    void SetFocusedComponent();
    // A left click on the inner edit, as if the user had made it.
    void EmulatedClick();
    void SelectAll();

    [[nodiscard]] QString Text() const;
    void SetText(const QString& aValue);
    [[nodiscard]] QString BkgText() const;
    void SetBkgText(const QString& aValue);
    [[nodiscard]] const QImage& Loupe() const { return FLoupe; }
    void SetLoupe(const QImage& aValue);
    [[nodiscard]] TColor BkgColor() const { return FBkgColor; }
    void SetBkgColor(TColor aValue);
    [[nodiscard]] TColor BtnBkgColor() const { return FBtnBkgColor; }
    void SetBtnBkgColor(TColor aValue);
    [[nodiscard]] int32_t InnerPadding() const { return FInnerPadding; }
    void SetInnerPadding(int32_t aValue) { FInnerPadding = aValue; }
    [[nodiscard]] bool TryUseThemes() const { return FTryUseThemes; }
    void SetTryUseThemes(bool aValue);
    [[nodiscard]] bool ShowLoupe() const { return FShowLoupe; }
    void SetShowLoupe(bool aValue);
    [[nodiscard]] int32_t SelStart() const;
    void SetSelStart(int32_t aValue);

    [[nodiscard]] bool IsFocused() const { return FIsFocused; }
    void SetIsFocused(bool aValue);
    [[nodiscard]] bool IsHot() const { return FIsHot; }
    void SetIsHot(bool aValue);
    [[nodiscard]] bool IsDisabled() const { return FIsDisabled; }
    void SetIsDisabled(bool aValue);
    [[nodiscard]] TSearchEditAreas::TLocation Location() const { return FLocation; }
    void SetLocation(TSearchEditAreas::TLocation aValue);

    [[nodiscard]] plat::RECT LoupeRect() const;
    // The inner edit's bounds with inclusive right and bottom; all zero without it.
    [[nodiscard]] plat::RECT TextEdtRect() const;
    [[nodiscard]] int32_t InnerHeight() const { return height() - 2 * FInnerPadding; }

    [[nodiscard]] TBkgTextEdt* QueryEdit() const { return FQueryEdt; }

    void SetOnLoupeClick(TNotifyEvent aHandler) { FOnLoupeClick = std::move(aHandler); }
    void SetOnEditEnter(TNotifyEvent aHandler) { FOnEditEnter = std::move(aHandler); }
    void SetOnEditExit(TNotifyEvent aHandler) { FOnEditExit = std::move(aHandler); }
    void SetOnEditChange(TNotifyEvent aHandler) { FOnEditChange = std::move(aHandler); }
    void SetOnEditKeyDown(TKeyEvent aHandler) { FKeyHandlers.OnKeyDown = std::move(aHandler); }
    void SetOnEditKeyUp(TKeyEvent aHandler) { FKeyHandlers.OnKeyUp = std::move(aHandler); }
    void SetOnEditKeyPress(TKeyEvent aHandler) { FKeyHandlers.OnKeyPress = std::move(aHandler); }
    void SetOnEditMouseMove(TMouseMoveEvent aHandler) { FOnEditMouseMove = std::move(aHandler); }
    void SetOnEditMouseActivate(TNotifyEvent aHandler) { FOnEditMouseActivate = std::move(aHandler); }

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    void CreateComponents();
    void LayoutEdit();
    void PaintFrame(QPainter& aPainter);
    void RepaintIfThemed();
    void MouseMoved(Qt::KeyboardModifiers aModifiers, QPoint aPosition, bool aOverFrame);
    [[nodiscard]] bool FrameEvent(QEvent* aEvent);
    [[nodiscard]] bool EditEvent(QEvent* aEvent);
    [[nodiscard]] TSearchEditAreas Areas() const;

    TPanelEx* FBackPnl = nullptr;
    TBkgTextEdt* FQueryEdt = nullptr;
    TColor FBkgColor = 0xFFFFFF;
    TColor FBtnBkgColor = 0xC0C0C0;
    QImage FLoupe;
    int32_t FInnerPadding = 3;
    int32_t FTextHeight = 14;
    TSearchEditAreas::TLocation FLocation = TSearchEditAreas::TLocation::None;
    TNotifyEvent FOnLoupeClick;
    TNotifyEvent FOnEditEnter;
    TNotifyEvent FOnEditExit;
    TNotifyEvent FOnEditChange;
    TEditKeyHandlers FKeyHandlers;
    TMouseMoveEvent FOnEditMouseMove;
    TNotifyEvent FOnEditMouseActivate;
    bool FTryUseThemes = true;
    bool FIsFocused = false;
    bool FIsHot = false;
    bool FIsDisabled = false;
    bool FUpdatingText = false;
    bool FShowLoupe = true;
};
