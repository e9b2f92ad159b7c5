#pragma once

#include <memory>

#include <QList>
#include <QScrollArea>

class QVBoxLayout;
class TCategoryPanelEx;

// A borderless, scrolling column of folding panels, each kept to the top below the one before.
class TCategoryPanelGroupEx : public QScrollArea {
public:
    explicit TCategoryPanelGroupEx(QWidget* aParent = nullptr);

    // Takes the panel (it becomes the group's child), places it last and scrolls it into view.
    void AddPanel(TCategoryPanelEx* aPanel);
    // Takes the panel out of the group and hands it to the caller; nullptr when it is not here.
    [[nodiscard]] std::unique_ptr<TCategoryPanelEx> DeletePanel(TCategoryPanelEx* aPanel);
    const QList<TCategoryPanelEx*>& Panels() const { return FPanels; }

    // The folded height of the first panel; 0 without panels.
    [[nodiscard]] int CollapsedHeight() const;
    // How high one open panel can be while all the others are folded.
    [[nodiscard]] int MaxPanelHeight() const;

private:
    QWidget* FContent = nullptr;
    QVBoxLayout* FLayout = nullptr;
    QList<TCategoryPanelEx*> FPanels;
};
