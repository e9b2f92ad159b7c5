#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include "news/NNTPConfigDlg.h"
#include "support/ScopedLookupLists.h"

namespace {

TEST(NNTPConfigDlg, GivesBackTheOptionsItWasGiven) {
    const TScopedLookupLists tables;
    const TNewsOptions cases[] = {
        {{0, false}, 0, 0},
        {{5, true}, 1, 2},
        {{9, true}, 0, 1},
    };
    for (const TNewsOptions& options : cases) {
        SCOPED_TRACE(options.Config.DelOldArticles);
        TNNTPConfigDlg dialog(nullptr, {});
        dialog.SetOptions(options);
        EXPECT_EQ(dialog.Options(), options);
        // Translated again, the lists keep their choices.
        dialog.UpdateTranslation();
        EXPECT_EQ(dialog.Options(), options);
    }
}

TEST(NNTPConfigDlg, ChoicesOutsideTheListsFallBackToTheFirst) {
    const TScopedLookupLists tables;
    TNNTPConfigDlg dialog(nullptr, {});
    dialog.SetOptions({{42, true}, 7, -1});
    EXPECT_EQ(dialog.Options(), (TNewsOptions {{0, true}, 0, 0}));
    // Without a hub there is no store to check and no deletion to offer.
    auto* pages = dialog.findChild<QTabWidget*>(QStringLiteral("GenericTabBody1"));
    EXPECT_FALSE(pages->isTabVisible(2));
    EXPECT_FALSE(dialog.findChild<QPushButton*>(QStringLiteral("DeleteNowBtn"))->isVisibleTo(&dialog));
}

TEST(NNTPConfigDlg, DeletingArticlesNowTellsWhetherItWorked) {
    const TScopedLookupLists tables;
    for (const bool works : {true, false}) {
        SCOPED_TRACE(works);
        int deletions = 0;
        TNNTPConfigDlg dialog(nullptr, [&] {
            ++deletions;
            return works;
        });
        QMessageBox::Icon shown = QMessageBox::NoIcon;
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                shown = box->icon();
                box->close();
            }
        });
        closer.start(10);
        dialog.findChild<QPushButton*>(QStringLiteral("DeleteNowBtn"))->click();
        EXPECT_EQ(deletions, 1);
        EXPECT_EQ(shown, works ? QMessageBox::Information : QMessageBox::Critical);
    }
}

} // namespace
