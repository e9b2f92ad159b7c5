#pragma once

#include <functional>
#include <span>

#include <QHash>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

// Real pages nobody here wrote, the HTML manuals Debian ships, made ready for a comparison of the
// own engine's block boxes with Chromium's. Each page is made self-contained the same way for both:
// its style sheets put inline, its images as data addresses, its scripts left out (they would
// change Chromium's tree) and every element of its body numbered with an id (n0, n1, ...) by which
// the boxes are paired, so id selectors of the page no longer match, on both sides alike.
namespace ReferencePages {

struct TPage {
    const char* Path; // below /usr/share/doc
    // The view's width: the Python manual's sheets are written for a desktop window at least 1024
    // wide and change their layout by media queries below that.
    int ViewWidth;
    // The share of agreeing block boxes the page reaches now, less three points: laid out by the
    // box dump in the fake font, and through the tab's document in the fake font's file.
    int MinPercent;
    int DocumentMinPercent;
    // The engine lays the page out in loose mode (its DOCTYPE, or none): Chromium gets the
    // engine's loose-mode margin rules too.
    bool Loose = false;
    // The share of Chromium's lines of text in its viewport that the tab's document draws too, in
    // the same order, that the page reaches now, less three points.
    int MinLinesPercent = 0;
};

[[nodiscard]] std::span<const TPage> Pages();

// Chromium's boxes of aTexts, the prepared pages in the order of Pages(), each laid out in its
// page's view width; false with aError when the probe fails. Where the engine's user-agent rules
// give a result of their own on purpose (margins of nested lists, the margins loose mode drops at
// the top of the body and of cells), Chromium reads them too, as the page's first sheet without
// weight, and a script tells it the engine's text rules (no break after a hyphen, text in
// whole-pixel sizes, "smaller" and "larger" along the engine's ladder), so that each page checks
// the engine's result there and Chromium's layout everywhere.
// aCharacterWidth is a script function that answers the character width the engine's measurer
// gives a font of a whole-pixel size, by which a text field without a width of its own is sized.
[[nodiscard]] bool ChromiumBoxesOfPages(const QStringList& aTexts, const QString& aCharacterWidth,
                                        QList<QStringList>& aLines, QString& aError);

// The page made self-contained and numbered, its text in aFontFamily (aFontFace declares it for
// Chromium), or in the page's own fonts when aFontFamily is empty; empty when it cannot be read.
[[nodiscard]] QString PreparedPage(const QString& aPath, const QString& aFontFace,
                                   const QString& aFontFamily);

// A prepared page in the page's own fonts, for Chromium with the engine's text rules told (as for
// ChromiumBoxesOfPages) in the desktop's fonts, measured as the engine's Qt measurer does.
[[nodiscard]] QString WithEngineRulesForDesktopFonts(const QString& aHtml);

struct TBox {
    QString Tag;
    QRectF Rect;
};

// The boxes of aLines by their number: "tag#nK x y width height".
[[nodiscard]] QHash<QString, TBox> BoxesById(const QStringList& aLines);

// The width of Chromium's viewport beside its scroll bar: its root's.
[[nodiscard]] float ViewportWidth(const QStringList& aChromium, int aViewWidth);

// Compares a page's block boxes (those of block tags Chromium shows, less those aInLine tells a
// sheet made in-line) within 2 pixels, prints the page's row of the table and its first
// differences, and draws both sides into the build folder's "screenshots/<aPrefix>-<aName>.png".
// Answers the share that agrees, in percent; aBlocks gets the number compared.
[[nodiscard]] int Compare(const QString& aName, const QString& aPrefix, int aViewWidth,
                          const QHash<QString, TBox>& aOwn, const QHash<QString, TBox>& aChromium,
                          const std::function<bool(const QString&)>& aInLine, int& aBlocks);

// The table's head line.
void PrintHead();

// A text run at its device position in the viewport.
struct TRun {
    int Left = 0;
    int Top = 0;
    QString Text;
    [[nodiscard]] bool operator==(const TRun&) const = default;
};

struct TPainting {
    // Runs laid out in the viewport and not drawn there, and runs drawn where none is laid out.
    QList<TRun> Missing;
    QList<TRun> Extra;
    // Drawn runs at the viewport's top left corner that their layout places elsewhere.
    int Cornered = 0;
    // Chromium's lines of text in its viewport, and those whose words the own engine draws too, in
    // the same order.
    int ChromiumLines = 0;
    int DrawnLines = 0;
};

// A run drawn at the viewport's top left corner: its box at the origin, its glyphs a line's leading
// below it. No text of a real page stands there.
[[nodiscard]] bool AtTheCorner(int aLeft, int aTop);

// Compares the runs a paint drew (aDrawn, in the order drawn) with the runs laid out in the
// viewport (aLaidOut, in document order), and Chromium's lines in its viewport (the "line" entries
// of aChromium) with the words of the drawn runs in document order; prints the page's row of the
// painting table and its first differences.
[[nodiscard]] TPainting ComparePainting(const QString& aName, const QList<TRun>& aLaidOut,
                                        const QList<TRun>& aDrawn, const QStringList& aChromium);

// The painting table's head line.
void PrintPaintingHead();

// A list item's marker the own engine drew: the item's id and the marker's text or shape.
struct TMarker {
    QString Item;
    QString Kind;
};

struct TDecorating {
    // Chromium's runs of underlined words in its viewport, and those the own engine underlines
    // too, in the same order.
    int ChromiumUnderlines = 0;
    int DrawnUnderlines = 0;
    // Underlined runs the own engine drew whose words Chromium underlines nowhere in its viewport.
    QList<TRun> ExtraUnderlines;
    // Chromium's list items with a marker whose tops stand in the viewport, clear of its bottom
    // edge, and those whose marker the own engine drew, of the same shape (a text for numbers).
    int ChromiumMarkers = 0;
    int DrawnMarkers = 0;
    // Markers drawn for items that Chromium shows without one.
    QStringList ExtraMarkers;
};

// Compares the underlined runs the own engine drew (aUnderlined, in document order) with
// Chromium's underlined words (the "underline" entries of aChromium), and the markers drawn with
// Chromium's list items (its "marker" entries); prints the page's row of the decorations table
// and its first differences.
[[nodiscard]] TDecorating CompareDecorations(const QString& aName, const QList<TRun>& aUnderlined,
                                             const QList<TMarker>& aMarkers, const QStringList& aChromium);

// The decorations table's head line.
void PrintDecorationsHead();

} // namespace ReferencePages
