#pragma once

#include <cstdint>

#include <QList>
#include <QString>
#include <QStringList>

// Chromium as the layout oracle: the probe (Qt WebEngine in a process of its own, an 800 x 600
// view) lays the same pages out, and the tests compare its boxes with the own engine's box dump.
class TChromiumBoxes {
public:
    // What the probe answers besides the boxes: the lines of text in its viewport, or instead of
    // the boxes the lines of the whole page in its coordinates.
    enum class TLines : uint8_t { None, Viewport, Page };

    // Writes each page text into aFolder and has the probe lay them all out in a view aViewWidth
    // wide; aLines gets each page's boxes in document order, "tag[#id] x y width height", and
    // after them the lines of text aTextLines asks for, "line top left words". False with aError
    // when the probe fails.
    [[nodiscard]] static bool Run(const QStringList& aPageTexts, const QString& aFolder,
                                  QList<QStringList>& aLines, QString& aError, int aViewWidth = 800,
                                  TLines aTextLines = TLines::None);
    // Both lists name the same elements in the same order and their numbers differ by at most a
    // pixel.
    [[nodiscard]] static bool Agree(const QStringList& aOwn, const QStringList& aChromium);
    // An @font-face rule that gives Chromium the fake font's metrics (every glyph 8 px wide, ascent
    // 12, descent 4, line gap 2, x-height 8 at 16 px) as family F; empty when the font file cannot be read.
    [[nodiscard]] static QString FakeFontFace();
};
