#pragma once

#include <QImage>
#include <QWidget>

namespace plat {

// A widget that hosts a browser's view as its child and keeps the child filling it.
class TCEFWinControl : public QWidget {
    Q_OBJECT

public:
    using QWidget::QWidget;

    // The browser's view; nullptr while there is none.
    [[nodiscard]] virtual QWidget* ChildWindowHandle() const;
    void UpdateSize();
    // Whether a child was there to destroy.
    [[nodiscard]] bool DestroyChildWindow();
    // The child as it shows now; false without a child.
    [[nodiscard]] bool TakeSnapshot(QImage& aImage);

protected:
    void resizeEvent(QResizeEvent* aEvent) override;
    void childEvent(QChildEvent* aEvent) override;
};

} // namespace plat
