#pragma once

#include <QStringView>

// Whether an HTML body names pictures or style sheets on the network, which its page fetches only
// once the reader allows it: the source of an img or input, any background attribute, a style
// sheet link, or a url() or @import in a style attribute or element, when the address is http,
// https or ftp, or starts with "//". Pictures the message carries (cid:, data:) are not external.
[[nodiscard]] bool NamesExternalResources(QStringView aHTML);
