#pragma once

#include <memory>

#include "ui/ChildForm.h"

class QBoxLayout;
class QPushButton;
class TContactFolder;
class TContactsLoad;
class TDownloadManager;

// The base of the dialogs that pick from the contact store: the contacts are asked for when the
// dialog first shows, OK is offered once they are loaded, and a failed load closes the dialog
// without a choice.
class TContactsDialog : public TChildForm {
    Q_OBJECT

public:
    ~TContactsDialog() override;

    // Shows the tree (also how the store's answer arrives); nullptr closes the dialog.
    void SetContacts(std::unique_ptr<TContactFolder> aRoot);
    [[nodiscard]] QPushButton* OkBtn() const { return FOkBtn; }

protected:
    // aHub gives the contacts; without one the dialog stays empty.
    TContactsDialog(TDownloadManager* aHub, QWidget* aParent);

    // OK and Cancel at the foot of aLayout.
    void AddButtons(QBoxLayout& aLayout);
    // Fills the controls from FRoot, which is set.
    virtual void ShowContacts() = 0;
    void showEvent(QShowEvent* aEvent) override;

    std::unique_ptr<TContactFolder> FRoot;
    QPushButton* FOkBtn = nullptr;
    QPushButton* FCancelBtn = nullptr;

private:
    std::unique_ptr<TContactsLoad> FLoad;
    bool FAsked = false;
};
