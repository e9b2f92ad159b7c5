// The page's context menu: the flags a right click sends from what lies under it, which items the
// host shows for them, and what each item posts to the document.
#include <gtest/gtest.h>

#include "engine/document/DocumentInput.h"
#include "engine/document/DocumentMessages.h"
#include "engine/view/DocContextMenu.h"
#include "support/ScopedLookupLists.h"

namespace {

using TItem = TDocMenuItem;

TEST(DocContextMenuTest, SelectionsThatLookLikeAddresses) {
    const TScopedLookupLists tables;
    struct TCase {
        const char* Text;
        bool Address;
        bool EMail;
    };
    const TCase cases[] = {
        {"example.org", true, false},
        {"  example.org  ", true, false}, // trimmed
        {"http://localhost", true, false}, // complete, though no domain
        {"example.", false, false},
        {".org", false, false},
        {"two words.here", false, false},
        {"someone@example.org", true, true}, // an inner dot and no blank: an address as well
        {"someone@example", false, false},
        {"@example.org", true, false},
        {"someone@.org", true, false}, // the dot right after the "@" is no domain
        {"mailto:someone", false, true},
        {"", false, false},
    };
    for (const TCase& c : cases) {
        const QString text = QString::fromLatin1(c.Text);
        // EXPECT rather than ASSERT lets the remaining rows run after a mismatch, and the text
        // itself tells which row failed.
        EXPECT_EQ(LooksLikeAddress(text), c.Address) << c.Text;
        EXPECT_EQ(LooksLikeEMail(text), c.EMail) << c.Text;
    }
}

// ContextMenuFlags works on a plain struct of facts, so the rows need neither a loaded document
// nor a mouse click.
TEST(DocContextMenuTest, FlagsOfWhatLiesUnderTheClick) {
    const TScopedLookupLists tables;
    struct TCase {
        const char* Name;
        // A row sets just the facts it is about; the others keep their defaults, and {} stands for
        // a click with nothing special under it.
        TContextMenuFacts Facts;
        uint32_t Flags;
    };
    const TCase cases[] = {
        {"the bare page", {}, MenuFlag::Page},
        {"a served page", {.HasMainResource = true}, MenuFlag::Page | MenuFlag::ServerInfo},
        {"a selection", {.SelectedText = QStringLiteral("some text")}, MenuFlag::Page | MenuFlag::Copy},
        {"an address",
         {.SelectedText = QStringLiteral("example.org")},
         MenuFlag::Page | MenuFlag::Copy | MenuFlag::Address},
        {"a mail address",
         {.SelectedText = QStringLiteral("a@example.org")},
         MenuFlag::Page | MenuFlag::Copy | MenuFlag::Address | MenuFlag::EMail},
        {"an image in a frame",
         {.HasImage = true, .IsFrame = true},
         MenuFlag::Page | MenuFlag::Image | MenuFlag::Frame},
        {"a background image", {.HasBackgroundImage = true}, MenuFlag::Page | MenuFlag::BackgroundImage},
    };
    // The whole value is compared, so a surplus flag fails a row just as a missing one does.
    for (const TCase& c : cases)
        EXPECT_EQ(ContextMenuFlags(c.Facts), c.Flags) << c.Name;
}

// The menu depends on both the flags of the click and the shape of the host. The ServerInfo item,
// for instance, needs its flag and the shape's switch: the developer row has both, the last row
// only the flag.
TEST(DocContextMenuTest, ItemsOfTheFlags) {
    // The default shape is a host inside a browser tab with the optional features off; the other
    // shapes change only the members they name.
    const TDocContextMenu::TShape tab;
    TDocContextMenu::TShape developer;
    developer.DeveloperTools = true;
    developer.ServerInfo = true;
    TDocContextMenu::TShape viewer;
    viewer.InsideBrowserTab = false;
    TDocContextMenu::TShape reloading;
    reloading.DocRefreshSwitch = true;
    // Copied from viewer so that the two differ in the reload switch alone, which must have no
    // effect outside a tab.
    TDocContextMenu::TShape reloadingViewer = viewer;
    reloadingViewer.DocRefreshSwitch = true;
    struct TCase {
        const char* Name;
        uint32_t Flags;
        TDocContextMenu::TShape Shape;
        // Vectors are equal only with the same items in the same order, so a row fixes the order
        // of the menu too.
        std::vector<TItem> Items;
    };
    // A separator closes the group before it and is left out when that group is empty: the text
    // field row has no Separator1, as nothing precedes Cut. A list may therefore end with a
    // separator. Copy and Address give GoTo; with EMail added, SendEmail takes its place.
    const TCase cases[] = {
        {"a page in a tab",
         MenuFlag::Page,
         tab,
         {TItem::SearchInPage, TItem::Print, TItem::Separator1, TItem::SaveSource, TItem::ViewDownloads,
          TItem::Separator2}},
        {"a link in a tab",
         MenuFlag::Page | MenuFlag::Link,
         tab,
         {TItem::OpenLinkTab, TItem::OpenLinkBackgroundTab, TItem::CopyLink, TItem::SaveLink,
          TItem::SearchInPage, TItem::Print, TItem::Separator1, TItem::SaveSource, TItem::ViewDownloads,
          TItem::Separator2}},
        // Outside a browser tab a link opens no tab and the tab's own items are gone.
        {"a link in a viewer",
         MenuFlag::Page | MenuFlag::Link,
         viewer,
         {TItem::CopyLink, TItem::SaveLink, TItem::SearchInPage, TItem::Print, TItem::Separator1}},
        {"a selected mail address",
         MenuFlag::Copy | MenuFlag::Address | MenuFlag::EMail,
         viewer,
         {TItem::SendEmail, TItem::SearchInternet, TItem::Separator1, TItem::Copy, TItem::Separator3}},
        {"a selected address",
         MenuFlag::Copy | MenuFlag::Address,
         viewer,
         {TItem::GoTo, TItem::SearchInternet, TItem::Separator1, TItem::Copy, TItem::Separator3}},
        {"a text field",
         MenuFlag::Cut | MenuFlag::Paste | MenuFlag::Undo | MenuFlag::SelectAll | MenuFlag::Delete,
         viewer,
         {TItem::Cut, TItem::Paste, TItem::Undo, TItem::Separator3, TItem::SelectAll, TItem::Separator4,
          TItem::Delete, TItem::Separator5}},
        {"an image and a frame for a developer",
         MenuFlag::Page | MenuFlag::Image | MenuFlag::BackgroundImage | MenuFlag::Frame |
             MenuFlag::ServerInfo | MenuFlag::Redo,
         developer,
         {TItem::OpenFrameTab, TItem::SearchInPage, TItem::Print, TItem::Separator1, TItem::Redo,
          TItem::Separator3, TItem::ViewSource, TItem::SaveSource, TItem::SaveImage,
          TItem::SaveBackgroundImage, TItem::ViewDownloads, TItem::Separator2, TItem::ServerInfo,
          TItem::InspectElement}},
        // "Allow automatic reload" only in a tab whose host can switch it.
        {"a page in a tab that switches reloads",
         MenuFlag::Page,
         reloading,
         {TItem::SearchInPage, TItem::Print, TItem::AllowDocRefresh, TItem::Separator1, TItem::SaveSource,
          TItem::ViewDownloads, TItem::Separator2}},
        {"a page in a viewer that switches reloads",
         MenuFlag::Page,
         reloadingViewer,
         {TItem::SearchInPage, TItem::Print, TItem::Separator1}},
        // A host that cannot show the server's answer leaves the item out.
        {"server information without its window",
         MenuFlag::ServerInfo,
         tab,
         {TItem::ViewDownloads, TItem::Separator2}},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(TDocContextMenu::Items(c.Flags, c.Shape), c.Items) << c.Name;
}

// Both functions are called on the class with the item as a plain value, so no menu has to be
// built.
TEST(DocContextMenuTest, CommandsAndCaptionsOfTheItems) {
    struct TCase {
        TItem Item;
        // 0 means that the item posts no command, which holds for the separator too.
        int32_t Command;
        const char* Plain;
        // The caption when DefaultCaption's second argument is true. It differs for the save
        // items, where "Save image" becomes "Save image as...", while "Print..." and the others
        // read the same both ways.
        const char* Asking;
    };
    const TCase cases[] = {
        {TItem::SaveImage, DocCommand::SaveImage, "Save image", "Save image as..."},
        {TItem::SaveLink, DocCommand::SaveLink, "Save link", "Save link as..."},
        {TItem::OpenLinkTab, DocCommand::OpenLinkNewTab, "Open link in a new tab", "Open link in a new tab"},
        {TItem::CopyLink, DocCommand::CopyLink, "Copy link to clipboard", "Copy link to clipboard"},
        {TItem::SaveSource, DocCommand::SaveSource, "Save source", "Save source as..."},
        {TItem::Copy, DocCommand::Copy, "Copy", "Copy"},
        {TItem::Delete, DocCommand::Delete, "Delete", "Delete"},
        {TItem::SearchInPage, DocCommand::Search, "Search in this page...", "Search in this page..."},
        {TItem::InspectElement, DocCommand::InspectNode, "Inspect element", "Inspect element"},
        {TItem::OpenFrameTab, DocCommand::OpenFrameNewTab, "Open frame in a new tab",
         "Open frame in a new tab"},
        // The host carries these out itself.
        {TItem::Print, 0, "Print...", "Print..."},
        {TItem::GoTo, 0, "Go to...", "Go to..."},
        {TItem::SendEmail, 0, "Send email message", "Send email message"},
        {TItem::Separator1, 0, "", ""},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(TDocContextMenu::CommandOf(c.Item), c.Command) << c.Plain;
        EXPECT_EQ(TDocContextMenu::DefaultCaption(c.Item, false), QString::fromLatin1(c.Plain));
        EXPECT_EQ(TDocContextMenu::DefaultCaption(c.Item, true), QString::fromLatin1(c.Asking));
    }
}

} // namespace
