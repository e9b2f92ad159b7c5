/*
 * Builds the tab's part of the context menu from the engine's parameters and a snapshot of the
 * tab's state, and works out the texts and names its commands use. AddItems tests the type flags
 * and passes each matching part to a helper, which writes into the shared menu model. Most helpers
 * append, while the link items are inserted from index 0 and so stand above everything already
 * there. The address tests that choose a selection's item are public and work on plain strings.
 */
#include "webtabs/CEFContextMenu.h"

#include <algorithm>
#include <initializer_list>

#include "core/MailValueHelpers.h"
#include "core/URI.h"
#include "platform/cef/CefContextMenuParams.h"
#include "platform/cef/CefMenuModel.h"

namespace {

// Each pair is a command and the number of its text. The separator comes first, so the group is
// set off from whatever the menu already holds.
void AddSeparatedItems(plat::TCefMenuModel& aModel, const TCEFContextMenu::TState& aState,
                       std::initializer_list<std::pair<int32_t, int32_t>> aItems) {
    aModel.AddSeparator();
    for (const auto& [command, text] : aItems)
        aModel.AddItem(command, aState.Text(text));
}

void AddSelectionItems(const QString& aSelection, const TCEFContextMenu::TState& aState,
                       plat::TCefMenuModel& aModel) {
    aModel.AddSeparator();
    const QString selection = aSelection.trimmed();
    if (TCEFContextMenu::IsMailAddress(selection))
        aModel.AddItem(TCEFContextMenu::SendEmail, aState.Text(1472));
    else if (TCEFContextMenu::IsWebAddress(selection))
        aModel.AddItem(TCEFContextMenu::GoTo, aState.Text(1341));
    else if (!selection.isEmpty() && aState.CanSearch)
        aModel.AddItem(TCEFContextMenu::SearchInternet, aState.Text(1342));
}

void AddMediaItems(const plat::TCefContextMenuParams& aParams, const TCEFContextMenu::TState& aState,
                   plat::TCefMenuModel& aModel) {
    switch (aParams.GetMediaType()) {
    case TCEFContextMenu::MediaImage:
        // A picture that has no contents, such as one that failed to load, gets none of these
        // items.
        if (aParams.HasImageContents())
            AddSeparatedItems(aModel, aState,
                              {{TCEFContextMenu::OpenImageNewTab, 1475},
                               {TCEFContextMenu::SaveImage, 669},
                               {TCEFContextMenu::CopyImageLink, 1476},
                               {TCEFContextMenu::CopyImage, 1884}});
        break;
    case TCEFContextMenu::MediaVideo:
        AddSeparatedItems(aModel, aState,
                          {{TCEFContextMenu::SaveVideo, 1469}, {TCEFContextMenu::CopyVideoLink, 1477}});
        break;
    case TCEFContextMenu::MediaAudio:
        AddSeparatedItems(aModel, aState,
                          {{TCEFContextMenu::SaveAudio, 1470}, {TCEFContextMenu::CopyAudioLink, 1478}});
        break;
    case TCEFContextMenu::MediaFile:
        AddSeparatedItems(aModel, aState,
                          {{TCEFContextMenu::SaveFile, 1471}, {TCEFContextMenu::CopyFileLink, 1479}});
        break;
    default:
        break;
    }
}

// The running index keeps the items in the order of the calls and ends at the separator's place. A
// normal tab fills 0 to 4 and puts the separator at 5; a private tab has one item fewer and puts
// it at 4.
void InsertLinkItems(const TCEFContextMenu::TState& aState, plat::TCefMenuModel& aModel) {
    int32_t index = 0;
    const auto insert = [&](int32_t aCommand, int32_t aText) {
        aModel.InsertItemAt(index++, aCommand, aState.Text(aText));
    };
    insert(TCEFContextMenu::OpenLinkNewTab, 650);
    insert(TCEFContextMenu::OpenLinkBackgroundTab, 651);
    // A private tab's links open privately anyway.
    if (!aState.PrivateMode)
        insert(TCEFContextMenu::OpenLinkPrivate, 1623);
    insert(TCEFContextMenu::CopyLink, 652);
    insert(TCEFContextMenu::SaveLink, 653);
    aModel.InsertSeparatorAt(index);
}

void AddPageItems(const TCEFContextMenu::TState& aState, plat::TCefMenuModel& aModel) {
    aModel.AddSeparator();
    if (const auto zoom = aModel.AddSubMenu(TCEFContextMenu::ZoomMenu, aState.Text(1465))) {
        zoom->AddItem(TCEFContextMenu::ZoomIn, aState.Text(1489));
        zoom->AddItem(TCEFContextMenu::ZoomOut, aState.Text(1490));
        zoom->AddItem(TCEFContextMenu::ZoomReset, aState.Text(873));
    }
    aModel.AddSeparator();
    aModel.AddCheckItem(TCEFContextMenu::FullScreen, aState.Text(1362));
    // The check mark shows the state at the moment the menu opens, since the model is filled anew
    // from aState.
    aModel.SetChecked(TCEFContextMenu::FullScreen, aState.FullScreen);
    if (aState.ShowSaveAsImage)
        aModel.AddCheckItem(TCEFContextMenu::SaveAsImage, aState.Text(1312));
    aModel.AddCheckItem(TCEFContextMenu::SearchInPage, aState.Text(656));
    if (aState.AudioMuted)
        aModel.AddItem(TCEFContextMenu::UnmuteAudio, aState.Text(1744));
    else
        aModel.AddItem(TCEFContextMenu::MuteAudio, aState.Text(1743));
    // The speed dial is the last group here, so leaving early skips nothing else.
    if (!aState.SpeedDial)
        return;
    aModel.AddSeparator();
    if (const auto speedDial = aModel.AddSubMenu(TCEFContextMenu::SpeedDialMenu, aState.Text(1632))) {
        // Each position takes the command SpeedDialFirst + position, and the range 26600 to 26700
        // has room for 101 of them. With 150 positions the menu lists the first 101, so that no
        // entry gets an identifier beyond SpeedDialLast.
        const int32_t count = std::min(aState.SpeedDialCount,
                                       TCEFContextMenu::SpeedDialLast - TCEFContextMenu::SpeedDialFirst + 1);
        for (int32_t position = 0; position < count; ++position)
            speedDial->AddItem(TCEFContextMenu::SpeedDialFirst + position, aState.SpeedDialLabel(position));
    }
}

} // namespace

// aState.Text must be set, as the page items always call it; SpeedDialLabel is needed once the
// speed dial has a position to list. Calling an empty std::function throws.
void TCEFContextMenu::AddItems(const plat::TCefContextMenuParams& aParams, const TState& aState,
                               plat::TCefMenuModel& aModel) {
    // The flags combine: a picture inside a link has 0x04 and 0x08 set, 0x0C together, and gets
    // both the media and the link items.
    const uint32_t type = aParams.GetTypeFlags();
    if ((type & TypeSelection) != 0)
        AddSelectionItems(aParams.GetSelectionText(), aState, aModel);
    if ((type & TypeMedia) != 0 && !aParams.GetSourceUrl().isEmpty())
        AddMediaItems(aParams, aState, aModel);
    if ((type & TypeLink) != 0 && !aParams.GetLinkUrl().isEmpty())
        InsertLinkItems(aState, aModel);
    AddPageItems(aState, aModel);
    if (!aState.DevToolsOpen) {
        aModel.AddSeparator();
        aModel.AddItem(Inspect, aState.Text(1480));
    }
}

QString TCEFContextMenu::SpeedDialLabel(int32_t aPosition, const QString& aTitle, const QString& aURI) {
    const QString name = !aTitle.isEmpty() ? aTitle : (!aURI.isEmpty() ? aURI : QStringLiteral("---"));
    // The number is filled in before the name, so a title that itself contains "%1" is kept as it
    // is. Position 0 with the title "News" gives "#1 News".
    return QStringLiteral("#%1 %2").arg(aPosition + 1).arg(name);
}

QString TCEFContextMenu::SaveName(const QString& aAddress, const QString& aTitleText,
                                  const QString& aDefaultName) {
    TURI uri;
    uri.SetURI(aAddress.trimmed());
    QString name = uri.FileName();
    // An address that ends in a slash may name no file; the title then stands in for it.
    if (name.isEmpty())
        name = aTitleText;
    return name.isEmpty() ? aDefaultName : name;
}

int32_t TCEFContextMenu::DefaultNameText(int32_t aCommand) {
    switch (aCommand) {
    case SaveLink:
    case SaveFile:
        return 2; // "File"
    case SaveImage:
        return 3; // "Image"
    case SaveVideo:
        return 1473; // "video"
    case SaveAudio:
        return 1474; // "audio"
    default:
        return 0;
    }
}

bool TCEFContextMenu::LooksLikeDomain(const QString& aText) {
    if (aText.isEmpty() || aText.contains(QLatin1Char(' ')))
        return false;
    // The dot must be at index 1 or later: "example.com" has it at 7 and passes, ".com" has it at
    // 0 and "localhost" gives -1, so both fail.
    return aText.indexOf(QLatin1Char('.')) > 0 && !aText.endsWith(QLatin1Char('.'));
}

bool TCEFContextMenu::IsWebAddress(const QString& aText) {
    if (aText.isEmpty())
        return false;
    TURI uri;
    uri.SetURI(aText);
    // The second test lets an address typed without a scheme, such as "example.com", count as
    // well. The text is not trimmed here, so a blank at either end makes that test fail.
    return uri.IsComplete() || LooksLikeDomain(aText);
}

bool TCEFContextMenu::IsMailAddress(const QString& aText) {
    if (aText.isEmpty())
        return false;
    TURI uri;
    uri.SetURI(aText);
    return uri.IsCompleteMailTo() || IsValidEMailAddress(aText);
}

QString TCEFContextMenu::MakeMailtoURI(const QString& aText) {
    const QString text = aText.trimmed();
    TURI uri;
    uri.SetURI(text);
    return uri.IsCompleteMailTo() ? text : QStringLiteral("mailto:") + text;
}
