#include <gtest/gtest.h>

#include <QString>

#include "ParserFixture.h"
#include "engine/parser/CharacterReferences.h"

using namespace Qt::StringLiterals;

namespace {

using CharacterReferencesTest = ParserFixture;

const QString Replacement = QString(QChar(0xFFFD));

// Decoded attribute texts: whole code points (a surrogate pair above U+FFFF), U+FFFD for what is
// no character, windows-1252 for 0x80 to 0x9F, names looked up unless an '=' follows without ';',
// and white space collapsed first.
TEST_F(CharacterReferencesTest, DecodedValues) {
    const struct {
        const char16_t* Text;
        QString Decoded;
    } cases[] = {
        {u"a&amp;b&#x41;", u"a&bA"_s},
        {u"&#x1F600;", QString::fromUcs4(U"\U0001F600", 1)},
        {u"&#128512;x", QString::fromUcs4(U"\U0001F600x", 2)},
        {u"&#X4a;&#74", u"JJ"_s},
        {u"&#xD800;", Replacement},
        {u"&#x110000;", Replacement},
        {u"&#0;", Replacement},
        // An over-long number spoils only itself.
        {u"x &#99999999999999999999999; y", u"x "_s + Replacement + u" y"_s},
        {u"&#x80;&#150;&#x81;", u"\u20AC\u2013\u0081"_s},
        {u"?a=1&lang=en&copy=2", u"?a=1&lang=en&copy=2"_s},
        {u"&lang;=&copy 2", u"\u2329=\u00A9 2"_s},
        {u"&nosuch;x", u"&nosuch;x"_s},
        {u"&nosuch x", u"&nosuch x"_s},
        {u"&lt &gt;", u"< >"_s},
        {u"a & b", u"a  b"_s},
        {u"a &#; b &#x", u"a ; b "_s},
        {u" \t a\r\n\r\nb\f ", u"a b"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.Text).toStdString());
        EXPECT_EQ(DecodeCharacterReferences(QString::fromUtf16(c.Text)), c.Decoded);
    }
}

// In the parsed document an attribute's numeric references keep their whole code point, and an
// over-long one leaves the rest of the value; the element's class getter decodes once more.
TEST_F(CharacterReferencesTest, ParsedAttributes) {
    Parse(u"<p id=p class=\"a &#99999999999999; b &#x1F600; c&amp;amp;d\">x</p>"_s);
    const auto* p = static_cast<const TElement*>(Document->BODYNode()->firstChild());
    ASSERT_EQ(p->GetAttrib_ID(), u"p"_s);
    const QString face = QString::fromUcs4(U"\U0001F600", 1);
    EXPECT_EQ(p->ClassText(), u"a "_s + Replacement + u" b "_s + face + u" c&amp;d"_s);
    EXPECT_EQ(p->GetAttrib_CLASS(), u"a "_s + Replacement + u" b "_s + face + u" c&d"_s);
}

} // namespace
