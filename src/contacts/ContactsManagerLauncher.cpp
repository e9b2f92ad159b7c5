/*
 * Shows the address book window and blocks in a local event loop until the window is hidden or
 * destroyed. The three Execute forms differ only in what they put into the window before it is
 * built; Run does everything else. An exception is logged and reported as not saved.
 */
#include "contacts/ContactsManagerLauncher.h"

#include <functional>

#include <QEventLoop>
#include <QGuiApplication>
#include <QPointer>
#include <QRect>
#include <QScreen>

#include "contacts/ContactsImageLink.h"
#include "contacts/ContactsManagerFrm.h"
#include "contacts/ContactsStoreLink.h"
#include "platform/base/SwallowedError.h"
#include "ui/UiLog.h"

namespace {

bool Run(THubAccess& aHub, QWidget* aParent, const std::function<void(TContactsManagerFrm&)>& aPrepare) {
    try {
        QPointer<TContactsManagerFrm> window =
            new TContactsManagerFrm(MakeHubContactsStoreLink(aHub), aParent);
        window->SetImageLink(MakeHubContactsImageLink(aHub));
        // The window has to survive its closing, because Saved() is read afterwards; Run deletes
        // it itself.
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->setWindowModality(Qt::ApplicationModal);
        if (const QScreen* screen = aParent ? aParent->screen() : QGuiApplication::primaryScreen()) {
            const QRect area = screen->availableGeometry();
            // An available area of 2000 by 1000 gives a window of 1900 by 950, centred in it.
            const QSize size(static_cast<int>(area.width() * 0.95), static_cast<int>(area.height() * 0.95));
            window->setGeometry(QRect(area.center() - QPoint(size.width() / 2, size.height() / 2), size));
        }
        // Comes before the window is built, so the new contact is in place whenever the tree
        // arrives.
        aPrepare(*window);
        window->AfterConstruction();
        window->AfterCreation();
        QEventLoop loop;
        QObject::connect(window, &TContactsForm::FormHidden, &loop, &QEventLoop::quit);
        // The window can also be destroyed while the loop runs, for instance along with its
        // parent; the QPointer is then null and the result false.
        QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
        window->show();
        // If the window is already hidden, its signal has passed and the loop would wait for
        // nothing.
        if (window && window->isVisible())
            loop.exec();
        const bool saved = window && window->Saved();
        delete window.data();
        return saved;
    } catch (...) {
        plat::LogSwallowedError(lcUi());
        return false;
    }
}

} // namespace

bool TContactsManagerLauncher::Execute(QWidget* aParent) {
    return Run(FHub, aParent, [](TContactsManagerFrm&) {});
}

bool TContactsManagerLauncher::Execute(QWidget* aParent, const QString& aName, const QString& aEmail) {
    return Run(FHub, aParent, [&](TContactsManagerFrm& aWindow) { aWindow.SetNewContact(aName, aEmail); });
}

bool TContactsManagerLauncher::Execute(QWidget* aParent, const TVCard& aVCard) {
    return Run(FHub, aParent, [&](TContactsManagerFrm& aWindow) { aWindow.SetNewVCard(aVCard); });
}
