#pragma once

#include <functional>

#include <QDialog>

#include "storage/messages/NNTPDBThread.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class TColorComboBox;

// The subscription settings of one newsgroup: whether and every how many minutes the program checks
// it for new articles, and how new articles are announced (a panel of a colour, or a notification).
// The settings are read when the dialog opens; OK saves them and closes, an error box telling when
// the store refused. A newsgroup the store cannot read leaves everything but Cancel disabled.
class TNewsgroupEditorDialog : public QDialog {
    Q_OBJECT
public:
    using TSettings = TNNTPDBThread::TGroupSettings;
    using TLoad = std::function<bool(TSettings& aSettings)>;
    using TSave = std::function<bool(const TSettings& aSettings)>;

    static constexpr int MinMinutes = 5;
    static constexpr int MaxMinutes = 60;
    static constexpr int DefaultMinutes = 30;

    TNewsgroupEditorDialog(const TLoad& aLoad, TSave aSave, QWidget* aParent = nullptr);

    // What the controls give: minutes 0 when the check is off; the colour read when none is chosen.
    [[nodiscard]] TSettings Settings() const;

private:
    void UpdateEnabling();
    void Save();

    TSave FSave;
    TSettings FLoaded;
    bool FLoadedOk = false;
    QCheckBox* FCheckNewArticlesChk = nullptr;
    QSpinBox* FUpdateEdt = nullptr;
    QLabel* FMinutesLbl = nullptr;
    QLabel* FAnnouncerTypeLbl = nullptr;
    QComboBox* FAnnouncerTypeCb = nullptr;
    QLabel* FAnnouncerLbl = nullptr;
    TColorComboBox* FAnnouncerCbx = nullptr;
    QPushButton* FOkBtn = nullptr;
};
