#include "shell/settings/ContentTypeEditorForm.h"
#include "shell/settings/ContentTypeEditorFormLauncher.h"
#include "shell/settings/ProtocolEditorFrmLauncher.h"
#include "shell/settings/TProtocolEditorFrm.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include "../../ui/ModalScript.h"
#include "RecordingEngineSettings.h"
#include "core/tables/NameTableNumbers.h"
#include "i18n/TranslationsEx.h"
#include "support/Printers.h"
#include "support/ScopedLookupLists.h"

using namespace Qt::StringLiterals;

namespace {

QString Text(int32_t aIndex) {
    return GlobalTranslations().GetItem(aIndex);
}

class ContentTypeEditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        Hub.Types = {u"text/html"_s, u"video/mp4"_s};
        Hub.Actions = {u"Default"_s, u"Media Player"_s};
        Hub.ActionNumbers = {0, 3};
    }

    TRecordingEngineSettings Hub;
};

TEST_F(ContentTypeEditorTest, OkStoresAValidNewNameAndKeepsTheDialogOpenOtherwise) {
    struct TCase {
        QString Name;
        int32_t Error; // 0: stored
    };
    const TCase cases[] = {{u"a/b"_s, 0},  {u"text/html/x"_s, 0}, {u"ab"_s, 20},       {u"/ab"_s, 20},
                           {u"ab/"_s, 20}, {u"a/"_s, 20},         {u"text/html"_s, 21}};
    for (const TCase& c : cases) {
        QStringList boxes;
        TContentTypeEditorFormLauncher launcher(&Hub, nullptr);
        WhenModal([&](QWidget* aDialog) {
            auto* form = qobject_cast<TContentTypeEditorForm*>(aDialog);
            ASSERT_NE(form, nullptr);
            form->SetBox([&boxes](bool, const QString& aText) { boxes.append(aText); });
            form->NameEdt->setText(c.Name);
            form->ActionCb->setCurrentIndex(1);
            form->OkBtn->click();
            // A refused name leaves the typed values in place.
            if (form->isVisible()) {
                EXPECT_EQ(form->NameEdt->text(), c.Name);
                form->CancelBtn->click();
            }
        });
        const bool stored = launcher.CreateContentType();
        EXPECT_EQ(stored, c.Error == 0) << c.Name.toStdString();
        EXPECT_EQ(boxes, c.Error == 0 ? QStringList() : QStringList {Text(c.Error)}) << c.Name.toStdString();
        EXPECT_EQ(Hub.Types.contains(c.Name), c.Error != 20) << c.Name.toStdString();
    }
}

TEST_F(ContentTypeEditorTest, EditingTellsWhetherTheNameChanged) {
    struct TCase {
        QString Name;
        int32_t Action;
        bool NameChanged;
    };
    const TCase cases[] = {{u"video/mp4"_s, 1, false}, {u"Video/MP4"_s, 3, true}, {u"video/webm"_s, 2, true}};
    for (const TCase& c : cases) {
        TContentTypeEditorFormLauncher launcher(&Hub, nullptr);
        WhenModal([&](QWidget* aDialog) {
            auto* form = qobject_cast<TContentTypeEditorForm*>(aDialog);
            ASSERT_NE(form, nullptr);
            EXPECT_EQ(form->ActionCb->currentIndex(), Hub.ActionNumbers[1]);
            form->NameEdt->setText(c.Name);
            form->ActionCb->setCurrentIndex(c.Action);
            form->OkBtn->click();
        });
        ASSERT_TRUE(launcher.EditContentType(1)) << c.Name.toStdString();
        EXPECT_EQ(launcher.NameChanged(), c.NameChanged) << c.Name.toStdString();
        EXPECT_EQ(Hub.Types[1], c.Name);
        EXPECT_EQ(Hub.ActionNumbers[1], c.Action);
    }
    // An entry the hub does not have shows nothing.
    TContentTypeEditorFormLauncher launcher(&Hub, nullptr);
    EXPECT_FALSE(launcher.EditContentType(5));
}

class ProtocolEditorTest : public ::testing::Test {
protected:
    TScopedLookupLists Tables;
};

TEST_F(ProtocolEditorTest, OkNeedsASchemeAndAProgramUnlessDefault) {
    TProtocolEditorFrmLauncher launcher;
    TTProtocolEditorFrm form(launcher, nullptr);
    form.AfterConstruction();
    form.UpdateTranslation();
    form.LoadFromLauncher();
    ASSERT_EQ(form.SchemeCb->count(), SchemeNumber::Unknown);
    EXPECT_EQ(form.SchemeCb->itemText(SchemeNumber::Irc), u"irc");
    EXPECT_EQ(form.SchemeCb->currentIndex(), -1);
    EXPECT_FALSE(form.OkBtn->isEnabled());

    form.SchemeCb->setCurrentIndex(SchemeNumber::Irc);
    EXPECT_TRUE(form.OkBtn->isEnabled());
    EXPECT_FALSE(form.ApplicationEdt->isEnabled());

    form.CustomRbt->click();
    EXPECT_FALSE(form.OkBtn->isEnabled());
    EXPECT_TRUE(form.ApplicationBtn->isEnabled());
    form.ChooseApplication(u"/usr/bin/irc-client"_s);
    EXPECT_TRUE(form.OkBtn->isEnabled());

    // Back to "Default": the program goes, so OK stores an empty path.
    form.DefaultRbt->click();
    EXPECT_TRUE(form.ApplicationEdt->text().isEmpty());
    form.OkBtn->click();
    EXPECT_EQ(launcher.Scheme(), SchemeNumber::Irc);
    EXPECT_TRUE(launcher.Path().isEmpty());
}

TEST_F(ProtocolEditorTest, AnEditedEntryKeepsItsIdAndCancelKeepsItsValues) {
    TProtocolItem item;
    item.FID = 42;
    item.FScheme = SchemeNumber::Mailto;
    item.FPath = u"/usr/bin/mailer"_s;
    for (const bool confirm : {false, true}) {
        TProtocolEditorFrmLauncher launcher;
        ASSERT_TRUE(launcher.CopyFromProtocol(&item));
        WhenModal([confirm](QWidget* aDialog) {
            auto* form = qobject_cast<TTProtocolEditorFrm*>(aDialog);
            ASSERT_NE(form, nullptr);
            EXPECT_TRUE(form->CustomRbt->isChecked());
            EXPECT_EQ(form->ApplicationEdt->text(), u"/usr/bin/mailer");
            form->SchemeCb->setCurrentIndex(SchemeNumber::Irc);
            (confirm ? form->OkBtn : form->CancelBtn)->click();
        });
        EXPECT_EQ(launcher.Execute(nullptr), confirm);
        TProtocolItem out;
        ASSERT_TRUE(launcher.CopyToProtocol(&out));
        EXPECT_EQ(out.FID, 42);
        EXPECT_EQ(out.FScheme, confirm ? SchemeNumber::Irc : SchemeNumber::Mailto);
        EXPECT_EQ(out.FPath, u"/usr/bin/mailer");
        EXPECT_FALSE(launcher.CopyToProtocol(nullptr));
    }
}

} // namespace
