#pragma once

#include <functional>

#include <QProgressBar>
#include <QString>

// A progress bar that writes a caption, or its percentage, centred over the bar.
class TProgressBarEx : public QProgressBar {
public:
    // Asked at every paint; its caption wins over ShowPercent.
    using TOnGetCaptionEvent = std::function<void(QString& aCaption)>;

    explicit TProgressBarEx(QWidget* aParent = nullptr);

    bool ShowPercent() const { return FShowPercent; }
    void SetShowPercent(bool aValue);
    void SetOnGetCaption(TOnGetCaptionEvent aHandler);

    // What the bar writes over itself: the handler's caption, else with ShowPercent the share of
    // the way from the minimum to the maximum, truncated ("0%" for an empty range), else nothing.
    [[nodiscard]] QString Caption() const;

protected:
    void paintEvent(QPaintEvent* aEvent) override;

private:
    TOnGetCaptionEvent FOnGetCaption;
    bool FShowPercent = false;
};
