// The check the mail tab's layout log uses: which texts of a window do not show whole.
#include <gtest/gtest.h>

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QStandardItemModel>
#include <QToolButton>

#include "mail/lists/MessageEnumerator.h"
#include "mail/tab/CutWidgets.h"

namespace {

QStringList Names(const std::vector<TCutWidget>& aCut) {
    QStringList names;
    for (const TCutWidget& widget : aCut)
        names.append(widget.Name + QLatin1Char(' ') + widget.What);
    return names;
}

TEST(CutWidgetsTest, TextsNarrowerThanTheyAskArePickedOut) {
    QWidget window;
    window.setObjectName(QStringLiteral("Window"));
    window.resize(400, 120);
    auto* fits = new QToolButton(&window);
    fits->setObjectName(QStringLiteral("Fits"));
    fits->setText(QStringLiteral("Add folder"));
    fits->setGeometry(QRect(QPoint(0, 0), fits->sizeHint()));
    auto* squeezed = new QToolButton(&window);
    squeezed->setObjectName(QStringLiteral("Squeezed"));
    squeezed->setText(QStringLiteral("Customized message download"));
    squeezed->setGeometry(0, 30, squeezed->sizeHint().width() / 2, squeezed->sizeHint().height());
    auto* beyond = new QLabel(QStringLiteral("Date"), &window);
    beyond->setObjectName(QStringLiteral("Beyond"));
    beyond->setGeometry(QRect(QPoint(390, 60), beyond->sizeHint()));
    auto* wrapped =
        new QLabel(QStringLiteral("Pictures from the web were held back, load them to see them"), &window);
    wrapped->setObjectName(QStringLiteral("Wrapped"));
    wrapped->setWordWrap(true);
    wrapped->setGeometry(0, 90, 120, 12);
    auto* hidden = new QToolButton(&window);
    hidden->setText(QStringLiteral("A hidden button says nothing"));
    hidden->setGeometry(0, 0, 4, 4);
    hidden->hide();
    window.show();

    EXPECT_EQ(
        Names(FindCutWidgets(window)),
        QStringList({QStringLiteral("Squeezed Customized message download"),
                     QStringLiteral("Beyond outside Window"),
                     QStringLiteral("Wrapped Pictures from the web were held back, load them to see them")}));
    for (const TCutWidget& widget : FindCutWidgets(window))
        EXPECT_LT(widget.Has, widget.Needs) << qPrintable(widget.Name);
}

TEST(CutWidgetsTest, HeaderSectionsAndTheDateColumnNeedTheirCaptionsAndTexts) {
    QWidget window;
    window.resize(500, 300);
    auto* list = new TMessageEnumerator(&window);
    list->AfterCreation();
    list->setGeometry(0, 0, 500, 300);
    window.show();
    // A stored width too small for the texts is widened; the list then fits.
    list->SetDateWidth(20);
    EXPECT_GE(list->Header()->sectionSize(1), list->DateTextWidth());
    EXPECT_EQ(DescribeCutWidgets(FindCutWidgets(window)), QStringLiteral("nothing cut"));

    // The columns wider than their header: the date section lies past its end.
    list->setGeometry(0, 0, list->DateTextWidth() / 2, 300);
    const QStringList cut = Names(FindCutWidgets(window));
    EXPECT_TRUE(cut.contains(QStringLiteral("ItemListHC Date outside"))) << qPrintable(cut.join(u'|'));
}

} // namespace
