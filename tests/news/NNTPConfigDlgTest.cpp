#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include "broker/settings/HubSettings.h"
#include "mail/dialogs/LabelRulesPage.h"
#include "mail/dialogs/SignaturesPage.h"
#include "news/NNTPConfigDlg.h"
#include "platform/base/Messages.h"
#include "shell/DesktopToolStandIns.h"
#include "storage/messages/NewsStoreMessages.h"
#include "support/HubWithStore.h"
#include "support/ScopedLookupLists.h"
#include "support/SpinUntil.h"

namespace {

TEST(NNTPConfigDlg, GivesBackTheOptionsItWasGiven) {
    const TScopedLookupLists tables;
    const QStringList fonts = QFontDatabase::families();
    ASSERT_FALSE(fonts.isEmpty());
    // The reading choices each way round: ask before links, load external resources, smooth
    // pictures; and installed fonts from both ends of the list.
    const TNewsOptions cases[] = {
        {{0, false}, 0, 0, false, true, false, fonts.last()},
        {{5, true}, 1, 2, true, false, true, fonts.first()},
        {{9, true}, 0, 1, false, false, true, fonts.at(fonts.size() / 2)},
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
    // A font that is not installed shows the first one, which OK then keeps.
    dialog.SetOptions({{42, true}, 7, -1, true, false, true, QStringLiteral("No Such Font 12345")});
    ASSERT_FALSE(QFontDatabase::families().isEmpty());
    EXPECT_EQ(dialog.Options(),
              (TNewsOptions {{0, true}, 0, 0, true, false, true, QFontDatabase::families().first()}));
    // Without a hub there is no store to check and no deletion to offer.
    auto* pages = dialog.findChild<QTabWidget*>(QStringLiteral("GenericTabBody1"));
    EXPECT_FALSE(pages->isTabVisible(2));
    EXPECT_FALSE(dialog.findChild<QPushButton*>(QStringLiteral("DeleteNowBtn"))->isVisibleTo(&dialog));
}

// The viewers' font comes from the program's settings, which both tabs' viewers read, and a
// font chosen in the list goes back there.
TEST(NNTPConfigDlg, TheDefaultFontIsTheStoredViewerFontAndAChosenOneIsStored) {
    const TScopedLookupLists tables;
    THubWithStore hub(THubThread::htSignaturesStore);
    ASSERT_TRUE(hub.Started);
    const QStringList fonts = QFontDatabase::families();
    ASSERT_GE(fonts.size(), 2);
    ASSERT_TRUE(hub.Hub->Settings().SetValue(u"DefaultViewerFont", TSettingValue(fonts.first())));
    TNNTPConfigDlg dialog(hub.Hub.get(), {});
    dialog.SetOptions(StoredNewsOptions(*hub.Hub));
    auto* list = dialog.findChild<QComboBox*>(QStringLiteral("DefaultFontCmb"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->currentText(), fonts.first());
    list->setCurrentIndex(list->findText(fonts.last()));
    StoreNewsOptions(*hub.Hub, dialog.Options());
    EXPECT_EQ(hub.Hub->Settings().Values().DefaultViewerFont, fonts.last());
    EXPECT_EQ(StoredNewsOptions(*hub.Hub).DefaultFont, fonts.last());
}

// "Default Programs" makes this program the desktop's handler of news and nntp links, through the
// desktop's own tool.
TEST(NNTPConfigDlg, TheDefaultProgramsButtonTakesOverNewsLinks) {
    const TScopedLookupLists tables;
    const TDesktopTools tools(0);
    TNNTPConfigDlg dialog(nullptr, {});
    auto* button = dialog.findChild<QPushButton*>(QStringLiteral("DefaultProgramsBtn"));
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isVisibleTo(&dialog));
    EXPECT_EQ(button->text(), QStringLiteral("Default Programs"));
    button->click();
    EXPECT_EQ(tools.Log(),
              (QStringList {QStringLiteral("xdg-mime"), QStringLiteral("default"),
                            QStringLiteral("corvalune.desktop"), QStringLiteral("x-scheme-handler/news"),
                            QStringLiteral("x-scheme-handler/nntp")}));
}

// "Delete articles now" asks the store and returns at once, the dialog held until the store's
// answer says which box to show; a store that cannot be asked counts as a failure.
TEST(NNTPConfigDlg, DeletingArticlesNowWaitsForTheStoresAnswerAndTellsIt) {
    const TScopedLookupLists tables;
    struct TCase {
        const char* Name;
        bool Asked;
        plat::WPARAM Answer;
        QMessageBox::Icon Shown;
    };
    const TCase cases[] = {
        {"deleted", true, 1, QMessageBox::Information},
        {"the store failed", true, 0, QMessageBox::Critical},
        {"no store to ask", false, 0, QMessageBox::Critical},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        plat::HWND answerTo = 0;
        TNNTPConfigDlg dialog(nullptr, [&](plat::HWND aWindow) {
            answerTo = aWindow;
            return c.Asked;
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
        auto* pages = dialog.findChild<QTabWidget*>(QStringLiteral("GenericTabBody1"));
        dialog.findChild<QPushButton*>(QStringLiteral("DeleteNowBtn"))->click();
        ASSERT_NE(answerTo, 0u);
        if (c.Asked) {
            // Nothing is shown, and the dialog takes nothing, until the store answers.
            QCoreApplication::processEvents();
            EXPECT_EQ(shown, QMessageBox::NoIcon);
            EXPECT_FALSE(pages->isEnabled());
            ASSERT_TRUE(plat::PostMessage(answerTo, NNTPDB_UNSUBSCRIBED_DELETED, c.Answer, 0));
        }
        ASSERT_TRUE(SpinUntil([&] { return shown != QMessageBox::NoIcon; }));
        EXPECT_EQ(shown, c.Shown);
        EXPECT_TRUE(SpinUntil([&] { return pages->isEnabled(); }));
    }
}

TEST(NNTPConfigDlg, TheLabelsPageEditsAndClearsTheChosenRuleOnItsOwnCopy) {
    const TScopedLookupLists tables;
    TArticlesFlagsCfgArray labels;
    InitArticlesFlagsCfgArray(labels);
    labels[1] = {3, 2, QStringLiteral("urgent"), QStringLiteral("Urgent")};
    TNNTPConfigDlg dialog(nullptr, {});
    dialog.SetLabels(labels);
    TLabelRulesPage* page = dialog.LabelsPage();
    // The subject rule shows by its field's name.
    EXPECT_EQ(page->Grid()->item(1, 0)->text(), QStringLiteral("Subject"));
    EXPECT_EQ(page->Grid()->item(1, 1)->text(), QStringLiteral("urgent"));
    auto* edit = page->findChild<QPushButton*>(QStringLiteral("EditFlagBtn"));
    auto* clear = page->findChild<QPushButton*>(QStringLiteral("DeleteFlagBtn"));
    EXPECT_FALSE(edit->isEnabled());
    const TArticlesFlagsCfg edited {1, 5, QStringLiteral("boss@example.test"), QStringLiteral("Boss")};
    bool accept = false;
    page->SetEditor([&](TArticlesFlagsCfg& aLabel) {
        if (accept)
            aLabel = edited;
        return accept;
    });
    page->Grid()->selectRow(4);
    ASSERT_TRUE(edit->isEnabled());
    // A cancelled edit changes nothing; an accepted one changes that row only.
    edit->click();
    EXPECT_EQ(dialog.Labels(), labels);
    accept = true;
    edit->click();
    TArticlesFlagsCfgArray expected = labels;
    expected[4] = edited;
    EXPECT_EQ(dialog.Labels(), expected);
    EXPECT_EQ(page->Grid()->item(4, 2)->text(), QStringLiteral("Boss"));
    page->Grid()->selectRow(1);
    clear->click();
    InitArticlesFlagsCfg(expected[1]);
    EXPECT_EQ(dialog.Labels(), expected);
    EXPECT_TRUE(page->Grid()->item(1, 1)->text().isEmpty());
}

TEST(NNTPConfigDlg, TheSignaturesPageMarksWhatTheNextSaveDoes) {
    const TScopedLookupLists tables;
    TNNTPConfigDlg dialog(nullptr, {});
    dialog.SetSignatures({{4, QStringLiteral("work"), QStringLiteral("<p>Ann</p>")},
                          {5, QStringLiteral("old"), QStringLiteral("<p>x</p>")}});
    TSignaturesPage* page = dialog.SignaturesPage();
    ASSERT_EQ(page->List()->count(), 2);
    QString typedName;
    bool accept = true;
    page->SetEditor([&](QString& aName, QString& aContents) {
        aName = typedName;
        aContents = QStringLiteral("<p>") + typedName + QStringLiteral("</p>");
        return accept;
    });
    // Added: a new entry; cancelled: nothing.
    typedName = QStringLiteral("home");
    page->findChild<QPushButton*>(QStringLiteral("AddSignatureBtn"))->click();
    accept = false;
    page->findChild<QPushButton*>(QStringLiteral("AddSignatureBtn"))->click();
    accept = true;
    // Edited and removed: marked for the save, the removed one no longer listed.
    page->List()->setCurrentRow(0);
    typedName = QStringLiteral("office");
    page->findChild<QPushButton*>(QStringLiteral("EditSignatureBtn"))->click();
    page->List()->setCurrentRow(1);
    page->findChild<QPushButton*>(QStringLiteral("RemoveSignatureBtn"))->click();
    const TSignatureInfoArray& result = dialog.Signatures();
    ASSERT_EQ(result.size(), 3u);
    EXPECT_TRUE(result[0].id == 4 && result[0].name == QStringLiteral("office") && result[0].modified &&
                !result[0].deleted);
    EXPECT_TRUE(result[1].id == 5 && result[1].deleted && !result[1].modified);
    EXPECT_TRUE(result[2].id < 1 && result[2].name == QStringLiteral("home"));
    QStringList shown;
    for (int i = 0; i < page->List()->count(); ++i)
        shown.append(page->List()->item(i)->text());
    EXPECT_EQ(shown, (QStringList {QStringLiteral("office"), QStringLiteral("home")}));
}

} // namespace
