#pragma once

#include <cstdint>

#include <QColor>
#include <QString>
#include <QTimer>
#include <QWidget>

class QLabel;

// A small box that slides in from its window's top edge with a title and a message, stays a while
// and slides out again: over 30 ticks of 100 ms it comes fully into view, it stays for 40 more, and
// over the next 30 it leaves and hides. GUI thread.
class TCEFInfoPanel : public QWidget {
public:
    static constexpr int32_t PanelWidth = 300;
    static constexpr int32_t PanelHeight = 53;
    static constexpr int32_t TickMs = 100;
    static constexpr int32_t SlideTicks = 30;
    static constexpr int32_t StayTicks = 40;

    explicit TCEFInfoPanel(QWidget* aParent);

    // Starts sliding in, centred on the window, from just above its top edge.
    void ShowInfo(const QString& aTitle, const QString& aMessage, const QColor& aColour);
    void HideInfo();
    // One step of the slide; the timer calls it.
    void Tick();

    [[nodiscard]] int32_t Ticks() const { return FTicks; }
    [[nodiscard]] QString Title() const;
    [[nodiscard]] QString Message() const;

private:
    QLabel* FTitle;
    QLabel* FMessage;
    QTimer FTimer;
    int32_t FTicks {0};
};
