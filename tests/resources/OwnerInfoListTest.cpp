#include "resources/OwnerInfoList.h"

#include <cstdint>
#include <functional>
#include <ostream>
#include <vector>

#include <gtest/gtest.h>

#include "resources/ResourceOwner.h"

namespace {

// A document whose reloading state and drawing tick the test sets.
class TFakeDocument : public TResourceOwner {
public:
    ~TFakeDocument() override = default;
    [[nodiscard]] bool IsOwnerClass(TOwnerClass aClass) const override {
        return aClass == TOwnerClass::Document;
    }
    [[nodiscard]] bool IsReloading() const override { return FReloading; }
    [[nodiscard]] uint32_t LastDrawTick() const override { return FTick; }

    bool FReloading = false;
    uint32_t FTick = 0;
};

// What a test needs to tell owner records apart.
struct TOwnerShape {
    int32_t Type = TOwnerInfo::otDocument;
    int32_t DocID = 0;
    int32_t PageID = 0;
    plat::HWND Handle = 0;
    uint32_t Tick = 0;
    bool Reloading = false;

    bool operator==(const TOwnerShape&) const = default;
};

std::ostream& operator<<(std::ostream& aStream, const TOwnerShape& a) {
    return aStream << "{type " << a.Type << ", doc " << a.DocID << ", page " << a.PageID << ", window "
                   << a.Handle << ", tick " << a.Tick << ", reloading " << a.Reloading << "}";
}

[[nodiscard]] TOwnerInfo Owner(const TOwnerShape& aShape, TResourceOwner* aResOwner = nullptr) {
    TOwnerInfo owner;
    owner.SetResOwner(aResOwner);
    owner.SetOwnerType(aShape.Type);
    owner.SetDocID(aShape.DocID);
    owner.SetPageID(aShape.PageID);
    owner.SetHandle(aShape.Handle);
    owner.SetTickCount(aShape.Tick);
    owner.SetIsReloading(aShape.Reloading);
    return owner;
}

[[nodiscard]] TOwnerInfoList ListOf(const std::vector<TOwnerShape>& aShapes) {
    TOwnerInfoList list;
    for (const TOwnerShape& shape : aShapes)
        list.Add(Owner(shape));
    return list;
}

// Oldest first.
[[nodiscard]] std::vector<TOwnerShape> ShapesOf(const TOwnerInfoList& aList) {
    std::vector<TOwnerShape> shapes;
    for (const TOwnerInfo& owner : aList.OldestFirst())
        shapes.push_back({.Type = owner.OwnerType(),
                          .DocID = owner.DocID(),
                          .PageID = owner.PageID(),
                          .Handle = owner.Handle(),
                          .Tick = owner.TickCount(),
                          .Reloading = owner.IsReloading()});
    return shapes;
}

constexpr int32_t Document = TOwnerInfo::otDocument;
constexpr int32_t HTMLPanel = TOwnerInfo::otHTMLPanel;
constexpr int32_t MailTab = TOwnerInfo::otMailTab;
constexpr int32_t Thread = TOwnerInfo::otThread;

struct TRemovalCase {
    const char* Name;
    std::vector<TOwnerShape> Owners;
    std::function<int32_t(TOwnerInfoList&)> Remove;
    int32_t Answer;
    std::vector<TOwnerShape> Remaining;
};

TEST(OwnerInfoList, RemovalTakesOnlyTheOwnersItNames) {
    const TRemovalCase cases[] = {
        {.Name = "NewestOwnerOfTheDocumentGoes",
         .Owners = {{.DocID = 1, .PageID = 1}, {.DocID = 2, .PageID = 1}, {.DocID = 1, .PageID = 2}},
         .Remove = [](TOwnerInfoList& aList) { return aList.RemoveNewestDocID(1) ? 1 : 0; },
         .Answer = 1,
         .Remaining = {{.DocID = 1, .PageID = 1}, {.DocID = 2, .PageID = 1}}},
        {.Name = "UnknownDocumentLeavesTheListAlone",
         .Owners = {{.DocID = 1, .PageID = 1}},
         .Remove = [](TOwnerInfoList& aList) { return aList.RemoveNewestDocID(9) ? 1 : 0; },
         .Answer = 0,
         .Remaining = {{.DocID = 1, .PageID = 1}}},
        {.Name = "EveryHTMLPanelOfTheWindowGoes",
         .Owners = {{.Type = HTMLPanel, .Handle = 5},
                    {.Type = HTMLPanel, .Handle = 6},
                    {.Type = MailTab, .Handle = 5},
                    {.Type = HTMLPanel, .Handle = 5}},
         .Remove = [](TOwnerInfoList& aList) { return aList.RemoveHTMLPanels(5); },
         .Answer = 2,
         .Remaining = {{.Type = HTMLPanel, .Handle = 6}, {.Type = MailTab, .Handle = 5}}},
        {.Name = "PanelsOfOtherWindowsStay",
         .Owners = {{.Type = HTMLPanel, .Handle = 6}},
         .Remove = [](TOwnerInfoList& aList) { return aList.RemoveHTMLPanels(5); },
         .Answer = 0,
         .Remaining = {{.Type = HTMLPanel, .Handle = 6}}},
    };
    for (const TRemovalCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TOwnerInfoList list = ListOf(c.Owners);
        EXPECT_EQ(c.Remove(list), c.Answer);
        EXPECT_EQ(ShapesOf(list), c.Remaining);
        EXPECT_EQ(list.Count(), static_cast<int32_t>(c.Remaining.size()));
    }
}

struct TLookupCase {
    const char* Name;
    std::vector<TOwnerShape> Owners;
    std::function<int64_t(const TOwnerInfoList&)> Ask;
    int64_t Answer;
};

TEST(OwnerInfoList, LookupsAnswerFromTheRightOwner) {
    const std::vector<TOwnerShape> owners = {{.DocID = 1, .PageID = 1, .Tick = 10},
                                             {.DocID = 2, .PageID = 2, .Tick = 20},
                                             {.DocID = 1, .PageID = 3, .Tick = 30}};
    const TLookupCase cases[] = {
        {.Name = "DocumentOwnerNeedsBothNumbers",
         .Owners = owners,
         .Ask = [](const TOwnerInfoList& aList) { return aList.HasDocumentOwner(1, 2) ? 1 : 0; },
         .Answer = 0},
        {.Name = "DocumentOwnerWithBothNumbers",
         .Owners = owners,
         .Ask = [](const TOwnerInfoList& aList) { return aList.HasDocumentOwner(2, 2) ? 1 : 0; },
         .Answer = 1},
        {.Name = "DocumentNumberAlone",
         .Owners = owners,
         .Ask = [](const TOwnerInfoList& aList) { return aList.ExistsDocID(2) ? 1 : 0; },
         .Answer = 1},
        {.Name = "MissingDocumentNumber",
         .Owners = owners,
         .Ask = [](const TOwnerInfoList& aList) { return aList.ExistsDocID(3) ? 1 : 0; },
         .Answer = 0},
        {.Name = "TickOfTheNewestOwnerOfTheDocument",
         .Owners = owners,
         .Ask = [](const TOwnerInfoList& aList) { return aList.TickCount(1); },
         .Answer = 30},
        {.Name = "NoTickWithoutTheDocument",
         .Owners = owners,
         .Ask = [](const TOwnerInfoList& aList) { return aList.TickCount(7); },
         .Answer = 0},
        {.Name = "OneReloadingOwnerIsEnough",
         .Owners = {{.DocID = 1}, {.DocID = 2, .Reloading = true}, {.DocID = 3}},
         .Ask = [](const TOwnerInfoList& aList) { return aList.AnyReloading() ? 1 : 0; },
         .Answer = 1},
        {.Name = "NoOwnerReloading",
         .Owners = owners,
         .Ask = [](const TOwnerInfoList& aList) { return aList.AnyReloading() ? 1 : 0; },
         .Answer = 0},
    };
    for (const TLookupCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(c.Ask(ListOf(c.Owners)), c.Answer);
    }
}

TEST(OwnerInfoList, OwnersHearNewestFirstAndTheOldestStaysFirst) {
    TOwnerInfoList list;
    EXPECT_EQ(list.Oldest(), nullptr);
    for (int32_t doc = 1; doc <= 3; ++doc)
        list.Add(Owner({.DocID = doc}));
    std::vector<int32_t> heard;
    for (const TOwnerInfo& owner : list.NewestFirst())
        heard.push_back(owner.DocID());
    EXPECT_EQ(heard, (std::vector<int32_t> {3, 2, 1}));
    ASSERT_NE(list.Oldest(), nullptr);
    EXPECT_EQ(list.Oldest()->DocID(), 1);
}

TEST(OwnerInfoList, MissingDocumentsAreCopiedWithTheirPresentReloadingState) {
    TFakeDocument shared;
    TFakeDocument fresh;
    fresh.FReloading = true;
    TOwnerInfoList target;
    target.Add(Owner({.DocID = 1, .PageID = 1}, &shared));
    TOwnerInfoList source;
    source.Add(Owner({.DocID = 1, .PageID = 1}, &shared));
    source.Add(Owner({.Type = Thread, .DocID = 4}));
    source.Add(Owner({.DocID = 2, .PageID = 1}, &fresh));
    source.Add(Owner({.DocID = 2, .PageID = 1}, &fresh));

    EXPECT_EQ(target.AddMissingDocuments(source), 1);
    EXPECT_EQ(ShapesOf(target), (std::vector<TOwnerShape> {{.DocID = 1, .PageID = 1},
                                                           {.DocID = 2, .PageID = 1, .Reloading = true}}));
    EXPECT_EQ(source.Count(), 4) << "the source keeps its owners";
}

TEST(OwnerInfoList, OnlyDocumentOwnersTakeTheirDocumentsDrawingTick) {
    TFakeDocument document;
    document.FTick = 77;
    TOwnerInfoList list;
    list.Add(Owner({.DocID = 1, .Tick = 5}, &document));
    list.Add(Owner({.Type = Thread, .DocID = 2, .Tick = 6}));
    list.RefreshTickCounts();
    EXPECT_EQ(list.TickCount(1), 77u);
    EXPECT_EQ(list.TickCount(2), 6u);
}

} // namespace
