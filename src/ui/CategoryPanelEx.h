#pragma once

#include <QString>
#include <QWidget>

// One panel of a TCategoryPanelGroupEx: a header with its caption and a chevron, and a client area
// for the panel's controls that the header (a click, or Space or Enter while it has the focus)
// folds away and opens again. Folded, the panel is as high as its header.
class TCategoryPanelEx : public QWidget {
public:
    explicit TCategoryPanelEx(QWidget* aParent = nullptr);

    // The panel's controls go in here.
    QWidget* Client() const { return FClient; }
    const QString& Caption() const { return FCaption; }
    void SetCaption(const QString& aValue);
    int HeaderHeight() const { return FHeaderHeight; }
    void SetHeaderHeight(int aValue);
    // The height when open; the panel keeps it while folded.
    int ExpandedHeight() const { return FExpandedHeight; }
    void SetExpandedHeight(int aValue);
    int CollapsedHeight() const { return FHeaderHeight; }
    bool Collapsed() const { return FCollapsed; }
    void SetCollapsed(bool aValue);
    // Enables or disables every control on the panel, the panel itself staying enabled.
    bool EnabledComp() const { return FEnabledComp; }
    void SetEnabledComp(bool aValue);
    bool SkipPaint() const { return FSkipPaint; }
    void SetSkipPaint(bool aValue);
    // The rectangle the caption is written in, between the chevrons' room at both ends.
    [[nodiscard]] QRect CaptionRect() const;

protected:
    void paintEvent(QPaintEvent* aEvent) override;
    void resizeEvent(QResizeEvent* aEvent) override;
    void mousePressEvent(QMouseEvent* aEvent) override;
    void keyPressEvent(QKeyEvent* aEvent) override;

private:
    void ApplyHeight();

    QWidget* FClient = nullptr;
    QString FCaption;
    int FHeaderHeight = 24;
    int FExpandedHeight = 100;
    bool FCollapsed = false;
    bool FEnabledComp = true;
    bool FSkipPaint = false;
};
