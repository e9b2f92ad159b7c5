// The engine's colour names against the named colours of CSS Color Level 3. The engine keeps a few
// deliberate differences, listed below with their reason; every other name must read as CSS says.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "CSSTestSupport.h"
#include "engine/css/ColorParser.h"
#include "engine/css/ValueCodes.h"
#include "engine/dom/ColorList.h"
#include "support/Printers.h"

namespace {

// One expected colour: the CSS keyword and its three channels, each from 0 to 255. The channels
// stay separate and decimal so that a row can be compared by eye with the specification; Rgb packs
// them only when a test needs the engine's form.
struct TNamedColor {
    // Spelled in lower case throughout. Both tests match this text exactly, as a key of
    // Differences and against the engine's own list, so a change of case or spelling here breaks
    // the match.
    const char16_t* Name;
    int32_t Red;
    int32_t Green;
    int32_t Blue;
};

// CSS Color Level 3, section 4.3 (extended colour keywords): 147 names.
const TNamedColor kCssColor3[] = {
    {u"aliceblue", 240, 248, 255},
    {u"antiquewhite", 250, 235, 215},
    {u"aqua", 0, 255, 255},
    {u"aquamarine", 127, 255, 212},
    {u"azure", 240, 255, 255},
    {u"beige", 245, 245, 220},
    {u"bisque", 255, 228, 196},
    {u"black", 0, 0, 0},
    {u"blanchedalmond", 255, 235, 205},
    {u"blue", 0, 0, 255},
    {u"blueviolet", 138, 43, 226},
    {u"brown", 165, 42, 42},
    {u"burlywood", 222, 184, 135},
    {u"cadetblue", 95, 158, 160},
    {u"chartreuse", 127, 255, 0},
    {u"chocolate", 210, 105, 30},
    {u"coral", 255, 127, 80},
    {u"cornflowerblue", 100, 149, 237},
    {u"cornsilk", 255, 248, 220},
    {u"crimson", 220, 20, 60},
    {u"cyan", 0, 255, 255},
    {u"darkblue", 0, 0, 139},
    {u"darkcyan", 0, 139, 139},
    {u"darkgoldenrod", 184, 134, 11},
    {u"darkgray", 169, 169, 169},
    {u"darkgreen", 0, 100, 0},
    {u"darkgrey", 169, 169, 169},
    {u"darkkhaki", 189, 183, 107},
    {u"darkmagenta", 139, 0, 139},
    {u"darkolivegreen", 85, 107, 47},
    {u"darkorange", 255, 140, 0},
    {u"darkorchid", 153, 50, 204},
    {u"darkred", 139, 0, 0},
    {u"darksalmon", 233, 150, 122},
    {u"darkseagreen", 143, 188, 143},
    {u"darkslateblue", 72, 61, 139},
    {u"darkslategray", 47, 79, 79},
    {u"darkslategrey", 47, 79, 79},
    {u"darkturquoise", 0, 206, 209},
    {u"darkviolet", 148, 0, 211},
    {u"deeppink", 255, 20, 147},
    {u"deepskyblue", 0, 191, 255},
    {u"dimgray", 105, 105, 105},
    {u"dimgrey", 105, 105, 105},
    {u"dodgerblue", 30, 144, 255},
    {u"firebrick", 178, 34, 34},
    {u"floralwhite", 255, 250, 240},
    {u"forestgreen", 34, 139, 34},
    {u"fuchsia", 255, 0, 255},
    {u"gainsboro", 220, 220, 220},
    {u"ghostwhite", 248, 248, 255},
    {u"gold", 255, 215, 0},
    {u"goldenrod", 218, 165, 32},
    {u"gray", 128, 128, 128},
    {u"grey", 128, 128, 128},
    {u"green", 0, 128, 0},
    {u"greenyellow", 173, 255, 47},
    {u"honeydew", 240, 255, 240},
    {u"hotpink", 255, 105, 180},
    {u"indianred", 205, 92, 92},
    {u"indigo", 75, 0, 130},
    {u"ivory", 255, 255, 240},
    {u"khaki", 240, 230, 140},
    {u"lavender", 230, 230, 250},
    {u"lavenderblush", 255, 240, 245},
    {u"lawngreen", 124, 252, 0},
    {u"lemonchiffon", 255, 250, 205},
    {u"lightblue", 173, 216, 230},
    {u"lightcoral", 240, 128, 128},
    {u"lightcyan", 224, 255, 255},
    {u"lightgoldenrodyellow", 250, 250, 210},
    {u"lightgray", 211, 211, 211},
    {u"lightgreen", 144, 238, 144},
    {u"lightgrey", 211, 211, 211},
    {u"lightpink", 255, 182, 193},
    {u"lightsalmon", 255, 160, 122},
    {u"lightseagreen", 32, 178, 170},
    {u"lightskyblue", 135, 206, 250},
    {u"lightslategray", 119, 136, 153},
    {u"lightslategrey", 119, 136, 153},
    {u"lightsteelblue", 176, 196, 222},
    {u"lightyellow", 255, 255, 224},
    {u"lime", 0, 255, 0},
    {u"limegreen", 50, 205, 50},
    {u"linen", 250, 240, 230},
    {u"magenta", 255, 0, 255},
    {u"maroon", 128, 0, 0},
    {u"mediumaquamarine", 102, 205, 170},
    {u"mediumblue", 0, 0, 205},
    {u"mediumorchid", 186, 85, 211},
    {u"mediumpurple", 147, 112, 219},
    {u"mediumseagreen", 60, 179, 113},
    {u"mediumslateblue", 123, 104, 238},
    {u"mediumspringgreen", 0, 250, 154},
    {u"mediumturquoise", 72, 209, 204},
    {u"mediumvioletred", 199, 21, 133},
    {u"midnightblue", 25, 25, 112},
    {u"mintcream", 245, 255, 250},
    {u"mistyrose", 255, 228, 225},
    {u"moccasin", 255, 228, 181},
    {u"navajowhite", 255, 222, 173},
    {u"navy", 0, 0, 128},
    {u"oldlace", 253, 245, 230},
    {u"olive", 128, 128, 0},
    {u"olivedrab", 107, 142, 35},
    {u"orange", 255, 165, 0},
    {u"orangered", 255, 69, 0},
    {u"orchid", 218, 112, 214},
    {u"palegoldenrod", 238, 232, 170},
    {u"palegreen", 152, 251, 152},
    {u"paleturquoise", 175, 238, 238},
    {u"palevioletred", 219, 112, 147},
    {u"papayawhip", 255, 239, 213},
    {u"peachpuff", 255, 218, 185},
    {u"peru", 205, 133, 63},
    {u"pink", 255, 192, 203},
    {u"plum", 221, 160, 221},
    {u"powderblue", 176, 224, 230},
    {u"purple", 128, 0, 128},
    {u"red", 255, 0, 0},
    {u"rosybrown", 188, 143, 143},
    {u"royalblue", 65, 105, 225},
    {u"saddlebrown", 139, 69, 19},
    {u"salmon", 250, 128, 114},
    {u"sandybrown", 244, 164, 96},
    {u"seagreen", 46, 139, 87},
    {u"seashell", 255, 245, 238},
    {u"sienna", 160, 82, 45},
    {u"silver", 192, 192, 192},
    {u"skyblue", 135, 206, 235},
    {u"slateblue", 106, 90, 205},
    {u"slategray", 112, 128, 144},
    {u"slategrey", 112, 128, 144},
    {u"snow", 255, 250, 250},
    {u"springgreen", 0, 255, 127},
    {u"steelblue", 70, 130, 180},
    {u"tan", 210, 180, 140},
    {u"teal", 0, 128, 128},
    {u"thistle", 216, 191, 216},
    {u"tomato", 255, 99, 71},
    {u"turquoise", 64, 224, 208},
    {u"violet", 238, 130, 238},
    {u"wheat", 245, 222, 179},
    {u"white", 255, 255, 255},
    {u"whitesmoke", 245, 245, 245},
    {u"yellow", 255, 255, 0},
    {u"yellowgreen", 154, 205, 50},
};

// Packs a colour the way the engine stores it, with red in the lowest byte and blue in the third.
// Mediumpurple as the engine draws it, Rgb(147, 112, 216), becomes 0xD87093: blue 0xD8, green
// 0x70, red 0x93. The more familiar 0xRRGGBB order would swap red and blue in every comparison.
constexpr int32_t Rgb(int32_t aRed, int32_t aGreen, int32_t aBlue) {
    // Nothing is masked, so each channel must lie between 0 and 255; a larger one would spill into
    // the bits of the next channel.
    return aRed | (aGreen << 8) | (aBlue << 16);
}

// What the engine reads instead of CSS's value, and why.
const std::map<QString, std::pair<int32_t, const char*>>& Differences() {
    // The reasons are string literals, which live as long as the program, so the map can hold
    // plain pointers to them. They appear only in the message of a failed comparison.
    static const char* const kept = "keeps the value the engine has always drawn it with";
    static const char* const oneSpelling = "the engine knows one spelling of this grey only";
    // Built once, on the first call. The key must be spelled as in kCssColor3, because the test
    // looks up only names from that table. A value of NoColor says that the engine does not
    // recognise the name, while a packed colour says that it does but draws it differently, as
    // olivedrab with red 104 instead of 107.
    static const std::map<QString, std::pair<int32_t, const char*>> differences = {
        {u"mediumpurple"_qs, {Rgb(147, 112, 216), kept}},
        {u"olivedrab"_qs, {Rgb(104, 142, 35), kept}},
        {u"palevioletred"_qs, {Rgb(216, 112, 147), kept}},
        {u"darkgrey"_qs, {ColorCode::NoColor, oneSpelling}},
        {u"darkslategrey"_qs, {ColorCode::NoColor, oneSpelling}},
        {u"dimgrey"_qs, {ColorCode::NoColor, oneSpelling}},
        {u"lightgray"_qs, {ColorCode::NoColor, oneSpelling}},
        {u"lightslategrey"_qs, {ColorCode::NoColor, oneSpelling}},
        {u"slategrey"_qs, {ColorCode::NoColor, oneSpelling}},
    };
    // Every call returns the same map, which lets a caller compare the iterator of one call with
    // end() from another.
    return differences;
}

// Runs each CSS name through StrToColor and picks the expectation by whether Differences lists the
// name: CSS's value if it does not, the listed value if it does.
TEST(ColorTableTest, NamedColoursReadAsCssColor3SaysExceptTheListedDifferences) {
    // Guards the table itself, since a row lost in an edit would otherwise just go untested. The
    // second test also relies on this total.
    ASSERT_EQ(std::size(kCssColor3), 147u);
    const TSystemColorSnapshot systemColors;
    for (const TNamedColor& color : kCssColor3) {
        const QString name = QString::fromUtf16(color.Name);
        const int32_t css = Rgb(color.Red, color.Green, color.Blue);
        const int32_t engine = StrToColor(name, false, systemColors);
        const auto difference = Differences().find(name);
        if (difference == Differences().end()) {
            // The name is streamed into the message because the loop shares one assertion among
            // all the colours, and two packed numbers alone would not tell which one failed.
            EXPECT_EQ(engine, css) << name.toStdString();
        } else {
            EXPECT_EQ(engine, difference->second.first)
                << name.toStdString() << ": " << difference->second.second;
            // Keeps the list of differences honest. The check above would also pass for an entry
            // that merely repeats CSS's value; this one fails for it, so an entry has to go once
            // the engine agrees with CSS.
            EXPECT_NE(engine, css) << name.toStdString()
                                   << " is listed as a difference but reads as CSS says";
        }
    }
}

// Covers the opposite direction: the test above starts from the CSS names and so cannot notice an
// extra name in the engine's list. Here the engine's list is walked and each colour in it is
// looked up among the CSS names.
TEST(ColorTableTest, EngineKnowsNoColourNameThatCssColor3Lacks) {
    std::set<QString> css;
    for (const TNamedColor& color : kCssColor3)
        css.insert(QString::fromUtf16(color.Name));
    int32_t keywords = 0;
    for (const TColorSearchItem& item : TColorList::ItemList()) {
        // Entries with a real colour have numbers below NoColor, so this one comparison leaves out
        // the special entries at and above it.
        if (item.number >= ColorCode::NoColor)
            continue; // transparent, invert and the system colours
        ++keywords;
        EXPECT_TRUE(css.count(item.name.toString()) == 1) << item.name.toString().toStdString();
    }
    // Six CSS names are mapped to NoColor in Differences and are therefore absent from the
    // engine's list, which leaves 141. The three names with a different value still count, as they
    // are present. Adding or dropping a grey spelling in the engine changes both this number and
    // that map.
    EXPECT_EQ(keywords, 147 - 6);
}

} // namespace
