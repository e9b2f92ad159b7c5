/*
 * Replaces the actions of a web panel with entries in public lists and flags, so a test can drive
 * the base class and then read what it asked for, in order. Most menu and button commands run
 * through Record, which hides the panels and adds a name to Handlers; addresses, files and blocked
 * schemes go to lists of their own. The fields a test fills beforehand, such as Protocols, Feeds
 * and Agree, are the answers the base gets back. Refresh and search-next are both recorded and
 * passed on to the base.
 */
#pragma once

// An engine of the test's making under the web panel base: it records what the base asks of it.

#include <cstdint>
#include <utility>
#include <vector>

#include <QString>
#include <QStringList>

#include "shell/WebPanel.h"

class TRecordingEngine final : public TWebPanel {
public:
    // The generated comparison lets a test check the whole Opened list against an expected one,
    // address and user flag together.
    struct TOpened {
        QString URI;
        bool ByUser;
        bool operator==(const TOpened&) const = default;
    };

    using TWebPanel::TWebPanel;

    // Reports success without loading anything, so the base goes on as if the page had been
    // accepted.
    bool OpenURI(const QString& aURI, bool aLoadInitByUser) override {
        Opened.push_back({aURI, aLoadInitByUser});
        return true;
    }
    bool LoadFromFile(const QString& aFileName) override {
        Loaded.append(aFileName);
        return true;
    }
    void PendingTaskNewTab(const QString& aURL) override { NewTabs.append(aURL); }
    bool ConfirmSchemeHandler(const QString& aURI, const QString& aProgramName) override {
        // The program comes first and the address after one space; an expected entry has to be
        // written in that order.
        Asked.append(aProgramName + u' ' + aURI);
        return Agree;
    }
    void ShowSchemeBlocked(const QString& aURI, const QString& aScheme) override {
        Blocked.append(aScheme + u' ' + aURI);
    }
    // Hands out a copy, so a test has to fill Protocols before the step in which the base asks for
    // them.
    TUserProtocols UserProtocols() const override { return Protocols; }
    // Takes the text at the moment of the call; a later change in the base does not alter what was
    // seen.
    void PendingTaskResourceInfo() override { ResourceInfoSeen = ResourceInfo(); }
    // As the engine does when the lists hold a prefix of aURL's hashes: the page waits for the verdicts.
    void HoldForFullHashes(const QString& aURL, const QStringList& aHashes) {
        // RequestFullHashes takes no arguments, so the address and the hashes have to be in these
        // fields before it is called.
        FPendingApprovalURI = aURL;
        FSuspiciousHashes = aHashes;
        RequestFullHashes();
    }

    void ButtonBarBack(QObject* aSender) override { Record(aSender, "Back"); }
    void ButtonBarForward(QObject* aSender) override { Record(aSender, "Forward"); }
    void ButtonBarStop(QObject* aSender) override { Record(aSender, "Stop"); }
    void ButtonBarHome(QObject* aSender) override { Record(aSender, "Home"); }
    void ButtonBarReload(QObject* aSender) override { Record(aSender, "Reload"); }
    void ButtonBarDownloads(QObject* aSender) override { Record(aSender, "Downloads"); }
    void ButtonBarSearch(QObject* aSender) override { Record(aSender, "Search"); }
    void ButtonBarPrint(QObject* aSender) override { Record(aSender, "Print"); }
    void ButtonBarAddBookmark() override { Record(nullptr, "AddBookmark"); }
    // True in each case, since Record returns nothing else: the base sees the zoom step as done
    // although no zoom changes.
    bool IncZoomStep() override { return Record(nullptr, "IncZoom"); }
    bool DecZoomStep() override { return Record(nullptr, "DecZoom"); }
    bool ResetZoomStep() override { return Record(nullptr, "ResetZoom"); }
    bool IncZoomPct() override { return Record(nullptr, "IncZoomPct"); }
    bool DecZoomPct() override { return Record(nullptr, "DecZoomPct"); }
    bool SwitchDevTools() override { return Record(nullptr, "DevTools"); }
    bool AddToSpeedDial(int32_t aPosition) override {
        // The position is kept apart from the name, because Handlers holds only names; one call
        // adds one entry to each list.
        SpeedDialPositions.push_back(aPosition);
        return Record(nullptr, "AddToSpeedDial");
    }
    // The base's own behaviour runs; only the flags are kept.
    void BrowserRefresh(bool aIgnoreCache) override {
        Refreshes.push_back(aIgnoreCache);
        // The call names the base class explicitly; without that the override would call itself
        // without end.
        TWebPanel::BrowserRefresh(aIgnoreCache);
    }
    void BrowserSearchNext() override {
        ++SearchNexts;
        TWebPanel::BrowserSearchNext();
    }
    void ButtonBarIncZoom(QObject* aSender) override { Record(aSender, "MenuIncZoom"); }
    void ButtonBarDecZoom(QObject* aSender) override { Record(aSender, "MenuDecZoom"); }
    void ButtonBarResetZoom(QObject* aSender) override { Record(aSender, "MenuResetZoom"); }
    void ButtonBarIntSettings(QObject* aSender) override { Record(aSender, "IntSettings"); }
    void ButtonBarSaveAsImage(QObject* aSender) override { Record(aSender, "SaveAsImage"); }
    void ButtonBarPrintToPDF(QObject* aSender) override { Record(aSender, "PrintToPDF"); }
    void ButtonBarPrintPreview(QObject* aSender) override { Record(aSender, "PrintPreview"); }
    void ButtonBarInspectElement(QObject* aSender) override { Record(aSender, "InspectElement"); }
    void ButtonBarClearPrivData(QObject* aSender, int32_t aTag) override {
        // Any tag other than ClearEverything is recorded as ClearSome, so a test cannot tell from
        // the entry which of the other tags was sent.
        Record(aSender, aTag == ClearEverything ? "ClearEverything" : "ClearSome");
    }
    // The page commands of the menu wait for a page.
    bool BrowserVisible() const override { return true; }
    // Only the flag changes; the base version is not called, so ViewShown tells which of the two
    // calls came last.
    void HideWebBrowser() override { ViewShown = false; }
    void ShowWebBrowser() override { ViewShown = true; }
    // Instead of the box, which waits for the user.
    void ShowExternalIPInfo(const QString& aIP) override { ExternalIPs.append(aIP); }
    // The page's feeds: address and title each.
    int32_t FeedItemsCount() const override { return static_cast<int32_t>(Feeds.size()); }
    void GetFeedInfo(int32_t aIndex, QString& aURI, QString& aTitle) const override {
        // The range is checked before the index is cast to an unsigned type, where -1 would become
        // a huge number. With two feeds, 0 and 1 give their entry, while -1 and 2 give two empty
        // strings.
        const bool known = aIndex >= 0 && aIndex < FeedItemsCount();
        aURI = known ? Feeds[static_cast<size_t>(aIndex)].first : QString();
        aTitle = known ? Feeds[static_cast<size_t>(aIndex)].second : QString();
    }

    std::vector<TOpened> Opened;
    QStringList Loaded;
    QStringList NewTabs;
    QStringList Asked;
    QStringList Blocked;
    // The protocol list and blocking the hub would give.
    TUserProtocols Protocols;
    // Names in the order of the calls, repeats included, so a command that arrives twice shows up
    // as two entries.
    QStringList Handlers;
    std::vector<bool> Refreshes;
    std::vector<int32_t> SpeedDialPositions;
    int32_t SearchNexts = 0;
    bool ViewShown = true;
    QStringList ExternalIPs;
    QString ResourceInfoSeen;
    std::vector<std::pair<QString, QString>> Feeds;
    // The answer of ConfirmSchemeHandler. It starts as a refusal, so a test that wants the program
    // started has to set it first.
    bool Agree = false;

private:
    bool Record(QObject* /*aSender*/, const char* aName) {
        // Runs before the name is added, so each recorded command also closes the open panels of
        // the base. The sender is not kept.
        TWebPanel::HideAllPanels();
        Handlers.append(QString::fromLatin1(aName));
        // Lets the handlers that return bool pass this straight on, while the void ones ignore it.
        return true;
    }
};
