#pragma once

#include <cstdint>
#include <vector>

#include <QDialog>
#include <QString>

class QListWidget;

// The system's time zones by name, the zones farthest east first; the one chosen gives its
// standard offset from UTC.
class TTimeZonesDlg : public QDialog {
public:
    struct TZone {
        QString Display;
        int32_t Offset; // minutes east of UTC, standard time
    };

    explicit TTimeZonesDlg(QWidget* aParent = nullptr);

    // The zones of the system's time zone data, sorted by offset, east first.
    [[nodiscard]] static std::vector<TZone> SystemZones();
    [[nodiscard]] bool HasChoice() const;
    [[nodiscard]] int32_t Offset() const;
    [[nodiscard]] QListWidget* List() const { return FTimeZonesLb; }

private:
    std::vector<TZone> FZones;
    QListWidget* FTimeZonesLb = nullptr;
};
