// The third engine's page host on a real Qt WebEngine page: its profiles apart from Chromium's,
// the switches reaching the page's settings, its shutdown, its keys, its own context menu, its zoom
// and its printing.

#include <memory>
#include <vector>

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QPrinter>
#include <QTemporaryDir>
#include <QWebEngineProfile>
#include <QWebEngineSettings>

#include <gtest/gtest.h>

#include "support/SpinUntil.h"
#include "webtabs/ie/IEProfiles.h"
#include "webtabs/ie/IEWebPage.h"
#include "webtabs/ie/WebBrowserEx2.h"

namespace {

using TItem = TWebBrowserEx2::TItem;

// The menu's actions by the item each raises, in menu order, submenus included.
std::vector<TItem> MenuItems(const QMenu& aMenu) {
    // A submenu's own action adds no entry; the recursion puts its children in its place.
    // Separators are left out because they carry no item, and toInt() on their missing data would
    // give 0, which reads like a real item.
    std::vector<TItem> items;
    for (QAction* action : aMenu.actions()) {
        if (action->menu() != nullptr) {
            const std::vector<TItem> sub = MenuItems(*action->menu());
            items.insert(items.end(), sub.begin(), sub.end());
        } else if (!action->isSeparator()) {
            items.push_back(static_cast<TItem>(action->data().toInt()));
        }
    }
    return items;
}

bool Has(const std::vector<TItem>& aItems, TItem aItem) {
    return std::find(aItems.begin(), aItems.end(), aItem) != aItems.end();
}

class IEEngineHost : public ::testing::Test {
protected:
    // Folder must stay declared before Profiles: its path is read while Profiles is built, and
    // members are destroyed in reverse order, so the profiles are gone before the temporary folder
    // is removed.
    QTemporaryDir Folder;
    TIEProfiles Profiles {Folder.path() + QStringLiteral("/IEWebBrowser")};
};

TEST_F(IEEngineHost, ProfilesKeepTheirDataApart) {
    QWebEngineProfile* ordinary = Profiles.Profile(false);
    QWebEngineProfile* privateProfile = Profiles.Profile(true);
    ASSERT_NE(ordinary, nullptr);
    ASSERT_NE(privateProfile, nullptr);
    EXPECT_FALSE(ordinary->isOffTheRecord());
    EXPECT_EQ(ordinary->persistentStoragePath(), Profiles.StorageFolder());
    EXPECT_TRUE(ordinary->cachePath().startsWith(Profiles.StorageFolder()));
    EXPECT_TRUE(privateProfile->isOffTheRecord());
    // The default profile belongs to the other engine in the same process. Sharing the object or
    // its storage name would mix the two engines' data.
    EXPECT_NE(ordinary, QWebEngineProfile::defaultProfile());
    EXPECT_NE(ordinary->storageName(), QWebEngineProfile::defaultProfile()->storageName());
    // Asked again, the same profiles.
    EXPECT_EQ(Profiles.Profile(false), ordinary);
    EXPECT_EQ(Profiles.Profile(true), privateProfile);

    // With no storage folder there is nowhere to keep data, so even the ordinary profile, asked
    // for with false, is off the record.
    TIEProfiles inMemory {QString()};
    EXPECT_TRUE(inMemory.Profile(false)->isOffTheRecord());
}

TEST_F(IEEngineHost, SwitchesReachThePageAndShutdownSilencesIt) {
    TWebBrowserEx2 host(Profiles.Profile(false), nullptr);
    QWebEngineSettings* settings = host.Page()->settings();
    // The starting word has scripts and images on. Turning both off below takes 0x10 away for the
    // images and adds 0x80 for the scripts: 0x70 - 0x10 + 0x80 = 0xE0.
    EXPECT_EQ(host.DownloadControlValue(), 0x70U);
    EXPECT_TRUE(settings->testAttribute(QWebEngineSettings::JavascriptEnabled));

    TIEDownloadControl control;
    control.ExecuteScripts = false;
    control.DownloadImages = false;
    // The settings pointer was fetched before this call, so the checks below show that the live
    // page changes in place.
    host.SetDownloadControl(control);
    EXPECT_EQ(host.DownloadControlValue(), 0xE0U);
    EXPECT_FALSE(settings->testAttribute(QWebEngineSettings::JavascriptEnabled));
    EXPECT_FALSE(settings->testAttribute(QWebEngineSettings::AutoLoadImages));

    std::vector<TIEAccelerators::TAction> actions;
    host.OnAccelerator = [&actions](TIEAccelerators::TAction aAction) { actions.push_back(aAction); };
    // Shutdown replaces the switches set above instead of adding to them: the word goes from 0xE0
    // to the one TIEDownloadControl::Shutdown() gives.
    host.BrowserShutdown();
    EXPECT_EQ(host.DownloadControlValue(), 0x10081F80U);
    EXPECT_TRUE(host.Silent());
    EXPECT_TRUE(host.ParentDestroying());
    // A host that is going raises nothing more.
    EXPECT_TRUE(host.TranslateAccelerator({.Down = false, .Key = Qt::Key_L, .Ctrl = true}));
    EXPECT_TRUE(actions.empty());
}

TEST_F(IEEngineHost, KeysRaiseTheOwnersCommands) {
    TWebBrowserEx2 host(Profiles.Profile(false), nullptr);
    std::vector<TIEAccelerators::TAction> actions;
    host.OnAccelerator = [&actions](TIEAccelerators::TAction aAction) { actions.push_back(aAction); };
    // The return value says whether the key is kept from the page, and the callback reports the
    // command. Ctrl+L down is kept and raises nothing, Ctrl+L up is kept and raises the focus
    // command, and Ctrl+T up goes on to the page yet still opens a tab. Three keys therefore leave
    // two actions.
    EXPECT_TRUE(host.TranslateAccelerator({.Down = true, .Key = Qt::Key_L, .Ctrl = true}));
    EXPECT_TRUE(host.TranslateAccelerator({.Down = false, .Key = Qt::Key_L, .Ctrl = true}));
    EXPECT_FALSE(host.TranslateAccelerator({.Down = false, .Key = Qt::Key_T, .Ctrl = true}));
    EXPECT_EQ(actions, (std::vector {TIEAccelerators::TAction::SetAddressBarFocus,
                                     TIEAccelerators::TAction::OpenNewTab}));
}

TEST_F(IEEngineHost, MenuShowsOnlyWhatApplyAndEachItemReachesTheOwner) {
    TWebBrowserEx2 host(Profiles.Profile(false), nullptr);
    bool popUp = false;
    // The lambda holds popUp by reference, so setting it to true further down changes the next
    // menu that is built while the host and its callbacks stay the same.
    host.OnPopupMenuShow = [&popUp](TIEContextMenuRules::TInput& aInput) { aInput.IsPopUp = popUp; };
    // Three speed dial entries make a submenu of three actions, numbered 0 to 2. The lookup by
    // size below depends on this count.
    host.OnSpeedDialCount = [] { return 3; };
    host.OnSpeedDialCaption = [](int32_t aIndex) { return QString::number(aIndex); };
    std::vector<int32_t> speedDial;
    host.OnSpeedDialItem = [&speedDial](int32_t aIndex) { speedDial.push_back(aIndex); };
    std::vector<std::pair<TItem, QUrl>> chosen;
    host.OnMenuItem = [&chosen](TItem aItem, const TWebBrowserEx2::TMenuTarget& aTarget) {
        chosen.emplace_back(aItem, aTarget.Link);
    };

    // The target carries a link and no image or selection, which is why SaveImage and GoTo must be
    // missing.
    const TWebBrowserEx2::TMenuTarget link {.Link = QUrl(QStringLiteral("http://example.org/a"))};
    // The menu is built without a parent, so the unique_ptr is what deletes it.
    std::unique_ptr<QMenu> menu(host.BuildContextMenu(link, nullptr));
    const std::vector<TItem> items = MenuItems(*menu);
    EXPECT_TRUE(Has(items, TItem::OpenLinkTab));
    EXPECT_TRUE(Has(items, TItem::CopyLink));
    EXPECT_FALSE(Has(items, TItem::SaveImage));
    EXPECT_FALSE(Has(items, TItem::GoTo));
    // Each speed dial entry carries the same item, so the flattened list holds it three times.
    EXPECT_EQ(std::count(items.begin(), items.end(), TItem::AddToSpeedDial), 3);
    // Actions are found by their item number, not their caption, so wording and translation don't
    // matter here.
    for (QAction* action : menu->actions())
        if (action->data().toInt() == static_cast<int>(TItem::OpenLinkTabBkg))
            action->trigger();
    ASSERT_EQ(chosen.size(), 1U);
    EXPECT_EQ(chosen[0].first, TItem::OpenLinkTabBkg);
    // The link handed to BuildContextMenu must still be with the action when it is triggered,
    // since the owner gets its address from there.
    EXPECT_EQ(chosen[0].second, link.Link);
    // The speed dial submenu is recognised by its three actions. Its last one, at position 2, must
    // report index 2, so the numbering starts at zero. Another submenu of three would be triggered
    // as well and upset the checks.
    for (QAction* action : menu->actions())
        if (action->menu() != nullptr && action->menu()->actions().size() == 3)
            action->menu()->actions().at(2)->trigger();
    EXPECT_EQ(speedDial, std::vector<int32_t> {2});

    popUp = true;
    // The owner's callback is asked while the menu is built, so a new menu is needed for the
    // changed flag to show.
    std::unique_ptr<QMenu> popUpMenu(host.BuildContextMenu({}, nullptr));
    const std::vector<TItem> popUpItems = MenuItems(*popUpMenu);
    EXPECT_FALSE(Has(popUpItems, TItem::AddToSpeedDial));
    EXPECT_FALSE(Has(popUpItems, TItem::ShowTabs));
    EXPECT_TRUE(Has(popUpItems, TItem::SelectAllText));
}

TEST_F(IEEngineHost, ZoomStaysWithinTheBounds) {
    TWebBrowserEx2 host(Profiles.Profile(false), nullptr);
    // Starting at 0, which is neither bound, shows that both values are really written by the
    // call.
    int16_t low = 0;
    int16_t high = 0;
    TWebBrowserEx2::OpticalZoomRange(low, high);
    EXPECT_EQ(low, 25);
    EXPECT_EQ(high, 500);

    struct TCase {
        int32_t Percent;
        bool Taken;
        int32_t After;
    };
    // Each case starts from where the one before left the page.
    const TCase cases[] = {
        {150, true, 150}, {9, false, 150}, {1001, false, 150}, {10, false, 150}, {1000, false, 150},
        {24, false, 150}, {25, true, 25},  {501, false, 25},   {500, true, 500}, {100, true, 100},
    };
    // The order of the rows matters. After 150 is taken, 24 is refused and the page stays at 150;
    // 25 is then taken, so the refused 501 must leave 25. A refused value is dropped, not moved to
    // the nearest bound.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Percent);
        EXPECT_EQ(host.OpticalZoom(c.Percent), c.Taken);
        EXPECT_EQ(host.OpticalZoomPercent(), c.After);
    }
}

TEST_F(IEEngineHost, PrintsOnlyALoadedPageAndWritesAPdf) {
    TWebBrowserEx2 host(Profiles.Profile(false), nullptr);
    host.resize(640, 480);
    QTemporaryDir out;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(out.filePath(QStringLiteral("page.pdf")));
    // Nothing loaded yet: nothing to print.
    EXPECT_FALSE(host.PrintTo(printer));
    EXPECT_FALSE(host.Print());
    EXPECT_FALSE(host.PrintPreview());

    bool loaded = false;
    // Connected before setHtml so that the signal can't be missed. A failed load leaves the flag
    // false, and the wait below then fails the test.
    QObject::connect(host.Page(), &QWebEnginePage::loadFinished, [&loaded](bool aOk) { loaded = aOk; });
    host.setHtml(QStringLiteral("<html><body><h1>Printed words</h1></body></html>"));
    ASSERT_TRUE(SpinUntil([&loaded] { return loaded; }));

    // Two flags, because a print that fails also finishes. Waiting on printed alone would treat a
    // platform that can't print as a hang.
    bool finished = false;
    bool printed = false;
    QObject::connect(&host, &QWebEngineView::printFinished, [&](bool aOk) {
        finished = true;
        printed = aOk;
    });
    // True means only that printing has started. The result comes later through printFinished, and
    // the printer must stay alive until then.
    ASSERT_TRUE(host.PrintTo(printer));
    ASSERT_TRUE(SpinUntil([&finished] { return finished; }));
    if (!printed)
        GTEST_SKIP() << "the engine does not print on this platform";
    QFile pdf(printer.outputFileName());
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    // A PDF file begins with these five characters. The size check below adds that more than a
    // bare header was written.
    EXPECT_TRUE(pdf.read(5).startsWith("%PDF-"));
    EXPECT_GT(QFileInfo(pdf).size(), 500);
}

} // namespace
