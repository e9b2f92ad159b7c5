/*
 * Runs the dialog base classes against the real window system and checks how they open, answer
 * keys, close, hide, and save and restore their place on the screen. Small forms derived from the
 * two bases stand in for the program's dialogs, and an in-memory store takes the place of its
 * settings. A modal call blocks until its dialog closes, so each test that makes one first hands
 * WhenModal a script that acts on the dialog from inside that call. The last test drives three of
 * the program's own dialogs through a store installed for the whole program.
 */
#include <functional>
#include <map>
#include <memory>

#include <QApplication>
#include <QDialogButtonBox>
#include <QFontInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "ModalScript.h"
#include "platform/base/Messages.h"
#include "support/Printers.h"
#include "support/SpinUntil.h"
#include "ui/ChildForm.h"
#include "ui/CustomInputQueryFrmViewer.h"
#include "ui/DoubleInputBoxViewer.h"
#include "ui/ResourcelessChildForm.h"
#include "ui/TextViewerLauncher.h"

namespace {

// The program's settings as the dialogs see them, kept in memory across "restarts" of the dialogs.
class TMemoryPlacementStore : public TFormPlacementStore {
public:
    // An unknown name returns false and leaves aValues as the caller had it.
    bool ReadPlacement(const QString& aFormName, TFormPlacementValues& aValues) const override {
        const auto found = FValues.find(aFormName);
        if (found == FValues.end())
            return false;
        aValues = found->second;
        return true;
    }
    void WritePlacement(const QString& aFormName, const TFormPlacementValues& aValues) override {
        FValues[aFormName] = aValues;
    }

    // Keyed by form name, so a second write under the same name replaces the first. Public because
    // tests look up entries directly.
    std::map<QString, TFormPlacementValues> FValues;
};

class TOkCancelForm : public TChildForm {
public:
    TOkCancelForm() {
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(buttons);
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        // Return clicks a dialog's default button, which is how the Enter case reaches accept().
        // Escape needs no button, as QDialog rejects on it by itself.
        buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    }
};

// Records what the base class asks of it: how often the bounds handler ran and which flag came
// with the last close request. FMayClose is the answer it gives to that request.
class TCountingWindow : public TResourcelessChildForm {
public:
    void FormBoundsChanged() override { ++FBoundsChanged; }
    bool CanCloseForm(bool aMustClose) override {
        FAskedMustClose = aMustClose;
        return FMayClose;
    }

    int FBoundsChanged = 0;
    bool FMayClose = true;
    bool FAskedMustClose = false;
};

// The area left over by panels and taskbars. QRect's right() and bottom() are the last pixels
// inside it, not one past them.
QRect Available() {
    return QGuiApplication::primaryScreen()->availableGeometry();
}

struct TKeyCase {
    const char* Name;
    int Key;
    int Result;
};

TEST(ChildForm, OpensAnswersKeysAndCloses) {
    const TKeyCase cases[] = {
        {.Name = "EscapeCancels", .Key = Qt::Key_Escape, .Result = QDialog::Rejected},
        {.Name = "EnterConfirms", .Key = Qt::Key_Return, .Result = QDialog::Accepted},
    };
    for (const TKeyCase& row : cases) {
        SCOPED_TRACE(row.Name);
        TOkCancelForm form;
        form.AfterConstruction();
        bool wasShown = false;
        // Must be set before exec(), which returns only once the form has closed. With no modal
        // widget the key goes to the form itself, and wasShown stays false.
        WhenModal([&](QWidget* aModal) {
            wasShown = aModal == &form && form.isVisible();
            PressKey(aModal != nullptr ? aModal : &form, row.Key);
        });
        EXPECT_EQ(form.exec(), row.Result);
        EXPECT_TRUE(wasShown);
        EXPECT_FALSE(form.isVisible());
    }
}

TEST(ChildForm, IsAWindowOfItsOwnCentredOnTheScreen) {
    QWidget owner;
    TOkCancelForm form;
    // The flags are passed again because setParent() with a parent alone clears the window type,
    // which would embed the form in its owner.
    form.setParent(&owner, form.windowFlags());
    form.AfterConstruction();
    EXPECT_EQ(form.windowType(), Qt::Window);
    EXPECT_GT(form.ScrollBarSize().width(), 0);
    // Only the size is given. The position checked below is the one the form picks for itself when
    // it is first shown.
    form.resize(200, 100);
    form.show();
    EXPECT_EQ(form.geometry().center(), Available().center());
}

struct TAnswerCase {
    const char* Name;
    std::function<void(QMessageBox*)> Answer;
    bool Result;
};

TEST(ChildForm, AskYesNoIsTrueOnlyForYes) {
    const TAnswerCase cases[] = {
        {.Name = "Yes",
         .Answer = [](QMessageBox* aBox) { aBox->button(QMessageBox::Yes)->click(); },
         .Result = true},
        {.Name = "No",
         .Answer = [](QMessageBox* aBox) { aBox->button(QMessageBox::No)->click(); },
         .Result = false},
        {.Name = "EscapeIsNo",
         .Answer = [](QMessageBox* aBox) { PressKey(aBox, Qt::Key_Escape); },
         .Result = false},
    };
    for (const TAnswerCase& row : cases) {
        SCOPED_TRACE(row.Name);
        TOkCancelForm form;
        form.AfterConstruction();
        bool owned = false;
        WhenModal([&](QWidget* aModal) {
            auto* box = qobject_cast<QMessageBox*>(aModal);
            ASSERT_NE(box, nullptr);
            // Read while the box is still open, since the answer on the next line closes it. A
            // failed ASSERT_NE above leaves only the lambda, so owned then stays false and the
            // check after the call reports it.
            owned = box->parentWidget() == &form && (box->windowFlags() & Qt::WindowStaysOnTopHint);
            row.Answer(box);
        });
        EXPECT_EQ(form.AskYesNo(QStringLiteral("Caption"), QStringLiteral("Sure?")), row.Result);
        EXPECT_TRUE(owned) << "the box is not the dialog's, or not kept on top";
    }
}

TEST(ChildForm, MaximisedDialogHiddenAndShownComesBackMaximised) {
    TOkCancelForm form;
    form.AfterConstruction();
    // Hiding before the first show must have no visible effect. The second HideForm() is the one
    // that has a maximised state to remember for ShowForm().
    form.HideForm();
    EXPECT_FALSE(form.isVisible()) << "a dialog without a window was touched";
    form.showMaximized();
    form.HideForm();
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(form.Placement().WasMaximized());
    form.ShowForm();
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(form.isMaximized());
}

TEST(ChildForm, SavingMinimisedRecordsTheMaximisedStateAndNormalBounds) {
    TOkCancelForm form;
    form.AfterConstruction();
    form.show();
    const QRect normal(60, 70, 240, 160);
    // Set before maximising, so that this rectangle becomes the normal geometry, which differs
    // from the bounds on screen when the settings are saved.
    form.setGeometry(normal);
    form.showMaximized();
    // The form ends up minimised, yet the values must describe it as it was before: state 2 for
    // maximised, and the normal rectangle rather than the full-screen one.
    form.SaveFormSettings(1);
    EXPECT_EQ(form.Placement().Values().WindowState, 2);
    EXPECT_EQ(form.Placement().Values().WindowRect, normal);
    EXPECT_TRUE(form.isMinimized());
    form.RestoreFormSettings();
    EXPECT_TRUE(form.isMaximized());
    EXPECT_FALSE(form.isMinimized());
    EXPECT_EQ(form.normalGeometry(), normal);
}

// The dialogs are made anew after a restart and find their placement in the program's settings.
TEST(ChildForm, PlacementSurvivesARestartThroughTheStore) {
    // Declared ahead of the forms so that it outlives them, as they are given only a pointer to
    // it.
    TMemoryPlacementStore settings;
    const QRect placed(90, 80, 260, 150);
    {
        // The form is destroyed at the end of this block, so nothing but the store can carry its
        // placement over to the form made later.
        TOkCancelForm form;
        form.AfterConstruction();
        form.SetPlacementStore(&settings, QStringLiteral("OkCancel"));
        form.show();
        form.setGeometry(placed);
        form.SaveFormSettings(0);
    }
    {
        TCountingWindow other;
        other.AfterConstruction();
        other.SetPlacementStore(&settings, QStringLiteral("Counting"));
        other.show();
        other.setGeometry(10, 10, 100, 100);
        other.SaveFormSettings(0);
    }
    ASSERT_EQ(settings.FValues.size(), 2u) << "each dialog kind keeps its own placement";
    TOkCancelForm again;
    again.AfterConstruction();
    again.SetPlacementStore(&settings, QStringLiteral("OkCancel"));
    // Restoring comes before show(), and showing must then keep the restored place instead of
    // centring the form.
    again.RestoreFormSettings();
    again.show();
    EXPECT_EQ(again.geometry(), placed);
    EXPECT_FALSE(again.isMaximized());
}

struct TScreenCase {
    const char* Name;
    std::function<QRect(const QRect&)> Saved; // from the available area
    bool Kept;
};

// A saved rectangle is kept only if enough of it lies on the screen. Starting at right() - 59 and
// bottom() - 29 leaves a 60 by 30 pixel corner visible, which is enough, while right() - 9 leaves
// a strip 10 pixels wide, which is not. Starting 400 above the top with a height of 200, the
// window ends above the screen.
TEST(FormPlacement, RestoresOnlyWhereAScreenShowsTheWindow) {
    const TScreenCase cases[] = {
        {.Name = "Inside",
         .Saved = [](const QRect& a) { return QRect(a.left() + 10, a.top() + 10, 200, 100); },
         .Kept = true},
        {.Name = "CornerLargeEnoughToGrab",
         .Saved = [](const QRect& a) { return QRect(a.right() - 59, a.bottom() - 29, 300, 200); },
         .Kept = true},
        {.Name = "SliverTooSmallToGrab",
         .Saved = [](const QRect& a) { return QRect(a.right() - 9, a.top() + 10, 300, 200); },
         .Kept = false},
        {.Name = "WhollyOffScreen",
         .Saved = [](const QRect& a) { return QRect(a.right() + 500, a.bottom() + 500, 300, 200); },
         .Kept = false},
        {.Name = "AboveTheScreen",
         .Saved = [](const QRect& a) { return QRect(a.left() + 10, a.top() - 400, 300, 200); },
         .Kept = false},
    };
    for (const TScreenCase& row : cases) {
        SCOPED_TRACE(row.Name);
        const QRect saved = row.Saved(Available());
        TMemoryPlacementStore settings;
        settings.WritePlacement(QStringLiteral("OkCancel"), TFormPlacementValues {.WindowRect = saved});
        TOkCancelForm form;
        form.AfterConstruction();
        form.SetPlacementStore(&settings, QStringLiteral("OkCancel"));
        form.RestoreFormSettings();
        if (row.Kept) {
            EXPECT_EQ(form.geometry(), saved);
        } else {
            // A refused position does not cost the saved size: the form keeps it and is centred.
            EXPECT_EQ(form.geometry().size(), saved.size());
            EXPECT_EQ(form.geometry().center(), Available().center());
        }
    }
}

TEST(FormPlacement, OversizedPlacementOffScreenShrinksToTheScreen) {
    const QRect available = Available();
    // Twice the available width and height, so moving it is not enough: the result can fit inside
    // only if it is made smaller too.
    const QRect saved(available.right() + 100, 0, available.width() * 2, available.height() * 2);
    EXPECT_TRUE(available.contains(TFormPlacement::VisibleBounds(saved)));
}

TEST(ResourcelessChildForm, StartsWithTheDialogFontWhateverTheDesktops) {
    const QFont desktop = QApplication::font();
    // The other font is in force only while the window is constructed, and is put back before the
    // checks so that later tests do not inherit it.
    QApplication::setFont(QFont(QStringLiteral("Liberation Serif"), 15));
    TCountingWindow window;
    QApplication::setFont(desktop);
    // QFontInfo reports the font actually matched, so this needs the family to be installed, not
    // merely requested.
    EXPECT_EQ(QFontInfo(window.font()).family(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(window.font().pointSize(), 8);
    EXPECT_EQ(window.windowType(), Qt::Window);
    window.resize(120, 80);
    window.show();
    EXPECT_EQ(window.geometry().center(), Available().center()) << "not centred on the screen";
}

TEST(ResourcelessChildForm, PostedBoundsMessageReachesItsHandler) {
    TCountingWindow window;
    window.AfterConstruction();
    ASSERT_NE(window.Handle(), 0u);
    ASSERT_TRUE(plat::PostMessage(window.Handle(), TResourcelessChildForm::FormBoundsChangedMessage, 0, 0));
    // A posted message is handled only when events are processed, so the test spins until the
    // count is exactly 1.
    EXPECT_TRUE(SpinUntil([&] { return window.FBoundsChanged == 1; }));
}

TEST(ResourcelessChildForm, ClosesOnlyWhenItMay) {
    TCountingWindow window;
    window.AfterConstruction();
    window.show();
    window.FMayClose = false;
    // This value is what CanCloseForm() receives from a plain close(). Even when it is true, a
    // refusal keeps the window open.
    window.SetDefaultMustClose(true);
    EXPECT_FALSE(window.close());
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.FAskedMustClose);
    window.FMayClose = true;
    EXPECT_TRUE(window.close());
    EXPECT_FALSE(window.isVisible());
}

TEST(ResourcelessChildForm, HidesAndShowsAsAGroupMember) {
    TCountingWindow window;
    window.AfterConstruction();
    window.showMaximized();
    window.HideForm();
    EXPECT_FALSE(window.isVisible());
    window.ShowForm();
    EXPECT_TRUE(window.isMaximized());
}

} // namespace

namespace {

// Gives the dialog bases a program store for one test, and takes it back.
class TProgramStoreGuard {
public:
    explicit TProgramStoreGuard(TFormPlacementStore* aStore) { TFormPlacement::SetProgramStore(aStore); }
    // Sets no store rather than the previous one, so guards must not be nested.
    ~TProgramStoreGuard() { TFormPlacement::SetProgramStore(nullptr); }
    TProgramStoreGuard(const TProgramStoreGuard&) = delete;
    TProgramStoreGuard& operator=(const TProgramStoreGuard&) = delete;
};

// FormName is the key under which the dialog itself saves its placement, so it has to match the
// name the dialog uses.
struct TSmallDialogCase {
    const char* Name;
    const char* FormName;
    std::function<void()> Run; // runs the dialog modally through its companion
};

} // namespace

TEST(SmallDialogs, AreDialogBasesWhosePlacementTheProgramKeeps) {
    const TSmallDialogCase cases[] = {
        {.Name = "TwoValueInput",
         .FormName = "DoubleInputBox",
         .Run = [] { (void)TDoubleInputBoxViewer(TDoubleInputBoxViewer::TRequest {}).Execute(); }},
        {.Name = "Question",
         .FormName = "CustomInputQueryFrm",
         .Run = [] { (void)TCustomInputQueryFrmViewer(TCustomInputQueryFrmViewer::TRequest {}).Execute(); }},
        {.Name = "TextViewer",
         .FormName = "TextViewerFrm",
         .Run =
             [] { (void)TTextViewerLauncher().Execute(QStringLiteral("text"), QStringLiteral("caption")); }},
    };
    for (const TSmallDialogCase& row : cases) {
        SCOPED_TRACE(row.Name);
        TMemoryPlacementStore settings;
        // Declared after settings and therefore destroyed first, which withdraws the pointer
        // before the store goes away.
        TProgramStoreGuard guard(&settings);
        const QRect available = Available();
        QRect placed;
        bool isBase = false;
        Qt::WindowFlags flags;
        WhenModal([&](QWidget* aDialog) {
            isBase = dynamic_cast<TChildForm*>(aDialog) != nullptr;
            flags = aDialog->windowFlags();
            // Somewhere other than the centre where it opened.
            aDialog->move(available.left() + 13, available.top() + 17);
            // Read back rather than computed, because move() places the window frame while
            // geometry() leaves the frame out. It must be read before close() ends the modal call.
            placed = aDialog->geometry();
            aDialog->close();
        });
        row.Run();
        EXPECT_TRUE(isBase);
        EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Window) << "a window with its own taskbar entry";
        EXPECT_TRUE(flags.testFlag(Qt::WindowStaysOnTopHint));
        // Checked before the lookup below, since operator[] would add an empty entry for a missing
        // name.
        ASSERT_EQ(settings.FValues.count(QString::fromLatin1(row.FormName)), 1u);
        EXPECT_EQ(settings.FValues[QString::fromLatin1(row.FormName)].WindowRect, placed);

        QRect reopened;
        // The second run makes a new dialog with the same store still installed, so it must open
        // where the first one was closed.
        WhenModal([&](QWidget* aDialog) {
            reopened = aDialog->geometry();
            aDialog->close();
        });
        row.Run();
        EXPECT_EQ(reopened, placed);
    }
}
