#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include "ui/VisualStyleChooser.h"

class QWidget;

// Runs the "Change appearance" dialog once and keeps the two names chosen in it.
class TVisualStyleChooserViewer : public QObject {
    Q_OBJECT

public:
    TVisualStyleChooserViewer() = default;
    ~TVisualStyleChooserViewer() override;

    // Modal; true when the user confirmed, and the names are then set.
    [[nodiscard]] bool Execute(const TVisualStyleChooser::TSettings& aSettings, QWidget* aOwner = nullptr);

    [[nodiscard]] const QString& VisualStyleName() const { return FVisualStyleName; }
    [[nodiscard]] const QString& ImageStyleName() const { return FImageStyleName; }
    [[nodiscard]] bool ResultOk() const { return FResultOk; }
    // The running dialog; null once it has closed.
    [[nodiscard]] TVisualStyleChooser* Dialog() const { return FDialog; }

    // Written by the dialog's OK.
    void SetResult(const QString& aVisualStyleName, const QString& aImageStyleName);

private:
    QPointer<TVisualStyleChooser> FDialog;
    QString FVisualStyleName;
    QString FImageStyleName;
    bool FResultOk = false;
};
