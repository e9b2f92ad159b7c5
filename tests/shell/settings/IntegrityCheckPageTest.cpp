// A settings dialog's "Data base" page: the check is asked once with a window to answer to, the
// dialog waits for the answer, the answer's text is told in a box, and a page with no store to ask
// is not offered.
#include <utility>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include "platform/base/Messages.h"
#include "shell/settings/IntegrityCheckPage.h"
#include "storage/DatabaseMessages.h"
#include "support/SpinUntil.h"
#include "ui/ChildForm.h"

namespace {

// A dialog with a first page of its own, then the check's page, and an OK button held while a
// check is awaited.
struct TDialogWithCheck {
    explicit TDialogWithCheck(TIntegrityCheckPage::TCheckRequest aCheck) {
        Pages->addTab(new QWidget(Pages), QStringLiteral("General"));
        Page = new TIntegrityCheckPage(Dialog, *Pages, std::move(aCheck));
        Page->HoldWhileChecking({Pages, Ok});
        Page->UpdateTranslation();
    }

    TChildForm Dialog;
    QTabWidget* Pages = new QTabWidget(&Dialog);
    QPushButton* Ok = new QPushButton(&Dialog);
    TIntegrityCheckPage* Page = nullptr;
};

// Closes every box shown over the dialog and keeps its text.
class TBoxWatch {
public:
    TBoxWatch() {
        FTimer.setInterval(20);
        QObject::connect(&FTimer, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                Texts.append(box->text());
                box->done(QMessageBox::Ok);
            }
        });
        FTimer.start();
    }

    QStringList Texts;

private:
    QTimer FTimer;
};

TEST(IntegrityCheckPageTest, TheStoresAnswerIsToldOnceAndFreesTheDialog) {
    struct TCase {
        const char* Name;
        bool Asked;
        plat::WPARAM Succeeded;
        QString Told;
    };
    const TCase cases[] = {
        {"passed", true, 1, QStringLiteral("The database integrity check was successful.")},
        {"failed", true, 0, QStringLiteral("Database integrity check failed!")},
        {"the store does not run", false, 1, QStringLiteral("Database integrity check failed!")},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        int asked = 0;
        plat::HWND window = 0;
        TDialogWithCheck dialog([&](plat::HWND aWindow) {
            ++asked;
            window = aWindow;
            return c.Asked;
        });
        EXPECT_TRUE(dialog.Pages->isTabVisible(1));
        EXPECT_EQ(dialog.Pages->tabText(1), QStringLiteral("Data base"));
        EXPECT_EQ(dialog.Pages->tabText(0), QStringLiteral("General"))
            << "the dialog's own tab keeps its text";
        TBoxWatch boxes;
        dialog.Page->CheckBtn()->click();
        ASSERT_EQ(asked, 1);
        ASSERT_NE(window, plat::HWND {0});
        EXPECT_FALSE(dialog.Ok->isEnabled()) << "the dialog waits for the answer";
        EXPECT_FALSE(dialog.Pages->isEnabled());
        if (c.Asked)
            ASSERT_TRUE(plat::PostMessage(window, DBM_CHECK_DONE, c.Succeeded, 0));
        ASSERT_TRUE(SpinUntil([&] { return !boxes.Texts.isEmpty(); }));
        EXPECT_EQ(boxes.Texts, QStringList {c.Told});
        EXPECT_TRUE(dialog.Ok->isEnabled());
        EXPECT_TRUE(dialog.Pages->isEnabled());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
}

TEST(IntegrityCheckPageTest, WithNoStoreToAskThePageIsNotOffered) {
    TDialogWithCheck dialog({});
    EXPECT_FALSE(dialog.Pages->isTabVisible(1));
    dialog.Page->CheckBtn()->click();
    EXPECT_TRUE(dialog.Ok->isEnabled()) << "nothing is awaited";
}

} // namespace
