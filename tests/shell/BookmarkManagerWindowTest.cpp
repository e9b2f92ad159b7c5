// How a bookmark manager opens: only once its store was asked, at four fifths of the screen, and
// accepted only by the manager's own OK.
#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>

#include <gtest/gtest.h>

#include "shell/BookmarkManagerWindow.h"
#include "support/SpinUntil.h"
#include "ui/ChildForm.h"

namespace {

// A manager that counts its showings and closes itself with the answer given.
class TAnsweringManager : public TChildForm {
public:
    // The answer is fixed at construction, so one class serves both the accepted and the cancelled
    // case.
    TAnsweringManager(QWidget* aParent, int aAnswer) : TChildForm(aParent), FAnswer(aAnswer) {}

    int Shown = 0;

protected:
    void showEvent(QShowEvent* aEvent) override {
        TChildForm::showEvent(aEvent);
        ++Shown;
        // The zero timer puts done() off until control is back in the event loop, so the form does
        // not close in the middle of its own show event.
        QTimer::singleShot(0, this, [this] { done(FAnswer); });
    }

private:
    int FAnswer;
};

TEST(BookmarkManagerWindowTest, OpensOnlyWithAStoreAskedAndTellsTheAnswer) {
    struct TCase {
        const char* Name;
        bool Asked;
        int Answer;
        int Shown;
        bool Result;
    };
    // The last row would answer with Accepted, yet expects no showing and a false result: a
    // refusal by the store must win over the form's answer.
    const TCase cases[] = {
        {"accepted", true, QDialog::Accepted, 1, true},
        {"cancelled", true, QDialog::Rejected, 1, false},
        {"no store to ask", false, QDialog::Accepted, 0, false},
    };
    QWidget parent;
    parent.show();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TAnsweringManager manager(&parent, c.Answer);
        int asked = 0;
        EXPECT_EQ(OpenBookmarkManager(manager, &parent,
                                      [&] {
                                          ++asked;
                                          return c.Asked;
                                      }),
                  c.Result);
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(manager.Shown, c.Shown);
        const QRect area = parent.screen()->availableGeometry();
        // Multiplying before dividing keeps the integer result exact: 1920 x 1080 gives 1536 x
        // 864. The row that is never shown is checked too, so the size may not depend on the
        // showing.
        EXPECT_EQ(manager.size(), QSize(area.width() * 4 / 5, area.height() * 4 / 5));
    }
}

TEST(BookmarkManagerWindowTest, AFailedSaveIsToldInABoxOverTheManager) {
    TChildForm manager;
    manager.setWindowTitle(QStringLiteral("Bookmarks"));
    QString title;
    QString text;
    // Queued before the call below, which does not return while its box is open. The timer fires
    // inside the box's event loop, waits for the box to be the active modal window, copies its
    // texts and closes it.
    QTimer::singleShot(0, [&] {
        SpinUntil([] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr; });
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            title = box->windowTitle();
            text = box->text();
            box->done(QMessageBox::Ok);
        }
    });
    ShowBookmarkSaveError(manager);
    EXPECT_EQ(text, QStringLiteral("There was an error saving the bookmarks."));
    EXPECT_TRUE(title.contains(QStringLiteral("Bookmarks")));
}

} // namespace
