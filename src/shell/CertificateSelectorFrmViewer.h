#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// Asks which client certificate to give a server. Execute is true when the user chose one, whose
// row is then SelectedIdx; false for Cancel, closing the window, or a dialog that could not be
// built.
class TCertificateSelectorFrmViewer {
public:
    [[nodiscard]] bool Execute(const QStringList& aNames, const QStringList& aIssuers, const QString& aHost,
                               const QStringList& aValidities, QWidget* aParent = nullptr);
    [[nodiscard]] int SelectedIdx() const { return FSelectedIdx; }

private:
    int FSelectedIdx {0};
};
