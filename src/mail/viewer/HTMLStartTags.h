#pragma once

#include <functional>

#include <QList>
#include <QString>
#include <QStringView>

// One attribute of a start tag as a page's parser reads it: the value without its quotes, and
// where the value, quotes included, stands in the text (an empty span when there is no value).
struct THTMLAttribute {
    QString Name; // lower case
    QStringView Value;
    qsizetype ValueStart = 0;
    qsizetype ValueEnd = 0;
};

// A start tag: its name in lower case, its attributes in order, and its span in the text.
struct THTMLStartTag {
    QString Name;
    QList<THTMLAttribute> Attributes;
    qsizetype Start = 0;
    qsizetype End = 0;

    // The first attribute so named, as the parser takes it; null without one.
    [[nodiscard]] const THTMLAttribute* Attribute(QStringView aName) const;
};

// The start tags of an HTML text in order, read as the tokenizer of a page's parser reads them
// (quoted values may hold ">"). With TStartTagScope::Markup, what is no markup is left out:
// comments, declarations and the text of script, style, textarea, title and the like; with
// TStartTagScope::Everywhere, every "<name" is read as a tag, which misses none whatever a parser
// makes of the text around it.
enum class TStartTagScope { Markup, Everywhere };
void ForEachStartTag(QStringView aHTML, TStartTagScope aScope,
                     const std::function<void(const THTMLStartTag&)>& aVisit);
