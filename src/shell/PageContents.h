#pragma once

#include <cstdint>

#include <QString>

// What a page kind asks of its contents panel beyond the hooks every tab contents panel has. A
// panel implements the part its kind uses; the rest keeps the neutral answers here. Called on the
// GUI thread; the page catches what an implementation throws.
class TPageContents {
public:
    // The address the panel shows; what the tab is saved and reopened with.
    [[nodiscard]] virtual QString URI() const { return {}; }
    // The panel's caption for a tab of that page ID; empty: the kind's rule goes on.
    [[nodiscard]] virtual QString TabCaption(int32_t /*aPageID*/) const { return {}; }
    // Web panels: load an address in the tab of that page ID.
    [[nodiscard]] virtual bool OpenWebURI(int32_t /*aPageID*/, const QString& /*aURI*/,
                                          const QString& /*aReferer*/, bool /*aBkgTab*/, bool /*aDelayed*/) {
        return false;
    }
    // IE panel: load the address it was handed delayed.
    virtual void OpenDelayedURI() {}
    virtual void SetPrivateMode(bool /*aValue*/) {}
    virtual void SetVisibleButtons(bool /*aValue*/) {}
    // WHOIS and DNS panels: the domain to look up.
    [[nodiscard]] virtual QString Domain() const { return {}; }
    virtual void SetDomain(const QString& /*aValue*/) {}
    virtual void QueryDomain() {}
    // Media player: what it plays.
    virtual void SetContentType(const QString& /*aValue*/) {}
    // aAddress: where the list came from, for the entries it names relative to it.
    [[nodiscard]] virtual bool LoadFromPlaylist(const QString& /*aPlaylist*/, const QString& /*aAddress*/) {
        return false;
    }
    virtual void Stop() {}
    // Editors and the IE panel: may the tab close without losing anything.
    [[nodiscard]] virtual bool CanClose() { return true; }
    // Mail, news and chat panels: their tab is closing.
    virtual void SetClosingTab(bool /*aValue*/) {}
    // Editors: the address they were opened for.
    virtual void SetURI(const QString& /*aURI*/) {}
    // Mail editor: a "mailto:" address to start from.
    [[nodiscard]] virtual bool SetMailToURI(const QString& /*aURI*/) { return false; }
    // Mail, news and feed panels: a scheduled check of theirs ended with aNewItems new items.
    virtual void UpdatePanelJob(int32_t /*aJobID*/, int32_t /*aNewItems*/) {}
    // Loader panel: the start-up's progress and text.
    virtual void UpdateProgressBar(int32_t /*aValue*/) {}
    virtual void ShowLoaderText(const QString& /*aText*/) {}

protected:
    ~TPageContents() = default;
};
