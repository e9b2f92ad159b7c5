/*
 * Takes every value a cache row needs from the resource element at once, so later reads of the row
 * don't go back to the element.
 */
#include "storage/ResourceInfoItem.h"

#include "resources/CacheControl.h"
#include "resources/ResourceElement.h"

// Cache-Control is kept as its raw text, and the hash and the address come from the same URI() so
// that they belong together.
TResourceInfoItem::TResourceInfoItem(const TResourceElement& aResourceElement)
    : FLastModified(aResourceElement.LastModified()), FExpires(aResourceElement.Expires()),
      FDate(aResourceElement.Date()), FResponseTime(aResourceElement.ResponseTime()),
      FRequestTime(aResourceElement.RequestTime()), FAge(aResourceElement.Age()),
      FETag(aResourceElement.ETag()), FCacheControl(aResourceElement.CacheControl().RawValue()),
      FCharSet(aResourceElement.CharSet()), FContentType(aResourceElement.ContentType()),
      FHash(aResourceElement.URI().Hash()), FURI(aResourceElement.URI().URI()) {}
