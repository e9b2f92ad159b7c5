#pragma once

#include <QPointer>
#include <QString>
#include <QLabel>

#include "ui/Colors.h"
#include "ui/ScrollBoxExChildPanel.h"
#include "ui/PanelEx.h"

// A labelled row of a TScrollBoxEx: a background panel filling the row with a name label at its
// left; its kinds put their value control right of the label. Its height counts in lines of 23.
class TSimpleChildPanel : public TScrollBoxExChildPanel {
    Q_OBJECT

public:
    static constexpr int LineHeight = 23;

    explicit TSimpleChildPanel(QWidget* aParent = nullptr);

    // Empty without a label.
    [[nodiscard]] QString PanelName() const;
    void SetPanelName(const QString& aValue);
    // Lines of the row: n gives 23 n + 2 pixels, 0 gives 0.
    [[nodiscard]] virtual int PanelHeight() const;
    virtual void SetPanelHeight(int aValue);
    virtual void SetBkgColor(TColor aValue);
    [[nodiscard]] TColor BkgColor() const { return FBkgColor; }

protected:
    void CreateObjects() override;
    [[nodiscard]] TPanelEx* BackgroundPanel() const { return FBackgroundPnl; }
    [[nodiscard]] QLabel* NameLabel() const { return FNameLbl; }
    // Where the value control starts: 2 pixels right of the label.
    [[nodiscard]] int ValueLeft() const;
    void resizeEvent(QResizeEvent* aEvent) override;

private:
    QPointer<TPanelEx> FBackgroundPnl;
    QPointer<QLabel> FNameLbl;
    TColor FBkgColor = clNone;
};
