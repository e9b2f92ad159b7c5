// Measuring real fonts word by word: a text's advance is the sum of its words and spaces, each shaped
// once, exactly as the whole text shaped at once; texts of scripts shaped across spaces are shaped
// whole; and a page's lines break where measuring every text whole breaks them.
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetricsF>

#include "BoxDump.h"
#include "engine/layout/QtFontMeasurer.h"
#include "engine/layout/WordAdvances.h"

using namespace Qt::StringLiterals;

namespace {

struct TFontCase {
    const char16_t* Family;
    int Pixels;
    bool Bold;
    bool Italic;
    int Spacing;
};

QFont MakeFont(const TFontCase& aCase) {
    QFont font(QString::fromUtf16(aCase.Family));
    font.setPixelSize(aCase.Pixels);
    font.setBold(aCase.Bold);
    font.setItalic(aCase.Italic);
    font.setLetterSpacing(QFont::AbsoluteSpacing, aCase.Spacing);
    return font;
}

const TFontCase Fonts[] = {
    {u"DejaVu Sans", 16, false, false, 0},      {u"DejaVu Serif", 13, true, false, 0},
    {u"DejaVu Sans Mono", 15, false, false, 0}, {u"DejaVu Sans", 37, false, true, 0},
    {u"DejaVu Serif", 16, false, false, 3},     {u"Liberation Serif", 17, false, false, 0},
    {u"Liberation Sans", 16, true, false, 0},   {u"Lato", 21, false, false, 0},
};

TEST(WordAdvances, TheSumOfTheWordsIsTheWholeTextsAdvance) {
    const char16_t* texts[] = {
        u"lorem ipsum dolor sit amet",
        u"  two  spaces  and   three   ",
        u"AVATAR To Ty. \"Yes,\" she said: 'LT' (J) [f]",
        u"A T Y o L ' f . ( J W a", // pairs that Liberation and Lato kern over a space
        u"café naïve coöperate Ærøskøbing ßtraße",
        u"extra\u00ADordinary soft\u00ADhyphens",
        u"no\u00A0break\u00A0spaces and a\u00A0 mix",
        u"Ελληνικά και кириллица слова",
        u"x",
        u" ",
    };
    for (const TFontCase& fontCase : Fonts) {
        const QFontMetricsF metrics(MakeFont(fontCase));
        TWordAdvances words(metrics);
        const auto expect = [&](const QString& aText, const char* aHow) {
            EXPECT_EQ(words.Advance(aText), metrics.horizontalAdvance(aText))
                << QString::fromUtf16(fontCase.Family).toStdString() << " " << fontCase.Pixels << " ["
                << aText.toStdString() << "] " << aHow;
        };
        // Twice: the second time from the kept words.
        for (const char* round : {"first", "again"})
            for (const char16_t* text : texts)
                expect(QString::fromUtf16(text), round);
        // Prefixes growing and shrinking, as line breaking measures them one after another.
        const QString line = QString::fromUtf16(texts[2]) + u' ' + QString::fromUtf16(texts[1]);
        for (qsizetype n = 1; n <= line.size(); ++n)
            expect(line.left(n), "growing");
        for (qsizetype n = line.size(); n >= 1; n -= 3)
            expect(line.left(n), "shrinking");
        // By words, fonts that kern over spaces included.
        EXPECT_GT(words.Shaped(), 0u) << QString::fromUtf16(fontCase.Family).toStdString();
    }
}

TEST(WordAdvances, EachWordAndSpaceIsShapedOnce) {
    TWordAdvances words(QFontMetricsF(MakeFont(Fonts[0])));
    struct TStep {
        const char16_t* Text;
        std::size_t Shaped; // after it
    };
    const TStep steps[] = {
        {u"lorem ipsum lorem", 3},        // "lorem", " ", "ipsum"
        {u"ipsum lorem ipsum  lorem", 4}, // the double space is new
        {u"lorem", 4},
        {u"Lorem", 5}, // letter case counts
        {u"", 5},
    };
    for (const TStep& step : steps) {
        (void)words.Advance(QString::fromUtf16(step.Text));
        EXPECT_EQ(words.Shaped(), step.Shaped) << QString::fromUtf16(step.Text).toStdString();
    }
}

TEST(WordAdvances, ThePrefixesAndEndsOfTextsSummedBeforeGoOnFromTheirSums) {
    // Liberation kerns "A", "T", "Y" and "V" with a space: the kerning at the seams must come out.
    const QFontMetricsF metrics(MakeFont(Fonts[5]));
    TWordAdvances words(metrics);
    struct TStep {
        const char16_t* Text;
        std::size_t Reused; // after it
    };
    const TStep steps[] = {
        {u"LAVA Tower Yoyo AT VA  Ty end", 0},
        {u"LAVA Tower Yoyo", 1},                        // a prefix, as line breaking grows a line
        {u"Yoyo AT VA  Ty end", 2},                     // the end from a piece on: the rest after a line
        {u"VA  Ty end", 3},                             // ... after a double space
        {u"oyo AT VA  Ty end", 3},                      // an end that starts within a word is summed anew
        {u"LAVA Tower Yoyo AT VA  Ty end and more", 4}, // it grows on
        {u"LAVA  Tower", 5},                            // the space run differs: from the space on
        {u"Tower", 6},                                  // the end of the one before
        {u"LAVAX Tower", 6},                            // no whole piece in common
        {u"LAVA Tower Yoyo AT VA  Ty end", 7},          // a text summed before, whole
    };
    for (const TStep& step : steps) {
        const QString text = QString::fromUtf16(step.Text);
        EXPECT_EQ(words.Advance(text), metrics.horizontalAdvance(text)) << text.toStdString();
        EXPECT_EQ(words.Reused(), step.Reused) << text.toStdString();
    }
}

TEST(WordAdvances, RightToLeftAndComplexScriptsAreShapedWhole) {
    const QFontMetricsF metrics(MakeFont(Fonts[0]));
    TWordAdvances words(metrics);
    const char16_t* texts[] = {
        u"שלום עולם",
        u"مرحبا بالعالم",
        u"नमस्ते दुनिया",
        u"english עברית text",
        u"ASCII then \u0001 a control",
        u"combining e\u0301 and \u0301 after a space",
    };
    for (const char16_t* text : texts) {
        const QString value = QString::fromUtf16(text);
        EXPECT_EQ(words.Advance(value), metrics.horizontalAdvance(value)) << value.toStdString();
    }
    EXPECT_EQ(words.Shaped(), 0u);
}

// The fonts of the test document's list, as the engine's measurer makes them, each text shaped
// whole: the measuring line breaking had before texts were measured word by word.
class TWholeTextMeasurer final : public TFontMeasurer {
public:
    TWholeTextMeasurer(const QStringList& aNames, const QString& aDefault)
        : FNames(aNames), FDefault(aDefault), FMetricsSource(aNames, aDefault, 1.0f) {}
    void FillTextInfo(const TTextInfoKey& aKey, TTextInfo& aInfo) override {
        FMetricsSource.FillTextInfo(aKey, aInfo);
    }
    float TextWidth(const TTextInfo& aInfo, int32_t aLetterSpacing, QStringView aText) override {
        const bool known = aInfo.FontNameIdx >= 0 && aInfo.FontNameIdx < FNames.size();
        QFont font(known ? FNames.at(aInfo.FontNameIdx) : FDefault);
        font.setPixelSize(std::clamp(aInfo.FontSize_modf, 1, MaxFontPixels));
        font.setBold(aInfo.FontWeight);
        font.setItalic(aInfo.FontStyle);
        font.setLetterSpacing(QFont::AbsoluteSpacing, aLetterSpacing);
        return static_cast<float>(
            TQtFontMeasurer::LaidOutAdvance(QFontMetricsF(font).horizontalAdvance(aText.toString())));
    }

private:
    QStringList FNames;
    QString FDefault;
    TQtFontMeasurer FMetricsSource;
};

TEST(QtFontMeasurerLines, LinesBreakWhereMeasuringWholeTextsBreaksThem) {
    // Liberation kerns over spaces.
    const QStringList names {u"Liberation Serif"_s, u"DejaVu Serif"_s, u"DejaVu Sans Mono"_s};
    const QString lorem = u"lorem ipsum dolor sit amet, consectetur adipiscing elit "_s.repeated(12);
    struct TCase {
        const char* Name;
        QString Body;
        float Width;
        int MinPieces; // the runs' pieces at least: so many lines were broken
    };
    const TCase cases[] = {
        {"a long paragraph", u"<p>"_s + lorem + u"</p>"_s, 517, 8},
        {"a long paragraph, narrow", u"<p>"_s + lorem + u"</p>"_s, 123, 40},
        {"soft hyphens",
         u"<p>"_s +
             u"extra&shy;ordinary super&shy;cali&shy;fragilistic&shy;expiali&shy;docious "_s.repeated(9) +
             u"</p>"_s,
         200, 10},
        {"spaces at the breaks",
         u"<p style='white-space:pre-wrap'>"_s + u"two  spaces   three    four     "_s.repeated(10) +
             u"</p>"_s,
         180, 10},
        {"no-break spaces",
         u"<p>"_s + u"keep&nbsp;these&nbsp;together, not these "_s.repeated(10) + u"</p>"_s, 220, 10},
        {"letter-spacing", u"<p style='letter-spacing:3px'>"_s + lorem + u"</p>"_s, 400, 12},
        {"mixed fonts in one line",
         u"<p>"_s +
             u"plain <b>bold words</b> and <i>italic ones</i> then <tt>mono text</tt> <big>big</big> "_s
                 .repeated(8) +
             u"</p>"_s,
         300, 30},
        {"right to left and left to right",
         u"<p>"_s + u"english עברית טקסט text مرحبا بالعالم more words "_s.repeated(8) + u"</p>"_s, 260, 10},
        {"ideographs among words", u"<p>"_s + u"mixed 漢字の文章です and words "_s.repeated(10) + u"</p>"_s,
         150, 10},
    };
    for (const TCase& c : cases) {
        TQtFontMeasurer byWords(names, names.front(), 1.0f);
        TWholeTextMeasurer whole(names, names.front());
        const QString html = u"<html><body style='margin:0'>"_s + c.Body + u"</body></html>"_s;
        const TBoxDump measured(html, c.Width, 600, 0, true, nullptr, &byWords);
        const TBoxDump reference(html, c.Width, 600, 0, true, nullptr, &whole);
        const QStringList lines = measured.TextLines();
        EXPECT_GE(lines.size(), c.MinPieces) << c.Name;
        EXPECT_EQ(lines, reference.TextLines()) << c.Name;
        EXPECT_EQ(measured.Lines(), reference.Lines()) << c.Name;
    }
}

} // namespace
