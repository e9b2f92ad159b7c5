#pragma once

#include <cstdint>
#include <memory>

#include "storage/messages/MailAccount.h"
#include "ui/ChildForm.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class TDownloadManager;
class TMailServerPage;
class TMailSettingsTest;

// Sets up a new mail account in three steps: name, address and password; the incoming server;
// the outgoing server. A known address domain fills both servers from a preset. On steps 2 and 3
// Test has the hub log in to that step's server and says whether it worked and, if not, why. The
// result is a new account; the wizard stores nothing.
class TEmailConfigWizard : public TChildForm {
    Q_OBJECT

public:
    // aHub runs the tests; without one Test does nothing.
    explicit TEmailConfigWizard(TDownloadManager* aHub, QWidget* aParent = nullptr);
    ~TEmailConfigWizard() override;

    // The account as the steps show it: one password for both servers, no reply-to address.
    [[nodiscard]] TMailAccount Account() const;
    // 0 to 2.
    [[nodiscard]] int32_t Step() const { return FStep; }
    void ShowStep(int32_t aStep);
    // Fills both servers from the preset of the address's domain, when there is one.
    void ApplyProviderPreset();
    void UpdateTranslation() override;

    [[nodiscard]] QLineEdit* NameEdt() const { return FNameEdt; }
    [[nodiscard]] QLineEdit* AddressEdt() const { return FAddressEdt; }
    [[nodiscard]] QLineEdit* PasswordEdt() const { return FPasswordEdt; }
    [[nodiscard]] TMailServerPage* IncomingPage() const { return FIncoming; }
    [[nodiscard]] TMailServerPage* OutgoingPage() const { return FOutgoing; }
    [[nodiscard]] QPushButton* TestBtn() const { return FTestBtn; }
    [[nodiscard]] QPushButton* NextBtn() const { return FNextBtn; }
    [[nodiscard]] QPushButton* PrevBtn() const { return FPrevBtn; }
    [[nodiscard]] QPushButton* SaveBtn() const { return FSaveBtn; }

Q_SIGNALS:
    // A test's answer, after its box was closed.
    void TestAnswered(bool aIncoming, bool aPassed);

protected:
    void showEvent(QShowEvent* aEvent) override;

private:
    void RunTest();
    void TestDone(bool aIncoming, bool aPassed, const QString& aReason);
    void SetTesting(bool aTesting);
    void UpdateSaveButton();

    TDownloadManager* FHub;
    std::unique_ptr<TMailSettingsTest> FTest;
    int32_t FStep = 0;
    bool FTesting = false;
    QStackedWidget* FSteps = nullptr;
    QLabel* FTitles[3] {};
    QLabel* FNameLbl = nullptr;
    QLineEdit* FNameEdt = nullptr;
    QLabel* FAddressLbl = nullptr;
    QLineEdit* FAddressEdt = nullptr;
    QLabel* FPasswordLbl = nullptr;
    QLineEdit* FPasswordEdt = nullptr;
    TMailServerPage* FIncoming = nullptr;
    TMailServerPage* FOutgoing = nullptr;
    QPushButton* FCancelBtn = nullptr;
    QPushButton* FTestBtn = nullptr;
    QPushButton* FPrevBtn = nullptr;
    QPushButton* FNextBtn = nullptr;
    QPushButton* FSaveBtn = nullptr;
};

// Runs the wizard; after a true answer Account holds the new account.
class TEmailConfigWizardViewer {
public:
    [[nodiscard]] bool Execute(TDownloadManager* aHub, QWidget* aParent);

    TMailAccount Account;
};
