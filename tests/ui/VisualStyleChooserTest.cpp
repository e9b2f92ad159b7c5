#include "ui/VisualStyleChooser.h"

#include <memory>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "ModalScript.h"
#include "support/Printers.h"
#include "support/SpinUntil.h"
#include "ui/IconSetPackage.h"
#include "ui/IconSets.h"
#include "ui/VisualStyle.h"
#include "ui/VisualStyleChooserViewer.h"
#include "ui/VisualStylePreview.h"

using namespace Qt::StringLiterals;

namespace {

// A data folder with the built-in set, the set in use and one more of the user's.
class VisualStyleChooserTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Data.isValid());
        Settings.DataFolder = Data.path() + u'/';
        Settings.StyleNames = {u"Windows"_s, u"Onyx Blue"_s, u"Glacier Light"_s};
        Settings.NextVisualStyleName = u"Windows"_s;
        Settings.NextImageStyleName = u"InUse"_s;
        Settings.ImageStyleInUse = u"InUse"_s;
        Settings.DownloadsDir = Data.path();
        const TIconSets sets(Settings.DataFolder);
        for (const QString& set : {u"Fugue"_s, u"InUse"_s, u"Other"_s}) {
            ASSERT_TRUE(QDir().mkpath(sets.SetFolder(set)));
            QImage icon(16, 16, QImage::Format_ARGB32);
            icon.fill(Qt::darkGreen);
            ASSERT_TRUE(icon.save(sets.IconPath(set, 1), "PNG"));
        }
        Dialog = std::make_unique<TVisualStyleChooser>();
        Dialog->AfterConstruction();
        Dialog->SetSettings(Settings);
    }

    QTemporaryDir Data;
    TVisualStyleChooser::TSettings Settings;
    std::unique_ptr<TVisualStyleChooser> Dialog;
};

TEST_F(VisualStyleChooserTest, QtsOwnStyleHasNoPreviewAndAStyleFileHasOne) {
    EXPECT_EQ(Dialog->VisualStyleName(), u"Windows");
    EXPECT_TRUE(Dialog->Preview()->ShowsUnavailable());
    ASSERT_TRUE(Dialog->SelectVisualStyle(u"Onyx Blue"_s));
    EXPECT_FALSE(Dialog->Preview()->ShowsUnavailable());
    ASSERT_NE(Dialog->Preview()->Style(), nullptr);
    EXPECT_EQ(Dialog->Preview()->Style()->Name(), u"Onyx Blue");
    EXPECT_EQ(Dialog->Preview()->Caption(), u"Onyx Blue");
}

TEST_F(VisualStyleChooserTest, OnlyQtsOwnStyleOpensTheImagesTab) {
    Settings.StyleNames = {u"Windows"_s};
    TVisualStyleChooser dialog;
    dialog.AfterConstruction();
    dialog.SetSettings(Settings);
    EXPECT_EQ(dialog.SelectedTabType(), TVisualStyleChooser::ImagesTabType);
    EXPECT_EQ(dialog.ImageStyleName(), u"InUse");
}

TEST_F(VisualStyleChooserTest, EachTabShowsItsOwnPage) {
    Dialog->show();
    for (const int32_t type : {TVisualStyleChooser::ImagesTabType, TVisualStyleChooser::StylesTabType,
                               TVisualStyleChooser::ImagesTabType}) {
        SCOPED_TRACE(type);
        Dialog->SelectTab(type);
        EXPECT_TRUE(SpinUntil([&] { return Dialog->SelectedTabType() == type; }));
        EXPECT_EQ(Dialog->Preview()->isVisible(), type == TVisualStyleChooser::StylesTabType);
    }
}

TEST_F(VisualStyleChooserTest, ButtonsFollowWhetherTheSetIsBuiltInOrInUse) {
    struct TCase {
        const char* Name;
        QString Set;
        int32_t Icon;
        TVisualStyleChooser::TButtonStates States;
    };
    const TCase cases[] = {
        {.Name = "BuiltIn",
         .Set = u"Fugue"_s,
         .Icon = 1,
         .States = {.Add = true,
                    .Remove = false,
                    .Rename = false,
                    .Import = false,
                    .Export = true,
                    .SavePackage = true,
                    .OpenPackage = true}},
        {.Name = "InUse",
         .Set = u"InUse"_s,
         .Icon = 1,
         .States = {.Add = true,
                    .Remove = false,
                    .Rename = true,
                    .Import = true,
                    .Export = true,
                    .SavePackage = true,
                    .OpenPackage = true}},
        // Icon 2 has no file in the set: nothing to export.
        {.Name = "OtherWithoutThatIcon",
         .Set = u"Other"_s,
         .Icon = 2,
         .States = {.Add = true,
                    .Remove = true,
                    .Rename = true,
                    .Import = true,
                    .Export = false,
                    .SavePackage = true,
                    .OpenPackage = true}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        ASSERT_TRUE(Dialog->SelectImageSet(c.Set));
        Dialog->SelectIcon(c.Icon);
        const TVisualStyleChooser::TButtonStates states = Dialog->ButtonStates();
        EXPECT_EQ(states.Add, c.States.Add);
        EXPECT_EQ(states.Remove, c.States.Remove);
        EXPECT_EQ(states.Rename, c.States.Rename);
        EXPECT_EQ(states.Import, c.States.Import);
        EXPECT_EQ(states.Export, c.States.Export);
    }
}

TEST_F(VisualStyleChooserTest, SetsAreCreatedRenamedPackedOpenedAndDeleted) {
    ASSERT_TRUE(Dialog->AddImageSet(u" Trip "_s));
    EXPECT_EQ(Dialog->ImageStyleName(), u"Trip");
    EXPECT_FALSE(Dialog->AddImageSet(u"trip"_s));
    ASSERT_TRUE(Dialog->RenameImageSet(u"Journey"_s));
    EXPECT_EQ(Dialog->ImageStyleName(), u"Journey");

    ASSERT_TRUE(Dialog->SelectImageSet(u"Other"_s));
    const QString zip = Data.filePath(u"Other.zip"_s);
    ASSERT_TRUE(Dialog->SavePackage(zip));
    ASSERT_TRUE(Dialog->OpenPackage(zip));
    EXPECT_EQ(Dialog->ImageStyleName(), u"Other(1)");
    EXPECT_TRUE(QFile::exists(Data.filePath(u"ImgResources/Other(1)/001.png"_s)));

    ASSERT_TRUE(Dialog->RemoveImageSet());
    // After a deletion the set chosen for the next start is selected again.
    EXPECT_EQ(Dialog->ImageStyleName(), u"InUse");
    EXPECT_EQ(Dialog->ImageSetNames(), (QStringList {u"Fugue"_s, u"InUse"_s, u"Journey"_s, u"Other"_s}));
    EXPECT_FALSE(Dialog->RemoveImageSet());
}

TEST_F(VisualStyleChooserTest, OkHandsBothNamesToTheViewer) {
    TVisualStyleChooserViewer viewer;
    WhenModal([](QWidget* aDialog) {
        auto* chooser = qobject_cast<TVisualStyleChooser*>(aDialog);
        ASSERT_NE(chooser, nullptr);
        ASSERT_TRUE(chooser->SelectVisualStyle(u"Glacier Light"_s));
        ASSERT_TRUE(chooser->SelectImageSet(u"Other"_s));
        for (QPushButton* button : chooser->findChildren<QPushButton*>())
            if (button->isDefault())
                button->click();
    });
    ASSERT_TRUE(viewer.Execute(Settings));
    EXPECT_EQ(viewer.VisualStyleName(), u"Glacier Light");
    EXPECT_EQ(viewer.ImageStyleName(), u"Other");

    TVisualStyleChooserViewer cancelled;
    WhenModal([](QWidget* aDialog) { qobject_cast<QDialog*>(aDialog)->reject(); });
    EXPECT_FALSE(cancelled.Execute(Settings));
    EXPECT_TRUE(cancelled.VisualStyleName().isEmpty());
}

TEST(VisualStyleChooserFind, TypedTextFindsTheIconOfThatNumber) {
    struct TCase {
        const char* Name;
        QString Typed;
        int32_t Item;
    };
    const TCase cases[] = {
        {.Name = "Twelve", .Typed = u"12"_s, .Item = 11},
        {.Name = "BeyondTheList", .Typed = u"999"_s, .Item = 215},
        {.Name = "Huge", .Typed = u"99999999999999999999"_s, .Item = 215},
        {.Name = "Zero", .Typed = u"0"_s, .Item = -1},
        {.Name = "Sign", .Typed = u"+3"_s, .Item = 2},
        {.Name = "Negative", .Typed = u"-5"_s, .Item = -1},
        {.Name = "Letters", .Typed = u"1a"_s, .Item = -1},
        {.Name = "Empty", .Typed = QString(), .Item = -1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(TVisualStyleChooser::FindIconItem(c.Typed), c.Item);
    }
}

} // namespace
