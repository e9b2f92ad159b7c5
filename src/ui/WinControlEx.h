#pragma once

#include <QSize>
#include <QWidget>

// The base of the system's custom windowed controls. Its background is not erased unless EraseBkg
// is set, so controls that paint every pixel themselves do not flicker; it follows the active
// style and knows the style's scroll-bar size.
//
// Creation has two stages, as every control of the toolkit: the constructor only sets defaults, and
// whoever creates the control calls AfterConstruction once, before using it, so that derived
// classes can run their virtual set-up.
class TWinControlEx : public QWidget {
    Q_OBJECT

public:
    explicit TWinControlEx(QWidget* aParent = nullptr);

    virtual void AfterConstruction();

    // Width of a vertical and height of a horizontal scroll bar in the active style.
    [[nodiscard]] const QSize& ScrollBarSize() const { return FScrollBarSize; }
    [[nodiscard]] bool UseThemes() const { return FUseThemes; }
    [[nodiscard]] bool EraseBkg() const { return FEraseBkg; }
    void SetEraseBkg(bool aValue);
    // With EraseBkg under a themed style, show the parent's background instead of filling.
    [[nodiscard]] bool ParentBackground() const { return FParentBackground; }
    void SetParentBackground(bool aValue);
    // Whether a vertical scroll bar of this control is showing.
    [[nodiscard]] bool VisibleScrollBars() const;

    void UpdateScrollBarSize();

protected:
    void changeEvent(QEvent* aEvent) override;

private:
    void ApplyEraseRule();

    QSize FScrollBarSize {0, 0};
    bool FUseThemes = false;
    bool FEraseBkg = false;
    bool FParentBackground = false;
};
