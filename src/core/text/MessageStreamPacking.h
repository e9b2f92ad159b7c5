#pragma once

#include <QByteArray>

// The zlib stream a store keeps a whole message in. Its text is packed at zlib's fast level; runs
// of base64 lines (encoded attachments, about six bits a character) with Huffman codes only,
// which packs them as small for less than half the work. Every zlib reader inflates it alike.
// Each thread keeps one compressor for all its messages, so that packing thousands of small
// messages does not set up zlib's tables for each. Empty for empty bytes or when zlib fails.
[[nodiscard]] QByteArray PackMessageStream(const QByteArray& aPlain);
