#pragma once

#include <QString>

class QWidget;
class THubAccess;
class TVCard;

// Opens the address book window modally, 95 % of the screen, over aParent: plainly, to add a
// person given by name and e-mail address, or to add a card. True when the user saved and the
// store confirmed the save.
class TContactsManagerLauncher {
public:
    explicit TContactsManagerLauncher(THubAccess& aHub) : FHub(aHub) {}

    bool Execute(QWidget* aParent);
    bool Execute(QWidget* aParent, const QString& aName, const QString& aEmail);
    bool Execute(QWidget* aParent, const TVCard& aVCard);

private:
    THubAccess& FHub;
};
