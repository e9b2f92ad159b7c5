// How kept resources leave the hub's lists, what the hub tells about them, and searches that must
// never answer one address with another that shares its hash.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include "broker/hub/DownloadManager.h"
#include "broker/road/HashedResourceList.h"
#include "broker/hub/HubThreadFactory.h"
#include "broker/road/PendingList.h"
#include "broker/road/RequestRoad.h"
#include "core/URI.h"
#include "core/tables/GlobalLookupLists.h"
#include "core/text/DateUtils.h"
#include "core/text/StringHash.h"
#include "resources/CacheControl.h"
#include "resources/ImageResourceElement.h"
#include "resources/ResourceElement.h"
#include "resources/TextResourceElement.h"
#include "support/FakeHubDocument.h"
#include "support/FakeResourceOwner.h"
#include "support/ScopedLookupLists.h"

using namespace Qt::StringLiterals;

namespace {

// The first three states are unfinished work and the last four are ends of a load. The clean-up
// tests rest on that split: an element in one of the first three must survive a pass even with no
// owner left.
constexpr uint8_t IDLE = TResourceElement::IDLE;
constexpr uint8_t LOADING = TResourceElement::LOADING;
constexpr uint8_t PROCESSING = TResourceElement::PROCESSING;
constexpr uint8_t DONE = TResourceElement::OK;
constexpr uint8_t DOWNLOAD_ERROR = TResourceElement::DOWNLOAD_ERROR;
constexpr uint8_t CANCELLED = TResourceElement::DOWNLOAD_CANCELLED;
constexpr uint8_t ABORTED = TResourceElement::ABORTED;

// Two real-looking addresses of one site whose hashes are equal (found by a search over page
// numbers; the hash is kept as it is because databases store it).
const QString kNewsA = u"https://www.example.com/news/8958.html"_s;
const QString kNewsB = u"https://www.example.com/news/11126.html"_s;
// This pair plays the same part for images as the pair above does for texts; both are checked by
// the first test.
const QString kImageA = u"http://example.org/img/1381.png"_s;
const QString kImageB = u"http://example.org/img/1462.png"_s;

// Googletest builds a new fixture object for each test, so every test starts with an empty hub of
// its own. The lookup tables are static instead and live from the set-up to the tear-down of a
// suite. The parameterised fixtures below inherit both, so each of those suites makes and drops
// the tables again.
class ResourceBookkeepingTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Tables = std::make_unique<TScopedLookupLists>(TScopedLookupLists::TTables::NamesAndMimeTypes);
    }
    static void TearDownTestSuite() { Tables.reset(); }
    static inline std::unique_ptr<TScopedLookupLists> Tables;

    // A text the document asked for, as the hub made it.
    TResourceElement* LoadText(const QString& aURI, TFakeHubDocument& aDocument) {
        // The hub answers true when it made a new element and false when a listed one serves the
        // request, so this helper fits just the requests that must create. A failure is recorded
        // without leaving the function, because the fatal assertions need a void return; callers
        // therefore check the result for null themselves.
        TResourceElement* element = nullptr;
        EXPECT_TRUE(Hub.LoadText(aURI, QString(), &aDocument, 2, element, false));
        return element;
    }

    // Gives the element a lifetime of 3600 seconds that starts now. The clock is read once, so the
    // three times are equal and the computed age cannot be distorted by a difference between them.
    static void MakeFresh(TResourceElement& aElement) {
        aElement.SetCacheControl(u"max-age=3600"_s);
        const TDateTime now = UTCNow();
        aElement.SetDate(now);
        aElement.SetRequestTime(now);
        aElement.SetResponseTime(now);
    }

    // Asks by number and does nothing in the callback, as the returned flag is the whole answer.
    // Unlike a test through the pointer, this stays valid after a pass has destroyed the element.
    [[nodiscard]] bool Kept(uint32_t aID) {
        return Hub.UseResourceByID(aID, [](TResourceElement&) {});
    }

    // Compares pointers without following them. The result is first stored in a local, since both
    // iterators of the search must come from the same container.
    [[nodiscard]] bool Pending(const TResourceElement* aElement) {
        const auto pending = Hub.PendingResources();
        return std::find(pending.begin(), pending.end(), aElement) != pending.end();
    }

    // With these arguments the hub runs no threads, so an element stays in the state a test gives
    // it and a clean-up pass happens when the test calls it.
    TDownloadManager Hub {nullptr, nullptr, {}};
};

// Guards the data of the other tests. If the hash function changed and the pairs no longer
// collided, the collision tests would still pass but prove nothing; this one would fail and say
// so.
TEST_F(ResourceBookkeepingTest, TheCollidingAddressesShareTheirHash) {
    for (const auto& [first, second] : {std::pair {kNewsA, kNewsB}, std::pair {kImageA, kImageB}}) {
        TURI a;
        a.SetURI(first);
        TURI b;
        b.SetURI(second);
        ASSERT_NE(a.URI(), b.URI());
        ASSERT_EQ(a.Hash(), b.Hash()) << first.toStdString();
        // Ties the hash kept in the address object to the plain string hash of the same text, so
        // the pairs can be looked for with the string function alone.
        ASSERT_EQ(a.Hash(), StringHash64(first));
    }
}

// --- Hash runs compare the address --------------------------------------------------------------

TEST_F(ResourceBookkeepingTest, AHashRunAnswersOnlyItsOwnAddress) {
    THashedResourceList list;
    // Adds an element the way the list expects: a search first, whose found element is of no
    // interest here, but which also sets the index where the new element belongs. Insert takes
    // ownership and hands back the plain pointer, which the test keeps for comparison.
    const auto add = [&](uint32_t aID, const QString& aURI) {
        auto element = std::make_unique<TTextResourceElement>(aID);
        element->SetURI(aURI);
        int32_t index = 0;
        static_cast<void>(list.Find(element->URI(), index));
        return list.Insert(index, std::move(element));
    };
    // All three share one hash, so the list becomes a single run: first address at 0, second at 1,
    // first again at 2.
    TResourceElement* a1 = add(1, kNewsA);
    TResourceElement* b1 = add(2, kNewsB);
    TResourceElement* a2 = add(3, kNewsA);
    ASSERT_EQ(list.Count(), 3);

    struct TCase {
        const char* Name;
        QString URI;
        TResourceElement* Found;
    };
    const TCase cases[] = {
        {.Name = "NewestOfTheFirstAddress", .URI = kNewsA, .Found = a2},
        {.Name = "TheOtherAddressOfTheRun", .URI = kNewsB, .Found = b1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TURI uri;
        uri.SetURI(c.URI);
        int32_t index = -1;
        // For the first address the answer is the element at 2, not the older one at 0. For the
        // second address the search has to pass over the newer element at 2, whose hash fits but
        // whose address does not.
        EXPECT_EQ(list.Find(uri, index), c.Found);
        // New versions go after the whole run.
        EXPECT_EQ(index, 3);
    }

    // Once the only element of the other address is gone, its search misses although the run of
    // its hash is still there.
    ASSERT_EQ(list.Item(1), b1);
    // Leaves the two elements of the first address at 0 and 1, so the end of the run moves from 3
    // to 2. The pointer to the removed element must not be used from here on.
    list.Delete(1);
    TURI other;
    other.SetURI(kNewsB);
    int32_t index = -1;
    EXPECT_EQ(list.Find(other, index), nullptr);
    EXPECT_EQ(index, 2);
    // The search by bare hash has no address to compare, so it gives the newest element of the
    // run, although the hash was taken from the other address. Code that needs a certain address
    // must use the search above.
    EXPECT_EQ(list.Find(other.Hash(), index), a2);
    EXPECT_EQ(list.Item(0), a1);
}

TEST_F(ResourceBookkeepingTest, AFinishedPageIsNeverServedForAnAddressWithItsHash) {
    TFakeHubDocument document(1, u"https://www.example.com/"_s);
    TResourceElement* first = LoadText(kNewsA, document);
    ASSERT_NE(first, nullptr);
    // Being finished and fresh makes this element the most tempting wrong answer: a search by hash
    // alone would hand it out without a new load.
    first->SetStatus(DONE);
    MakeFresh(*first);

    // The same document asks for the other address: a finished, fresh element of its own address
    // would be handed back at once, so an answer of false with the first element is the fault.
    TResourceElement* second = nullptr;
    EXPECT_TRUE(Hub.LoadText(kNewsB, QString(), &document, 2, second, false));
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->URI().URI(), kNewsB);
    // The new element must not be linked to the first one as its older version either, or it would
    // be revalidated with the validators of another page.
    EXPECT_EQ(second->OldResElement(), nullptr);

    // And the first address still finds its own element.
    TResourceElement* again = nullptr;
    // False means that no load is needed. It also shows that adding the second element to the same
    // hash run did not hide the first.
    EXPECT_FALSE(Hub.LoadText(kNewsA, QString(), &document, 2, again, false));
    EXPECT_EQ(again, first);
}

// --- Removal of owners and the clean-up pass ----------------------------------------------------

struct TFreeCase {
    // Becomes the last part of the test's name, so it must be unique in its table and made of
    // letters, digits or underscores.
    const char* Name;
    uint8_t Status;
    bool KeepOwner = false;
    bool Freed = false;
};

const TFreeCase kFreeCases[] = {
    {.Name = "DoneWithoutOwnerIsFreed", .Status = DONE, .Freed = true},
    {.Name = "DownloadErrorWithoutOwnerIsFreed", .Status = DOWNLOAD_ERROR, .Freed = true},
    {.Name = "CancelledWithoutOwnerIsFreed", .Status = CANCELLED, .Freed = true},
    {.Name = "AbortedWithoutOwnerIsFreed", .Status = ABORTED, .Freed = true},
    {.Name = "IdleIsKept", .Status = IDLE},
    {.Name = "LoadingIsKept", .Status = LOADING},
    {.Name = "ProcessingIsKept", .Status = PROCESSING},
    {.Name = "DoneWithAnOwnerIsKept", .Status = DONE, .KeepOwner = true},
    {.Name = "DownloadErrorWithAnOwnerIsKept", .Status = DOWNLOAD_ERROR, .KeepOwner = true},
};

class FreeTest : public ResourceBookkeepingTest, public ::testing::WithParamInterface<TFreeCase> {};

// Brings one element to the state of the row, takes its first owner away and runs one pass. Both
// conditions are needed for freeing: a finished state and an empty owner list.
TEST_P(FreeTest, APassFreesOnlyFinishedElementsWithoutOwners) {
    const TFreeCase& c = GetParam();
    TFakeHubDocument closing(1, u"http://site.example/"_s);
    TFakeHubDocument staying(2, u"http://site.example/"_s);
    TResourceElement* element = LoadText(u"http://site.example/a"_s, closing);
    ASSERT_NE(element, nullptr);
    if (c.KeepOwner) {
        ASSERT_TRUE(element->AddDocument(&staying));
    }
    // Read while the element surely exists. After the pass the pointer may dangle, and the number
    // is then the safe way to ask.
    const uint32_t id = element->ID();
    ASSERT_TRUE(Pending(element));

    Hub.RemoveDocFromResources(closing.DocID());
    EXPECT_FALSE(element->ExistsDocID(closing.DocID()));
    // In rows without a second owner that document was never added, so the expected answer is
    // false there; in the others, removing one document must leave the second in place.
    EXPECT_EQ(element->ExistsDocID(staying.DocID()), c.KeepOwner);
    // Only the pass frees.
    ASSERT_TRUE(Kept(id));
    // Set after the owner is gone, so the pass is the first step that sees a finished element
    // without owners.
    element->SetStatus(c.Status);

    Hub.FreeUnusedResources();
    EXPECT_EQ(Kept(id), !c.Freed);
    EXPECT_EQ(Hub.TextCount(), c.Freed ? 0 : 1);
    if (c.Freed) {
        // The dispatcher must never take a freed element.
        EXPECT_TRUE(Hub.PendingResources().empty());
    } else {
        EXPECT_TRUE(Pending(element));
    }
}

INSTANTIATE_TEST_SUITE_P(Hub, FreeTest, ::testing::ValuesIn(kFreeCases),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

// One row about a pair of versions. The old element is always finished and without owners, so its
// fate depends on the newer one alone.
struct TOldCase {
    const char* Name;
    // The newer element that revalidates the old one.
    uint8_t NewerStatus;
    bool NewerOwned = false;
    bool BothFreed = false;
};

const TOldCase kOldCases[] = {
    {.Name = "NewerLoadingKeepsTheOld", .NewerStatus = LOADING},
    {.Name = "NewerOwnedKeepsTheOld", .NewerStatus = DONE, .NewerOwned = true},
    {.Name = "BothFinishedGoInOnePass", .NewerStatus = DONE, .BothFreed = true},
    {.Name = "NewerFailedGoesWithTheOld", .NewerStatus = DOWNLOAD_ERROR, .BothFreed = true},
};

class OldElementTest : public ResourceBookkeepingTest, public ::testing::WithParamInterface<TOldCase> {};

// The newer element points at the old one for as long as it lives, so freeing the old one first
// would leave a dangling pointer. In the row with a loading newer version, neither has an owner
// and the old one is finished, yet both must stay.
TEST_P(OldElementTest, AnOldElementOutlivesItsNewerVersion) {
    const TOldCase& c = GetParam();
    TFakeHubDocument first(1, u"http://site.example/"_s);
    TFakeHubDocument second(2, u"http://site.example/"_s);
    TResourceElement* old = LoadText(u"http://site.example/a"_s, first);
    ASSERT_NE(old, nullptr);
    // Finished but not made fresh, unlike in the collision test above. That is why the next
    // request gets a new element linked to this one instead of the element itself.
    old->SetStatus(DONE);
    // Another document makes the hub revalidate the finished element.
    TResourceElement* newer = LoadText(u"http://site.example/a"_s, second);
    ASSERT_NE(newer, nullptr);
    ASSERT_EQ(newer->OldResElement(), old);
    const uint32_t oldID = old->ID();
    const uint32_t newerID = newer->ID();

    Hub.RemoveDocFromResources(first.DocID());
    if (!c.NewerOwned)
        Hub.RemoveDocFromResources(second.DocID());
    // Makes sure that the link from the newer element is the one thing left that can hold the old
    // one.
    ASSERT_EQ(old->OwnerInfoListCount(), 0);
    newer->SetStatus(c.NewerStatus);

    Hub.FreeUnusedResources();
    // Both answers must agree in every row: the pair stays together or goes together. When the
    // newer one can go, a single pass has to take the old one too, without waiting for a second
    // call.
    EXPECT_EQ(Kept(newerID), !c.BothFreed);
    EXPECT_EQ(Kept(oldID), !c.BothFreed);
    if (!c.BothFreed) {
        // The survivor still reads its old element's validators safely.
        EXPECT_EQ(newer->OldResElement(), old);
    }
}

INSTANTIATE_TEST_SUITE_P(Hub, OldElementTest, ::testing::ValuesIn(kOldCases),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

TEST_F(ResourceBookkeepingTest, ClosingAPanelDetachesItsWindowOnly) {
    using TClass = TResourceOwner::TOwnerClass;
    // The two owners differ in the last number alone, 41 against 42, which is the number the
    // removal is given. A removal that went by any of the other values would detach both.
    TFakeResourceOwner closing(TClass::TabContentsPanel, 0, 1, 0, 41);
    TFakeResourceOwner staying(TClass::TabContentsPanel, 0, 1, 0, 42);
    TResourceElement* shared = nullptr;
    ASSERT_TRUE(Hub.LoadImage(kImageA, &closing, 2, shared, false));
    ASSERT_NE(shared, nullptr);
    ASSERT_TRUE(shared->AddHTMLPanel(&staying));
    TResourceElement* alone = nullptr;
    ASSERT_TRUE(Hub.LoadImage(u"http://example.org/other.png"_s, &closing, 2, alone, false));
    ASSERT_NE(alone, nullptr);

    // The shared image drops from two owners to one, the other image from one to none.
    Hub.RemoveHTMLPanelFromResources(41);
    EXPECT_EQ(shared->OwnerInfoListCount(), 1);
    EXPECT_EQ(alone->OwnerInfoListCount(), 0);
    // Both are finished, so ownership alone decides which of them the pass frees. The pointer to
    // the image without owners is dead after it.
    shared->SetStatus(DONE);
    alone->SetStatus(DONE);
    Hub.FreeUnusedResources();
    EXPECT_EQ(Hub.ImageCount(), 1);
    EXPECT_TRUE(Hub.SearchImageResource(shared->ID()));
}

TEST_F(ResourceBookkeepingTest, RemovalByNumberTakesOnlyTheNewestEntry) {
    // Declared before the list, since the callback given to the list refers to it.
    int signals = 0;
    TPendingList pending([&] { ++signals; });
    // Two entries with one number, as the same request queued twice would leave.
    TTextResourceElement older(5);
    TTextResourceElement other(6);
    TTextResourceElement newer(5);
    pending.Add(&older);
    pending.Add(&other);
    pending.Add(&newer);
    ASSERT_EQ(signals, 3);

    struct TStep {
        const char* Name;
        uint32_t ID;
        std::vector<TResourceElement*> Left;
    };
    // The steps run on one list and build on each other. By number it goes from 5, 6, 5 through an
    // unknown 9 with no change, then to 5, 6 and finally to 6. Comparing pointers shows which of
    // the two equal numbers went.
    const TStep steps[] = {
        {.Name = "UnknownNumberChangesNothing", .ID = 9, .Left = {&older, &other, &newer}},
        {.Name = "TheLaterOfTwoGoes", .ID = 5, .Left = {&older, &other}},
        {.Name = "ThenTheEarlier", .ID = 5, .Left = {&other}},
    };
    for (const TStep& step : steps) {
        SCOPED_TRACE(step.Name);
        pending.Remove(step.ID);
        EXPECT_EQ(pending.Elements(), step.Left);
    }
}

TEST_F(ResourceBookkeepingTest, AnElementIsUsedByNumberOnlyWhileKept) {
    TFakeHubDocument document(1, u"http://site.example/"_s);
    TResourceElement* element = LoadText(u"http://site.example/a"_s, document);
    ASSERT_NE(element, nullptr);
    const TResourceElement* seen = nullptr;
    EXPECT_TRUE(Hub.UseResourceByID(element->ID(), [&](TResourceElement& aElement) { seen = &aElement; }));
    EXPECT_EQ(seen, element);

    // Must be read before the pass, which destroys the element.
    const uint32_t id = element->ID();
    Hub.RemoveDocFromResources(document.DocID());
    element->SetStatus(DONE);
    Hub.FreeUnusedResources();
    bool ran = false;
    EXPECT_FALSE(Hub.UseResourceByID(id, [&](TResourceElement&) { ran = true; }));
    // A false answer also promises that the callback did not run, so a caller may put all use of
    // the element inside it. Zero is refused in the same way as a number whose element is gone.
    EXPECT_FALSE(ran);
    EXPECT_FALSE(Hub.UseResourceByID(0, [&](TResourceElement&) { ran = true; }));
    EXPECT_FALSE(ran);
}

TEST_F(ResourceBookkeepingTest, WithoutThreadsNoPassIsAskedForAndNoThreadIsShown) {
    // With no thread to carry out the request the answer is false, which is why the tests here
    // call the pass directly.
    EXPECT_FALSE(Hub.SendFreeResources());
    EXPECT_TRUE(Hub.ThreadsInfo().isEmpty());
}

// --- Image sharing --------------------------------------------------------------------------------

struct TShareCase {
    const char* Name;
    QString Address;
    // The listed image is handed back and the new one stays with the caller.
    bool AnsweredByTheListed;
};

const TShareCase kShareCases[] = {
    {.Name = "ListedAddressGivesTheListedImage", .Address = kImageA, .AnsweredByTheListed = true},
    {.Name = "AddressWithTheSameHashIsAddedBeside", .Address = kImageB, .AnsweredByTheListed = false},
    {.Name = "NewAddressIsAdded", .Address = u"http://example.org/img/7.png"_s, .AnsweredByTheListed = false},
};

class ShareTest : public ResourceBookkeepingTest, public ::testing::WithParamInterface<TShareCase> {};

// Checks both halves of the ownership contract. A null answer means the hub took the new image and
// emptied the caller's pointer; a non-null answer is the listed image, and the caller still owns
// the one it offered.
TEST_P(ShareTest, AnImageOfAnotherPanelIsShared) {
    const TShareCase& c = GetParam();
    // Typed as the base class because the hub takes the pointer by reference in order to empty it;
    // a pointer to the derived class could not be bound to that.
    std::unique_ptr<TResourceElement> listed = std::make_unique<TImageResourceElement>(1, false);
    listed->SetURI(kImageA);
    // Kept for the comparison below, as the owning pointer is null once the hub has accepted the
    // image.
    TResourceElement* listedElement = listed.get();
    ASSERT_EQ(Hub.AddImageResource(listed), nullptr);
    ASSERT_EQ(listed, nullptr);

    std::unique_ptr<TResourceElement> fresh = std::make_unique<TImageResourceElement>(2, false);
    fresh->SetURI(c.Address);
    TResourceElement* answer = Hub.AddImageResource(fresh);
    if (c.AnsweredByTheListed) {
        EXPECT_EQ(answer, listedElement);
        EXPECT_NE(fresh, nullptr);
        // For the listed address the count stays at 1 and number 2 stays unknown. The address with
        // the same hash is a separate image, so the count goes to 2.
        EXPECT_EQ(Hub.ImageCount(), 1);
        EXPECT_FALSE(Hub.SearchImageResource(2));
    } else {
        EXPECT_EQ(answer, nullptr);
        EXPECT_EQ(fresh, nullptr);
        EXPECT_EQ(Hub.ImageCount(), 2);
        EXPECT_TRUE(Hub.SearchImageResource(2));
    }
    EXPECT_TRUE(Hub.SearchImageResource(1));
    EXPECT_FALSE(Hub.SearchImageResource(0));
    EXPECT_FALSE(Hub.SearchImageResource(3));
}

INSTANTIATE_TEST_SUITE_P(Hub, ShareTest, ::testing::ValuesIn(kShareCases),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

TEST_F(ResourceBookkeepingTest, AKeptImageIsCopiedByNumber) {
    std::unique_ptr<TResourceElement> listed = std::make_unique<TImageResourceElement>(1, false);
    listed->SetURI(kImageA);
    listed->SetETag(u"\"v1\""_s);
    // Six bytes, which is the stream size expected of the copy at the end.
    ASSERT_TRUE(listed->LoadFromStream(QByteArray("GIF89a")));
    listed->SetHasContents(true);
    ASSERT_EQ(Hub.AddImageResource(listed), nullptr);

    TImageResourceElement copy(9, false);
    // An unknown number is refused and leaves the target untouched, as its empty tag shows. A
    // missing target is refused too, even though number 1 is listed.
    EXPECT_FALSE(Hub.CopyImageResource(2, &copy));
    EXPECT_TRUE(copy.ETag().isEmpty());
    EXPECT_FALSE(Hub.CopyImageResource(1, nullptr));
    EXPECT_TRUE(Hub.CopyImageResource(1, &copy));
    EXPECT_EQ(copy.ETag(), u"\"v1\""_s);
    EXPECT_EQ(copy.StreamSize(), 6);
}

// --- What the hub tells -----------------------------------------------------------------------------

TEST_F(ResourceBookkeepingTest, ResourceLinesArePrefixedByKind) {
    struct TCase {
        const char* Name;
        int32_t ResourceType;
        const char16_t* Prefix;
    };
    // Covers the named kinds and values outside them on both sides, so that 12 and -1 get the
    // fallback text instead of an index beyond the known names.
    const TCase cases[] = {
        {.Name = "Base", .ResourceType = 0, .Prefix = u"None - "},
        {.Name = "Image", .ResourceType = 1, .Prefix = u"Image - "},
        {.Name = "Text", .ResourceType = 2, .Prefix = u"Text - "},
        {.Name = "Style", .ResourceType = 3, .Prefix = u"Style - "},
        {.Name = "Feed", .ResourceType = 12, .Prefix = u"Unknown - "},
        {.Name = "Negative", .ResourceType = -1, .Prefix = u"Unknown - "},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(TRequestRoad::ResourceInfoPrefix(c.ResourceType), QString::fromUtf16(c.Prefix));
    }

    // One line per kept element, in the order they were made, whatever list keeps them.
    TFakeHubDocument document(1, u"http://site.example/"_s);
    // Made as text, image, text on purpose. Texts and images are counted in separate lists, so
    // writing out one list after the other would put the image first or last, while the expected
    // place is the middle.
    TResourceElement* text = LoadText(u"http://site.example/a"_s, document);
    TResourceElement* image = nullptr;
    ASSERT_TRUE(Hub.LoadImage(kImageA, nullptr, nullptr, &document, 2, false, false, image, false));
    TResourceElement* later = LoadText(u"http://site.example/b"_s, document);
    ASSERT_NE(text, nullptr);
    ASSERT_NE(image, nullptr);
    ASSERT_NE(later, nullptr);
    QStringList lines;
    Hub.GetResourcesInfo(lines);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], u"Text - "_s + text->GetInfoString());
    EXPECT_EQ(lines[1], u"Image - "_s + image->GetInfoString());
    EXPECT_EQ(lines[2], u"Text - "_s + later->GetInfoString());

    QStringList images;
    Hub.GetImagesInfo(images);
    // This listing holds one kind, so its lines carry no prefix.
    EXPECT_EQ(images, QStringList {image->GetInfoString()});
}

} // namespace
