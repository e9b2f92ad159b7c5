#pragma once

#include <cstdint>
#include <functional>

#include <QWidget>

// The mail tab's one-line status bar: what the tab is doing, and during an export or import of
// messages a progress bar in its right quarter. Both are asked for at every repaint. GUI thread.
class TMailStatusBar : public QWidget {
    Q_OBJECT

public:
    explicit TMailStatusBar(QWidget* aParent = nullptr);

    std::function<QString()> Text;
    // 0 to 100 while a transfer runs; below 0 for none.
    std::function<int32_t()> Progress;

protected:
    void paintEvent(QPaintEvent* aEvent) override;
};
