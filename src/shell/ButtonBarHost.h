#pragma once

#include <cstdint>

class QRect;

// What the button bar asks of the web panel that owns it: the drop-down lists under its edits
// belong to the panel, which draws their rows from the bar's matches and history. Rectangles are
// in the bar's coordinates. User-interface thread.
class TButtonBarHost {
public:
    virtual void HideAllPanels() = 0;
    virtual void ShowAutoComplete(int32_t aCount, const QRect& aRect) = 0;
    virtual void HideAutoComplete() = 0;
    [[nodiscard]] virtual bool AutoCompleteVisible() const = 0;
    // The selected row: 0 the typed text, r the match r - 1; -1 none.
    [[nodiscard]] virtual int32_t AutoCompleteItemIndex() const = 0;
    virtual void SetAutoCompleteItemIndex(int32_t aIndex) = 0;
    virtual void ShowHistory(int32_t aCount, const QRect& aRect) = 0;
    virtual void HideHistory() = 0;
    [[nodiscard]] virtual bool HistoryVisible() const = 0;
    // Whether the page's browser shows, for the commands that need a page.
    [[nodiscard]] virtual bool BrowserVisible() const = 0;

protected:
    ~TButtonBarHost() = default;
};
