#pragma once

#include <cstdint>
#include <vector>

#include <QStatusBar>
#include <QString>

class QLabel;

// A status bar of text panels laid out from the left, each as wide as it was made, the last one
// taking what is left. A panel too narrow for its text shows it cut short and gives the whole text
// as its tool tip; a panel whose text fits has none. Texts are always plain, never markup.
class TStatusBarEx : public QStatusBar {
public:
    explicit TStatusBarEx(QWidget* aParent = nullptr);

    // Appends a panel aWidth pixels wide and answers its index.
    int32_t AddPanel(const QString& aText, int32_t aWidth);
    [[nodiscard]] int32_t PanelCount() const { return static_cast<int32_t>(FPanels.size()); }
    // Empty for an index out of range.
    [[nodiscard]] QString PanelText(int32_t aIndex) const;
    // Ignored for an index out of range.
    void SetPanelText(int32_t aIndex, const QString& aText);
    // The panel's place in the bar's client coordinates; empty for an index out of range.
    [[nodiscard]] QRect PanelRect(int32_t aIndex) const;

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    struct TPanel {
        QString Text;
        int32_t Width = 0;
        QLabel* Label = nullptr; // owned by the bar as its child
    };

    [[nodiscard]] bool IsPanel(int32_t aIndex) const { return aIndex >= 0 && aIndex < PanelCount(); }
    static void ShowText(const TPanel& aPanel);

    std::vector<TPanel> FPanels;
};
