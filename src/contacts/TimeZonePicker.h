#pragma once

#include <cstdint>
#include <functional>

#include <QLineEdit>
#include <QPointer>
#include <QToolButton>
#include <QWidget>

// A UTC offset in signed minutes east of UTC, shown and typed as a sign, two hour digits, ":"
// and two minute digits; its button picks the offset of one of the system's time zones.
class TTimeZonePicker : public QWidget {
public:
    explicit TTimeZonePicker(QWidget* aParent = nullptr);

    [[nodiscard]] int32_t Offset() const;
    // Shows the offset; fires OnChange unless the picker is initializing.
    void SetOffset(int32_t aMinutes);
    [[nodiscard]] bool Initializing() const { return FInitializing; }
    void SetInitializing(bool aValue) { FInitializing = aValue; }
    [[nodiscard]] QLineEdit* Edit() const { return FTimeZoneEdt; }
    void UpdateTranslation();

    // Reads a typed "+hh:mm" or "-hh:mm": false, and nothing taken, for a text that is no offset,
    // minutes above 59 or hours above 23.
    [[nodiscard]] static bool ParseOffset(const QString& aText, int32_t& aMinutes);
    [[nodiscard]] static QString FormatOffset(int32_t aMinutes);

    std::function<void()> OnChange;

protected:
    void resizeEvent(QResizeEvent* aEvent) override;

private:
    void EditChanged();
    void ChooseTimeZone();

    QPointer<QLineEdit> FTimeZoneEdt;
    QPointer<QToolButton> FTimeZoneBtn;
    int32_t FOffset = 0;
    bool FInitializing = true;
    bool FShowing = false;
};
