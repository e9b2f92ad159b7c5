// The add-language dialog: the languages it offers, the answer it gives for a new language, and
// the refusal of a language that is its own source.
#include "shell/AddLanguageFrm.h"

#include <QComboBox>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include "../ui/ModalScript.h"
#include "shell/AddLanguageFrmViewer.h"
#include "support/Printers.h"

using namespace Qt::StringLiterals;

namespace {

// What the test does in the open dialog; the dialog stays open when the action leaves it open.
void InDialog(const std::function<void(TAddLanguageFrm&)>& aAction) {
    // The handler is registered before Execute opens the dialog and runs after InDialog has
    // returned. aAction is therefore captured by copy; a reference to the caller's temporary would
    // dangle.
    WhenModal([aAction](QWidget* aWindow) {
        auto* form = qobject_cast<TAddLanguageFrm*>(aWindow);
        ASSERT_NE(form, nullptr);
        aAction(*form);
        // An action that leaves the dialog open would keep the modal Execute from returning, so it
        // is ended here as a cancel.
        if (form->isVisible())
            form->reject();
    });
}

} // namespace

TEST(AddLanguageFrmTest, TheLanguagesAreTheTablesRowsButAllAndBeginWithArabic) {
    TAddLanguageFrmViewer viewer;
    TAddLanguageFrm form(viewer);
    // The form is not executed here; the list and its first selection must be in place once
    // AfterConstruction has run.
    form.AfterConstruction();
    EXPECT_EQ(form.LanguageCbx()->count(), 228);
    EXPECT_EQ(form.LanguageCbx()->itemText(0), u"Arabic"_s);
    EXPECT_EQ(form.LanguageCbx()->currentIndex(), 0);
}

TEST(AddLanguageFrmTest, ANewLanguageIsAnsweredWithItsCodesNameAndSourceRow) {
    const QStringList names {u"English"_s, u"Español"_s};
    TAddLanguageFrmViewer viewer;
    InDialog([](TAddLanguageFrm& aForm) {
        EXPECT_EQ(aForm.CopyTranslationsLbx()->count(), 2);
        EXPECT_EQ(aForm.CopyTranslationsLbx()->currentRow(), 0);
        aForm.LanguageCbx()->setCurrentText(u"German (Germany)"_s);
        // Row 0 is preselected, so choosing row 1 lets LangIdx show that the user's choice is
        // reported and not the default.
        aForm.CopyTranslationsLbx()->setCurrentRow(1);
        aForm.OkBtn()->click();
    });
    ASSERT_TRUE(viewer.Execute(&names));
    EXPECT_EQ(viewer.LangIdx(), 1);
    EXPECT_EQ(viewer.LangName(), u"German (Germany)"_s);
    // The two parts of the Windows language identifier: primary language 0x07 and sublanguage 0x01
    // combine to 0x0407, German (Germany).
    EXPECT_EQ(viewer.LangCode(), 0x07);
    EXPECT_EQ(viewer.LangSubCode(), 0x01);
}

TEST(AddLanguageFrmTest, TheSourceLanguageItselfIsRefusedAndCancelAnswersNothing) {
    struct TCase {
        const char* Name;
        QStringList Names;
        std::function<void(TAddLanguageFrm&)> Action;
        bool ErrorShown;
    };
    // The first case differs from the source name in letter case alone and must still count as the
    // same language. The last has no row to copy from, so OK ends without an answer and without a
    // message.
    const TCase cases[] = {
        {"same language, other case",
         {u"english"_s},
         [](TAddLanguageFrm& aForm) {
             aForm.LanguageCbx()->setCurrentText(u"English"_s);
             aForm.OkBtn()->click();
         },
         true},
        {"cancel", {u"English"_s}, [](TAddLanguageFrm& aForm) { aForm.CancelBtn()->click(); }, false},
        {"no source row", {}, [](TAddLanguageFrm& aForm) { aForm.OkBtn()->click(); }, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TAddLanguageFrmViewer viewer;
        QString error;
        InDialog([&](TAddLanguageFrm& aForm) {
            // The error box opens inside the OK click and blocks there, so its handler must be
            // registered before the action runs.
            if (c.ErrorShown) {
                WhenModal([&](QWidget* aBox) {
                    auto* box = qobject_cast<QMessageBox*>(aBox);
                    ASSERT_NE(box, nullptr);
                    error = box->text();
                    box->accept();
                });
            }
            c.Action(aForm);
            // InDialog rejects the form after this check, which is why Execute gives false in the
            // error case too.
            if (c.ErrorShown) {
                EXPECT_TRUE(aForm.isVisible()) << "the dialog stays open";
            }
        });
        EXPECT_FALSE(viewer.Execute(&c.Names));
        // Without an answer the viewer must show its unset values, and -1 cannot be mistaken for
        // source row 0.
        EXPECT_EQ(viewer.LangIdx(), -1);
        EXPECT_EQ(viewer.LangCode(), 0);
        EXPECT_TRUE(viewer.LangName().isEmpty());
        EXPECT_EQ(error,
                  c.ErrorShown ? u"The new language must be different than the original."_s : QString());
    }
    // No dialog handler is registered here, so null names must be answered without opening the
    // form.
    EXPECT_FALSE(TAddLanguageFrmViewer().Execute(nullptr));
}
