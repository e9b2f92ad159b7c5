#pragma once

#include <cstdint>
#include <vector>

#include <QImage>
#include <QMargins>
#include <QRect>
#include <QSize>
#include <QString>

#include "engine/css/MessageHeaders.h"

class TElement;

// What a print run is asked for: the page range (1-based, 0 for no limit), the page and its
// margins in CSS pixels, where the title, the date and time and the page number go (0 nowhere,
// 1 to 3 top left, centre, right, 4 to 6 bottom left, centre, right) and whether backgrounds print.
struct TPrintSettings {
    int32_t PrintFrom = 0;
    int32_t PrintTo = 0;
    QSize PageSize {794, 1123};
    QMargins Margins {50, 50, 50, 50};
    uint8_t TitlePosition = 1;
    uint8_t TimePosition = 3;
    uint8_t PageNumberPosition = 5;
    bool PrintBackground = true;
    // The dots per inch of the pages' pictures, the printer's own.
    int32_t Resolution = 96;
    // Listed at the top of the first page; set by the message viewers.
    TMessageHeaders Message;
};

// A run's pages, handed from the engine thread to the printer on the interface thread: the content
// of a page in the range (the page less its margins, at the settings' resolution) with its number,
// and the texts of its header and footer.
struct TPrintedPages {
    TPrintSettings Settings;
    QString Title;
    QString Time;
    int32_t TotalPages = 0;
    struct TPage {
        int32_t Number = 0;
        QImage Content;
    };
    std::vector<TPage> Pages;

    // "n / total".
    [[nodiscard]] QString PageNumberText(int32_t aNumber) const;
};

// Where a page ends, and where its header and footer texts stand.
class TPrintLayout {
public:
    // The top of every page in CSS pixels, the first at 0, for a document aDocHeight high on pages
    // aPageHeight high: a forced break within a page ends it there, else one that does not cut an
    // in-line block in two. A break that would not move forward (an in-line block taller than a
    // page starting at its top) gives way to the full page, so the run always ends. No page for a
    // page height of 0.
    [[nodiscard]] static std::vector<float> PageBreaks(TElement* aHTML, float aDocHeight, float aPageHeight,
                                                       float aPPIRatio);
    // The rectangle of a text aText big on a page aPage big with aMargins, at position aCode 1 to
    // 6; empty for any other code.
    [[nodiscard]] static QRect TextRect(uint8_t aCode, const QSize& aText, const QSize& aPage,
                                        const QMargins& aMargins);
};
