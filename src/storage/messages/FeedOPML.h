#pragma once

#include <QByteArray>
#include <QString>

#include "storage/messages/FeedStoreRecords.h"

// Reads an OPML subscription list into a folder tree for the feed store's import: an outline with
// an "xmlUrl" is a subscription (http or https only; any other is left out), one without is a folder.
// aFolder is named aName and dated aNow (UTC). False, with aFolder untouched, for a file that is not
// OPML, nests deeper than the store accepts, or lists no feed.
[[nodiscard]] bool ReadOPMLFeedTree(const QByteArray& aBytes, const QString& aName, TDateTime aNow,
                                    TFeedFolder& aFolder);
