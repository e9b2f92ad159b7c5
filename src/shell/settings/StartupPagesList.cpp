#include "shell/settings/StartupPagesList.h"

#include <QListWidget>

#include "i18n/TranslationsEx.h"
#include "shell/settings/HTTPConfigConversions.h"
#include "ui/DoubleInputBoxViewer.h"

namespace conv = HTTPConfigConversions;

namespace StartupPagesList {

namespace {

std::optional<QString> AskInBox(QWidget* aParent, const QString& aText) {
    TDoubleInputBoxViewer::TRequest request;
    request.FormCaption = GlobalTranslations().GetItem(1636);
    request.Label1 = GlobalTranslations().GetItem(388);
    request.Text1 = aText;
    request.ShowSecondInput = false;
    request.OnCheckValue1 = [](QObject*, const QString& aValue, bool& aResult) {
        aResult = conv::ValidStartupAddress(aValue);
    };
    TDoubleInputBoxViewer viewer(request, aParent);
    if (!viewer.Execute())
        return std::nullopt;
    return viewer.ResultStr1();
}

} // namespace

bool AddOrEdit(QWidget* aParent, QListWidget* aList, bool aEdit, const TAskAddress& aAsk) {
    QListWidgetItem* selected = aList->currentItem();
    if (aEdit && selected == nullptr)
        return false;
    const QString current = aEdit ? selected->text() : QString();
    const std::optional<QString> answer = aAsk ? aAsk(current) : AskInBox(aParent, current);
    if (!answer || !conv::ValidStartupAddress(*answer))
        return false;
    // Kept in the case typed: the path of an address may depend on it.
    const QString address = conv::StartupAddress(*answer);
    if (address.isEmpty() || !aList->findItems(address, Qt::MatchExactly | Qt::MatchCaseSensitive).isEmpty())
        return false;
    if (aEdit)
        selected->setText(address);
    else
        aList->addItem(address);
    return true;
}

bool RemoveSelected(QListWidget* aList) {
    bool removed = false;
    for (int32_t i = aList->count() - 1; i >= 0; --i)
        if (aList->item(i)->isSelected()) {
            delete aList->takeItem(i);
            removed = true;
        }
    return removed;
}

} // namespace StartupPagesList
