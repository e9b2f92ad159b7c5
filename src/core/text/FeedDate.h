#pragma once

// Dates of feed items. Both parsers answer UTC, whatever the feed format, so that items of RSS 2.0,
// RSS 1.0 and Atom feeds sort together; 0 means the text held no readable date.

#include "core/text/DateTime.h"

class QString;
class QStringView;

// The W3C profile of ISO 8601 (Atom "updated", Dublin Core "date"): "2003-06-10",
// "2003-06-10T04:00Z", "2003-06-10T04:00:00.5-01:30" ... A time with seconds and no zone is UTC; a
// time without seconds needs its zone. Anything after a time with seconds that is no zone is ignored.
[[nodiscard]] TDateTime ParseW3CDateTime(const QString& aText);

// RFC 822 / RFC 1123 dates (RSS 2.0 "pubDate"): "Tue, 10 Jun 2003 04:00:00 GMT", "1 jun 03 04:00 -0500",
// names in any case. No zone means UT; a zone name may be followed directly by a numeric offset.
[[nodiscard]] TDateTime ParseRFC822Date(const QString& aText);

// The number of an English month name's three-letter form in any case ("Jan" is 1); 0 for any other text.
[[nodiscard]] int MonthNumber(QStringView aName);
