#pragma once

#include <functional>
#include <memory>

#include "platform/base/WinTypes.h"
#include "storage/messages/FeedStoreRecords.h"
#include "ui/ChildForm.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TAnnouncerChoice;
class THubFeeds;
namespace plat {
class TMessageReceiver;
}

// The feed editor: a subscription's name, address, update minutes and how its new items are
// announced. OK hands the record to the feeds store and the editor stays open, refusing to close,
// until the store has answered; a failed save shows an error and closes it unsaved. The minutes
// shown are the minutes saved: a stored value above the usual 99 widens the box to hold it.
class TFeedEditorForm final : public TChildForm {
    Q_OBJECT

public:
    // Hands the record to the store, which answers the window with FEEDSDB_SUBSCRIPTION_SAVED;
    // false when it could not be handed over.
    using TSaveRequest = std::function<bool(plat::HWND aWindow, const TFeedSubscription& aSubscription)>;

    TFeedEditorForm(TSaveRequest aSave, const TFeedSubscription& aSubscription, QWidget* aParent = nullptr);
    ~TFeedEditorForm() override;

    // Runs the editor modally; true once the store confirmed the save. A new subscription has id -1
    // and its folder in FolderID.
    [[nodiscard]] static bool Execute(THubFeeds& aFeeds, const TFeedSubscription& aSubscription,
                                      QWidget* aParent);

    void UpdateTranslation() override;
    [[nodiscard]] bool Saving() const { return FSaving; }
    [[nodiscard]] const TFeedSubscription& Subscription() const { return FSubscription; }
    [[nodiscard]] QLineEdit* NameEdit() const { return FNameEdt; }
    [[nodiscard]] QSpinBox* UpdateEdit() const { return FUpdateEdt; }
    [[nodiscard]] QPushButton* OkButton() const { return FOkBtn; }

    void reject() override;

protected:
    void closeEvent(QCloseEvent* aEvent) override;
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    void Save();
    void SaveAnswered(bool aSaved);

    TSaveRequest FSave;
    TFeedSubscription FSubscription;
    std::unique_ptr<plat::TMessageReceiver> FReceiver;
    QLabel* FNameLbl = nullptr;
    QLabel* FURILbl = nullptr;
    QLabel* FUpdateLbl = nullptr;
    QLabel* FMinutesLbl = nullptr;
    QLineEdit* FNameEdt = nullptr;
    QLineEdit* FURIEdt = nullptr;
    QSpinBox* FUpdateEdt = nullptr;
    TAnnouncerChoice* FAnnouncer = nullptr;
    QPushButton* FOkBtn = nullptr;
    QPushButton* FCancelBtn = nullptr;
    bool FSaving = false;
    bool FClosing = false;
};
