#pragma once

#include <QPointer>
#include <QStringList>
#include <QPlainTextEdit>

#include "ui/SimpleChildPanel.h"

// A labelled row showing read-only text of several lines.
class TMemoChildPanel : public TSimpleChildPanel {
    Q_OBJECT

public:
    explicit TMemoChildPanel(QWidget* aParent = nullptr);

    [[nodiscard]] QString PanelValue() const;
    void SetPanelValue(const QString& aValue);
    void SetStrings(const QStringList& aLines);
    // Both scroll bars or none.
    [[nodiscard]] bool ShowScrollBars() const;
    void SetShowScrollBars(bool aValue);
    void SetBkgColor(TColor aValue) override;
    void Reset() override;

protected:
    void CreateObjects() override;
    void resizeEvent(QResizeEvent* aEvent) override;

private:
    QPointer<QPlainTextEdit> FValueMem;
};
