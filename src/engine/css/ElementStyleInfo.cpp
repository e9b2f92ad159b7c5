/*
 * Creates a node's style info and its class list on first demand and keeps both for later calls.
 */
#include "engine/css/ElementStyleInfo.h"

#include "engine/dom/Style.h"
#include "engine/parser/Element.h"

// A larger record would go to the general heap, one by one again.
static_assert(sizeof(TElementStyleInfo) <= TNodePool::LargestBlock);

// The cast holds only while nothing but a TElementStyleInfo is ever stored in Values. The node is
// const, yet its style is filled in.
TElementStyleInfo& MakeStyleInfo(const TNodeExt& aNode) {
    TStyle& style = *aNode.Style();
    if (style.Values.get() == nullptr)
        style.Values.reset(std::make_unique<TElementStyleInfo>());
    return static_cast<TElementStyleInfo&>(*style.Values.get());
}

const TMyHashedStringList* ElementClassList(const TElement& aElement, bool aDocModeLoose) {
    TElementStyleInfo& info = StyleInfoOf(aElement);
    if (!info.ClassListMade) {
        // Set even when there are no classes, so a null list is remembered too. Letter case
        // follows the mode of the first call.
        info.ClassListMade = true;
        QString text = aElement.ClassText().trimmed();
        if (!text.isEmpty()) {
            if (aDocModeLoose)
                text = text.toLower();
            // One item per white-space separated name.
            QString lines;
            bool gap = false;
            for (const QChar c : std::as_const(text)) {
                // Tabs and line breaks count as blanks too; a run of them becomes one separator,
                // so "a  b" gives two items.
                if (c.unicode() <= u' ') {
                    gap = true;
                    continue;
                }
                if (gap && !lines.isEmpty())
                    lines += u'\r';
                gap = false;
                lines += c;
            }
            info.ClassList = std::make_unique<TMyHashedStringList>();
            info.ClassList->AddStrings(lines);
        }
    }
    return info.ClassList.get();
}
