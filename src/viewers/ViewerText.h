#pragma once

#include <QByteArray>
#include <QString>

// A text file as the text viewer shows it: RTF as HTML, else plain text in the encoding its
// byte-order mark names (UTF-8, UTF-16 little or big endian), else UTF-8 when the bytes are valid
// UTF-8 and Latin-1, which reads any byte, when they are not.
struct TViewerText {
    QString Text;
    bool IsHTML = false;
};

[[nodiscard]] TViewerText DecodeViewerText(const QByteArray& aBytes);
