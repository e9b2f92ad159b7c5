// The hub's memory list of shared elements at the sizes a long session reaches: inserts and
// deletes anywhere keep the order by hash, and searches over runs that cross the list's inner
// blocks find the newest version and the right place for the next one.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include <QString>

#include <gtest/gtest.h>

#include "broker/road/HashedResourceList.h"
#include "core/URI.h"
#include "resources/ResourceElement.h"
#include "support/ScopedLookupLists.h"

using namespace Qt::StringLiterals;

namespace {

class HashedResourceListTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Tables = std::make_unique<TScopedLookupLists>(TScopedLookupLists::TTables::NamesAndMimeTypes);
    }
    static void TearDownTestSuite() { Tables.reset(); }
    static inline std::unique_ptr<TScopedLookupLists> Tables;

    // Files a new element for aAddress where the hash search places it, as the hub does, and
    // mirrors it in the reference list.
    TResourceElement* Add(const QString& aAddress) {
        auto element = std::make_unique<TResourceElement>(++FNextID);
        element->SetURI(aAddress);
        int32_t index = -1;
        static_cast<void>(List.Find(element->URI(), index));
        const uint64_t hash = element->URI().Hash();
        // The reference: after every element whose hash is not above the new one's.
        const auto place = std::upper_bound(
            Reference.begin(), Reference.end(), hash,
            [](uint64_t aHash, const TResourceElement* aElement) { return aHash < aElement->URI().Hash(); });
        EXPECT_EQ(index, place - Reference.begin()) << aAddress.toStdString();
        TResourceElement* added = List.Insert(index, std::move(element));
        Reference.insert(place, added);
        return added;
    }

    // The list holds the reference's elements in the reference's order.
    void ExpectSameAsReference() {
        ASSERT_EQ(List.Count(), static_cast<int32_t>(Reference.size()));
        for (int32_t i = 0; i < List.Count(); ++i)
            ASSERT_EQ(List.Item(i), Reference[static_cast<size_t>(i)]) << "at " << i;
    }

    THashedResourceList List;
    std::vector<TResourceElement*> Reference;

private:
    uint32_t FNextID = 0;
};

TEST_F(HashedResourceListTest, ALongListStaysInHashOrderThroughInsertsAndDeletes) {
    // Enough addresses for many inner blocks; every fifth address comes back as a newer version.
    constexpr int Addresses = 3000;
    std::vector<QString> addresses;
    for (int i = 0; i < Addresses; ++i)
        addresses.push_back(u"https://host%1.example.com/page/%2.html"_s.arg(i % 37).arg(i));
    std::mt19937 random(43);
    std::shuffle(addresses.begin(), addresses.end(), random);
    for (int i = 0; i < Addresses; ++i) {
        Add(addresses[static_cast<size_t>(i)]);
        if (i % 5 == 0)
            Add(addresses[static_cast<size_t>(i)]);
    }
    ExpectSameAsReference();

    // Deletes at the ends and all over the middle, then more inserts into the thinned list.
    struct TDelete {
        const char* Name;
        int Count;
        bool Random;
        int32_t Index;
    };
    const TDelete deletes[] = {
        {.Name = "First", .Count = 50, .Random = false, .Index = 0},
        {.Name = "Last", .Count = 50, .Random = false, .Index = -1},
        {.Name = "Anywhere", .Count = 2000, .Random = true, .Index = 0},
    };
    for (const TDelete& d : deletes) {
        SCOPED_TRACE(d.Name);
        for (int n = 0; n < d.Count; ++n) {
            int32_t index = d.Index < 0 ? List.Count() - 1 : d.Index;
            if (d.Random)
                index = std::uniform_int_distribution<int32_t>(0, List.Count() - 1)(random);
            List.Delete(index);
            Reference.erase(Reference.begin() + index);
        }
        ExpectSameAsReference();
    }
    for (int i = 0; i < Addresses; i += 3)
        Add(addresses[static_cast<size_t>(i)]);
    ExpectSameAsReference();

    // Out-of-range deletes change nothing.
    for (const int32_t index : {-1, List.Count(), List.Count() + 10})
        List.Delete(index);
    ExpectSameAsReference();

    // Every stored address finds its newest version, and the index just after its hash's run.
    for (const TResourceElement* element : Reference) {
        const TURI& uri = element->URI();
        int32_t index = -1;
        const TResourceElement* found = List.Find(uri, index);
        const auto runEnd = std::upper_bound(
            Reference.begin(), Reference.end(), uri.Hash(),
            [](uint64_t aHash, const TResourceElement* aElement) { return aHash < aElement->URI().Hash(); });
        ASSERT_EQ(index, runEnd - Reference.begin());
        const auto newestOfAddress = std::find_if(
            std::make_reverse_iterator(runEnd), Reference.rend(),
            [&uri](const TResourceElement* aElement) { return aElement->URI().URI() == uri.URI(); });
        ASSERT_EQ(found, *newestOfAddress);
    }
}

TEST_F(HashedResourceListTest, DeletingEverythingLeavesAnEmptyListThatFillsAgain) {
    for (int i = 0; i < 1200; ++i)
        Add(u"http://example.org/%1"_s.arg(i));
    while (List.Count() > 0) {
        List.Delete(List.Count() / 2);
        Reference.erase(Reference.begin() + static_cast<std::ptrdiff_t>(Reference.size() / 2));
    }
    ExpectSameAsReference();
    int32_t index = -1;
    EXPECT_EQ(List.Find(12345, index), nullptr);
    EXPECT_EQ(index, 0);
    Add(u"http://example.org/again"_s);
    ExpectSameAsReference();
}

} // namespace
