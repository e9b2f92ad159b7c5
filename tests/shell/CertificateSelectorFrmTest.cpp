// The client-certificate selector: its rows, OK only with a chosen row, and the answer with the
// chosen row's index for OK, a double click and Enter.
#include "shell/CertificateSelectorFrm.h"

#include <functional>

#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>

#include <gtest/gtest.h>

#include "../ui/ModalScript.h"
#include "shell/CertificateSelectorFrmViewer.h"
#include "support/Printers.h"

using namespace Qt::StringLiterals;

namespace {

// The three lists are parallel: index 1 stands for Charles Babbage, issued by "Difference CA",
// with the second validity. Rows 0 and 2 share an issuer, so a row can be identified by its index
// but not by its issuer.
const QStringList Names {u"Ada Lovelace"_s, u"Charles Babbage"_s, u"Mary Somerville"_s};
const QStringList Issuers {u"Analytical CA"_s, u"Difference CA"_s, u"Analytical CA"_s};
const QStringList Validities {u"1/1/26 - 1/1/27"_s, u"2/2/26 - 2/2/27"_s, u"3/3/26 - 3/3/27"_s};
const QString Host = u"bank.example"_s;

// A press, a release and a double click on aRow, as the mouse gives them.
void DoubleClickRow(QListWidget& aList, int aRow) {
    // The position is in the viewport's coordinates, which is why the events are sent to the
    // viewport and not to the list. The list must already be shown and laid out for the row to
    // have a rectangle.
    const QPoint at = aList.visualItemRect(aList.item(aRow)).center();
    const QPoint global = aList.viewport()->mapToGlobal(at);
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                                    QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
        // The last but one argument is the set of buttons still held after the event, so a release
        // reports none while a press and a double click report the left one.
        QMouseEvent event(type, at, global, Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(aList.viewport(), &event);
    }
}

TEST(CertificateSelectorFrm, ShowsEveryCertificateAndOkNeedsAChosenRow) {
    TCertificateSelectorFrm form(Host, Names, Issuers, Validities);
    form.AfterConstruction();
    form.show();
    EXPECT_EQ(form.windowTitle(), u"Certificate selection"_s);
    EXPECT_EQ(form.TitleLbl()->text(), u"Select a certificate for bank.example"_s);
    QListWidget* list = form.CertificatesLb();
    ASSERT_EQ(list->count(), Names.size());
    // A row's text is the name alone. The issuer and the validity travel with the item in two user
    // roles, and the row has a fixed height.
    for (int row = 0; row < list->count(); ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(list->item(row)->text(), Names.at(row));
        EXPECT_EQ(list->item(row)->data(Qt::UserRole).toString(), Issuers.at(row));
        EXPECT_EQ(list->item(row)->data(Qt::UserRole + 1).toString(), Validities.at(row));
        EXPECT_EQ(list->visualItemRect(list->item(row)).height(), TCertificateSelectorFrm::RowHeight);
    }

    EXPECT_FALSE(form.OkBtn()->isEnabled());
    form.OkBtn()->click();
    EXPECT_TRUE(form.isVisible()) << "OK without a row does nothing";
    list->setCurrentRow(1);
    EXPECT_TRUE(form.OkBtn()->isEnabled());
    // Qt keeps the current item apart from the selection, and clearing the selection does not
    // reset the current row. OK and Enter therefore have to go by the selection, or row 1 could
    // still be accepted here.
    list->clearSelection();
    EXPECT_FALSE(form.OkBtn()->isEnabled());
    PressKey(list, Qt::Key_Return);
    EXPECT_TRUE(form.isVisible()) << "Enter without a row does nothing";
    EXPECT_EQ(form.SelectedIdx(), -1);
}

TEST(CertificateSelectorFrm, TheAnswerCarriesTheChosenRow) {
    struct TCase {
        const char* Name;
        std::function<void(TCertificateSelectorFrm&)> Answer;
        bool Chosen;
        int Index;
    };
    // The accepting cases choose rows 2, 1 and 0, so no fixed index could satisfy them all. A
    // refusal reports index 0 even after row 2 was selected, so the index means something only
    // when Execute returned true.
    const TCase cases[] = {
        {"ok",
         [](TCertificateSelectorFrm& aForm) {
             aForm.CertificatesLb()->setCurrentRow(2);
             aForm.OkBtn()->click();
         },
         true, 2},
        {"double click", [](TCertificateSelectorFrm& aForm) { DoubleClickRow(*aForm.CertificatesLb(), 1); },
         true, 1},
        {"enter",
         [](TCertificateSelectorFrm& aForm) {
             aForm.CertificatesLb()->setCurrentRow(0);
             PressKey(aForm.CertificatesLb(), Qt::Key_Return);
         },
         true, 0},
        {"cancel",
         [](TCertificateSelectorFrm& aForm) {
             aForm.CertificatesLb()->setCurrentRow(2);
             aForm.CancelBtn()->click();
         },
         false, 0},
        {"closed", [](TCertificateSelectorFrm& aForm) { aForm.close(); }, false, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        WhenModal([&](QWidget* aWindow) {
            auto* dialog = qobject_cast<TCertificateSelectorFrm*>(aWindow);
            ASSERT_NE(dialog, nullptr);
            c.Answer(*dialog);
            // A case that did not answer leaves no dialog behind.
            if (dialog->isVisible())
                dialog->reject();
        });
        // A fresh viewer for each case, so an index from an earlier answer cannot be mistaken for
        // this one's.
        TCertificateSelectorFrmViewer viewer;
        // Execute takes the host third, whereas the form's constructor takes it first.
        EXPECT_EQ(viewer.Execute(Names, Issuers, Host, Validities), c.Chosen);
        EXPECT_EQ(viewer.SelectedIdx(), c.Index);
    }
}

} // namespace
