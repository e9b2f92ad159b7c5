#pragma once

#include <functional>

#include <QImage>
#include <QPointer>
#include <QToolButton>
#include <QLineEdit>

#include "ui/SimpleChildPanel.h"

// A labelled row showing a read-only line of text, with an optional button at its right.
class TEditChildPanel : public TSimpleChildPanel {
    Q_OBJECT

public:
    using TNotifyEvent = std::function<void(QObject* aSender)>;

    explicit TEditChildPanel(QWidget* aParent = nullptr);

    [[nodiscard]] QString PanelValue() const;
    void SetPanelValue(const QString& aValue);
    // Lines of the edit's height, below a margin of 2.
    [[nodiscard]] int PanelHeight() const override;
    void SetPanelHeight(int aValue) override;
    [[nodiscard]] bool ShowButton() const { return FShowButton; }
    void SetShowButton(bool aValue);
    void SetValueBtnBitmap(const QImage& aValue);
    void SetButtonHint(const QString& aValue);
    void SetBkgColor(TColor aValue) override;
    void Reset() override;

    // Raised with the button as sender.
    TNotifyEvent OnValueBtnClick;

    [[nodiscard]] QToolButton* ValueButton() const { return FValueBtn; }
    [[nodiscard]] QLineEdit* ValueEdit() const { return FValueEdt; }

protected:
    void CreateObjects() override;
    void resizeEvent(QResizeEvent* aEvent) override;

private:
    void ArrangeControls();

    QPointer<QLineEdit> FValueEdt;
    QPointer<QToolButton> FValueBtn;
    bool FShowButton = false;
};
