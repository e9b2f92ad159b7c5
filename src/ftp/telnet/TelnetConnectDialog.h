#pragma once

#include <QDialog>

#include "ftp/telnet/TelnetSessionSource.h"

class QLineEdit;
class QPushButton;
class QSpinBox;

// "Connect to telnet server": a host and a port (1 to 65535, 23 at first). Ok is enabled once the
// address holds more than blanks. GUI thread.
class TTelnetConnectDialog final : public QDialog {
    Q_OBJECT

public:
    explicit TTelnetConnectDialog(QWidget* aParent = nullptr);

    // Shows the dialog; true with aServer filled when the user chose Ok.
    [[nodiscard]] static bool Ask(QWidget* aParent, TTelnetServerInfo& aServer);

    [[nodiscard]] TTelnetServerInfo Server() const;
    [[nodiscard]] QLineEdit* AddressEdit() const { return FAddress; }
    [[nodiscard]] QSpinBox* PortEdit() const { return FPort; }
    [[nodiscard]] QPushButton* OkButton() const { return FOk; }

    void accept() override;

private:
    QLineEdit* FAddress;
    QSpinBox* FPort;
    QPushButton* FOk;
};
