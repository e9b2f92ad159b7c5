#include "mail/dialogs/MailDialogsLog.h"

#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>

Q_LOGGING_CATEGORY(lcMailDialogs, "corvalune.mail.dialogs", QtWarningMsg)

void LogDialogLayout(const QWidget& aDialog) {
    if (!lcMailDialogs().isDebugEnabled())
        return;
    const QString dialog = aDialog.objectName();
    const auto log = [&](const QString& aWhat, const QWidget* aWidget, const QRect& aRect) {
        const QPoint centre = aWidget->mapToGlobal(aRect.center());
        qCDebug(lcMailDialogs).noquote()
            << QStringLiteral("%1: %2 at %3,%4").arg(dialog, aWhat).arg(centre.x()).arg(centre.y());
    };
    for (QWidget* child : aDialog.findChildren<QWidget*>()) {
        if (!child->isVisible())
            continue;
        if (const auto* pages = qobject_cast<const QTabWidget*>(child)) {
            for (int i = 0; i < pages->count(); ++i)
                log(QStringLiteral("page %1").arg(i), pages->tabBar(), pages->tabBar()->tabRect(i));
            continue;
        }
        const QString name = child->objectName();
        if (name.isEmpty() || name.startsWith(u"qt_"))
            continue;
        log(name, child, child->rect());
        if (auto* table = qobject_cast<QTableWidget*>(child))
            for (int i = 0; i < table->rowCount(); ++i)
                log(QStringLiteral("%1 row %2").arg(name).arg(i), table->viewport(),
                    table->visualRect(table->model()->index(i, 0)));
        if (auto* list = qobject_cast<QTreeWidget*>(child)) {
            for (int i = 0; i < list->topLevelItemCount(); ++i)
                log(QStringLiteral("%1 row %2").arg(name).arg(i), list->viewport(),
                    list->visualItemRect(list->topLevelItem(i)));
            for (QTreeWidgetItemIterator it(list); *it != nullptr; ++it)
                log(QStringLiteral("%1 item \"%2\"").arg(name, (*it)->text(0)), list->viewport(),
                    list->visualItemRect(*it));
        }
    }
}
