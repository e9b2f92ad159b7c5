#pragma once

#include <QList>
#include <QString>

class TAttachmentItem;

// The HTML of a message with the images it shows from its own parts ("cid:" addresses as an img's
// src and as a background attribute, read as the page's parser reads the tags; never in text or
// inside another attribute's value) written into the page as data addresses, so that they show without
// anything being fetched from outside. An address names the part whose Content-ID, without one
// pair of angle brackets, equals the percent-decoded address exactly; when two parts carry the
// same ID the later one is taken. Addresses without a matching part stay as they were.
[[nodiscard]] QString InlineEmbeddedImages(const QString& aHTML, const QList<TAttachmentItem>& aParts);
