// The speed dial on a real hub: tiles from the hub's speed-dial entries with their pictures, clicks,
// hover, the menu, dragging and the edit actions, and the background.

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include "../ui/SimulatedInput.h"
#include "StoreHub.h"
#include "broker/hub/DownloadManager.h"
#include "platform/gui/Canvas.h"
#include "shell/GDISpeedDialItem.h"
#include "shell/SpeedDialPanel.h"
#include "storage/SpeedDialItem.h"
#include "support/Printers.h"
#include "ui/DoubleInputBox.h"
#include "ui/ImgLibrary.h"
#include "ui/PopupMenuEx.h"

using namespace Qt::StringLiterals;

namespace {

const QString AlphaURI = u"https://alpha.example/"_s;
const QString BetaURI = u"https://beta.example/page"_s;
const QString GammaURI = u"https://gamma.example/"_s;
const QString DeltaURI = u"https://delta.example/"_s;

QByteArray BitmapFile(QColor aColour, QSize aSize = {16, 16}) {
    QImage image(aSize, QImage::Format_RGB32);
    image.fill(aColour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

// The visible items of a menu, a separator as "-".
QStringList VisibleItems(const QMenu& aMenu) {
    QStringList items;
    for (const QAction* action : aMenu.actions())
        if (action->isVisible())
            items << (action->isSeparator() ? u"-"_s : action->text());
    return items;
}

QAction* ActionOf(const QMenu& aMenu, const QString& aText) {
    for (QAction* action : aMenu.actions())
        if (action->text() == aText)
            return action;
    return nullptr;
}

class SpeedDialPanelTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        FStoreHub = new TStoreHub({});
        ASSERT_TRUE(FStoreHub->Ready());
    }
    static void TearDownTestSuite() {
        delete FStoreHub;
        FStoreHub = nullptr;
    }

    // A setting that is already at the value is left as it is, so the value is checked instead.
    static void Set(const char16_t* aName, const TSettingValue& aValue) {
        (void)Hub()->Settings().SetValue(aName, aValue);
        ASSERT_EQ(Hub()->Settings().Value(aName), aValue) << QString::fromUtf16(aName).toStdString();
    }

    void SetUp() override {
        ASSERT_NE(FStoreHub, nullptr);
        Hub()->SetSpeedDialCols(4);
        Hub()->SetSpeedDialRows(3);
        ASSERT_TRUE(Hub()->SetSpeedDialList({}));
        Set(u"SpeedDialItemSize", int32_t(2));
        Set(u"SpeedDialBkgType", int32_t(0));
        Set(u"SpeedDialBkgColor", int32_t(0x0000FF));
        Set(u"SpeedDialItemColor", int32_t(0xC0C0C0));
        Set(u"SpeedDialItemAlfa", int32_t(120));
        // Favicon chosen; snapshot chosen with an empty title; custom image chosen but missing; a
        // favicon that is no picture at all.
        ASSERT_TRUE(Hub()->SetSpeedDialInfo(0, AlphaURI, u"Alpha"_s, BitmapFile(Qt::blue),
                                            BitmapFile(Qt::red), {}, TSpeedDialItem::USEDIMG_FAVICON));
        ASSERT_TRUE(Hub()->SetSpeedDialInfo(2, BetaURI, QString(), BitmapFile(Qt::blue, {64, 48}),
                                            BitmapFile(Qt::red), {}, TSpeedDialItem::USEDIMG_SNAPSHOT));
        ASSERT_TRUE(Hub()->SetSpeedDialInfo(5, GammaURI, u"Gamma"_s, {}, BitmapFile(Qt::red), {},
                                            TSpeedDialItem::USEDIMG_CUSTOM));
        ASSERT_TRUE(Hub()->SetSpeedDialInfo(7, DeltaURI, u"Delta"_s, {}, QByteArray("not a picture"), {},
                                            TSpeedDialItem::USEDIMG_FAVICON));
    }

    static TDownloadManager* Hub() { return FStoreHub->Hub(); }

    // A panel of 1200 x 800 on the screen, showing the hub's speed dial.
    void ShowPanel(const TImgLibrary* aLibrary = nullptr) {
        FPanel = std::make_unique<TSpeedDialPanel>();
        FPanel->AfterConstruction();
        FPanel->resize(1200, 800);
        FPanel->SetDownloadManager(Hub());
        FPanel->SetImgLibrary(aLibrary);
        FPanel->AfterCreation();
        FPanel->ShowSpeedDial();
        FPanel->show();
    }

    // The centre of tile aIndex, in the panel's coordinates.
    QPoint TileCentre(int32_t aIndex) const {
        const TGDISpeedDialItem* item = FPanel->Item(aIndex);
        return {item->Left() + item->Width() / 2, item->Top() + item->Height() / 2};
    }

    // The buffer's colour at the middle of tile aIndex's fitted picture.
    QRgb PictureColour(int32_t aIndex) const {
        const TGDISpeedDialItem* item = FPanel->Item(aIndex);
        const QImage& picture = item->Image();
        const QRectF fitted = TGDIRoundImageLabel::FitRect(
            QSizeF(picture.size()) / picture.devicePixelRatio(), item->ImgRect());
        return FPanel->BkgBitmap().pixel(fitted.center().toPoint());
    }

    static TStoreHub* FStoreHub;
    std::unique_ptr<TSpeedDialPanel> FPanel;
};

TStoreHub* SpeedDialPanelTest::FStoreHub = nullptr;

TEST_F(SpeedDialPanelTest, TilesFillTheGridCentredInThePanel) {
    ShowPanel();
    ASSERT_EQ(FPanel->ItemCount(), 12);
    const struct {
        const char* Name;
        int32_t Index;
        QPoint TopLeft;
    } cases[] = {
        {"First", 0, {70, 80}},
        {"EndOfFirstRow", 3, {880, 80}},
        {"StartOfSecondRow", 4, {70, 300}},
        {"Last", 11, {880, 520}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const TGDISpeedDialItem* item = FPanel->Item(c.Index);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(QPoint(item->Left(), item->Top()), c.TopLeft);
        EXPECT_EQ(QSize(item->Width(), item->Height()), QSize(250, 200));
        EXPECT_EQ(item->Radius(), 15);
        EXPECT_EQ(item->Tag(), c.Index);
        EXPECT_EQ(FPanel->FindItem(c.TopLeft), c.Index);
    }
    // The gaps between tiles belong to none.
    EXPECT_EQ(FPanel->FindItem({325, 150}), -1);
    EXPECT_EQ(FPanel->FindItem({5, 5}), -1);
}

TEST_F(SpeedDialPanelTest, TilesShowTheEntriesWithTheirChosenPictures) {
    ShowPanel();
    const struct {
        const char* Name;
        int32_t Index;
        bool HasInfo;
        QString Caption;
        QSize Picture;
        QRgb Colour;
    } cases[] = {
        {"FavIcon", 0, true, u"Alpha"_s, {16, 16}, qRgb(255, 0, 0)},
        {"SnapshotUnderItsAddress", 2, true, BetaURI, {64, 48}, qRgb(0, 0, 255)},
        {"MissingCustomImageWithoutGenericPicture", 5, true, u"Gamma"_s, {0, 0}, 0},
        {"UndecodablePicture", 7, true, u"Delta"_s, {0, 0}, 0},
        {"EmptyTile", 1, false, QString(), {0, 0}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const TGDISpeedDialItem* item = FPanel->Item(c.Index);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->HasInfo(), c.HasInfo);
        EXPECT_EQ(FPanel->ItemHasInfo(c.Index), c.HasInfo);
        EXPECT_EQ(item->Caption(), c.Caption);
        EXPECT_EQ(item->Image().size(), c.Picture);
        if (!c.Picture.isEmpty()) {
            EXPECT_EQ(PictureColour(c.Index), c.Colour);
        }
    }
}

TEST_F(SpeedDialPanelTest, EntriesWithoutAPictureShowTheGenericWebPagePicture) {
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    const QString folder = data.path() + u"/ImgResources/Fugue/"_s;
    ASSERT_TRUE(QDir().mkpath(folder));
    QImage icon(32, 32, QImage::Format_ARGB32);
    icon.fill(Qt::yellow);
    ASSERT_TRUE(icon.save(folder + TImgLibrary::IconFileName(TSpeedDialPanel::WebPageIcon), "PNG"));
    TImgLibrary library(data.path() + u'/');
    library.SetPixelsPerInch(96);
    ShowPanel(&library);
    for (const int32_t index : {5, 7}) {
        SCOPED_TRACE(index);
        const QImage& picture = FPanel->Item(index)->Image();
        ASSERT_FALSE(picture.isNull());
        EXPECT_EQ(picture.size() / picture.devicePixelRatio(),
                  QSize(TSpeedDialPanel::WebPagePictureWidth, TSpeedDialPanel::WebPagePictureHeight));
        EXPECT_EQ(PictureColour(index), qRgb(255, 255, 0));
    }
    // Entries with a picture of their own and empty tiles keep theirs.
    EXPECT_EQ(FPanel->Item(0)->Image().size(), QSize(16, 16));
    EXPECT_TRUE(FPanel->Item(1)->Image().isNull());
}

TEST_F(SpeedDialPanelTest, LeftClickOnATileOpensItsAddress) {
    ShowPanel();
    std::vector<std::pair<int32_t, QString>> opened;
    FPanel->SetOnOpenSpeedDialURI([&](TSpeedDialPanel* aSender, int32_t aPosition, const QString& aURI) {
        EXPECT_EQ(aSender, FPanel.get());
        opened.emplace_back(aPosition, aURI);
    });
    ClickMouse(FPanel.get(), Qt::LeftButton, TileCentre(2));
    ClickMouse(FPanel.get(), Qt::LeftButton, {5, 5});
    EXPECT_EQ(FPanel->SelectedItem(), -1);
    ClickMouse(FPanel.get(), Qt::LeftButton, TileCentre(0));
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], std::make_pair(2, BetaURI));
    EXPECT_EQ(opened[1], std::make_pair(0, AlphaURI));
    EXPECT_EQ(FPanel->SelectedItem(), 0);
    EXPECT_FALSE(FPanel->DraggingItems());
}

TEST_F(SpeedDialPanelTest, MiddleClickOpensAnEntryInANewTab) {
    ShowPanel();
    std::vector<int32_t> opened;
    FPanel->SetOnOpenNewTab([&](TSpeedDialPanel*, int32_t aPosition) { opened.push_back(aPosition); });
    ClickMouse(FPanel.get(), Qt::MiddleButton, TileCentre(1));
    ClickMouse(FPanel.get(), Qt::MiddleButton, {5, 5});
    ClickMouse(FPanel.get(), Qt::MiddleButton, TileCentre(5));
    EXPECT_EQ(opened, std::vector<int32_t> {5});
}

TEST_F(SpeedDialPanelTest, HoverHighlightsTheTileAndShowsItsCaptionAsHint) {
    ShowPanel();
    const TGDISpeedDialItem* item = FPanel->Item(2);
    // A point of the tile's background above its picture.
    const QPoint background(item->Left() + item->Width() / 2, item->Top() + 3);
    const int plain = qGray(FPanel->BkgBitmap().pixel(background));
    MoveMouse(FPanel.get(), TileCentre(2));
    EXPECT_EQ(FPanel->HightlightedItem(), 2);
    EXPECT_EQ(FPanel->toolTip(), BetaURI);
    EXPECT_GT(qGray(FPanel->BkgBitmap().pixel(background)), plain + 10);
    MoveMouse(FPanel.get(), TileCentre(1));
    EXPECT_EQ(FPanel->HightlightedItem(), 1);
    EXPECT_TRUE(FPanel->toolTip().isEmpty());
    MoveMouse(FPanel.get(), {5, 5});
    EXPECT_EQ(FPanel->HightlightedItem(), -1);
    EXPECT_EQ(qGray(FPanel->BkgBitmap().pixel(background)), plain);
}

TEST_F(SpeedDialPanelTest, MenuShowsTheCommandsThatFitWhereItWasOpened) {
    ShowPanel();
    const QStringList entryItems {u"Open link"_s,
                                  u"Open link in a new tab"_s,
                                  u"Open link in private mode"_s,
                                  u"-"_s,
                                  u"Edit"_s,
                                  u"-"_s,
                                  u"Delete"_s,
                                  u"-"_s,
                                  u"Use online image"_s,
                                  u"Use custom image"_s,
                                  u"Select custom image..."_s,
                                  u"-"_s,
                                  u"Configuration"_s,
                                  u"Bookmarks manager"_s};
    const struct {
        const char* Name;
        QPoint At;
        int32_t Selected;
        QStringList Items;
        bool OnlineChecked;
        bool CustomChecked;
    } cases[] = {
        {"OutsideEveryTile", {5, 5}, -1, {u"Configuration"_s, u"Bookmarks manager"_s}, false, false},
        {"EntryWithItsFavIcon", TileCentre(0), 0, entryItems, true, false},
        {"EntryWithItsSnapshot", TileCentre(2), 2, entryItems, false, false},
        {"EntryWithACustomImage", TileCentre(5), 5, entryItems, false, true},
        {"EmptyTile",
         TileCentre(1),
         1,
         {u"Add bookmark"_s, u"-"_s, u"Configuration"_s, u"Bookmarks manager"_s},
         false,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        ClickMouse(FPanel.get(), Qt::RightButton, c.At);
        TPopupMenuEx* menu = FPanel->PopupMenu();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(FPanel->SelectedItem(), c.Selected);
        EXPECT_EQ(VisibleItems(*menu), c.Items);
        EXPECT_EQ(ActionOf(*menu, u"Use online image"_s)->isChecked(), c.OnlineChecked);
        EXPECT_EQ(ActionOf(*menu, u"Use custom image"_s)->isChecked(), c.CustomChecked);
        EXPECT_EQ(menu->layoutDirection(), Qt::LeftToRight);
        menu->hide();
    }
}

TEST_F(SpeedDialPanelTest, MenuCommandsRaiseTheirEventsWithTheSelectedTile) {
    ShowPanel();
    std::vector<std::pair<QString, int32_t>> raised;
    auto record = [&](const QString& aName) {
        return
            [&raised, aName](TSpeedDialPanel*, int32_t aPosition) { raised.emplace_back(aName, aPosition); };
    };
    FPanel->SetOnOpen(record(u"open"_s));
    FPanel->SetOnOpenIncognitoTab(record(u"private"_s));
    FPanel->SetOnEdit(record(u"edit"_s));
    FPanel->SetOnDelete(record(u"delete"_s));
    FPanel->SetOnUseCustomImg(record(u"custom"_s));
    FPanel->SetOnSelectCustomImg(record(u"select"_s));
    FPanel->SetOnAdd(record(u"add"_s));
    int32_t configurations = 0;
    FPanel->SetOnConfiguration([&](TSpeedDialPanel*) { ++configurations; });
    const struct {
        QPoint At;
        QString Item;
    } clicks[] = {
        {TileCentre(2), u"Delete"_s},       {TileCentre(2), u"Open link in private mode"_s},
        {TileCentre(0), u"Edit"_s},         {TileCentre(5), u"Select custom image..."_s},
        {TileCentre(1), u"Add bookmark"_s}, {QPoint(5, 5), u"Configuration"_s},
    };
    for (const auto& click : clicks) {
        ClickMouse(FPanel.get(), Qt::RightButton, click.At);
        QAction* action = ActionOf(*FPanel->PopupMenu(), click.Item);
        ASSERT_NE(action, nullptr) << click.Item.toStdString();
        action->trigger();
        FPanel->PopupMenu()->hide();
    }
    const std::vector<std::pair<QString, int32_t>> expected {
        {u"delete"_s, 2}, {u"private"_s, 2}, {u"edit"_s, 0}, {u"select"_s, 5}, {u"add"_s, 1}};
    EXPECT_EQ(raised, expected);
    EXPECT_EQ(configurations, 1);
    // The panel itself changes nothing: the entry is still there.
    QString uri;
    QString title;
    EXPECT_TRUE(Hub()->GetSpeedDialInfo(2, uri, title));
}

TEST_F(SpeedDialPanelTest, DraggingATileOntoAnotherMovesItsEntry) {
    ShowPanel();
    int32_t refreshes = 0;
    FPanel->SetOnRequestSpeedDialRefresh([&](TSpeedDialPanel*) { ++refreshes; });
    std::vector<int32_t> opened;
    FPanel->SetOnOpenSpeedDialURI(
        [&](TSpeedDialPanel*, int32_t aPosition, const QString&) { opened.push_back(aPosition); });
    SendMouse(FPanel.get(), QEvent::MouseButtonPress, TileCentre(0), Qt::LeftButton);
    EXPECT_TRUE(FPanel->DraggingItems());
    EXPECT_EQ(FPanel->DraggedItemIdx(), 0);
    SendMouse(FPanel.get(), QEvent::MouseButtonRelease, TileCentre(4), Qt::LeftButton);
    EXPECT_FALSE(FPanel->DraggingItems());
    EXPECT_EQ(FPanel->DraggedItemIdx(), -1);
    EXPECT_EQ(refreshes, 1);
    EXPECT_TRUE(opened.empty());
    QString uri;
    QString title;
    ASSERT_TRUE(Hub()->GetSpeedDialInfo(4, uri, title));
    EXPECT_EQ(uri, AlphaURI);
    // The entries between moved one place back.
    ASSERT_TRUE(Hub()->GetSpeedDialInfo(1, uri, title));
    EXPECT_EQ(uri, BetaURI);
    FPanel->RefreshSpeedDial();
    EXPECT_EQ(FPanel->Item(4)->Caption(), u"Alpha"_s);
    EXPECT_FALSE(FPanel->ItemHasInfo(0));

    // Released where it was pressed, it is a click.
    SendMouse(FPanel.get(), QEvent::MouseButtonPress, TileCentre(4), Qt::LeftButton);
    SendMouse(FPanel.get(), QEvent::MouseButtonRelease, TileCentre(4), Qt::LeftButton);
    EXPECT_EQ(opened, std::vector<int32_t> {4});
    EXPECT_EQ(refreshes, 1);
}

TEST_F(SpeedDialPanelTest, AddingAndEditingGoThroughTheHub) {
    ShowPanel();
    const struct {
        const char* Name;
        bool Edit;
        int32_t Position;
        QString Title;
        QString URI;
        TSpeedDialPanel::TBookmarkResult Result;
        QString CaptionAfter;
    } cases[] = {
        {"AddressWithoutSchemeIsRefused", false, 1, u"New"_s, u"example.org"_s,
         TSpeedDialPanel::TBookmarkResult::InvalidURI, QString()},
        {"TakenPositionIsRefused", false, 0, u"New"_s, u"https://new.example/"_s,
         TSpeedDialPanel::TBookmarkResult::Refused, u"Alpha"_s},
        {"NegativePositionIsRefused", false, -1, u"New"_s, u"https://new.example/"_s,
         TSpeedDialPanel::TBookmarkResult::Refused, QString()},
        {"AddedToAnEmptyTile", false, 1, u"New"_s, u"https://new.example/"_s,
         TSpeedDialPanel::TBookmarkResult::Stored, u"New"_s},
        {"EditedTitle", true, 0, u"Renamed"_s, AlphaURI, TSpeedDialPanel::TBookmarkResult::Stored,
         u"Renamed"_s},
        {"EditWithABadAddressIsRefused", true, 0, u"Other"_s, u"not an address"_s,
         TSpeedDialPanel::TBookmarkResult::InvalidURI, u"Renamed"_s},
        {"EditOfAnEmptyTileIsRefused", true, 3, u"Other"_s, u"https://other.example/"_s,
         TSpeedDialPanel::TBookmarkResult::Refused, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const TSpeedDialPanel::TBookmarkResult result = c.Edit
                                                            ? FPanel->EditBookmark(c.Position, c.Title, c.URI)
                                                            : FPanel->AddBookmark(c.Position, c.Title, c.URI);
        EXPECT_EQ(result, c.Result);
        // Without a web panel to ask, the speed dial refreshes itself after a change.
        if (const TGDISpeedDialItem* item = FPanel->Item(c.Position)) {
            EXPECT_EQ(item->Caption(), c.CaptionAfter);
        }
    }
    QString uri;
    QString title;
    ASSERT_TRUE(Hub()->GetSpeedDialInfo(1, uri, title));
    EXPECT_EQ(uri, u"https://new.example/"_s);
    EXPECT_FALSE(Hub()->GetSpeedDialInfo(3, uri, title));
}

// Answers the modal windows that open while it lives, as a user would: the entry dialog with the
// values given (or cancelled), and a message box, whose text it keeps. It notes what the dialog
// started with.
class TModalAnswers {
public:
    struct TAnswer {
        QString Title;
        QString URI;
        bool Cancel = false;
    };

    explicit TModalAnswers(TAnswer aAnswer) : FAnswer(std::move(aAnswer)) {
        QObject::connect(&FTimer, &QTimer::timeout, [this] { Answer(); });
        FTimer.start(0);
    }

    QString DialogCaption;
    QString StartTitle;
    QString StartURI;
    QString MessageText;

private:
    void Answer() {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || modal == FAnswered)
            return;
        FAnswered = modal;
        if (auto* dialog = dynamic_cast<TDoubleInputBox*>(modal)) {
            DialogCaption = dialog->windowTitle();
            StartTitle = dialog->Edit1()->text();
            StartURI = dialog->Edit2()->text();
            if (FAnswer.Cancel) {
                dialog->CancelBtn()->click();
                return;
            }
            dialog->Edit1()->setText(FAnswer.Title);
            dialog->Edit2()->setText(FAnswer.URI);
            dialog->OkBtn()->click();
        } else if (auto* message = qobject_cast<QMessageBox*>(modal)) {
            MessageText = message->text();
            message->accept();
        }
    }

    TAnswer FAnswer;
    QTimer FTimer;
    QPointer<QWidget> FAnswered;
};

TEST_F(SpeedDialPanelTest, ClickOnAnEmptyTileAsksForANewEntry) {
    const struct {
        const char* Name;
        TModalAnswers::TAnswer Answer;
        bool Stored;
        QString Message;
    } cases[] = {
        {"AddressWithoutSchemeIsRefusedWithAMessage",
         {.Title = u"New"_s, .URI = u"new.example"_s},
         false,
         u"The URL is incorrect"_s},
        {"Cancelled",
         {.Title = u"New"_s, .URI = u"https://new.example/"_s, .Cancel = true},
         false,
         QString()},
        {"Confirmed", {.Title = u"New"_s, .URI = u"https://new.example/"_s}, true, QString()},
    };
    ShowPanel();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const TModalAnswers answers(c.Answer);
        ClickMouse(FPanel.get(), Qt::LeftButton, TileCentre(1));
        EXPECT_EQ(answers.DialogCaption, u"New bookmark"_s);
        EXPECT_TRUE(answers.StartTitle.isEmpty());
        EXPECT_TRUE(answers.StartURI.isEmpty());
        EXPECT_EQ(answers.MessageText, c.Message);
        QString uri;
        QString title;
        EXPECT_EQ(Hub()->GetSpeedDialInfo(1, uri, title), c.Stored);
        EXPECT_EQ(FPanel->ItemHasInfo(1), c.Stored);
    }
    EXPECT_EQ(FPanel->Item(1)->Caption(), u"New"_s);
}

TEST_F(SpeedDialPanelTest, EditDialogStartsWithTheEntryAndStoresTheChange) {
    ShowPanel();
    const TModalAnswers answers({.Title = u"Alpha renamed"_s, .URI = AlphaURI});
    FPanel->ShowEditBookmarkDlg(0);
    EXPECT_EQ(answers.DialogCaption, u"Edit bookmark"_s);
    EXPECT_EQ(answers.StartTitle, u"Alpha"_s);
    EXPECT_EQ(answers.StartURI, AlphaURI);
    QString uri;
    QString title;
    ASSERT_TRUE(Hub()->GetSpeedDialInfo(0, uri, title));
    EXPECT_EQ(title, u"Alpha renamed"_s);
    EXPECT_EQ(FPanel->Item(0)->Caption(), u"Alpha renamed"_s);
}

TEST_F(SpeedDialPanelTest, BackgroundFollowsItsSettings) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString picture = folder.filePath(u"background.png"_s);
    QImage green(300, 200, QImage::Format_RGB32);
    green.fill(Qt::green);
    ASSERT_TRUE(green.save(picture, "PNG"));
    const struct {
        const char* Name;
        int32_t Type;
        QString Image;
        TColor BkgColor;
        bool HasImage;
        QRgb Corner;
    } cases[] = {
        {"PanelColourEvenWithAColourStored", 0, picture, clNone, false, qRgb(255, 255, 255)},
        {"Colour", 1, picture, 0x0000FF, false, qRgb(255, 0, 0)},
        {"Picture", 2, picture, 0x0000FF, true, qRgb(0, 255, 0)},
        {"MissingPictureKeepsTheColour", 2, folder.filePath(u"gone.png"_s), 0x0000FF, false, qRgb(255, 0, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Set(u"SpeedDialBkgType", c.Type);
        Set(u"SpeedDialBkgImage", c.Image);
        ShowPanel();
        EXPECT_EQ(FPanel->BkgColor(), c.BkgColor);
        EXPECT_EQ(FPanel->PanelColor(), clWhite);
        EXPECT_EQ(FPanel->HasBkgImage(), c.HasImage);
        EXPECT_EQ(FPanel->BkgBitmap().pixel(5, 5), c.Corner);
        FPanel->HideSpeedDial();
        EXPECT_FALSE(FPanel->HasBkgImage());
    }
}

TEST_F(SpeedDialPanelTest, TilesDrawOnTheNewBufferAfterItGrows) {
    ShowPanel();
    const int32_t before = FPanel->DCWidth();
    FPanel->resize(before + 50, 800);
    ASSERT_NE(FPanel->MemDC(), nullptr);
    EXPECT_GT(FPanel->DCWidth(), before);
    for (int32_t i = 0; i < FPanel->ItemCount(); ++i)
        EXPECT_EQ(FPanel->Item(i)->MemDC(), FPanel->MemDC());
    EXPECT_EQ(PictureColour(0), qRgb(255, 0, 0));
}

TEST_F(SpeedDialPanelTest, WithoutAHubThereAreNoTilesButAMenu) {
    TSpeedDialPanel panel;
    panel.AfterConstruction();
    panel.AfterCreation();
    panel.ShowSpeedDial();
    EXPECT_EQ(panel.ItemCount(), 0);
    ASSERT_NE(panel.PopupMenu(), nullptr);
    EXPECT_EQ(panel.FindItem({10, 10}), -1);
    EXPECT_EQ(panel.AddBookmark(0, u"T"_s, u"https://t.example/"_s),
              TSpeedDialPanel::TBookmarkResult::Refused);
}

} // namespace
