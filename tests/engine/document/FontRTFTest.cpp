// FONT in the RTF export: the font, colour and size words of its attributes before its content,
// the text after it back in its own size, nothing for a hidden FONT but its content's siblings.
#include <gtest/gtest.h>

#include "core/tables/GlobalLookupLists.h"
#include "engine/css/ValueCodes.h"
#include "engine/document/Document.h"
#include "engine/dom/EngineLookupLists.h"
#include "engine/dom/RTFConversion.h"
#include "engine/elements/ElementClasses.h"

using namespace Qt::StringLiterals;

namespace {

// The lookup lists are global: made once for the suite and freed after its last test. Documents
// stay local to a test, so none outlives them.
class FontRTFTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        RegisterEngineLookupLists();
        CreateGlobalLookupLists(QString());
    }
    static void TearDownTestSuite() { FreeGlobalLookupLists(); }
};

// The numbers in \f and \cf are positions in these two lists, counted from 0: Arial is second,
// hence \f1. A face or colour that is not listed writes no word.
TEST_F(FontRTFTest, WordsOfFaceColourAndSize) {
    TRTFConversionInfo info;
    info.FontNames = {u"Symbol"_s, u"Arial"_s};
    info.ColorList = {u"00FF0000"_s};
    struct TCase {
        const char16_t* Face;
        int32_t Color;
        const char16_t* Size;
        const char16_t* Words;
    };
    // \fs counts half points, so size 3 is \fs24, or 12 points. The unit in "4px" is ignored: it
    // gives 27, between the 24 of size 3 and the 36 of size 5. In a face list the first known name
    // wins, whatever its quotes or case. A relative size such as "+1" gives no word here.
    const TCase cases[] = {
        {u"Arial", ColorCode::NoColor, u"", u"\\f1"},
        {u"Nowhere, 'arial'", ColorCode::NoColor, u"", u"\\f1"},
        {u"Nowhere", ColorCode::NoColor, u"", u""},
        {u"", 0x00FF0000, u"", u"\\cf0"},
        {u"", 0x0000FF00, u"", u""},
        {u"", ColorCode::NoColor, u"7", u"\\fs72"},
        {u"", ColorCode::NoColor, u"3", u"\\fs24"},
        {u"", ColorCode::NoColor, u"2", u"\\fs20"},
        {u"", ColorCode::NoColor, u"1", u"\\fs15"},
        {u"", ColorCode::NoColor, u"4px", u"\\fs27"},
        {u"", ColorCode::NoColor, u"+1", u""},
        {u"", ColorCode::NoColor, u"big", u""},
        {u"Arial", 0x00FF0000, u"5", u"\\f1\\cf0\\fs36"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(
            TFONT_Element::RTFWords(info, QString::fromUtf16(c.Face), c.Color, QString::fromUtf16(c.Size)),
            QString::fromUtf16(c.Words))
            << QString::fromUtf16(c.Face).toStdString() << " " << c.Color << " "
            << QString::fromUtf16(c.Size).toStdString();
}

TEST_F(FontRTFTest, APageWritesTheWordsBeforeTheContentAndTheTextAfterGoesBack) {
    struct TCase {
        const char16_t* Body;
        const char16_t* Text;
    };
    // The size appears twice in the first case: once from the attribute's words, once from the
    // text's own computed size. "+2" has no words, so only their trailing space remains, and the
    // text brings \fs36 (3 + 2 = 5). The space after \fs24 ends the control word; the next one
    // belongs to " after". The hidden FONT leaves neither words nor a space.
    const TCase cases[] = {
        {u"<font size=\"7\">big</font> after",
         u"{\\rtf1\\ansi{\\colortbl \\red0\\green0\\blue0;}\\pard \\fs72 \\fs72 big\\fs24  after}"},
        {u"<font size=\"7\" style=\"display:none\">gone</font>kept",
         u"{\\rtf1\\ansi{\\colortbl \\red0\\green0\\blue0;}\\pard kept}"},
        {u"<font size=\"+2\">same</font>",
         u"{\\rtf1\\ansi{\\colortbl \\red0\\green0\\blue0;}\\pard  \\fs36 same}"},
    };
    for (const TCase& c : cases) {
        TDocument document(TDocParameters {}, TDocHost {}, nullptr, QString());
        ASSERT_TRUE(document.ParseAndSelectRules(u"<html><body>"_s + QString::fromUtf16(c.Body) +
                                                 u"</body></html>"_s));
        EXPECT_EQ(document.AsRTFString().toStdString(), QString::fromUtf16(c.Text).toStdString())
            << QString::fromUtf16(c.Body).toStdString();
    }
}

} // namespace
