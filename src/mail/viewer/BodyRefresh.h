#pragma once

#include <QString>

// The HTML of a message or article without the <meta http-equiv="refresh"> elements that would
// make the viewer load another page on its own: a body never navigates, as a sender would learn
// from it when and where the message is read. A meta whose http-equiv value holds a character
// reference, which could spell "refresh", goes as well. Every "<meta" is read as a tag, in
// comments and scripts too, so that none hides from the page's parser.
[[nodiscard]] QString WithoutRefresh(const QString& aHTML);
