#pragma once

#include <cstdint>

#include <QWidget>

class QLabel;
class QProgressBar;

// What the main window shows while the hub starts: the logo, the product name and version, a progress bar
// that follows the hub's readiness bits, and one line of status text.
class TLoaderPanel : public QWidget {
public:
    explicit TLoaderPanel(QWidget* aParent = nullptr);

    // The share of the hub's components that reported ready, in percent, rounded.
    [[nodiscard]] static int Progress(uint32_t aReadinessMask);

    void UpdateProgressBar(uint32_t aReadinessMask);
    void ShowLoaderText(const QString& aText);
    [[nodiscard]] QString LoaderText() const;
    [[nodiscard]] int ProgressValue() const;

protected:
    void showEvent(QShowEvent* aEvent) override;

private:
    QLabel* FLogoLbl = nullptr;
    QLabel* FSplashLbl = nullptr;
    QProgressBar* FSplashPb = nullptr;
    QLabel* FTextLbl = nullptr;
};
