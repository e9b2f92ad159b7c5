#pragma once

#include <memory>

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
// until the store has answered; a failed save shows an error and closes it unsaved.
class TFeedEditorForm final : public TChildForm {
    Q_OBJECT

public:
    TFeedEditorForm(THubFeeds& aFeeds, const TFeedSubscription& aSubscription, QWidget* aParent = nullptr);
    ~TFeedEditorForm() override;

    // Runs the editor modally; true once the store confirmed the save. A new subscription has id -1
    // and its folder in FolderID.
    [[nodiscard]] static bool Execute(THubFeeds& aFeeds, const TFeedSubscription& aSubscription,
                                      QWidget* aParent);

    void UpdateTranslation() override;
    [[nodiscard]] bool Saving() const { return FSaving; }
    [[nodiscard]] const TFeedSubscription& Subscription() const { return FSubscription; }

    void reject() override;

protected:
    void closeEvent(QCloseEvent* aEvent) override;
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    void Save();
    void SaveAnswered(bool aSaved);

    THubFeeds& FFeeds;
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
    // Set once the user changed the minutes: a stored value beyond the box's range is kept otherwise.
    bool FUpdateEdited = false;
    bool FSaving = false;
    bool FClosing = false;
};
