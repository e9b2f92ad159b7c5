#pragma once

#include <functional>

#include <QColor>
#include <QLineEdit>
#include <QString>

// A one-line edit that shows a grey hint while it is empty and not focused, and tells its owner
// once each time the focus has left it.
class TBkgTextEdt : public QLineEdit {
public:
    using TNotifyEvent = std::function<void(TBkgTextEdt* aSender)>;

    explicit TBkgTextEdt(QWidget* aParent = nullptr);

    const QString& BkgText() const { return FBkgText; }
    void SetBkgText(const QString& aValue);
    QColor BkgTextColor() const { return FBkgTextColor; }
    void SetBkgTextColor(const QColor& aValue);
    // Raised from the event loop after the focus has gone, once per loss.
    void SetOnCustomExit(TNotifyEvent aHandler) { FOnCustomExit = std::move(aHandler); }

    // Whether the hint is shown now.
    [[nodiscard]] bool ShowsBkgText() const;

protected:
    void paintEvent(QPaintEvent* aEvent) override;
    void focusInEvent(QFocusEvent* aEvent) override;
    void focusOutEvent(QFocusEvent* aEvent) override;

private:
    QString FBkgText;
    QColor FBkgTextColor = QColor(0xC0, 0xC0, 0xC0);
    TNotifyEvent FOnCustomExit;
};
