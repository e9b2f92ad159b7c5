#pragma once

#include <cstdint>

#include <QTimer>
#include <QWidget>

#include "broker/announcer/AnnouncerFade.h"

class QLabel;

// The announcer pop-up: a small frameless window that never takes the focus, stacked from the top
// right corner of the screen's work area by its slot. It fades in, stays and fades out
// (TAnnouncerFade), then closes and frees itself.
class TAnnouncerForm final : public QWidget {
public:
    static constexpr int32_t Width = 300;
    // The gap around the pop-up, in device-independent pixels.
    static constexpr int32_t Gap = 3;

    // aColor is 0x00BBGGRR.
    TAnnouncerForm(const QString& aTitle, const QString& aMsgText, uint32_t aColor, int32_t aSlot,
                   uint32_t aID);

    // Black text on a background whose red, green and blue average above 126, else white.
    [[nodiscard]] static bool DarkText(uint32_t aColor);

    [[nodiscard]] uint32_t ID() const { return FID; }
    [[nodiscard]] int32_t ShowPosition() const { return FShowPosition; }
    [[nodiscard]] const TAnnouncerFade& Fade() const { return FFade; }
    [[nodiscard]] QString Title() const;
    [[nodiscard]] QString MsgText() const;
    // Where the pop-up of that slot goes on the screen it is shown on.
    [[nodiscard]] QPoint PlacedAt() const;
    // One message of the pop-up's timer, carrying the state it was started for.
    void TimerMessage(uint32_t aValue);

protected:
    void showEvent(QShowEvent* aEvent) override;

private:
    void Apply(const TAnnouncerFade::TTimerAction& aAction);

    QLabel* FTitleLbl = nullptr;
    QLabel* FMessageLbl = nullptr;
    QTimer FTimer;
    uint32_t FTimerValue = 0;
    TAnnouncerFade FFade;
    int32_t FShowPosition;
    uint32_t FID;
};
