#pragma once

#include <QDialog>

#include "engine/document/PageSource.h"

class QLineEdit;
class QPlainTextEdit;

// What is known of the server of the shown page: its software, its answer, the protocol with its
// version and how the connection was secured, read only. Modal to the window that opens it.
// User-interface thread.
class TServerInfoDialog final : public QDialog {
public:
    TServerInfoDialog(const TPageServerInfo& aInfo, QWidget* aParent);

    [[nodiscard]] QString SoftwareName() const;
    [[nodiscard]] QString Response() const;
    [[nodiscard]] QString Protocol() const;
    [[nodiscard]] QString Security() const;

    // The protocol's scheme in capitals with its version: "HTTPS v1.1".
    [[nodiscard]] static QString ProtocolText(const TServerInfo& aServer);
    // "Verified certificate." or "Unverified certificate." with a line for each problem value for
    // an HTTPS page; "Unencrypted connection." for any other.
    [[nodiscard]] static QString SecurityText(const TServerInfo& aServer);

private:
    QLineEdit* FSoftwareName = nullptr;
    QLineEdit* FResponse = nullptr;
    QLineEdit* FProtocol = nullptr;
    QPlainTextEdit* FSecurity = nullptr;
};
