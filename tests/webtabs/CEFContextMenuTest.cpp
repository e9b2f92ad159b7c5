#include <vector>

#include <gtest/gtest.h>

#include "platform/cef/CefContextMenuParams.h"
#include "platform/cef/CefMenuModel.h"
#include "support/Printers.h"
#include "support/ScopedLookupLists.h"
#include "webtabs/CEFContextMenu.h"

namespace {

using namespace Qt::StringLiterals;
using M = TCEFContextMenu;
constexpr int32_t Sep = -1; // a separator's command id

std::vector<int32_t> Ids(const plat::TCefMenuModel& aModel) {
    std::vector<int32_t> ids;
    for (int32_t i = 0; i < aModel.GetCount(); ++i)
        ids.push_back(aModel.GetTypeAt(i) == plat::TCefMenuItemType::MENUITEMTYPE_SEPARATOR
                          ? Sep
                          : aModel.GetCommandIdAt(i));
    return ids;
}

M::TState State() {
    return {.CanSearch = true,
            .SpeedDialCount = 20,
            .SpeedDialLabel =
                [](int32_t aPosition) { return M::SpeedDialLabel(aPosition, QString(), QString()); },
            .Text = [](int32_t aIndex) { return u"T%1"_s.arg(aIndex); }};
}

// The page's own items, at the end of every menu (developer tools closed, no save as image, sound on).
const std::vector<int32_t> PageItems {
    Sep, M::ZoomMenu,      Sep, M::FullScreen, M::SearchInPage, M::MuteAudio,
    Sep, M::SpeedDialMenu, Sep, M::Inspect};

std::vector<int32_t> With(std::vector<int32_t> aFirst) {
    aFirst.insert(aFirst.end(), PageItems.begin(), PageItems.end());
    return aFirst;
}

TEST(CEFContextMenu, WhatWasClickedDecidesTheItemSet) {
    const TScopedLookupLists tables;
    struct TCase {
        const char* Name;
        plat::TCefContextMenuParams::TValues Values;
        bool PrivateMode;
        std::vector<int32_t> Expected;
    };
    const TCase cases[] = {
        {"nothing in particular", {}, false, With({})},
        {"a link",
         {.TypeFlags = M::TypeLink, .LinkUrl = u"http://h.test/a"_s},
         false,
         With({M::OpenLinkNewTab, M::OpenLinkBackgroundTab, M::OpenLinkPrivate, M::CopyLink, M::SaveLink,
               Sep})},
        {"a link in a private tab",
         {.TypeFlags = M::TypeLink, .LinkUrl = u"http://h.test/a"_s},
         true,
         With({M::OpenLinkNewTab, M::OpenLinkBackgroundTab, M::CopyLink, M::SaveLink, Sep})},
        {"a link flag without an address", {.TypeFlags = M::TypeLink}, false, With({})},
        {"an image",
         {.TypeFlags = M::TypeMedia, .SourceUrl = u"http://h.test/i.png"_s, .MediaType = M::MediaImage},
         false,
         With({Sep, M::OpenImageNewTab, M::SaveImage, M::CopyImageLink, M::CopyImage})},
        {"a video",
         {.TypeFlags = M::TypeMedia, .SourceUrl = u"http://h.test/v.webm"_s, .MediaType = M::MediaVideo},
         false,
         With({Sep, M::SaveVideo, M::CopyVideoLink})},
        {"a sound",
         {.TypeFlags = M::TypeMedia, .SourceUrl = u"http://h.test/a.ogg"_s, .MediaType = M::MediaAudio},
         false,
         With({Sep, M::SaveAudio, M::CopyAudioLink})},
        {"a file",
         {.TypeFlags = M::TypeMedia, .SourceUrl = u"http://h.test/f.pdf"_s, .MediaType = M::MediaFile},
         false,
         With({Sep, M::SaveFile, M::CopyFileLink})},
        {"an image that is a link",
         {.TypeFlags = M::TypeMedia | M::TypeLink,
          .LinkUrl = u"http://h.test/a"_s,
          .SourceUrl = u"http://h.test/i.png"_s,
          .MediaType = M::MediaImage},
         false,
         With({M::OpenLinkNewTab, M::OpenLinkBackgroundTab, M::OpenLinkPrivate, M::CopyLink, M::SaveLink, Sep,
               Sep, M::OpenImageNewTab, M::SaveImage, M::CopyImageLink, M::CopyImage})},
        {"a word",
         {.TypeFlags = M::TypeSelection, .SelectionText = u"kettle"_s},
         false,
         With({Sep, M::SearchInternet})},
        {"a domain",
         {.TypeFlags = M::TypeSelection, .SelectionText = u" corvalune.test "_s},
         false,
         With({Sep, M::GoTo})},
        {"a word ending with its only dot",
         {.TypeFlags = M::TypeSelection, .SelectionText = u"end."_s},
         false,
         With({Sep, M::SearchInternet})},
        {"a text with a space",
         {.TypeFlags = M::TypeSelection, .SelectionText = u"a.b c"_s},
         false,
         With({Sep, M::SearchInternet})},
        {"a mail address",
         {.TypeFlags = M::TypeSelection, .SelectionText = u"someone@corvalune.test"_s},
         false,
         With({Sep, M::SendEmail})},
    };
    for (const TCase& c : cases) {
        plat::TCefMenuModel model;
        M::TState state = State();
        state.PrivateMode = c.PrivateMode;
        M::AddItems(plat::TCefContextMenuParams(c.Values), state, model);
        EXPECT_EQ(Ids(model), c.Expected) << c.Name;
    }
}

TEST(CEFContextMenu, TheTabsStateShapesThePageItems) {
    plat::TCefMenuModel model;
    M::TState state = State();
    state.FullScreen = true;
    state.ShowSaveAsImage = true;
    state.AudioMuted = true;
    state.DevToolsOpen = true;
    state.CanSearch = false;
    M::AddItems(plat::TCefContextMenuParams({.TypeFlags = M::TypeSelection, .SelectionText = u"kettle"_s}),
                state, model);
    EXPECT_EQ(Ids(model), (std::vector<int32_t> {Sep, Sep, M::ZoomMenu, Sep, M::FullScreen, M::SaveAsImage,
                                                 M::SearchInPage, M::UnmuteAudio, Sep, M::SpeedDialMenu}))
        << "no search without a search engine, no inspection while the tools are open";
    EXPECT_TRUE(model.IsChecked(M::FullScreen));
    const auto zoom = model.GetSubMenu(M::ZoomMenu);
    ASSERT_NE(zoom, nullptr);
    EXPECT_EQ(Ids(*zoom), (std::vector<int32_t> {M::ZoomIn, M::ZoomOut, M::ZoomReset}));
    // 4 rows of 5: positions 26600 to 26619, free ones "---".
    const auto speedDial = model.GetSubMenu(M::SpeedDialMenu);
    ASSERT_NE(speedDial, nullptr);
    ASSERT_EQ(speedDial->GetCount(), 20);
    EXPECT_EQ(speedDial->GetCommandIdAt(19), 26619);
    EXPECT_EQ(speedDial->GetLabelAt(19), u"#20 ---"_s);
    EXPECT_EQ(M::SpeedDialLabel(0, u"Home"_s, u"http://h.test/"_s), u"#1 Home"_s);
    EXPECT_EQ(M::SpeedDialLabel(1, QString(), u"http://h.test/"_s), u"#2 http://h.test/"_s);
}

// A pop-up window's menu has no speed dial: it ends with the sound item, or with "Inspect" while
// the developer tools are closed, and keeps every other item of the tab's.
TEST(CEFContextMenu, APopUpsMenuEndsWithTheSoundOrInspectAndHasNoSpeedDial) {
    for (const bool devToolsOpen : {false, true}) {
        plat::TCefMenuModel model;
        M::TState state = State();
        state.SpeedDial = false;
        state.DevToolsOpen = devToolsOpen;
        M::AddItems(plat::TCefContextMenuParams({.TypeFlags = M::TypeLink, .LinkUrl = u"http://h.test/a"_s}),
                    state, model);
        std::vector<int32_t> expected {M::OpenLinkNewTab,
                                       M::OpenLinkBackgroundTab,
                                       M::OpenLinkPrivate,
                                       M::CopyLink,
                                       M::SaveLink,
                                       Sep,
                                       Sep,
                                       M::ZoomMenu,
                                       Sep,
                                       M::FullScreen,
                                       M::SearchInPage,
                                       M::MuteAudio};
        if (!devToolsOpen)
            expected.insert(expected.end(), {Sep, M::Inspect});
        EXPECT_EQ(Ids(model), expected) << "developer tools open " << devToolsOpen;
        EXPECT_EQ(model.GetSubMenu(M::SpeedDialMenu), nullptr);
    }
}

TEST(CEFContextMenu, ASavedAddressProposesItsFileNameElseTheTitleElseTheCommandsName) {
    const TScopedLookupLists tables;
    struct TCase {
        const char* Name;
        QString Address;
        QString Title;
        int32_t Command;
        QString Expected;
    };
    const TCase cases[] = {
        {"file name", u" http://h.test/dir/report.pdf "_s, u"Title"_s, M::SaveLink, u"report.pdf"_s},
        {"title", u"http://h.test/dir/"_s, u"Title"_s, M::SaveLink, u"Title"_s},
        {"link", u"http://h.test/"_s, QString(), M::SaveLink, u"T2"_s},
        {"video", u"http://h.test/"_s, QString(), M::SaveVideo, u"T1473"_s},
        {"audio", u"http://h.test/"_s, QString(), M::SaveAudio, u"T1474"_s},
        {"image", u"http://h.test/"_s, QString(), M::SaveImage, u"T3"_s},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(M::SaveName(c.Address, c.Title, u"T%1"_s.arg(M::DefaultNameText(c.Command))), c.Expected)
            << c.Name;
    EXPECT_EQ(M::MakeMailtoURI(u" a@b.test "_s), u"mailto:a@b.test"_s);
    EXPECT_EQ(M::MakeMailtoURI(u"mailto:a@b.test"_s), u"mailto:a@b.test"_s);
}

} // namespace
