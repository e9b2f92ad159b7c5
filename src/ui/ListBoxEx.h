#pragma once

#include <functional>

#include <QListWidget>
#include <QStyle>

class QPainter;

// A list of text items that tells its owner when it scrolls, can leave the drawing of its items to
// the owner, can drop its selection when the focus leaves, and sizes its rows by its font.
class TListBoxEx : public QListWidget {
public:
    using TNotifyEvent = std::function<void(TListBoxEx* aSender)>;
    // aIndex -1 asks for the rectangle of an empty list's focus; the handler draws everything.
    using TCustomItemDrawEvent = std::function<void(TListBoxEx* aControl, int aIndex, QPainter& aPainter,
                                                    const QRect& aRect, QStyle::State aState)>;

    explicit TListBoxEx(QWidget* aParent = nullptr);

    void SetOnScroll(TNotifyEvent aHandler) { FOnScroll = std::move(aHandler); }
    bool CustomDrawItem() const { return FCustomDrawItem; }
    void SetCustomDrawItem(bool aValue);
    void SetOnCustomDrawItem(TCustomItemDrawEvent aHandler);
    bool HideSelection() const { return FHideSelection; }
    void SetHideSelection(bool aValue) { FHideSelection = aValue; }
    bool ShowFocusRect() const { return FShowFocusRect; }
    void SetShowFocusRect(bool aValue);

    // The row height the font asks for: the height of "Wq" plus 4.
    [[nodiscard]] int FontItemHeight() const;

    void BeginUpdate();
    void EndUpdate();

    // Runs the owner's drawing for one item; false without custom drawing or a handler.
    bool DrawItem(int aIndex, QPainter& aPainter, const QRect& aRect, QStyle::State aState);

protected:
    void wheelEvent(QWheelEvent* aEvent) override;
    void focusOutEvent(QFocusEvent* aEvent) override;
    void changeEvent(QEvent* aEvent) override;

private:
    void RaiseScroll();

    TNotifyEvent FOnScroll;
    TCustomItemDrawEvent FOnCustomDrawItem;
    bool FCustomDrawItem = false;
    bool FHideSelection = false;
    bool FShowFocusRect = true;
    // While the list scrolls for a wheel turn, which is told once, after it.
    bool FInWheel = false;
};
