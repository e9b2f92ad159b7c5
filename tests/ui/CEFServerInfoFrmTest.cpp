// The server information dialog: the rows it makes of the header lists it is given, its column
// titles and texts, and its OK button, centred in the button row.
#include "ui/CEFServerInfoFrm.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

#include "support/Printers.h"

using namespace Qt::StringLiterals;

namespace {

using TRows = QList<QPair<QString, QString>>;

// Reads each cell's item without a check, so a row must have an item in both columns.
TRows RowsOf(const QTableWidget& aGrid) {
    TRows rows;
    for (int row = 0; row < aGrid.rowCount(); ++row)
        rows.append({aGrid.item(row, 0)->text(), aGrid.item(row, 1)->text()});
    return rows;
}

struct TInfoCase {
    const char* Name;
    QStringList Names;
    QStringList Values;
    TRows Rows;
};

} // namespace

TEST(CEFServerInfoFrmTest, EachNameWithAValueIsARowInOrderAndRepeatedNamesStayRepeated) {
    // Names and values pair up by position. With three names and one value only Date has a
    // partner; Server and Via get no row, not even one with an empty value.
    const std::vector<TInfoCase> cases {
        {"empty lists", {}, {}, {}},
        {"in order",
         {u"Content-Type"_s, u"Server"_s},
         {u"text/html"_s, u"nginx"_s},
         {{u"Content-Type"_s, u"text/html"_s}, {u"Server"_s, u"nginx"_s}}},
        {"repeated name",
         {u"Set-Cookie"_s, u"Set-Cookie"_s},
         {u"a=1"_s, u"b=2"_s},
         {{u"Set-Cookie"_s, u"a=1"_s}, {u"Set-Cookie"_s, u"b=2"_s}}},
        {"fewer values", {u"Date"_s, u"Server"_s, u"Via"_s}, {u"today"_s}, {{u"Date"_s, u"today"_s}}},
    };
    for (const TInfoCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TCEFServerInfoFrm form;
        form.AfterConstruction();
        // What an earlier page left goes.
        form.UpdateInfo({u"Old"_s}, {u"row"_s});
        // Replaces the rows instead of adding to them: with empty lists the table must go from one
        // row to none.
        form.UpdateInfo(c.Names, c.Values);
        EXPECT_EQ(RowsOf(*form.InformationVle()), c.Rows);
        EXPECT_EQ(form.InformationVle()->columnCount(), 2);
        EXPECT_EQ(form.InformationVle()->horizontalHeaderItem(0)->text(), u"Name"_s);
        EXPECT_EQ(form.InformationVle()->horizontalHeaderItem(1)->text(), u"Value"_s);
    }
}

TEST(CEFServerInfoFrmTest, TheRowsCannotBeEditedAndTheOkButtonStaysCentredAndCloses) {
    TCEFServerInfoFrm form;
    form.AfterConstruction();
    form.UpdateInfo({u"Server"_s}, {u"nginx"_s});
    // Shown before the resizes below, because Qt holds back resize events from a hidden widget.
    form.show();
    EXPECT_EQ(form.windowTitle(), u"Protocol information"_s);
    EXPECT_EQ(form.OkBtn()->text(), u"Ok"_s);
    // A QTableWidget lets the user edit its cells unless its triggers are turned off.
    EXPECT_EQ(form.InformationVle()->editTriggers(), QAbstractItemView::NoEditTriggers);
    // One even and one odd width, so that the rounding of the halved space is covered too.
    for (const int width : {400, 731}) {
        SCOPED_TRACE(width);
        form.resize(width, 300);
        const QWidget* panel = form.OkBtn()->parentWidget();
        // The button's x counts from its parent, so the panel's width is the measure and not the
        // form's.
        EXPECT_EQ(form.OkBtn()->x(), (panel->width() - form.OkBtn()->width()) / 2);
    }
    form.OkBtn()->click();
    // Closing only hides the local form, so its result can still be read.
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_FALSE(form.isVisible());
}
