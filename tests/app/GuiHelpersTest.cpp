// Desktop routines: the message boxes and opening a program with parameters.

#include <QApplication>
#include <QDir>
#include <QFileSystemWatcher>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

#include "support/SpinUntil.h"
#include "platform/gui/GuiHelpers.h"

namespace {

// Answers the next message box as soon as it is shown, recording what it looked like.
class TBoxAnswerer : public QObject {
public:
    explicit TBoxAnswerer(std::function<void(QMessageBox&)> aAnswer) : FAnswer(std::move(aAnswer)) {
        // A filter on the application object sees the events of every widget in this thread, so a
        // box that the called routine creates internally is caught without the test holding a
        // pointer to it.
        qApp->installEventFilter(this);
    }
    ~TBoxAnswerer() override { qApp->removeEventFilter(this); }

    // These are copies taken at the show event, so they can still be checked once the box is gone.
    // If no box appears, NoIcon stays and the icon checks fail.
    QMessageBox::Icon Icon = QMessageBox::NoIcon;
    QString Caption;
    QString Text;
    bool OnTop = false;

protected:
    bool eventFilter(QObject* aObject, QEvent* aEvent) override {
        auto* box = qobject_cast<QMessageBox*>(aObject);
        if (box != nullptr && aEvent->type() == QEvent::Show) {
            Icon = box->icon();
            Caption = box->windowTitle();
            Text = box->text();
            OnTop = box->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
            // The zero timer puts the answer off until the event loop runs again, when the box has
            // finished showing and can be closed. With the box as context, the call is dropped if
            // the box is destroyed first. The answerer itself must outlive the box, because the
            // lambda uses its members.
            QTimer::singleShot(0, box, [this, box] { FAnswer(*box); });
        }
        // Returning false lets the box handle its own show event as usual.
        return false;
    }

private:
    std::function<void(QMessageBox&)> FAnswer;
};

void Press(QMessageBox& aBox, QMessageBox::StandardButton aButton) {
    // The box must offer aButton, as button() returns null for one it lacks.
    aBox.button(aButton)->click();
}

struct TYesNoCase {
    const char* Name;
    std::function<void(QMessageBox&)> Answer;
    bool Expected;
};

TEST(GuiHelpersTest, YesNoBoxIsTrueOnlyForYes) {
    const TYesNoCase cases[] = {
        {"Yes", [](QMessageBox& aBox) { Press(aBox, QMessageBox::Yes); }, true},
        {"No", [](QMessageBox& aBox) { Press(aBox, QMessageBox::No); }, false},
        {"ClosedWithoutChoosing", [](QMessageBox& aBox) { aBox.reject(); }, false},
    };
    for (const TYesNoCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Installed before the call, which gives its result only after the box is answered. A
        // fresh one for each case starts from default fields, and its destructor removes the
        // filter before the next case.
        TBoxAnswerer answerer(c.Answer);
        EXPECT_EQ(ShowYesNoMessageBox(nullptr, QStringLiteral("Corvalune"), QStringLiteral("Go on?")),
                  c.Expected);
        EXPECT_EQ(answerer.Icon, QMessageBox::Question);
        EXPECT_TRUE(answerer.OnTop);
    }
}

struct TPlainBoxCase {
    const char* Name;
    void (*Show)(QWidget*, const QString&, const QString&);
    QMessageBox::Icon Icon;
};

TEST(GuiHelpersTest, PlainBoxesShowTheirIconOnTop) {
    const TPlainBoxCase cases[] = {
        {"Error", ShowErrorMessageBox, QMessageBox::Critical},
        {"Info", ShowInfoMessageBox, QMessageBox::Information},
        {"Warning", ShowWarningMessageBox, QMessageBox::Warning},
    };
    for (const TPlainBoxCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TBoxAnswerer answerer([](QMessageBox& aBox) { Press(aBox, QMessageBox::Ok); });
        c.Show(nullptr, QStringLiteral("Caption"), QStringLiteral("Some text"));
        EXPECT_EQ(answerer.Icon, c.Icon);
        EXPECT_EQ(answerer.Caption, QStringLiteral("Caption"));
        EXPECT_EQ(answerer.Text, QStringLiteral("Some text"));
        EXPECT_TRUE(answerer.OnTop);
    }
}

TEST(GuiHelpersTest, ShellOpenNeedsAFileOrParameters) {
    EXPECT_FALSE(ShellOpen(nullptr, QString(), QString()));
}

TEST(GuiHelpersTest, ShellOpenPassesParametersAsArgumentsWithoutAShell) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFileSystemWatcher watcher({folder.path()});
    // A shell would run the second command and split the name at the blank.
    const QString name = QStringLiteral("a b;touch pwned");
    // The quotes keep the whole path, blank and semicolon included, as one argument, so touch
    // makes a single file named "a b;touch pwned".
    ASSERT_TRUE(ShellOpen(nullptr, QStringLiteral("/usr/bin/touch"),
                          QStringLiteral("\"%1\"").arg(QDir(folder.path()).filePath(name))));
    // Polled, since a true result does not show that touch has already made the file.
    ASSERT_TRUE(SpinUntil([&] { return QDir(folder.path()).exists(name); }));
    // Split at the blank, the first piece would be a path ending in "a" inside the folder, while a
    // second command's relative "pwned" would land in the current directory.
    EXPECT_FALSE(QDir(folder.path()).exists(QStringLiteral("a")));
    EXPECT_FALSE(QDir::current().exists(QStringLiteral("pwned")));
}

} // namespace
