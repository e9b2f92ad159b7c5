/*
 * Offers the label rules in use as menu items and row pictures, with Defined deciding for both, so
 * that a rule lacking a field or a text gets neither.
 */
#include "mail/dialogs/LabelMenu.h"

#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QPixmap>

#include "i18n/TranslationsEx.h"
#include "mail/dialogs/LabelPictures.h"

namespace LabelMenu {

namespace {

constexpr int32_t TextRead = 112;

} // namespace

bool Defined(const TArticlesFlagsCfg& aLabel) {
    return aLabel.Field != 0 && !aLabel.SearchStr.isEmpty();
}

QImage PictureOf(const TArticlesFlagsCfgArray& aLabels, int aIndex) {
    if (aIndex < 0 || aIndex >= ArticlesFlagsCfgCount || !Defined(aLabels[static_cast<size_t>(aIndex)]))
        return {};
    return LabelPicture(aLabels[static_cast<size_t>(aIndex)].ImageIdx);
}

void Fill(QMenu& aMenu, const TArticlesFlagsCfgArray& aLabels, const std::function<void(int32_t)>& aChosen) {
    QAction* read = aMenu.addAction(GlobalTranslations().GetItem(TextRead));
    read->setObjectName(QStringLiteral("ReadMI"));
    // The function is captured by copy because the item fires after this call has returned, when
    // the caller's reference may be gone; with the menu as context, the connection ends with it.
    QObject::connect(read, &QAction::triggered, &aMenu, [aChosen] { aChosen(ReadMarkTag); });
    for (int32_t i = 0; i < ArticlesFlagsCfgCount; ++i) {
        if (!Defined(aLabels[static_cast<size_t>(i)]))
            continue;
        QAction* item = aMenu.addAction(aLabels[static_cast<size_t>(i)].Description);
        // The index is padded to two digits, so label 3 is named CustomFlag03MI.
        item->setObjectName(QStringLiteral("CustomFlag%1MI").arg(i, 2, 10, QLatin1Char('0')));
        if (const QImage picture = PictureOf(aLabels, i); !picture.isNull())
            item->setIcon(QIcon(QPixmap::fromImage(picture)));
        QObject::connect(item, &QAction::triggered, &aMenu, [aChosen, i] { aChosen(i); });
    }
}

} // namespace LabelMenu
