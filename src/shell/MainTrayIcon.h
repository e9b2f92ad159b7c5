#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include <QObject>
#include <QPoint>
#include <QString>

class QIcon;
class QSystemTrayIcon;

// The main window's icon in the desktop's notification area, where the desktop has one: its
// balloons and its click, which opens the main menu. Without a notification area there is no icon
// and the balloons are not shown; the program works the same otherwise. GUI thread.
class TMainTrayIcon : public QObject {
public:
    // aTrayAvailable: whether the desktop has a notification area (Qt's answer by default).
    explicit TMainTrayIcon(const QIcon& aIcon, bool aTrayAvailable, QObject* aParent = nullptr);
    ~TMainTrayIcon() override;

    // The icon exists.
    [[nodiscard]] bool Available() const { return FTrayIcon != nullptr; }
    // The text shown over the icon, the product's name and version; empty without an icon.
    [[nodiscard]] QString Hint() const;
    // False without an icon.
    [[nodiscard]] bool ShowBalloon(const QString& aTitle, const QString& aText, uint32_t aTimeoutMs);
    // A click on the icon, at the pointer's screen position.
    std::function<void(const QPoint& aScreenPoint)> OnClicked;

private:
    std::unique_ptr<QSystemTrayIcon> FTrayIcon;
};
