/*
 * Walks an HTML text once from "<" to "<" and hands each start tag it reads to the visitor.
 * ForEachStartTag picks the way forward at each "<": ReadStartTag for a letter after it,
 * SkipOtherMarkup for comments, declarations and end tags in Markup scope, and otherwise one
 * character on. Both helpers return the position to go on from. Attribute values are views into
 * the caller's text, so that text must outlive them.
 */
#include "mail/viewer/HTMLStartTags.h"

#include <array>

namespace {

bool IsAsciiLetter(QChar aChar) {
    const char16_t c = aChar.unicode();
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool IsSpace(QChar aChar) {
    const char16_t c = aChar.unicode();
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

// Elements whose content is text up to their end tag.
bool HoldsRawText(const QString& aName) {
    static constexpr std::array<QStringView, 10> kNames {u"script",   u"style",    u"textarea", u"title",
                                                         u"xmp",      u"iframe",   u"noembed",  u"noframes",
                                                         u"noscript", u"plaintext"};
    for (const QStringView name : kNames)
        if (aName == name)
            return true;
    return false;
}

// Reads the start tag at aStart (on its "<", a letter after it); aTag gets it, the result is the
// position after it.
qsizetype ReadStartTag(QStringView aHTML, qsizetype aStart, THTMLStartTag& aTag) {
    // In <img src="a>b"> the value spans 9 to 14, quotes included, Value is a>b and End is 15; the
    // ">" inside the quotes does not end the tag.
    const qsizetype length = aHTML.size();
    qsizetype pos = aStart + 1;
    const qsizetype nameStart = pos;
    while (pos < length && !IsSpace(aHTML[pos]) && aHTML[pos] != u'/' && aHTML[pos] != u'>')
        ++pos;
    aTag = {};
    aTag.Name = aHTML.mid(nameStart, pos - nameStart).toString().toLower();
    aTag.Start = aStart;
    while (pos < length) {
        while (pos < length && (IsSpace(aHTML[pos]) || aHTML[pos] == u'/'))
            ++pos;
        if (pos >= length || aHTML[pos] == u'>')
            break;
        // A name runs to a space, "/", ">" or "=", though it may start with "=".
        const qsizetype attributeStart = pos;
        ++pos;
        while (pos < length && !IsSpace(aHTML[pos]) && aHTML[pos] != u'/' && aHTML[pos] != u'>' &&
               aHTML[pos] != u'=')
            ++pos;
        THTMLAttribute attribute;
        attribute.Name = aHTML.mid(attributeStart, pos - attributeStart).toString().toLower();
        qsizetype look = pos;
        while (look < length && IsSpace(aHTML[look]))
            ++look;
        if (look < length && aHTML[look] == u'=') {
            pos = look + 1;
            while (pos < length && IsSpace(aHTML[pos]))
                ++pos;
            attribute.ValueStart = pos;
            if (pos < length && (aHTML[pos] == u'"' || aHTML[pos] == u'\'')) {
                // A quote that is never closed takes the rest of the text as its value and so ends
                // the tag there.
                const qsizetype close = aHTML.indexOf(aHTML[pos], pos + 1);
                const qsizetype end = close < 0 ? length : close;
                attribute.Value = aHTML.mid(pos + 1, end - pos - 1);
                pos = close < 0 ? length : close + 1;
            } else {
                const qsizetype valueStart = pos;
                // "/" does not end an unquoted value: <a href=x/> gives "x/".
                while (pos < length && !IsSpace(aHTML[pos]) && aHTML[pos] != u'>')
                    ++pos;
                attribute.Value = aHTML.mid(valueStart, pos - valueStart);
            }
            attribute.ValueEnd = pos;
        } else {
            attribute.ValueStart = attribute.ValueEnd = pos;
        }
        aTag.Attributes.append(attribute);
    }
    aTag.End = pos < length ? pos + 1 : length;
    return aTag.End;
}

// Where the markup that is no tag at aPos (a comment, a declaration, an end tag) ends.
qsizetype SkipOtherMarkup(QStringView aHTML, qsizetype aPos) {
    if (aHTML.mid(aPos, 4) == u"<!--") {
        // A comment without its "-->" swallows the rest of the text.
        const qsizetype end = aHTML.indexOf(u"-->", aPos + 4);
        return end < 0 ? aHTML.size() : end + 3;
    }
    const qsizetype end = aHTML.indexOf(u'>', aPos + 1);
    return end < 0 ? aHTML.size() : end + 1;
}

} // namespace

const THTMLAttribute* THTMLStartTag::Attribute(QStringView aName) const {
    for (const THTMLAttribute& attribute : Attributes)
        if (attribute.Name == aName)
            return &attribute;
    return nullptr;
}

void ForEachStartTag(QStringView aHTML, TStartTagScope aScope,
                     const std::function<void(const THTMLStartTag&)>& aVisit) {
    const qsizetype length = aHTML.size();
    qsizetype pos = 0;
    // One tag object serves all visits and is refilled by the next ReadStartTag, so a visitor that
    // keeps a tag must copy it.
    THTMLStartTag tag;
    while ((pos = aHTML.indexOf(u'<', pos)) >= 0) {
        if (pos + 1 < length && IsAsciiLetter(aHTML[pos + 1])) {
            pos = ReadStartTag(aHTML, pos, tag);
            aVisit(tag);
            if (aScope == TStartTagScope::Markup && HoldsRawText(tag.Name)) {
                // Nothing ends a plaintext element, so no later text can hold a tag.
                if (tag.Name == u"plaintext")
                    return;
                // The search ignores case because tag.Name is lower case while the text may say
                // "</SCRIPT>". pos is left on the "</", which the next round skips as an end tag.
                const qsizetype end = aHTML.indexOf(QStringLiteral("</") + tag.Name, pos, Qt::CaseInsensitive);
                pos = end < 0 ? length : end;
            }
        } else if (aScope == TStartTagScope::Markup && pos + 1 < length &&
                   (aHTML[pos + 1] == u'!' || aHTML[pos + 1] == u'/' || aHTML[pos + 1] == u'?')) {
            pos = SkipOtherMarkup(aHTML, pos);
        } else {
            // A lone "<", as in "1 < 2", is passed over; in Everywhere scope so is the "<" of a
            // comment, whose inner tags are then read too.
            ++pos;
        }
    }
}
