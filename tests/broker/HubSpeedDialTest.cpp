// The hub's speed-dial tiles: edits, moves and clearing, and their saving in the bookmarks store.
#include "broker/hub/DownloadManager.h"

#include <cstdint>
#include <map>
#include <memory>
#include <utility>

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "FakeMainWindowCore.h"
#include "broker/hub/BrokerMessages.h"
#include "broker/hub/HubThreads.h"
#include "core/DataFolder.h"
#include "storage/SpeedDialItem.h"
#include "support/Printers.h"
#include "support/ScopedLookupLists.h"
#include "support/SelectedHubThreadFactory.h"
#include "support/SpinUntil.h"

using namespace Qt::StringLiterals;

namespace {

// Runs a real hub, with only its bookmarks store started and on temporary folders, through its
// public speed-dial calls and compares the grid afterwards with a map of position to address.
// SetUp waits for the hub to be ready and gives it six tiles, so each test starts from the same
// grid. The hub's own tiles are read position by position; the saved ones are seen by having the
// hub reload from its store and waiting for the refresh callback. Tiles are told apart by number,
// 3 standing for the host t3.
QString Tile(int32_t aNumber) {
    return u"https://t%1.example/"_s.arg(aNumber);
}

// Position -> address of every tile the hub holds in the 4 x 3 grid.
using TLayout = std::map<int32_t, QString>;

// Takes pairs of position and tile number: {5, 2} says that tile t2 sits at position 5. A position
// that is not listed is expected to be empty.
TLayout Layout(std::initializer_list<std::pair<const int32_t, int32_t>> aTiles) {
    TLayout layout;
    for (const auto& [position, number] : aTiles)
        layout[position] = Tile(number);
    return layout;
}

class HubSpeedDial : public ::testing::Test {
protected:
    void SetUp() override {
        TInstallationEnvironment environment;
        environment.ProgramFolder = FProgram.path();
        environment.LocalAppDataFolder = FData.path();
        FFolder = std::make_unique<TDataFolder>(environment);
        TStoredPasswordKeys keys;
        keys.Mode = FFolder->Mode();
        keys.ProtectionKeyFile = FData.filePath(u"protection.key"_s);
        Hub = std::make_unique<TDownloadManager>(
            &FCore,
            std::make_unique<TSelectedHubThreadFactory>(
                *FFolder, keys, [](THubThread aThread) { return aThread == THubThread::htBookmarksStore; }),
            TDownloadManager::TLifecycleConfig {});
        // Counted, not just flagged, so that StoredLayout can tell the refresh it asked for from
        // earlier ones.
        Hub->SetOnRefreshSpeedDial([this](TDownloadManager&) { ++FRefreshed; });
        Hub->AfterCreation();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs against a
        // hub that never became ready.
        ASSERT_TRUE(FCore.WaitFor(TBM_READY));
        ASSERT_TRUE(Hub->SetSpeedDialList(StartTiles()));
    }

    // Six tiles, t0 to t5, at positions 0 to 5.
    static TBookmarksDBThread::TSpeedDialList StartTiles() {
        TBookmarksDBThread::TSpeedDialList tiles;
        for (int32_t i = 0; i < 6; ++i) {
            auto tile = std::make_unique<TSpeedDialItem>();
            tile->FURI = Tile(i);
            tile->FTitle = u"Tile %1"_s.arg(i);
            tiles.push_back(std::move(tile));
        }
        return tiles;
    }

    // Asks for all 12 positions of the grid and leaves out those the hub reports as empty, so gaps
    // stay visible in the result.
    TLayout HubLayout() {
        TLayout layout;
        for (int32_t position = 0; position < 12; ++position) {
            QString uri;
            QString title;
            if (Hub->GetSpeedDialInfo(position, uri, title))
                layout[position] = uri;
        }
        return layout;
    }

    // The tiles as the store has saved them, loaded back into the hub.
    TLayout StoredLayout() {
        // Read before the request: a refresh that came in between would otherwise count as an old
        // one, and the wait would run out. A failed request or wait gives an empty layout, which
        // equals none of the layouts expected here.
        const int before = FRefreshed;
        if (!Hub->RefreshSpeedDialInfo() || !SpinUntil([&] { return FRefreshed > before; }))
            return {};
        return HubLayout();
    }

    TScopedLookupLists FTables {TScopedLookupLists::TTables::NamesAndMimeTypes};
    QTemporaryDir FProgram;
    QTemporaryDir FData;
    std::unique_ptr<TDataFolder> FFolder;
    TFakeMainWindowCore FCore;
    int FRefreshed = 0;
    // Declared last and so destroyed first, while the window core it points to and the folders its
    // store writes to still exist.
    std::unique_ptr<TDownloadManager> Hub;
};

struct TMoveCase {
    const char* Name;
    int32_t Old;
    int32_t New;
    // What SetSpeedDialPosition has to return; where it is false, the layout must stay as it was.
    bool Moved;
    TLayout Expected;
};

// Has to stand above kMoves, which copies it: globals of one file are initialised in the order of
// their declaration.
const TLayout Start = Layout({{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}});

// A moved tile is lifted out, the tiles between close up by one, and it lands on the new position.
// From 2 to 5, t3, t4 and t5 go down to 2, 3 and 4 and t2 takes 5; from 5 to 2, t2, t3 and t4 go
// up instead. Empty slots shift as well: from 0 to 11, positions 5 to 10 end up empty. Valid
// positions are 0 to 11.
const TMoveCase kMoves[] = {
    {.Name = "ForwardTwoToFive",
     .Old = 2,
     .New = 5,
     .Moved = true,
     .Expected = Layout({{0, 0}, {1, 1}, {2, 3}, {3, 4}, {4, 5}, {5, 2}})},
    {.Name = "BackwardFiveToTwo",
     .Old = 5,
     .New = 2,
     .Moved = true,
     .Expected = Layout({{0, 0}, {1, 1}, {2, 5}, {3, 2}, {4, 3}, {5, 4}})},
    {.Name = "FirstToLastSlot",
     .Old = 0,
     .New = 11,
     .Moved = true,
     .Expected = Layout({{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {11, 0}})},
    {.Name = "BeyondTheGrid", .Old = 2, .New = 12, .Moved = false, .Expected = Start},
    {.Name = "FromBeyondTheGrid", .Old = 12, .New = 2, .Moved = false, .Expected = Start},
    {.Name = "Negative", .Old = -1, .New = 2, .Moved = false, .Expected = Start},
    {.Name = "OntoItself", .Old = 3, .New = 3, .Moved = false, .Expected = Start},
};

TEST_F(HubSpeedDial, AMoveShiftsTheTilesBetweenAndIsSaved) {
    for (const TMoveCase& move : kMoves) {
        SCOPED_TRACE(move.Name);
        // The case before has changed both the hub's tiles and the saved ones, so each case sets
        // the grid anew.
        ASSERT_TRUE(Hub->SetSpeedDialList(StartTiles()));
        ASSERT_EQ(HubLayout(), Start);
        EXPECT_EQ(Hub->SetSpeedDialPosition(move.Old, move.New), move.Moved);
        // Checked before StoredLayout, whose reload replaces the tiles the hub holds.
        EXPECT_EQ(HubLayout(), move.Expected);
        EXPECT_EQ(StoredLayout(), move.Expected) << "the store saved what the hub holds";
    }
}

TEST_F(HubSpeedDial, MovingATileBackRestoresTheGrid) {
    ASSERT_TRUE(Hub->SetSpeedDialPosition(2, 5));
    ASSERT_TRUE(Hub->SetSpeedDialPosition(5, 2));
    EXPECT_EQ(HubLayout(), Start);
}

TEST_F(HubSpeedDial, ANewAddressDropsThePicturesAnOtherLetterCaseKeepsThem) {
    const QByteArray snapshot("BMsnapshot");
    const QByteArray custom("BMcustom");
    ASSERT_TRUE(Hub->SetSpeedDialInfo(0, Tile(0), u"Zero"_s, snapshot, QByteArray(), custom,
                                      TSpeedDialItem::USEDIMG_CUSTOM));
    struct TCase {
        const char* Name;
        QString URI;
        bool KeepsPictures;
    };
    // The order matters, as both cases edit the same tile: the one that drops the pictures has to
    // come last.
    const TCase cases[] = {
        {.Name = "OtherLetterCase", .URI = u"HTTPS://T0.EXAMPLE/"_s, .KeepsPictures = true},
        {.Name = "OtherAddress", .URI = u"https://other.example/"_s, .KeepsPictures = false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        ASSERT_TRUE(Hub->EditSpeedDialInfo(0, c.URI, u"Edited"_s));
        QString uri;
        QString title;
        QByteArray shownSnapshot;
        QByteArray favIcon;
        QByteArray shownCustom;
        int32_t usedImg = -1;
        ASSERT_TRUE(Hub->GetSpeedDialInfo(0, uri, title, shownSnapshot, favIcon, shownCustom, usedImg));
        EXPECT_EQ(title, u"Edited"_s);
        EXPECT_EQ(shownSnapshot, c.KeepsPictures ? snapshot : QByteArray());
        EXPECT_EQ(shownCustom, c.KeepsPictures ? custom : QByteArray());
        EXPECT_EQ(usedImg,
                  c.KeepsPictures ? TSpeedDialItem::USEDIMG_CUSTOM : TSpeedDialItem::USEDIMG_FAVICON);
    }
    // Position 7 lies inside the grid but is empty; an edit does not create a tile.
    EXPECT_FALSE(Hub->EditSpeedDialInfo(7, Tile(7), u"None"_s)) << "no tile there";
}

TEST_F(HubSpeedDial, ClearingLeavesAnEmptySlotTheLengthCheckCounts) {
    TBookmarksDBThread::TSpeedDialList full;
    for (int32_t i = 0; i < 12; ++i) {
        auto tile = std::make_unique<TSpeedDialItem>();
        tile->FURI = Tile(i);
        full.push_back(std::move(tile));
    }
    ASSERT_TRUE(Hub->SetSpeedDialList(full));
    ASSERT_TRUE(Hub->CheckSpeedDialLength());
    // Clearing empties the slot in place: the tiles after it do not move up, which is why position
    // 4 can be filled again below.
    ASSERT_TRUE(Hub->ClearSpeedDialInfo(4));
    QString uri;
    QString title;
    EXPECT_FALSE(Hub->GetSpeedDialInfo(4, uri, title));
    EXPECT_TRUE(Hub->CheckSpeedDialLength()) << "the empty slot still counts";
    EXPECT_FALSE(Hub->ClearSpeedDialInfo(4)) << "nothing left there";
    EXPECT_TRUE(Hub->AddSpeedDialInfo(4, Tile(40), u"Again"_s)) << "the position is free again";
    EXPECT_FALSE(Hub->AddSpeedDialInfo(4, Tile(41), u"Taken"_s));
}

TEST_F(HubSpeedDial, AListDropsTilesWithoutAValidAddressAndKeepsToTheGrid) {
    TBookmarksDBThread::TSpeedDialList tiles;
    for (const QString& address : {Tile(0), u"not an address"_s, Tile(2)}) {
        auto tile = std::make_unique<TSpeedDialItem>();
        tile->FURI = address;
        // The same position on all three tiles, to show that the index in the list decides and
        // this field is ignored.
        tile->FPosition = 9;
        tiles.push_back(std::move(tile));
    }
    // With the three above this makes 14 tiles, at indexes 0 to 13. Index 1 is dropped for its
    // address and 12 and 13 lie beyond the grid, which leaves 11 tiles.
    for (int32_t i = 3; i < 14; ++i) {
        auto tile = std::make_unique<TSpeedDialItem>();
        tile->FURI = Tile(i);
        tiles.push_back(std::move(tile));
    }
    ASSERT_TRUE(Hub->SetSpeedDialList(tiles));
    TLayout expected = Layout({{0, 0}, {2, 2}});
    for (int32_t i = 3; i < 12; ++i)
        expected[i] = Tile(i);
    EXPECT_EQ(HubLayout(), expected) << "each tile at its index in the list, the grid's 12 at most";
    // A tile dropped from a list does not count towards the full length, unlike a slot emptied by
    // ClearSpeedDialInfo.
    EXPECT_FALSE(Hub->CheckSpeedDialLength()) << "one tile was dropped";
}

TEST_F(HubSpeedDial, AddressesAreFoundExactly) {
    EXPECT_TRUE(Hub->SpeedDial_URIExists(Tile(3)));
    // Letter case counts in this search, although EditSpeedDialInfo takes such a spelling for the
    // same address.
    EXPECT_FALSE(Hub->SpeedDial_URIExists(u"HTTPS://T3.EXAMPLE/"_s));
    EXPECT_FALSE(Hub->SpeedDial_URIExists(QString()));
}

TEST_F(HubSpeedDial, ACustomImageIsShownAndSaved) {
    ASSERT_TRUE(Hub->SpeedDial_UpdateCustomImg(1, QByteArray("BMimage")));
    EXPECT_FALSE(Hub->SpeedDial_UpdateCustomImg(9, QByteArray("BMimage"))) << "no tile there";
    // The reload puts the saved tiles into the hub, so the image read below has been through the
    // store.
    ASSERT_FALSE(StoredLayout().empty());
    QString uri;
    QString title;
    QByteArray snapshot;
    QByteArray favIcon;
    QByteArray custom;
    int32_t usedImg = -1;
    ASSERT_TRUE(Hub->GetSpeedDialInfo(1, uri, title, snapshot, favIcon, custom, usedImg));
    EXPECT_EQ(custom, QByteArray("BMimage"));
    EXPECT_EQ(usedImg, TSpeedDialItem::USEDIMG_CUSTOM);
}

TEST_F(HubSpeedDial, AFavIconFromAPageReachesTheTileThroughTheStore) {
    ASSERT_TRUE(Hub->SpeedDial_UpdateFavIcon(Tile(2), Tile(2), QByteArray("BMicon")));
    ASSERT_FALSE(StoredLayout().empty());
    QString uri;
    QString title;
    QByteArray snapshot;
    QByteArray favIcon;
    QByteArray custom;
    int32_t usedImg = -1;
    ASSERT_TRUE(Hub->GetSpeedDialInfo(2, uri, title, snapshot, favIcon, custom, usedImg));
    EXPECT_EQ(favIcon, QByteArray("BMicon"));
    EXPECT_TRUE(snapshot.isEmpty()) << "each picture in its own place";
}

} // namespace
