#pragma once

#include <QString>

// Makes an item page that came from a feed safe for the own engine: the page is read tag by tag and
// written again from an allow-list, so that only plain formatting, tables, lists, links and images
// the page carries itself remain. Scripts, styles, frames, objects, forms and their contents go;
// event attributes and any attribute outside the list go; a link keeps its address only for http,
// https, mailto and in-page fragments (character references decoded before the test, so
// "jav&#x61;script:" is caught); an image stays only when its picture is a data address of a raster
// type, so nothing is fetched from outside, unless the user allowed pictures from the web, when an
// http or https picture stays too. Every kept attribute value is written escaped and in
// double quotes, and stray "<" and "&" in the text are escaped. Walks the text once, without
// recursion. Any thread.
class TFeedPageSanitizer {
public:
    enum class TImages { OwnOnly, FromTheWeb };
    [[nodiscard]] static QString Sanitize(const QString& aHTML, TImages aImages = TImages::OwnOnly);
    // Whether aAddress, as written in an attribute (references not yet decoded), may be followed.
    [[nodiscard]] static bool IsSafeLink(const QString& aAddress);
};
