// The context menu's save commands, as the tab and the pop-up window carry them out: the name a
// saved address proposes (the engine gives no title text here), and a click with nothing to save.

#include <QStringList>

#include <gtest/gtest.h>

#include "platform/cef/CefContextMenuParams.h"
#include "support/Printers.h"
#include "support/ScopedLookupLists.h"
#include "webtabs/CEFContextMenu.h"
#include "webtabs/CEFMenuCommands.h"

namespace {

using namespace Qt::StringLiterals;
using M = TCEFContextMenu;

// One menu click and the saves it must cause, each written as "address -> name". An empty Saved
// means the Save hook must not run at all.
struct TSaveRow {
    const char* Name;
    bool TitleNamesSaves;
    plat::TCefContextMenuParams::TValues Values;
    int32_t Command;
    QStringList Saved;
};

} // namespace

TEST(CEFMenuCommands, ASavedAddressIsNamedByItsFileElseByTheCommandsWord) {
    const TScopedLookupLists tables;
    // The address ends in a slash, so it holds no file name. The row that uses it also sets
    // TitleNamesSaves, and with no title to take the name falls through to the command's word, T3.
    const plat::TCefContextMenuParams::TValues picture {
        .TypeFlags = M::TypeMedia, .SourceUrl = u"http://h.test/"_s, .MediaType = M::MediaImage};
    const TSaveRow rows[] = {
        {"TheFilesOwnName",
         false,
         {.TypeFlags = M::TypeLink, .LinkUrl = u"http://h.test/a/report.pdf"_s},
         M::SaveLink,
         {u"http://h.test/a/report.pdf -> report.pdf"_s}},
        {"NoFileNameGivesTheCommandsWord", true, picture, M::SaveImage, {u"http://h.test/ -> T3"_s}},
        {"AVideo",
         false,
         {.TypeFlags = M::TypeMedia, .SourceUrl = u"http://h.test/v/"_s, .MediaType = M::MediaVideo},
         M::SaveVideo,
         {u"http://h.test/v/ -> T1473"_s}},
        {"NothingToSave", false, {.TypeFlags = M::TypeLink}, M::SaveLink, {}},
    };
    for (const TSaveRow& row : rows) {
        SCOPED_TRACE(row.Name);
        QStringList saved;
        // Text answers with the index it was asked for, so an expected name such as T1473 proves
        // which text the command chose without loading a language. The Save hook writes down the
        // address and the name together, so a wrong pairing shows as well.
        const TCEFMenuCommands::THooks hooks {
            .Save = [&saved](const QString& aAddress,
                             const QString& aName) { saved << aAddress + u" -> "_s + aName; },
            .Text = [](int32_t aIndex) { return u"T%1"_s.arg(aIndex); },
            .TitleNamesSaves = row.TitleNamesSaves};
        // Run returns true even for the link without an address: the return value does not tell
        // whether anything was saved, which is why the list is compared separately.
        EXPECT_TRUE(
            TCEFMenuCommands::Run(plat::TCefContextMenuParams(row.Values), row.Command, nullptr, hooks));
        EXPECT_EQ(saved, row.Saved);
    }
}
