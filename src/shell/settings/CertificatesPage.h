#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QString>
#include <QWidget>

#include "shell/settings/NSSCertificateDatabase.h"
#include "shell/settings/SettingsBox.h"

class QLabel;
class QPushButton;
class QTreeWidget;

// The settings page of the user's certificates in the NSS database the Chromium engine reads: the
// list, an import of a certificate authority (PEM or DER) or of a PKCS#12 file with its password,
// and the deletion of the selected certificate. The list is read each time the page shows, and
// after every change; what a tool answers on failure is shown to the user as it is. GUI thread.
class TCertificatesPage : public QWidget {
public:
    // Asks for the file to import; empty when cancelled.
    using TAskFile = std::function<QString()>;
    // Asks for a line of text (aSecret: a password, not shown), aText proposed; nothing when cancelled.
    using TAskLine =
        std::function<std::optional<QString>(const QString& aQuestion, const QString& aText, bool aSecret)>;
    using TAskYesNo = std::function<bool(const QString& aQuestion)>;

    explicit TCertificatesPage(QWidget* aParent);

    void SetDatabase(const TNSSCertificateDatabase& aDatabase) { FDatabase = aDatabase; }
    void SetAskFile(TAskFile aAsk) { FAskFile = std::move(aAsk); }
    void SetAskLine(TAskLine aAsk) { FAskLine = std::move(aAsk); }
    void SetAskYesNo(TAskYesNo aAsk) { FAskYesNo = std::move(aAsk); }
    void SetBox(TSettingsBox aBox) { FBox = std::move(aBox); }
    void UpdateTranslation();

    // Reads the list again from the database, made first when there is none.
    void Refresh();
    void ImportBtnClick();
    void DeleteBtnClick();
    [[nodiscard]] const std::vector<TNSSCertificateDatabase::TCertificate>& Certificates() const {
        return FCertificates;
    }

    QTreeWidget* CertificatesLv = nullptr;
    QPushButton* ImportBtn = nullptr;
    QPushButton* DeleteBtn = nullptr;
    // Why the list could not be read; hidden when it could.
    QLabel* ErrorLbl = nullptr;

protected:
    void showEvent(QShowEvent* aEvent) override;

private:
    void ShowError(const QString& aText);
    void SelectionChanged();

    TNSSCertificateDatabase FDatabase;
    std::vector<TNSSCertificateDatabase::TCertificate> FCertificates;
    TAskFile FAskFile;
    TAskLine FAskLine;
    TAskYesNo FAskYesNo;
    TSettingsBox FBox;
};
