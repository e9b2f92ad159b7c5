#pragma once

#include <cstdint>
#include <functional>

#include <QColor>
#include <QList>
#include <QPoint>
#include <QPointer>
#include <QRect>

#include "ui/Align.h"
#include "ui/BackBufferPanel.h"

// The splitter bar between two aligned controls: dragging it resizes the neighbour on the side it
// is aligned to, live, between MinSize and what the parent leaves. It shows a column (vertical bar)
// or row (horizontal bar) of round grip dots, drawn into its back buffer. Call AfterConstruction
// before use.
class TGripSplitter : public TBackBufferPanel {
public:
    enum class TSplitterDirection { sdHorizontal = 0, sdVertical = 1 };
    // Replaces the splitter's own resizing of the neighbour.
    using TUpdateSizeEvent = std::function<void(TGripSplitter* aSender, int32_t aNewControlSize)>;

    explicit TGripSplitter(QWidget* aParent = nullptr);

    // Vertical bars keep to the left unless aligned right; horizontal ones to the top unless
    // aligned bottom.
    TSplitterDirection Direction() const { return FDirection; }
    void SetDirection(TSplitterDirection aValue);
    TAlign Align() const { return WidgetAlign(this); }
    void SetAlign(TAlign aValue);
    uint32_t MinSize() const { return FMinSize; }
    void SetMinSize(uint32_t aValue) { FMinSize = aValue; }
    uint8_t Dots() const { return FDots; }
    void SetDots(uint8_t aValue);
    QColor BkgColor() const { return FBkgColor; }
    void SetBkgColor(const QColor& aValue);
    // With CustomControl the splitter never searches for its neighbour: Control stays as set.
    bool CustomControl() const { return FCustomControl; }
    void SetCustomControl(bool aValue) { FCustomControl = aValue; }
    QWidget* Control() const { return FControl; }
    void SetControl(QWidget* aValue) { FControl = aValue; }
    void SetOnUpdateSize(TUpdateSizeEvent aHandler) { FOnUpdateSize = std::move(aHandler); }
    // Redraws the grip into the buffer and shows it.
    void ForceRefresh();
    // Fills the part of the buffer that the control covers with BkgColor; the rest is never shown,
    // as every resize clears again before the grip is drawn.
    void ClearBackBuffer() override;

    // Dot size for a bar of aSize: its thickness less 2, kept within 3..5.
    [[nodiscard]] static int32_t DotSize(TSplitterDirection aDirection, const QSize& aSize);
    // The bounding squares of the dots, centred on the bar.
    [[nodiscard]] static QList<QRect> DotRects(TSplitterDirection aDirection, const QSize& aSize,
                                               uint8_t aDots);

protected:
    // A descendant may refuse a size (false) or change it.
    virtual bool CanResize(int32_t& aNewSize);

    void resizeEvent(QResizeEvent* aEvent) override;
    void mousePressEvent(QMouseEvent* aEvent) override;
    void mouseMoveEvent(QMouseEvent* aEvent) override;
    void mouseReleaseEvent(QMouseEvent* aEvent) override;

private:
    void DrawGrip();
    QWidget* FindControl() const;
    int32_t ComputeMaxSize() const;
    // The size the neighbour gets for the pointer at aPos, clamped; the bar's offset goes to aSplit.
    int32_t ComputeSplit(const QPoint& aPos, int32_t& aSplit) const;
    void UpdateSize();

    QPointer<QWidget> FControl;
    QPoint FDownPos;
    uint32_t FMinSize = 30;
    int32_t FMaxSize = 0;
    int32_t FNewSize = 0;
    int32_t FSplit = 0;
    int32_t FOldSize = -1;
    TSplitterDirection FDirection = TSplitterDirection::sdVertical;
    QColor FBkgColor = QColor(0xFF, 0xFF, 0xFF);
    uint8_t FDots = 3;
    // The buffer is rebuilt at the next resize, even when it is large enough.
    bool FDirChanged = false;
    bool FCustomControl = false;
    TUpdateSizeEvent FOnUpdateSize;
};
