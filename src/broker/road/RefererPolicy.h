#pragma once

#include <QString>

class TURI;

// The referrer a sub-resource request sends under the strict-origin-when-cross-origin policy: the
// page's address without fragment and credentials to its own origin, only the origin
// ("scheme://host[:port]/") to another one, and nothing from an https page to a plain http
// address, nor from a page that is not http or https.
[[nodiscard]] QString StrictOriginWhenCrossOriginReferer(const TURI& aReferer, const TURI& aTarget);
