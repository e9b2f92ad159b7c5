#pragma once

#include <functional>
#include <memory>

#include <QDialog>

#include "platform/base/WinTypes.h"
#include "storage/messages/NNTPDBThread.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class TColorComboBox;

namespace plat {
class TMessageReceiver;
}

// The subscription settings of one newsgroup: whether and every how many minutes the program checks
// it for new articles, and how new articles are announced (a panel of a colour, or a notification).
// The store reads and saves them on its own thread and answers the dialog's window: the controls stay
// disabled, with a busy cursor, until the settings arrive; OK saves them and closes once the store
// answered, an error box telling when it refused, and the dialog cannot be closed meanwhile. A
// newsgroup the store cannot read leaves everything but Cancel disabled.
class TNewsgroupEditorDialog : public QDialog {
    Q_OBJECT
public:
    using TSettings = TNNTPDBThread::TGroupSettings;
    // Ask the store to read (or save) the settings and answer aAnswerTo; false when it cannot be asked.
    using TAskLoad = std::function<bool(plat::HWND aAnswerTo)>;
    using TAskSave = std::function<bool(const TSettings& aSettings, plat::HWND aAnswerTo)>;

    static constexpr int MinMinutes = 5;
    static constexpr int MaxMinutes = 60;
    static constexpr int DefaultMinutes = 30;

    TNewsgroupEditorDialog(const TAskLoad& aLoad, TAskSave aSave, QWidget* aParent = nullptr);
    ~TNewsgroupEditorDialog() override;

    // What the controls give: minutes 0 when the check is off; the colour read when none is chosen.
    [[nodiscard]] TSettings Settings() const;
    // From the question to the store until its answer.
    [[nodiscard]] bool Waiting() const { return FLoading || FSaving; }
    // Whether the store answered OK's save with success.
    [[nodiscard]] bool Saved() const { return FSaved; }

    void reject() override;

private:
    void Loaded(uint32_t aWord, bool aFound);
    void SaveAnswered(bool aSaved);
    void UpdateEnabling();
    void UpdateCursor();
    void Save();

    TAskSave FSave;
    std::unique_ptr<plat::TMessageReceiver> FReceiver;
    TSettings FLoaded;
    bool FLoadedOk = false;
    bool FLoading = false;
    bool FSaving = false;
    bool FSaved = false;
    QCheckBox* FCheckNewArticlesChk = nullptr;
    QSpinBox* FUpdateEdt = nullptr;
    QLabel* FMinutesLbl = nullptr;
    QLabel* FAnnouncerTypeLbl = nullptr;
    QComboBox* FAnnouncerTypeCb = nullptr;
    QLabel* FAnnouncerLbl = nullptr;
    TColorComboBox* FAnnouncerCbx = nullptr;
    QPushButton* FOkBtn = nullptr;
};
