// Who opens an address by its scheme: the engine itself, a program outside, or the engine after the
// web check, also when the user's protocol list names the scheme; and the schemes every engine opens.

#include <gtest/gtest.h>

#include "core/tables/NameTableNumbers.h"
#include "shell/SchemeCheck.h"
#include "support/Printers.h"
#include "support/ScopedLookupLists.h"

namespace {

using TOpener = TSchemeCheck::TOpener;

struct TSchemeRow {
    const char* Name;
    const char16_t* URI;
    TOpener Base;     // an engine that opens only the shared schemes
    TOpener Chromium; // an engine that opens chrome addresses too
    TOpener Listed;   // the base engine when the user's protocol list names every scheme
};

const TSchemeRow SchemeRows[] = {
    {.Name = "Empty",
     .URI = u"",
     .Base = TOpener::Outside,
     .Chromium = TOpener::Outside,
     .Listed = TOpener::Outside},
    {.Name = "Https",
     .URI = u"https://a.example/x",
     .Base = TOpener::Web,
     .Chromium = TOpener::Web,
     .Listed = TOpener::Outside},
    {.Name = "HttpUpperCase",
     .URI = u"HTTP://A.example/",
     .Base = TOpener::Web,
     .Chromium = TOpener::Web,
     .Listed = TOpener::Outside},
    {.Name = "About",
     .URI = u"about:blank",
     .Base = TOpener::Engine,
     .Chromium = TOpener::Engine,
     .Listed = TOpener::Engine},
    {.Name = "Data",
     .URI = u"data:text/plain,x",
     .Base = TOpener::Engine,
     .Chromium = TOpener::Engine,
     .Listed = TOpener::Outside},
    {.Name = "File",
     .URI = u"file:///tmp/a.html",
     .Base = TOpener::Engine,
     .Chromium = TOpener::Engine,
     .Listed = TOpener::Outside},
    {.Name = "Ftp",
     .URI = u"ftp://files.example/a",
     .Base = TOpener::Engine,
     .Chromium = TOpener::Engine,
     .Listed = TOpener::Outside},
    {.Name = "Mailto",
     .URI = u"mailto:a@b.example",
     .Base = TOpener::Outside,
     .Chromium = TOpener::Outside,
     .Listed = TOpener::Outside},
    {.Name = "Chrome",
     .URI = u"chrome://version",
     .Base = TOpener::Outside,
     .Chromium = TOpener::Engine,
     .Listed = TOpener::Outside},
    {.Name = "UnlistedScheme",
     .URI = u"zz-app:open",
     .Base = TOpener::Outside,
     .Chromium = TOpener::Outside,
     .Listed = TOpener::Outside},
    {.Name = "NoScheme",
     .URI = u"a.example/page",
     .Base = TOpener::Outside,
     .Chromium = TOpener::Outside,
     .Listed = TOpener::Outside},
};

class SchemeCheckTest : public ::testing::TestWithParam<TSchemeRow> {
protected:
    TScopedLookupLists FTables;
};

TEST_P(SchemeCheckTest, OpenerFollowsTheSchemesTheEngineTakes) {
    const TSchemeRow& row = GetParam();
    const QString uri = QString::fromUtf16(row.URI);
    EXPECT_EQ(TSchemeCheck::CanOpenScheme(uri, &TSchemeCheck::IsBaseSchemeHandled), row.Base);
    const auto chromium = [](int32_t aScheme) {
        return aScheme == SchemeNumber::Chrome || TSchemeCheck::IsBaseSchemeHandled(aScheme);
    };
    EXPECT_EQ(TSchemeCheck::CanOpenScheme(uri, chromium), row.Chromium);
    // The program's own about pages stay in the tab whatever the list says.
    EXPECT_EQ(
        TSchemeCheck::CanOpenScheme(uri, &TSchemeCheck::IsBaseSchemeHandled, [](int32_t) { return true; }),
        row.Listed);
}

INSTANTIATE_TEST_SUITE_P(Rows, SchemeCheckTest, ::testing::ValuesIn(SchemeRows),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

TEST(SchemeCheckWithoutTable, NoSchemeIsRecognisedSoEveryAddressGoesOutside) {
    // A web address must not be taken for one the engine opens unchecked.
    EXPECT_EQ(
        TSchemeCheck::CanOpenScheme(QStringLiteral("https://a.example/"), &TSchemeCheck::IsBaseSchemeHandled),
        TOpener::Outside);
}

TEST(SchemeCheckWithoutLookup, OnlyWebAddressesAreKnown) {
    const TScopedLookupLists tables;
    EXPECT_EQ(TSchemeCheck::CanOpenScheme(QStringLiteral("about:blank"), {}), TOpener::Outside);
    EXPECT_EQ(TSchemeCheck::CanOpenScheme(QStringLiteral("https://a.example/"), {}), TOpener::Web);
}

} // namespace
