#pragma once

#include "core/text/DateTime.h"

class QString;

// An HTTP date in any of the three forms a recipient must read: "Sun, 06 Nov 1994 08:49:37 GMT",
// the obsolete "Sunday, 06-Nov-94 08:49:37 GMT" and asctime's "Sun Nov  6 08:49:37 1994"; names in
// any case. Other mail-style dates ("... +0100") are still read, as servers send them. A two-digit
// year is the latest one with those digits that is not more than 50 years after aNowUTC.
// Returns UTC, or 0 when the text is no date.
[[nodiscard]] TDateTime ParseHTTPDate(const QString& aText, TDateTime aNowUTC);
