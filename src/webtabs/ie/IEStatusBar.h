#pragma once

#include <cstdint>
#include <functional>

#include <QIcon>
#include <QString>
#include <QWidget>

class QLabel;
class QToolButton;
class THubAccess;
class TPanelIconSource;

// The status bar along the bottom of a third-engine tab: the page's status text, then the pop-up
// blocker's icon, whose click moves the hub's mode on (block all, allow all, allow the user's,
// block all again), and the connection icon, whose click asks for the connection information (not
// shown without a way to it).
// Both icons give their meaning as a hint and wait for a hub. GUI thread.
class TIEStatusBar : public QWidget {
public:
    static constexpr int32_t BarHeight = 22;
    static constexpr int32_t IconPanelWidth = 30;

    struct THooks {
        std::function<THubAccess*()> Hub;
        std::function<void()> ShowConnection;
    };

    TIEStatusBar(QWidget* aParent, THooks aHooks);

    [[nodiscard]] QString StatusBarText() const;
    void SetStatusBarText(const QString& aText);
    // The icons and hints as the hub's settings stand now.
    void Refresh();
    void LoadImages(const TPanelIconSource& aIcons);

    [[nodiscard]] QToolButton* PopUpBlockerButton() const { return FPopUpBlocker; }
    [[nodiscard]] QToolButton* ConnectionButton() const { return FConnection; }

    // The pop-up blocker's mode after aMode; 2 for a mode out of range.
    [[nodiscard]] static int32_t NextPopUpBlocker(int32_t aMode);

private:
    [[nodiscard]] int32_t PopUpBlocker() const;
    void CyclePopUpBlocker();

    THooks FHooks;
    QLabel* FText;
    QToolButton* FPopUpBlocker;
    QToolButton* FConnection;
    QIcon FModeIcons[3];
};
