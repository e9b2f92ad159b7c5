/*
 * Works out the state of every menu item from one snapshot of page and window. Prepare starts with
 * all items visible, enabled and unticked, then adjusts them by link, image, selection and window
 * state. The pop-up step has to stay last, because the earlier lines assign Visible outright and
 * would show the hidden items again.
 */
#include "webtabs/ie/IEContextMenuRules.h"

#include <cstddef>

TIEContextMenuRules::TStates TIEContextMenuRules::Prepare(const TInput& aInput) {
    TStates states {};
    const auto item = [&states](TItem aItem) -> TItemState& {
        return states[static_cast<std::size_t>(aItem)];
    };

    for (const TItem link : {TItem::OpenLinkTab, TItem::OpenLinkTabBkg, TItem::CopyLink, TItem::SaveLink})
        item(link).Visible = aInput.HasLink;
    // Offered only from a normal window, and only where private mode is allowed.
    item(TItem::OpenLinkTabPriv).Visible = aInput.HasLink && aInput.AllowPrivateMode && !aInput.PrivateMode;
    item(TItem::SaveImage).Visible = aInput.HasImage;
    item(TItem::PasteText).Enabled = aInput.ClipboardHasData;

    // Copy and cut are greyed without a selection, while the search item below disappears.
    item(TItem::CopyText).Enabled = aInput.HasTextSelection;
    item(TItem::CutText).Enabled = aInput.HasTextSelection;
    item(TItem::SearchInternet).Visible = aInput.HasTextSelection;
    // Mail wins over address: with both flags set, SendEmail shows and GoTo does not. Without a
    // selection neither shows.
    const bool mail = aInput.HasTextSelection && aInput.SelectionIsMail;
    item(TItem::SendEmail).Visible = mail;
    item(TItem::GoTo).Visible = !mail && aInput.HasTextSelection && aInput.SelectionIsAddress;

    item(TItem::Print).Enabled = aInput.Printable;
    item(TItem::PrintPreview).Enabled = aInput.Printable;
    item(TItem::FullScreen).Checked = aInput.IsFullScreen;
    item(TItem::ShowAddressBar).Visible = !aInput.IsPopUp;
    // A pop-up clears the tick too, even if ShowingAddressBar is true.
    item(TItem::ShowAddressBar).Checked = !aInput.IsPopUp && aInput.ShowingAddressBar;
    item(TItem::ShowTabs).Visible = !aInput.IsPopUp;
    item(TItem::ShowTabs).Checked = !aInput.IsPopUp && aInput.ShowingTabs;
    // A pop-up window has no tabs, bars, speed dial or downloads of its own to act on.
    if (aInput.IsPopUp)
        for (const TItem tabOnly : {TItem::SaveLink, TItem::GoTo, TItem::SendEmail, TItem::SearchInPage,
                                    TItem::SearchInternet, TItem::ViewSource, TItem::SaveImage,
                                    TItem::SaveAsImage, TItem::FullScreen, TItem::AddToSpeedDial})
            item(tabOnly).Visible = false;
    return states;
}
