#pragma once

#include <functional>
#include <memory>

#include <QDialog>

#include "news/NewsWorkerTab.h"

class QLineEdit;
class QPushButton;
namespace plat {
class TMessageReceiver;
}

// Changes the port, user name and password of a stored news server (the host stays). OK hands the
// change to the news tab's worker and waits for its answer; the dialog cannot be closed meanwhile.
// An empty or unreadable port means the scheme's default, never a save that cannot end.
class TServerEditorDialog : public QDialog {
    Q_OBJECT
public:
    using TSend = std::function<void(const TNewsServerUpdate& aUpdate)>;

    TServerEditorDialog(const TNNTPSubscriptionInfo& aServer, TSend aSend, QWidget* aParent = nullptr);
    ~TServerEditorDialog() override;

    [[nodiscard]] bool Saving() const { return FSaving; }
    // The port the fields give: 0 for an empty, unreadable or out-of-range text.
    [[nodiscard]] static int32_t PortOf(const QString& aText);

    void reject() override;

protected:
    void closeEvent(QCloseEvent* aEvent) override;

private:
    void Save();
    void Answered(bool aSuccess);

    std::unique_ptr<plat::TMessageReceiver> FReceiver;
    TSend FSend;
    int32_t FServerID = 0;
    QLineEdit* FHostEdt = nullptr;
    QLineEdit* FPortEdt = nullptr;
    QLineEdit* FUsernameEdt = nullptr;
    QLineEdit* FPasswordEdt = nullptr;
    QPushButton* FOkBtn = nullptr;
    bool FSaving = false;
};
