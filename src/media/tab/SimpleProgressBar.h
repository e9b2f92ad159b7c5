#pragma once

#include <cstdint>
#include <functional>

#include <QWidget>

// The player's seek bar: an outlined track filled up to the position with a vertical gradient, and
// the elapsed and total time drawn over it so that it stays readable on both parts. A left click
// (no key held) moves the position to the clicked place while seeking is allowed and the length is
// known, and reports it. GUI thread.
class TSimpleProgressBar : public QWidget {
public:
    explicit TSimpleProgressBar(QWidget* aParent = nullptr);

    [[nodiscard]] int32_t Position() const { return FPosition; }
    // Clamped into 0..Max; redraws only when it changed.
    void SetPosition(int32_t aValue);
    [[nodiscard]] int32_t Max() const { return FMax; }
    // Stored; the next drawing shows them.
    void SetSeconds(int32_t aSeconds, int32_t aTotalSeconds);
    [[nodiscard]] int32_t Seconds() const { return FSeconds; }
    [[nodiscard]] int32_t TotalSeconds() const { return FTotalSeconds; }
    void SetCanSeek(bool aValue) { FCanSeek = aValue; }
    // The position a click at aX gives on a bar aWidth wide: round(x * Max / width), halves away
    // from zero; 0 for a width of 0.
    [[nodiscard]] static int32_t PositionAt(int aX, int aWidth, int32_t aMax);
    // "mm:ss", with hours and days in front when there are any; every part at least two digits.
    [[nodiscard]] static QString InfoText(int32_t aSeconds, int32_t aTotalSeconds);

    std::function<void(int32_t aPosition)> OnProgressChange;

protected:
    void paintEvent(QPaintEvent* aEvent) override;
    void mouseReleaseEvent(QMouseEvent* aEvent) override;

private:
    int32_t FPosition = 0;
    int32_t FMax = 1000;
    int32_t FSeconds = 0;
    int32_t FTotalSeconds = 0;
    bool FCanSeek = true;
};
