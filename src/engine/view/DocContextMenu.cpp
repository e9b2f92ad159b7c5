/*
 * Decides which entries a page's context menu holds, and gives each entry its command, caption
 * number and English caption. Items runs through the enum in declaration order and keeps the
 * entries whose conditions on the flags and the host's shape hold, so the enum order is the menu
 * order. The other functions are separate lookups on a single entry, and DefaultCaption builds on
 * TextNumberOf. Nothing is kept between calls, so they can be called in any order. A new entry
 * needs its case in the visibility test and in the lookups, since their defaults hide it or answer
 * 0.
 */
#include "engine/view/DocContextMenu.h"

#include <algorithm>
#include <array>

#include "engine/document/DocumentInput.h"
#include "engine/document/DocumentMessages.h"
#include "i18n/BuiltInTexts.h"

namespace {

using TItem = TDocMenuItem;

// One shared bit is enough: a mask of several bits passes when any of them is set, and a zero mask
// never passes.
bool Has(uint32_t aFlags, uint32_t aFlag) {
    return (aFlags & aFlag) != 0;
}

} // namespace

// The separators are scattered among the entries in the enum, with Separator2 after Separator5, so
// each is compared by name; a range test would take in real entries.
bool TDocContextMenu::IsSeparator(TDocMenuItem aItem) {
    return aItem == TItem::Separator1 || aItem == TItem::Separator2 || aItem == TItem::Separator3 ||
           aItem == TItem::Separator4 || aItem == TItem::Separator5;
}

// With only the Page flag, in a tab with developer tools and the other switches off, the result is
// SearchInPage, Print, Separator1, ViewSource, SaveSource, ViewDownloads, Separator2,
// InspectElement. AskForDownloadDir plays no part here; it only affects captions.
std::vector<TDocMenuItem> TDocContextMenu::Items(uint32_t aFlags, const TShape& aShape) {
    const bool tab = aShape.InsideBrowserTab;
    const bool dev = aShape.DeveloperTools;
    const auto shown = [&](TItem aItem) {
        switch (aItem) {
        case TItem::OpenLinkTab:
        case TItem::OpenLinkBackgroundTab:
            return Has(aFlags, MenuFlag::Link) && tab;
        case TItem::CopyLink:
        case TItem::SaveLink:
            return Has(aFlags, MenuFlag::Link);
        case TItem::GoTo:
            // An address that is also flagged as an e-mail gives SendEmail alone, so the two
            // entries never appear together.
            return Has(aFlags, MenuFlag::Address) && !Has(aFlags, MenuFlag::EMail);
        case TItem::SendEmail:
            return Has(aFlags, MenuFlag::EMail);
        case TItem::OpenFrameTab:
            return Has(aFlags, MenuFlag::Frame) && tab;
        case TItem::SearchInPage:
        case TItem::Print:
            return Has(aFlags, MenuFlag::Page);
        case TItem::SearchInternet:
        case TItem::Copy:
            return Has(aFlags, MenuFlag::Copy);
        case TItem::AllowDocRefresh:
            // This entry, like ViewSource, InspectElement and ViewDownloads below, depends on the
            // host alone, so it can show even when the flags are 0.
            return tab && aShape.DocRefreshSwitch;
        case TItem::Cut:
            return Has(aFlags, MenuFlag::Cut);
        case TItem::Paste:
            return Has(aFlags, MenuFlag::Paste);
        case TItem::Undo:
            return Has(aFlags, MenuFlag::Undo);
        case TItem::Redo:
            return Has(aFlags, MenuFlag::Redo);
        case TItem::SelectAll:
            return Has(aFlags, MenuFlag::SelectAll);
        case TItem::Delete:
            return Has(aFlags, MenuFlag::Delete);
        case TItem::ViewSource:
        case TItem::InspectElement:
            return tab && dev;
        case TItem::SaveSource:
            return Has(aFlags, MenuFlag::Page) && tab;
        case TItem::SaveImage:
            return Has(aFlags, MenuFlag::Image);
        case TItem::SaveBackgroundImage:
            return Has(aFlags, MenuFlag::BackgroundImage);
        case TItem::ViewDownloads:
            return tab;
        case TItem::ServerInfo:
            // Three conditions must hold together: the document's flag, a browser tab and a host
            // that can show the answer.
            return Has(aFlags, MenuFlag::ServerInfo) && tab && aShape.ServerInfo;
        default:
            // Separators end here as false, so their visibility has to be worked out from their
            // groups in the loop below.
            return false;
        }
    };
    const auto any = [&](std::initializer_list<TItem> aItems) {
        return std::any_of(aItems.begin(), aItems.end(), shown);
    };
    std::vector<TItem> items;
    // InspectElement is the loop's bound and must stay the last enumerator; one declared after it
    // would never be reached.
    for (int32_t i = 0; i <= static_cast<int32_t>(TItem::InspectElement); ++i) {
        const auto item = static_cast<TItem>(i);
        bool visible = false;
        switch (item) {
        case TItem::Separator1:
            // A separator comes after the group it closes and shows when at least one listed entry
            // does. SearchInternet stands above this one in the menu but is counted for
            // Separator3, along with Copy, which has the same condition.
            visible = any({TItem::OpenLinkTab, TItem::OpenLinkBackgroundTab, TItem::CopyLink, TItem::SaveLink,
                           TItem::OpenFrameTab, TItem::SearchInPage, TItem::Print, TItem::AllowDocRefresh,
                           TItem::GoTo, TItem::SendEmail});
            break;
        case TItem::Separator2:
            visible = any({TItem::ViewSource, TItem::SaveSource, TItem::SaveImage, TItem::SaveBackgroundImage,
                           TItem::ViewDownloads});
            break;
        case TItem::Separator3:
            visible =
                any({TItem::Copy, TItem::Cut, TItem::Paste, TItem::Undo, TItem::Redo, TItem::SearchInternet});
            break;
        case TItem::Separator4:
            visible = shown(TItem::SelectAll);
            break;
        case TItem::Separator5:
            visible = shown(TItem::Delete);
            break;
        default:
            visible = shown(item);
            break;
        }
        if (visible)
            items.push_back(item);
    }
    return items;
}

// GoTo, SendEmail, SearchInternet, Print, AllowDocRefresh and ViewDownloads have no case and give
// 0, as do the separators, so a caller must test for 0 before posting the result.
int32_t TDocContextMenu::CommandOf(TDocMenuItem aItem) {
    switch (aItem) {
    case TItem::SaveImage:
        return DocCommand::SaveImage;
    case TItem::SaveLink:
        return DocCommand::SaveLink;
    case TItem::OpenLinkTab:
        return DocCommand::OpenLinkNewTab;
    case TItem::OpenLinkBackgroundTab:
        return DocCommand::OpenLinkBackgroundTab;
    case TItem::CopyLink:
        return DocCommand::CopyLink;
    case TItem::SaveBackgroundImage:
        return DocCommand::SaveBackgroundImage;
    case TItem::SaveSource:
        return DocCommand::SaveSource;
    case TItem::Copy:
        return DocCommand::Copy;
    case TItem::Cut:
        return DocCommand::Cut;
    case TItem::Paste:
        return DocCommand::Paste;
    case TItem::Undo:
        return DocCommand::Undo;
    case TItem::Redo:
        return DocCommand::Redo;
    case TItem::SelectAll:
        return DocCommand::SelectAll;
    case TItem::Delete:
        return DocCommand::Delete;
    case TItem::ViewSource:
        return DocCommand::ViewSource;
    case TItem::ServerInfo:
        return DocCommand::ServerInfo;
    case TItem::InspectElement:
        return DocCommand::InspectNode;
    case TItem::OpenFrameTab:
        return DocCommand::OpenFrameNewTab;
    case TItem::SearchInPage:
        return DocCommand::Search;
    default:
        return 0;
    }
}

int32_t TDocContextMenu::TextNumberOf(TDocMenuItem aItem, bool aAskForDownloadDir) {
    // The plain caption, and the one that asks where ("... as...").
    const auto save = [aAskForDownloadDir](int32_t aPlain) {
        // The two captions of a save entry have adjacent numbers: SaveLink gives 653, or 654 when
        // the directory is asked for. The numbers 654, 668, 670 and 672 are therefore taken,
        // though they don't appear below.
        return aAskForDownloadDir ? aPlain + 1 : aPlain;
    };
    switch (aItem) {
    case TItem::OpenLinkTab:
        return 650;
    case TItem::OpenLinkBackgroundTab:
        return 651;
    case TItem::CopyLink:
        return 652;
    case TItem::SaveLink:
        return save(653);
    case TItem::GoTo:
        return 1341;
    case TItem::SendEmail:
        return 1472;
    case TItem::OpenFrameTab:
        return 655;
    case TItem::SearchInPage:
        return 656;
    case TItem::SearchInternet:
        return 1342;
    case TItem::Print:
        return 657;
    case TItem::AllowDocRefresh:
        return 658;
    case TItem::Copy:
        return 659;
    case TItem::Cut:
        return 660;
    case TItem::Paste:
        return 661;
    case TItem::Undo:
        return 662;
    case TItem::Redo:
        return 663;
    case TItem::SelectAll:
        return 664;
    case TItem::Delete:
        return 665;
    case TItem::ViewSource:
        return 666;
    case TItem::SaveSource:
        return save(667);
    case TItem::SaveImage:
        return save(669);
    case TItem::SaveBackgroundImage:
        return save(671);
    case TItem::ViewDownloads:
        return 673;
    case TItem::ServerInfo:
        return 674;
    default:
        return 0;
    }
}

QString TDocContextMenu::DefaultCaption(TDocMenuItem aItem, bool aAskForDownloadDir) {
    // This has to come before the number lookup, which answers 0 for InspectElement and would
    // leave it with an empty caption.
    if (aItem == TItem::InspectElement)
        return QStringLiteral("Inspect element");
    const int32_t number = TextNumberOf(aItem, aAskForDownloadDir);
    // Separators have number 0 and get an empty string without a table lookup.
    return number > 0 ? BuiltInText(BuiltInEnglishCode, number) : QString();
}
