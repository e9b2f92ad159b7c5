// The DOM inspector on a real document loaded through the hub: opening it runs the whole chain of
// requests (node tree, resources, images, rule-path tree, rule-search tree, statistics, then the
// chosen node) and fills every page; clicks in the trees and the search ask for details; answers
// for another document change nothing; a closed window is made anew, an open one re-targeted.
#include <memory>

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QStyle>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "engine/document/Document.h"
#include "engine/document/DevToolsAnswers.h"
#include "engine/view/DevToolsWindow.h"
#include "engine/view/DocPanel.h"
#include "platform/base/Messages.h"
#include "support/PeerHubRun.h"
#include "support/SpinUntil.h"
#include "support/TestPath.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int LimitMs = 60000;

QStringList Column(const QTableWidget* aGrid, int aColumn) {
    QStringList out;
    for (int row = 0; row < aGrid->rowCount(); ++row)
        out << (aGrid->item(row, aColumn) != nullptr ? aGrid->item(row, aColumn)->text() : QString());
    return out;
}

QString ValueOf(const QTableWidget* aGrid, const QString& aName) {
    const QStringList names = Column(aGrid, 0);
    const qsizetype row = names.indexOf(aName);
    return row >= 0 ? Column(aGrid, 1).at(row) : u"<none>"_s;
}

// The first item of aView whose text starts with aText, depth first.
QTreeWidgetItem* FindItem(QTreeWidget* aView, const QString& aText) {
    const QList<QTreeWidgetItem*> found =
        aView->findItems(aText, Qt::MatchStartsWith | Qt::MatchRecursive | Qt::MatchCaseSensitive);
    return found.isEmpty() ? nullptr : found.front();
}

class DevToolsWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { Pages.Start(TestPath(DOCUMENT_PEER_SCRIPT), LimitMs); }
    static void TearDownTestSuite() { Pages.Stop(); }

    void SetUp() override {
        ASSERT_TRUE(Pages.StartError.isEmpty()) << Pages.StartError.toStdString();
        Panel = std::make_unique<THTMLDocPanel>();
        Panel->resize(320, 240);
        Panel->SetHub(Pages.Run->Link.get());
        Panel->Events().OnDocProcessed = [this] { ++Processed; };
        Panel->show();
    }

    [[nodiscard]] static QString URL(const QString& aPath) { return Pages.URL(aPath); }

    [[nodiscard]] bool Load(const QString& aPath) {
        const int before = Processed;
        return !Panel->LoadFromURI(URL(aPath), false).isEmpty() &&
               SpinUntil([&] { return Processed > before; }, LimitMs);
    }

    // The open inspector once its chain has reached the chosen node's details.
    [[nodiscard]] TDOMInspector* Opened() {
        TDOMInspector* window = Panel->DevHelper().Window();
        if (window == nullptr ||
            !SpinUntil([&] { return !window->NodeNameLabel()->text().isEmpty(); }, LimitMs))
            return nullptr;
        return window;
    }

    static inline TPeerHubRun Pages;
    std::unique_ptr<THTMLDocPanel> Panel;
    int Processed = 0;
};

TEST_F(DevToolsWindowTest, OpeningRunsTheWholeChainAndFillsEveryPage) {
    ASSERT_TRUE(Load(u"/styled"_s));
    ASSERT_TRUE(Panel->InspectShownDocument());
    TDOMInspector* window = Opened();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), u"DOM Inspector"_s);

    // The node tree: the document, then html with head and body; the html element is chosen.
    ASSERT_EQ(window->HTMLTree()->topLevelItemCount(), 1);
    EXPECT_NE(FindItem(window->HTMLTree(), u"body ("_s), nullptr);
    EXPECT_NE(FindItem(window->HTMLTree(), u"p ("_s), nullptr);
    ASSERT_NE(window->HTMLTree()->currentItem(), nullptr);
    EXPECT_TRUE(window->HTMLTree()->currentItem()->text(0).startsWith(u"html ("_s));
    EXPECT_EQ(window->NodeNameLabel()->text(), u"html - ID : 2"_s);
    EXPECT_FALSE(window->CoordLabel()->text().isEmpty());
    EXPECT_GT(window->ComputedGrid()->rowCount(), 0);
    EXPECT_GT(window->NodeGrid()->rowCount(), 0);

    // Resources: the page and its style sheet, numbered.
    EXPECT_EQ(Column(window->ResourceGrid(), 0),
              (QStringList {u"0 - "_s + URL(u"/styled"_s), u"1 - "_s + URL(u"/sheet.css"_s)}));
    EXPECT_EQ(window->ImageGrid()->rowCount(), 0);
    // Statistics: the document, HTML, HEAD, LINK, BODY and P are counted among the nodes.
    EXPECT_EQ(ValueOf(window->StatisticsGrid(), u"Document"_s), u"1"_s);
    EXPECT_EQ(ValueOf(window->StatisticsGrid(), u"P"_s), u"1"_s);
    EXPECT_EQ(ValueOf(window->StatisticsGrid(), u"LINK"_s), u"1"_s);
    EXPECT_EQ(Column(window->StatisticsGrid(), 0).front(), u"Nodes"_s);
    EXPECT_EQ(Column(window->StatisticsGrid(), 0).back(), u"UNKNOWN_TAG"_s);
    // The two rule trees start at the document; the linked sheet's rule is in the search tree.
    ASSERT_EQ(window->RuleSearchTree()->topLevelItemCount(), 1);
    EXPECT_EQ(window->RuleSearchTree()->topLevelItem(0)->text(0), u"#document"_s);
    EXPECT_NE(FindItem(window->RuleSearchTree(), u"LINK "_s + URL(u"/sheet.css"_s)), nullptr);
    ASSERT_EQ(window->RulePathTree()->topLevelItemCount(), 1);
    EXPECT_GT(window->RulePathTree()->topLevelItem(0)->childCount(), 0);
}

TEST_F(DevToolsWindowTest, ClicksAndTheSearchAskForDetails) {
    ASSERT_TRUE(Load(u"/styled"_s));
    ASSERT_TRUE(Panel->InspectShownDocument());
    TDOMInspector* window = Opened();
    ASSERT_NE(window, nullptr);

    // A rule of the linked sheet lists its declarations.
    QTreeWidgetItem* sheet = FindItem(window->RuleSearchTree(), u"LINK "_s);
    ASSERT_NE(sheet, nullptr);
    ASSERT_GT(sheet->childCount(), 0);
    Q_EMIT window->RuleSearchTree()->itemClicked(sheet->child(0), 0);
    ASSERT_TRUE(SpinUntil([&] { return window->RuleSearchGrid()->rowCount() > 0; }, LimitMs));
    EXPECT_EQ(ValueOf(window->RuleSearchGrid(), u"color"_s).isEmpty(), false);
    // The sheet itself has children: nothing is asked and the grid empties.
    Q_EMIT window->RuleSearchTree()->itemClicked(sheet, 0);
    EXPECT_EQ(window->RuleSearchGrid()->rowCount(), 0);

    // The search finds the P, selects it and shows its rules: the sheet's rule among them.
    window->SearchEdit()->setText(u"p ("_s);
    window->Search();
    ASSERT_TRUE(SpinUntil([&] { return window->NodeNameLabel()->text().startsWith(u"p - ID"_s); }, LimitMs));
    QTreeWidgetItem* found = window->HTMLTree()->currentItem();
    ASSERT_NE(found, nullptr);
    EXPECT_TRUE(window->RulePanels()->findChildren<QTableWidget*>().size() >= 1);
    EXPECT_EQ(ValueOf(window->DOMGrid(), u"id"_s), u"t"_s);
    // Searching again stays on the same node, as the search starts with it.
    window->Search();
    EXPECT_EQ(window->HTMLTree()->currentItem(), found);
}

TEST_F(DevToolsWindowTest, AnswersForAnotherDocumentAndReopening) {
    ASSERT_TRUE(Load(u"/styled"_s));
    ASSERT_TRUE(Panel->InspectShownDocument());
    TDOMInspector* window = Opened();
    ASSERT_NE(window, nullptr);
    const int items = window->HTMLTree()->topLevelItem(0)->childCount();
    // An answer for a document the window does not inspect leaves the tree and empties the grid.
    static_cast<void>(plat::PostMessage(window->Handle(),
                                        TDevToolsAnswers::AnswerOf(TDevToolsAnswers::HTMLTree),
                                        static_cast<plat::WPARAM>(window->DocID() + 1000), 0));
    static_cast<void>(plat::PostMessage(window->Handle(),
                                        TDevToolsAnswers::AnswerOf(TDevToolsAnswers::Statistics),
                                        static_cast<plat::WPARAM>(window->DocID() + 1000), 0));
    ASSERT_TRUE(SpinUntil([&] { return window->StatisticsGrid()->rowCount() == 0; }, LimitMs));
    EXPECT_EQ(window->HTMLTree()->topLevelItem(0)->childCount(), items);

    // Asked again while open: the same window takes it.
    ASSERT_TRUE(Panel->InspectShownDocument());
    EXPECT_EQ(Panel->DevHelper().Window(), window);
    // Closed, then asked again: a fresh window.
    window->close();
    EXPECT_EQ(Panel->DevHelper().Window(), nullptr);
    QApplication::processEvents();
    ASSERT_TRUE(Panel->InspectShownDocument());
    EXPECT_NE(Opened(), nullptr);
    // A new page closes the inspector.
    ASSERT_TRUE(Load(u"/plain"_s));
    EXPECT_EQ(Panel->DevHelper().Window(), nullptr);
}

TEST_F(DevToolsWindowTest, TheDocumentsOwnRowsFollowItsElementsWhenItIsChosen) {
    ASSERT_TRUE(Load(u"/styled"_s));
    ASSERT_TRUE(Panel->InspectShownDocument());
    TDOMInspector* window = Opened();
    ASSERT_NE(window, nullptr);
    Q_EMIT window->HTMLTree()->itemClicked(window->HTMLTree()->topLevelItem(0), 0);
    ASSERT_TRUE(SpinUntil([&] { return ValueOf(window->NodeGrid(), u"DocID"_s) != u"<none>"_s; }, LimitMs));
    const QStringList names = Column(window->NodeGrid(), 0);
    EXPECT_GT(names.indexOf(u"DocID"_s), 0) << "after the element's own rows";
    EXPECT_EQ(ValueOf(window->NodeGrid(), u"DocID"_s), QString::number(window->DocID()));
    EXPECT_EQ(ValueOf(window->NodeGrid(), u"URI"_s), URL(u"/styled"_s));
    // The status's name; the highlight's redraw may be under way.
    EXPECT_TRUE(QStringList({u"IDLE"_s, u"DRAWING"_s, u"WAIT_FOR_REFRESH"_s})
                    .contains(ValueOf(window->NodeGrid(), u"DocStatus"_s)))
        << ValueOf(window->NodeGrid(), u"DocStatus"_s).toStdString();
    EXPECT_EQ(ValueOf(window->NodeGrid(), u"DocMode"_s), u"LOOSE"_s) << "no DOCTYPE: quirks mode";
    EXPECT_EQ(ValueOf(window->NodeGrid(), u"MediaType"_s), u"screen"_s);
    EXPECT_EQ(ValueOf(window->NodeGrid(), u"ResourceElement"_s), u"'"_s + URL(u"/styled"_s) + u"'"_s);
    EXPECT_FALSE(names.contains(u"DOCTYPE"_s)) << "a page without DOCTYPE has no DOCTYPE rows";
}

// Whether aImage holds a pixel of plain red, the colour of the inspector's frame.
bool HasRed(const QImage& aImage, const QRect& aArea) {
    const QRect area = aArea.intersected(aImage.rect());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb pixel = aImage.pixel(x, y);
            if (qRed(pixel) > 200 && qGreen(pixel) < 60 && qBlue(pixel) < 60)
                return true;
        }
    return false;
}

TEST_F(DevToolsWindowTest, TheChosenNodeIsFramedOnThePageUntilTheWindowCloses) {
    ASSERT_TRUE(Load(u"/styled"_s));
    ASSERT_TRUE(Panel->InspectShownDocument());
    TDOMInspector* window = Opened();
    ASSERT_NE(window, nullptr);
    window->SearchEdit()->setText(u"p ("_s);
    window->Search();
    ASSERT_TRUE(SpinUntil([&] { return window->NodeNameLabel()->text().startsWith(u"p - ID"_s); }, LimitMs));
    const int id = window->NodeNameLabel()->text().section(u' ', -1).toInt();
    ASSERT_TRUE(SpinUntil([&] { return Panel->Document()->InspectedNode() == id; }, LimitMs));
    ASSERT_TRUE(SpinUntil([&] { return HasRed(Panel->Snapshot(), Panel->rect()); }, LimitMs))
        << "the P is framed on the page";

    window->close();
    EXPECT_EQ(Panel->Document()->InspectedNode(), TInspectorTreeItem::NoID);
    EXPECT_TRUE(SpinUntil([&] { return !HasRed(Panel->Snapshot(), Panel->rect()); }, LimitMs))
        << "the frame goes with the window";
}

TEST_F(DevToolsWindowTest, ImagesShowTheirPicturesGridsFitTheirColumnsAndF12WritesTheResources) {
    ASSERT_TRUE(Load(u"/pictured"_s));
    ASSERT_TRUE(Panel->InspectShownDocument());
    TDOMInspector* window = Opened();
    ASSERT_NE(window, nullptr);
    QTableWidget* images = window->ImageGrid();
    ASSERT_EQ(images->rowCount(), 2) << "the animation shown twice is one image";
    const QStringList names = Column(images, 1);
    const qsizetype anim = names.indexOf(u"0 - "_s + URL(u"/anim.gif"_s)) >= 0 ? 0 : 1;
    EXPECT_EQ(names.value(anim), u"%1 - "_s.arg(anim) + URL(u"/anim.gif"_s))
        << names.join(u'\n').toStdString();
    EXPECT_EQ(names.value(1 - anim), u"%1 - "_s.arg(1 - anim) + URL(u"/pics/dot.gif"_s))
        << names.join(u'\n').toStdString();

    // The animation's red and blue fill its row's first cell.
    window->Pages()->setCurrentWidget(images);
    QApplication::processEvents();
    const QImage grid = images->viewport()->grab().toImage();
    const QRect cell = images->visualItemRect(images->item(static_cast<int>(anim), 0));
    ASSERT_FALSE(cell.isEmpty());
    EXPECT_TRUE(HasRed(grid.scaled(images->viewport()->size()), cell)) << "the picture is painted";
    EXPECT_FALSE(HasRed(grid.scaled(images->viewport()->size()),
                        images->visualItemRect(images->item(static_cast<int>(1 - anim), 0))))
        << "the dot is black and white";

    // Two columns share the room the scroll bar leaves; a single one takes it all.
    const int bar = images->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    EXPECT_EQ(images->columnWidth(0), (images->width() - bar - 6) / 2);
    window->Pages()->setCurrentWidget(window->ResourceGrid());
    QApplication::processEvents();
    EXPECT_EQ(window->ResourceGrid()->columnWidth(0), window->ResourceGrid()->width() - bar - 6);

    // F12 writes the resources as text where the user said, a tab after each cell.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QString suggested;
    window->AskExportFileName = [&](const QString& aSuggested) {
        suggested = aSuggested;
        return dir.filePath(u"resources.txt"_s);
    };
    QKeyEvent f12(QEvent::KeyPress, Qt::Key_F12, Qt::NoModifier);
    QApplication::sendEvent(window->ResourceGrid(), &f12);
    EXPECT_EQ(suggested, u"ResourceStringGrid.txt"_s);
    QFile file(dir.filePath(u"resources.txt"_s));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), window->ResourceGrid()->rowCount());
    EXPECT_EQ(lines.front(), u"0 - "_s + URL(u"/pictured"_s) + u'\t');
    // A name the user cancels writes nothing.
    window->AskExportFileName = [](const QString&) { return QString(); };
    EXPECT_FALSE(window->ExportGrid(window->ResourceGrid()));
}

} // namespace
