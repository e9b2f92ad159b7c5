/*
 * Rebuilds a page's HTML from lists of what may stay: Sanitize walks through the text and copies
 * out plain text, listed elements and accepted attributes. ReadTag turns a tag into lowercase
 * names and decoded values, SkipElement jumps over elements that go with their contents, and
 * WriteTag judges the attributes and writes the tag anew. Values are decoded before they are
 * tested and escaped again when written, so the tests see the characters a browser will get. No
 * tree is built, so end tags are not matched with start tags.
 */
#include "feeds/FeedPageSanitizer.h"

#include <array>
#include <optional>
#include <vector>

#include <QStringList>

namespace {

using namespace Qt::StringLiterals;

// Elements kept with their attributes of the list below.
constexpr QStringView KeptElements[] = {
    u"a",          u"abbr",   u"address", u"b",     u"big",  u"blockquote", u"body", u"br",     u"caption",
    u"center",     u"cite",   u"code",    u"dd",    u"del",  u"div",        u"dl",   u"dt",     u"em",
    u"figcaption", u"figure", u"font",    u"h1",    u"h2",   u"h3",         u"h4",   u"h5",     u"h6",
    u"head",       u"hr",     u"html",    u"i",     u"img",  u"ins",        u"kbd",  u"li",     u"ol",
    u"p",          u"pre",    u"q",       u"s",     u"samp", u"small",      u"span", u"strike", u"strong",
    u"sub",        u"sup",    u"table",   u"tbody", u"td",   u"tfoot",      u"th",   u"thead",  u"tr",
    u"tt",         u"u",      u"ul",      u"var"};

// Elements dropped together with everything inside them.
constexpr QStringView DroppedWithContents[] = {
    u"applet", u"audio",   u"canvas",   u"embed",    u"frame",  u"frameset", u"iframe",
    u"math",   u"noembed", u"noframes", u"noscript", u"object", u"script",   u"select",
    u"style",  u"svg",     u"template", u"textarea", u"title",  u"video",    u"xmp"};

// Kept on every listed element, whatever the value. The attributes "href", "src" and "style" are
// absent on purpose: WriteTag decides on them by element or value, and adding them here would not
// change that.
constexpr QStringView KeptAttributes[] = {u"align",  u"alt",    u"border",  u"cellpadding", u"cellspacing",
                                          u"clear",  u"color",  u"colspan", u"dir",         u"face",
                                          u"height", u"hspace", u"lang",    u"rowspan",     u"size",
                                          u"start",  u"title",  u"valign",  u"vspace",      u"width"};

// The closing semicolon makes the media type match as a whole. SVG data is not listed, nor does
// data pass whose type is followed directly by a comma.
constexpr QStringView RasterDataPrefixes[] = {u"data:image/png;", u"data:image/gif;",  u"data:image/jpeg;",
                                              u"data:image/jpg;", u"data:image/webp;", u"data:image/bmp;"};

// Compares exactly, letter case included, so it relies on the lowercase names that ReadTag
// delivers.
template <size_t N> bool Listed(const QStringView (&aList)[N], QStringView aName) {
    for (QStringView entry : aList)
        if (entry == aName)
            return true;
    return false;
}

// Latin letters only: a "<" before any other character is text to Sanitize, not a tag.
bool IsNameStart(QChar aChar) {
    return (aChar >= u'a' && aChar <= u'z') || (aChar >= u'A' && aChar <= u'Z');
}

// The colon belongs to a name, so "o:p" is read as one unlisted name and not mistaken for "o" or
// "p".
bool IsNameChar(QChar aChar) {
    return IsNameStart(aChar) || (aChar >= u'0' && aChar <= u'9') || aChar == u'-' || aChar == u'_' ||
           aChar == u':';
}

bool IsSpace(QChar aChar) {
    return aChar == u' ' || aChar == u'\t' || aChar == u'\n' || aChar == u'\r' || aChar == u'\f';
}

// The character a reference at aText[aPos] ('&') stands for, and its length; nothing when it is
// none the sanitiser knows.
std::optional<std::pair<char32_t, qsizetype>> ReadReference(QStringView aText, qsizetype aPos) {
    static constexpr std::array<std::pair<QStringView, char32_t>, 6> Named = {
        {{u"amp", U'&'}, {u"lt", U'<'}, {u"gt", U'>'}, {u"quot", U'"'}, {u"apos", U'\''}, {u"colon", U':'}}};
    qsizetype i = aPos + 1;
    if (i < aText.size() && aText[i] == u'#') {
        ++i;
        const bool hex = i < aText.size() && (aText[i] == u'x' || aText[i] == u'X');
        if (hex)
            ++i;
        const qsizetype start = i;
        char32_t value = 0;
        while (i < aText.size() && i - start < 8) {
            const QChar c = aText[i];
            const int digit = c.isDigit()                     ? c.unicode() - u'0'
                              : hex && c >= u'a' && c <= u'f' ? c.unicode() - u'a' + 10
                              : hex && c >= u'A' && c <= u'F' ? c.unicode() - u'A' + 10
                                                              : -1;
            if (digit < 0)
                break;
            // For "&#x41;" the digits give 4 * 16 + 1 = 65, the letter A, and the length returned
            // is 6, semicolon included.
            value = value * (hex ? 16 : 10) + static_cast<char32_t>(digit);
            ++i;
        }
        // Without a digit, as in "&#;", this is no reference and the text stays literal.
        if (i == start)
            return std::nullopt;
        if (i < aText.size() && aText[i] == u';')
            ++i;
        // Zero and values beyond the Unicode range become the replacement character U+FFFD, so no
        // null character enters a value.
        if (value == 0 || value > 0x10FFFF)
            value = 0xFFFD;
        return std::make_pair(value, i - aPos);
    }
    for (const auto& [name, value] : Named) {
        // A name counts in any letter case and without its semicolon: "&lt;b" uses up 4
        // characters, "&ltb" 3, and both leave the "b" to be read next.
        if (aText.mid(i).startsWith(name, Qt::CaseInsensitive)) {
            qsizetype end = i + name.size();
            if (end < aText.size() && aText[end] == u';')
                ++end;
            return std::make_pair(value, end - aPos);
        }
    }
    return std::nullopt;
}

QString DecodeReferences(QStringView aText) {
    QString decoded;
    decoded.reserve(aText.size());
    for (qsizetype i = 0; i < aText.size();) {
        if (aText[i] == u'&') {
            // An ampersand that starts no known reference falls through and is copied like any
            // other character. Decoded characters are not looked at again, so "&amp;lt;" gives
            // "&lt;" and not "<".
            if (const auto reference = ReadReference(aText, i)) {
                decoded += QString::fromUcs4(&reference->first, 1);
                i += reference->second;
                continue;
            }
        }
        decoded += aText[i++];
    }
    return decoded;
}

// Whether a text '&' at aPos starts a character reference, which the text keeps as written.
bool StartsReference(QStringView aText, qsizetype aPos) {
    // Stricter than ReadReference, since the semicolon is required, but open to any name: "&copy;"
    // is a reference, while the ampersand in "AT&T" is not and gets escaped by Sanitize.
    qsizetype i = aPos + 1;
    if (i < aText.size() && aText[i] == u'#') {
        ++i;
        if (i < aText.size() && (aText[i] == u'x' || aText[i] == u'X'))
            ++i;
        const qsizetype start = i;
        while (i < aText.size() && aText[i].isLetterOrNumber() && aText[i].unicode() < 128)
            ++i;
        return i > start && i < aText.size() && aText[i] == u';';
    }
    const qsizetype start = i;
    // Looks at no more than 32 characters, so a longer name is treated as plain text.
    while (i < aText.size() && i - start < 32 && aText[i].unicode() < 128 && aText[i].isLetterOrNumber())
        ++i;
    return i > start && i < aText.size() && aText[i] == u';' && IsNameStart(aText[start]);
}

// The name is in lowercase and the value has its references decoded; an attribute written without
// a value has an empty one.
struct TAttribute {
    QString Name;
    QString Value;
};

// The attributes keep the order of the page and may repeat a name; WriteTag settles which one
// counts.
struct TTag {
    QString Name;
    std::vector<TAttribute> Attributes;
    bool End = false;
};

// Reads the tag that starts at aText[aPos] ('<' and a name start or '/'); aPos moves past it.
TTag ReadTag(QStringView aText, qsizetype& aPos) {
    TTag tag;
    // The caller must have made sure that a character follows the "<", because the next line reads
    // it without a bounds test.
    qsizetype i = aPos + 1;
    if (aText[i] == u'/') {
        tag.End = true;
        ++i;
    }
    const qsizetype nameStart = i;
    while (i < aText.size() && IsNameChar(aText[i]))
        ++i;
    tag.Name = aText.mid(nameStart, i - nameStart).toString().toLower();
    while (i < aText.size() && aText[i] != u'>') {
        if (IsSpace(aText[i]) || aText[i] == u'/') {
            ++i;
            continue;
        }
        const qsizetype attrStart = i;
        // A slash ends the name, so "br/" style endings do not become part of an attribute.
        while (i < aText.size() && !IsSpace(aText[i]) && aText[i] != u'=' && aText[i] != u'>' &&
               !(aText[i] == u'/' && i > attrStart))
            ++i;
        TAttribute attribute;
        attribute.Name = aText.mid(attrStart, i - attrStart).toString().toLower();
        if (i == attrStart)
            ++i; // a lone character that names nothing
        while (i < aText.size() && IsSpace(aText[i]))
            ++i;
        if (i < aText.size() && aText[i] == u'=') {
            ++i;
            while (i < aText.size() && IsSpace(aText[i]))
                ++i;
            if (i < aText.size() && (aText[i] == u'"' || aText[i] == u'\'')) {
                const QChar quote = aText[i++];
                const qsizetype valueStart = i;
                // Only the same quote ends the value, so a ">" inside quotes does not end the tag.
                // Without a closing quote the value runs to the end of the text.
                while (i < aText.size() && aText[i] != quote)
                    ++i;
                attribute.Value = DecodeReferences(aText.mid(valueStart, i - valueStart));
                if (i < aText.size())
                    ++i;
            } else {
                const qsizetype valueStart = i;
                // An unquoted value keeps its slashes, as addresses need them; just a space or ">"
                // ends it.
                while (i < aText.size() && !IsSpace(aText[i]) && aText[i] != u'>')
                    ++i;
                attribute.Value = DecodeReferences(aText.mid(valueStart, i - valueStart));
            }
        }
        if (!attribute.Name.isEmpty())
            tag.Attributes.push_back(std::move(attribute));
    }
    // A tag that is never closed uses up the rest of the text; what was read of it is still
    // returned, and WriteTag closes it.
    aPos = i < aText.size() ? i + 1 : i;
    return tag;
}

// The position after the end tag of aName that closes the element opened before aPos, counting
// elements of the same name opened inside; the end of the text when none does.
qsizetype SkipElement(QStringView aText, qsizetype aPos, const QString& aName, bool aRawText) {
    // One element is already open. With an "object" inside an "object" the count goes 1, 2, 1, 0,
    // and the position after the second end tag is returned.
    int depth = 1;
    qsizetype i = aPos;
    while (i < aText.size()) {
        const qsizetype open = aText.indexOf(u'<', i);
        if (open < 0 || open + 1 >= aText.size())
            return aText.size();
        const bool end = aText[open + 1] == u'/';
        const qsizetype nameStart = open + (end ? 2 : 1);
        // The character after the name must not continue it, so "scripts" does not count as
        // "script".
        if (aText.mid(nameStart).startsWith(aName, Qt::CaseInsensitive) &&
            (nameStart + aName.size() >= aText.size() || !IsNameChar(aText[nameStart + aName.size()]))) {
            qsizetype close = aText.indexOf(u'>', nameStart);
            if (close < 0)
                return aText.size();
            // A self-closed start tag opens nothing, so it must not raise the count. In raw text
            // no start tag does, because there it is mere text and the first matching end tag
            // closes the element.
            const bool selfClosing = aText[close - 1] == u'/';
            if (end)
                --depth;
            else if (!aRawText && !selfClosing)
                ++depth;
            if (depth == 0)
                return close + 1;
            i = close + 1;
        } else {
            // Some other tag or a lone "<": go on one character later.
            i = open + 1;
        }
    }
    return aText.size();
}

// A style value without anything that could fetch, run or escape: no url(), no expression, no
// imports, no escapes and no comments.
bool IsPlainStyle(const QString& aValue) {
    // One match refuses the whole style, not just the declaration it stands in. This also costs
    // harmless values: "color: rgb(1, 2, 3)" fails on the parenthesis and "font: 12px/1.5 serif"
    // on the slash.
    for (const QChar c : aValue)
        if (c == u'(' || c == u'\\' || c == u'@' || c == u'<' || c == u'/' || c == u'&')
            return false;
    // Plain substring tests, so "background-image" is refused, and so is a font called "Curly",
    // which contains "url".
    return !aValue.contains(u"url"_s, Qt::CaseInsensitive) &&
           !aValue.contains(u"expression"_s, Qt::CaseInsensitive) &&
           !aValue.contains(u"image"_s, Qt::CaseInsensitive);
}

// Judges the address by its beginning alone; the data behind it is not decoded or checked.
bool IsRasterDataImage(const QString& aSource) {
    const QString source = aSource.trimmed();
    for (QStringView prefix : RasterDataPrefixes)
        if (source.startsWith(prefix, Qt::CaseInsensitive))
            return true;
    return false;
}

// A picture on a web server, as the user may allow it: http or https, references decoded and
// control characters skipped before the test, as for links.
bool IsWebImage(const QString& aSource) {
    const QString source = DecodeReferences(aSource);
    QString address;
    for (const QChar c : source)
        if (c.unicode() > 0x20 && c.unicode() != 0x7F)
            address += c;
    // An address without a scheme, such as a relative path, leaves the scheme empty and is
    // refused.
    const qsizetype colon = address.indexOf(u':');
    const QString scheme = colon > 0 ? address.left(colon).toLower() : QString();
    return (scheme == u"http"_s || scheme == u"https"_s) && address.mid(colon + 1).startsWith(u"//"_s);
}

// The value has to stand in double quotes: toHtmlEscaped escapes those along with "<", ">" and
// "&", but not single quotes.
void WriteAttribute(QString& aOut, const QString& aName, const QString& aValue) {
    aOut += u' ' + aName + u"=\""_s + aValue.toHtmlEscaped() + u'"';
}

void WriteTag(QString& aOut, const TTag& aTag, TFeedPageSanitizer::TImages aImages) {
    if (aTag.End) {
        // Attributes of an end tag are dropped.
        aOut += u"</"_s + aTag.Name + u'>';
        return;
    }
    if (aTag.Name == u"img") {
        const TAttribute* source = nullptr;
        // The first "src" is the one tested, and the loop below writes just the first as well, so
        // a second one cannot bring in an address that was not tested.
        for (const TAttribute& attribute : aTag.Attributes)
            if (attribute.Name == u"src" && source == nullptr)
                source = &attribute;
        // A picture without an accepted source loses its whole tag, "alt" text included.
        if (source == nullptr ||
            !(IsRasterDataImage(source->Value) ||
              (aImages == TFeedPageSanitizer::TImages::FromTheWeb && IsWebImage(source->Value))))
            return;
    }
    aOut += u'<' + aTag.Name;
    QStringList written;
    for (const TAttribute& attribute : aTag.Attributes) {
        if (written.contains(attribute.Name))
            continue;
        // The list gives the answer for ordinary attributes; the tests that follow replace it for
        // the three that can carry an address or a style. Event handlers are in neither and fall
        // away.
        bool keep = Listed(KeptAttributes, attribute.Name);
        if (attribute.Name == u"href")
            keep = aTag.Name == u"a" && TFeedPageSanitizer::IsSafeLink(attribute.Value);
        else if (attribute.Name == u"src")
            keep = aTag.Name == u"img";
        else if (attribute.Name == u"style")
            keep = IsPlainStyle(attribute.Value);
        if (!keep)
            continue;
        // Noted only once written: after a refused "href" a later one of the same tag is still
        // tested, but no name is written twice.
        written.append(attribute.Name);
        WriteAttribute(aOut, attribute.Name, attribute.Value);
    }
    aOut += u'>';
}

} // namespace

bool TFeedPageSanitizer::IsSafeLink(const QString& aAddress) {
    // Browsers skip control characters and spaces inside a scheme; so does this test.
    QString address;
    // A line break inside "javascript:" is thus removed before the scheme is compared, and the
    // link is refused.
    for (const QChar c : aAddress)
        if (c.unicode() > 0x20 && c.unicode() != 0x7F)
            address += c;
    // A jump within the page needs no scheme.
    if (address.startsWith(u'#'))
        return true;
    const qsizetype colon = address.indexOf(u':');
    // Relative addresses have no scheme and are refused, as is one that begins with the colon.
    if (colon <= 0)
        return false;
    const QString scheme = address.left(colon).toLower();
    if (scheme == u"mailto")
        return true;
    // The two slashes are required, so "http:page" is refused although its scheme is listed.
    return (scheme == u"http"_s || scheme == u"https"_s) && address.mid(colon + 1).startsWith(u"//"_s);
}

QString TFeedPageSanitizer::Sanitize(const QString& aHTML, TImages aImages) {
    const QStringView text(aHTML);
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text[i];
        if (c == u'&') {
            // Only the ampersand is written here; the rest of a reference follows as ordinary
            // text. Escaping it again would show "&copy;" as letters instead of the sign.
            out += StartsReference(text, i) ? u"&"_s : u"&amp;"_s;
            ++i;
            continue;
        }
        if (c == u'>') {
            out += u"&gt;"_s;
            ++i;
            continue;
        }
        if (c != u'<') {
            out += c;
            ++i;
            continue;
        }
        const QChar next = i + 1 < text.size() ? text[i + 1] : QChar();
        if (next == u'!' || next == u'?') {
            // Comments, declarations, CDATA and processing instructions: none reaches the page; a
            // document type declaration first in the page becomes the fixed one.
            const bool comment = text.mid(i).startsWith(u"<!--"_s);
            // A comment ends at "-->" and may contain ">", while the others end at the first ">".
            // The search starts after the four opening characters.
            const qsizetype end = comment ? text.indexOf(u"-->"_s, i + 4) : text.indexOf(u'>', i);
            // Anything already written, even a single space, makes a later document type vanish
            // like the other declarations.
            if (!comment && out.isEmpty() && text.mid(i + 2).startsWith(u"doctype"_s, Qt::CaseInsensitive))
                out += QStringLiteral("<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" "
                                      "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">");
            // Steps over the three characters of "-->" or the one of ">". Without an end the rest
            // of the page is dropped.
            i = end < 0 ? text.size() : end + (comment ? 3 : 1);
            continue;
        }
        // In "a < b" the sign is text and gets escaped. The test also gives ReadTag the following
        // character and the name start it expects.
        if (!IsNameStart(next) && !(next == u'/' && i + 2 < text.size() && IsNameStart(text[i + 2]))) {
            out += u"&lt;"_s;
            ++i;
            continue;
        }
        // Moves i past the tag, so the branches below do not advance it themselves.
        TTag tag = ReadTag(text, i);
        if (Listed(DroppedWithContents, tag.Name)) {
            // With i just past the ">", text[i - 2] is the character before it: a tag written as
            // self-closed is taken to hold nothing, and only the tag goes. A stray end tag
            // likewise goes alone.
            if (!tag.End && !(i >= 2 && text[i - 2] == u'/'))
                i = SkipElement(text, i, tag.Name,
                                tag.Name == u"script" || tag.Name == u"style" || tag.Name == u"xmp" ||
                                    tag.Name == u"textarea" || tag.Name == u"title" ||
                                    tag.Name == u"noscript");
            continue;
        }
        // An element in neither list loses its tags but not its contents, which the loop goes on
        // to treat like the rest of the page.
        if (Listed(KeptElements, tag.Name))
            WriteTag(out, tag, aImages);
    }
    return out;
}
