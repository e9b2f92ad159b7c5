#include "shell/LanguageManagerFrm.h"
#include "shell/LanguageManagerFrmViewer.h"

#include <functional>

#include <QApplication>
#include <QMessageBox>
#include <QComboBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

#include "../ui/ModalScript.h"
#include "SettingsStoreHub.h"
#include "shell/AddLanguageFrm.h"
#include "i18n/TranslationsEx.h"
#include "support/Printers.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int32_t EditedText = 5;
// "Add", the add button's tip.
constexpr int32_t TextAdd = 1185;

// Runs the language manager on the hub with aScript acting once the stored languages are listed,
// and answers an error box (when one shows) as its user would; the viewer's result.
bool RunLanguageManager(TDownloadManager* aHub, const std::function<void(TLanguageManagerFrm&)>& aScript,
                        QString* aErrorShown = nullptr) {
    TLanguageManagerFrmViewer viewer;
    WhenModal([&viewer, &aScript, aErrorShown](QWidget*) {
        TLanguageManagerFrm* form = viewer.Dialog();
        ASSERT_NE(form, nullptr);
        // A failed step leaves the dialog open, and its modal loop would hold the whole test program.
        const auto closeLeftOpen = qScopeGuard([&viewer] {
            if (viewer.Dialog() != nullptr && viewer.Dialog()->isVisible())
                viewer.Dialog()->reject();
        });
        // This runs inside the delivery of a posted event: an answer the store posted before that
        // delivery began wakes no nested loop, so the wait hands out posted events itself.
        ASSERT_TRUE(SpinUntil([form] {
            QCoreApplication::sendPostedEvents();
            return form->Status() == TLanguageManagerFrm::StatusIdle;
        })) << "status "
            << form->Status();
        // A box the store's answer raises is answered with OK.
        QTimer watcher;
        QObject::connect(&watcher, &QTimer::timeout, [aErrorShown] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                if (aErrorShown != nullptr)
                    *aErrorShown = box->text();
                box->accept();
            }
        });
        watcher.start(10);
        aScript(*form);
        EXPECT_TRUE(
            SpinUntil([&viewer] { return viewer.Dialog() == nullptr || !viewer.Dialog()->isVisible(); }));
    });
    return viewer.Execute(aHub);
}

class LanguageManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Files.isValid());
        ASSERT_TRUE(Run.Start());
        // The interface language is Spanish from the next start on.
        const int32_t spanish = Run.LanguageID(u"Spanish"_s);
        ASSERT_GT(spanish, 0);
        Run.Hub()->SetUILangID(spanish);
        ASSERT_TRUE(Run.Start());
        ASSERT_EQ(GlobalTranslations().LangName(), u"Spanish");
    }

    QTemporaryDir Files;
    TSettingsStoreHub Run;
};

TEST_F(LanguageManagerTest, EditsAddsRemovesImportsExportsAndSavesThenTheNextStartKeepsTheLanguage) {
    const QString exported = Files.filePath(u"Spanish.tran"_s);
    const bool saved = RunLanguageManager(Run.Hub(), [&](TLanguageManagerFrm& aForm) {
        EXPECT_EQ(aForm.LanguageNames(), (QStringList {u"English"_s, u"French"_s, u"Spanish"_s}));
        EXPECT_EQ(aForm.SelectedLanguage(), u"English");
        EXPECT_EQ(aForm.TranslationsList()->rowCount(), 1885);
        EXPECT_EQ(aForm.TranslationsList()->item(1884, 0)->text(), u"1885");

        aForm.SelectLanguage(2);
        ASSERT_EQ(aForm.SelectedLanguage(), u"Spanish");
        // Typed into the inline editor and committed.
        aForm.TranslationsList()->item(EditedText, 1)->setText(u"Texto cambiado"_s);
        EXPECT_EQ(aForm.Text(EditedText), u"Texto cambiado");
        EXPECT_TRUE(aForm.Modified());
        EXPECT_TRUE(aForm.ExportSelectedLanguage(exported));

        EXPECT_TRUE(aForm.AddLanguage(0, 7, 0, u"German"_s));
        aForm.SelectLanguage(1);
        ASSERT_EQ(aForm.SelectedLanguage(), u"French");
        EXPECT_TRUE(aForm.RemoveSelectedLanguage());
        EXPECT_TRUE(aForm.ImportLanguage(exported));
        EXPECT_EQ(aForm.LanguageNames(),
                  (QStringList {u"English"_s, u"Spanish"_s, u"German"_s, u"Spanish"_s}));
        aForm.Save();
    });
    EXPECT_TRUE(saved);

    // The store holds the edited set.
    TTranslationList stored;
    ASSERT_TRUE(Run.ReadLanguages(stored));
    QStringList names;
    for (int32_t i = 0; i < stored.Count(); ++i)
        names << stored.Items[size_t(i)]->LangName();
    names.sort();
    EXPECT_EQ(names, (QStringList {u"English"_s, u"German"_s, u"Spanish"_s, u"Spanish"_s}));
    const int32_t german = stored.SearchTranslation(u"German"_s);
    const int32_t english = stored.SearchTranslation(u"English"_s);
    ASSERT_GE(german, 0);
    ASSERT_GE(english, 0);
    EXPECT_EQ(stored.Items[size_t(german)]->GetItem(EditedText),
              stored.Items[size_t(english)]->GetItem(EditedText));

    // The next start: the interface language is still Spanish, with the text as edited.
    ASSERT_TRUE(Run.Start());
    EXPECT_EQ(GlobalTranslations().LangName(), u"Spanish");
    EXPECT_EQ(GlobalTranslations().GetItem(EditedText), u"Texto cambiado");
}

TEST_F(LanguageManagerTest, RemovingTheInterfaceLanguageStartsTheNextRunInEnglish) {
    EXPECT_TRUE(RunLanguageManager(Run.Hub(), [](TLanguageManagerFrm& aForm) {
        aForm.SelectLanguage(2);
        ASSERT_EQ(aForm.SelectedLanguage(), u"Spanish");
        EXPECT_TRUE(aForm.RemoveSelectedLanguage());
        aForm.Save();
    }));
    ASSERT_TRUE(Run.Start());
    EXPECT_EQ(GlobalTranslations().LangName(), u"English");
}

TEST_F(LanguageManagerTest, AFailedSaveIsReportedAndLeavesTheStoredLanguages) {
    QString error;
    const bool saved = RunLanguageManager(
        Run.Hub(),
        [](TLanguageManagerFrm& aForm) {
            // The store refuses an empty set of languages.
            while (aForm.RemoveSelectedLanguage()) {
            }
            EXPECT_TRUE(aForm.LanguageNames().isEmpty());
            aForm.Save();
        },
        &error);
    EXPECT_FALSE(saved);
    EXPECT_FALSE(error.isEmpty());
    TTranslationList stored;
    ASSERT_TRUE(Run.ReadLanguages(stored));
    EXPECT_EQ(stored.Count(), 3);
}

TEST_F(LanguageManagerTest, NothingChangedOrCancelledAnswersFalse) {
    EXPECT_FALSE(RunLanguageManager(Run.Hub(), [](TLanguageManagerFrm& aForm) { aForm.Save(); }));
    EXPECT_FALSE(RunLanguageManager(Run.Hub(), [](TLanguageManagerFrm& aForm) {
        EXPECT_TRUE(aForm.EditText(EditedText, u"Nunca guardado"_s));
        aForm.reject();
    }));
    ASSERT_TRUE(Run.Start());
    EXPECT_NE(GlobalTranslations().GetItem(EditedText), u"Nunca guardado");
    TLanguageManagerFrmViewer viewer;
    EXPECT_FALSE(viewer.Execute(nullptr));
}

// The tool bar's add button asks for the new language in its own dialog and lists what it answers.
TEST_F(LanguageManagerTest, TheAddButtonAsksForTheLanguageAndListsIt) {
    RunLanguageManager(Run.Hub(), [](TLanguageManagerFrm& aForm) {
        QToolButton* add = nullptr;
        for (QToolButton* button : aForm.findChildren<QToolButton*>()) {
            if (button->toolTip() == GlobalTranslations().GetItem(TextAdd))
                add = button;
        }
        ASSERT_NE(add, nullptr);
        WhenModal([](QWidget* aWindow) {
            auto* dialog = qobject_cast<TAddLanguageFrm*>(aWindow);
            ASSERT_NE(dialog, nullptr);
            dialog->LanguageCbx()->setCurrentText(u"German (Germany)"_s);
            dialog->OkBtn()->click();
        });
        add->click();
        EXPECT_EQ(aForm.LanguageNames(),
                  (QStringList {u"English"_s, u"French"_s, u"Spanish"_s, u"German (Germany)"_s}));
        aForm.reject();
    });
}

} // namespace
