#pragma once

#include <QScrollArea>
#include <QSize>

class TScrollBoxExChildPanel;

// A vertical stack of full-width rows in a scroll box: the rows are children of Contents(), kept
// as wide as the box's client area and stacked without gaps. Modified is raised by the rows'
// managers.
class TScrollBoxEx : public QScrollArea {
    Q_OBJECT

public:
    explicit TScrollBoxEx(QWidget* aParent = nullptr);

    // The parent of the rows.
    [[nodiscard]] QWidget* Contents() const { return FContents; }

    // The first visible row keeps its top; every later visible row follows the one before it.
    void SetChildPanelsTop();
    // Frees every row, the last first.
    void DestroyChildPanels();
    // The lowest bottom of the visible rows that are not HiddenPanel; 0 when there is none.
    [[nodiscard]] int MaxPanelBottom() const;
    // Every row takes the box's width, less the vertical scroll bar while it shows.
    void ResizeChildControls();
    // Resets every row, the last first, then re-stacks them.
    void ResetChildPanels();

    [[nodiscard]] bool Modified() const { return FModified; }
    virtual void SetModified(bool aValue) { FModified = aValue; }

protected:
    void resizeEvent(QResizeEvent* aEvent) override;

private:
    [[nodiscard]] QList<TScrollBoxExChildPanel*> Rows() const;
    // The contents follow the stack's height, so the box scrolls over all of it.
    void FitContents();

    QWidget* FContents = nullptr;
    bool FModified = false;
};
