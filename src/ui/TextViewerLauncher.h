#pragma once

#include <QPointer>
#include <QString>

#include "ui/TextViewerFrm.h"

class QWidget;

// Shows a TTextViewerFrm modally.
class TTextViewerLauncher {
public:
    explicit TTextViewerLauncher(QWidget* aOwner = nullptr) : FOwner(aOwner) {}
    ~TTextViewerLauncher();
    TTextViewerLauncher(const TTextViewerLauncher&) = delete;
    TTextViewerLauncher& operator=(const TTextViewerLauncher&) = delete;

    // True once the dialog was shown (it has closed when this returns).
    [[nodiscard]] bool Execute(const QString& aText, const QString& aCaption);

    TTextViewerFrm* Dialog() const { return FDialog; }

private:
    QWidget* FOwner = nullptr;
    QPointer<TTextViewerFrm> FDialog;
};
