#include "core/HTMLMessagePage.h"

#include <mutex>

#include <QByteArray>

#include "core/CoreLog.h"
#include "platform/base/SwallowedError.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int32_t IconSize = 32;

std::mutex& PainterLock() {
    static std::mutex lock;
    return lock;
}

THTMLMessagePage::TIconPainter& Painter() {
    static THTMLMessagePage::TIconPainter painter;
    return painter;
}

THTMLMessagePage::TIconPainter CurrentPainter() {
    std::lock_guard guard(PainterLock());
    return Painter();
}

int32_t IconNumber(int32_t aMsgType) {
    switch (aMsgType) {
    case 1:
        return 32;
    case 2:
        return 132;
    case 3:
        return 172;
    default:
        return -1;
    }
}

void AppendLE(QByteArray& aBytes, uint32_t aValue, int aSize) {
    for (int i = 0; i < aSize; ++i)
        aBytes.append(static_cast<char>((aValue >> (8 * i)) & 0xFF));
}

// A 32-bit uncompressed BMP file, rows stored from the bottom as the format wants.
QByteArray BitmapFile(const std::vector<uint32_t>& aPixels, int32_t aWidth, int32_t aHeight) {
    constexpr uint32_t headersSize = 14 + 40;
    const uint32_t imageSize = static_cast<uint32_t>(aWidth * aHeight * 4);
    QByteArray bytes;
    bytes.reserve(static_cast<qsizetype>(headersSize + imageSize));
    bytes.append("BM", 2);
    AppendLE(bytes, headersSize + imageSize, 4);
    AppendLE(bytes, 0, 4);
    AppendLE(bytes, headersSize, 4);
    AppendLE(bytes, 40, 4);
    AppendLE(bytes, static_cast<uint32_t>(aWidth), 4);
    AppendLE(bytes, static_cast<uint32_t>(aHeight), 4);
    AppendLE(bytes, 1, 2);
    AppendLE(bytes, 32, 2);
    AppendLE(bytes, 0, 4);
    AppendLE(bytes, imageSize, 4);
    AppendLE(bytes, 0, 4);
    AppendLE(bytes, 0, 4);
    AppendLE(bytes, 0, 4);
    AppendLE(bytes, 0, 4);
    for (int32_t row = aHeight - 1; row >= 0; --row)
        for (int32_t column = 0; column < aWidth; ++column)
            AppendLE(bytes, aPixels[static_cast<size_t>(row * aWidth + column)], 4);
    return bytes;
}

// Characters XML 1.0 forbids even as references: most C0 controls, U+FFFE and U+FFFF, and halves
// of surrogate pairs standing alone.
bool ForbiddenInXML(const QString& aText, qsizetype aIndex) {
    const char16_t c = aText[aIndex].unicode();
    if (c < 0x20)
        return c != u'\t' && c != u'\n' && c != u'\r';
    if (c == 0xFFFE || c == 0xFFFF)
        return true;
    if (QChar::isHighSurrogate(c))
        return aIndex + 1 >= aText.size() || !aText[aIndex + 1].isLowSurrogate();
    if (QChar::isLowSurrogate(c))
        return aIndex == 0 || !aText[aIndex - 1].isHighSurrogate();
    return false;
}

enum class TLineBreaks { Keep, AsElements };

// aText as XHTML character data that is also safe inside an attribute value; a forbidden character
// becomes the replacement character, so the page still parses and shows that something was there.
QString Escaped(const QString& aText, TLineBreaks aLineBreaks) {
    QString result;
    result.reserve(aText.size() + aText.size() / 8);
    for (qsizetype i = 0; i < aText.size(); ++i) {
        const QChar c = aText[i];
        if (aLineBreaks == TLineBreaks::AsElements && (c == u'\n' || c == u'\r')) {
            // CR LF is one break.
            if (c == u'\r' && i + 1 < aText.size() && aText[i + 1] == u'\n')
                ++i;
            result += u"<br/>"_s;
        } else if (c == u'&') {
            result += u"&amp;"_s;
        } else if (c == u'<') {
            result += u"&lt;"_s;
        } else if (c == u'>') {
            result += u"&gt;"_s;
        } else if (c == u'"') {
            result += u"&quot;"_s;
        } else if (c == u'\'') {
            result += u"&#39;"_s;
        } else if (ForbiddenInXML(aText, i)) {
            result += QChar::ReplacementCharacter;
        } else {
            result += c;
        }
    }
    return result;
}

} // namespace

THTMLMessagePage::THTMLMessagePage(bool aDefaultStyle) : FDefaultStyle(aDefaultStyle) {}

void THTMLMessagePage::SetIconPainter(TIconPainter aPainter) {
    std::lock_guard guard(PainterLock());
    Painter() = std::move(aPainter);
}

QString THTMLMessagePage::IconElement() const {
    const int32_t number = IconNumber(FMsgType);
    if (number < 0)
        return {};
    const TIconPainter painter = CurrentPainter();
    if (!painter)
        return {};
    std::vector<uint32_t> pixels;
    if (!painter(number, IconSize, IconSize, FDefaultStyle, pixels))
        return {};
    if (pixels.size() != static_cast<size_t>(IconSize * IconSize))
        return {};
    // Only letters, digits and "-._~" stay as they are, so "+", "/" and "=" are escaped as well.
    const QByteArray base64 = BitmapFile(pixels, IconSize, IconSize).toBase64();
    const QByteArray escaped = base64.toPercentEncoding();
    return u"<img width=\"32\" height=\"32\" style=\"float:left; margin:8px 8px 8px 0px\" src=\"data:image/bmp;base64,"_s +
           QString::fromLatin1(escaped) + u"\" />"_s;
}

QString THTMLMessagePage::HTML() const {
    QString page = u"<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" "
                   "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\"><html><head><title>"_s;
    const QString title = Escaped(FTitle, TLineBreaks::Keep);
    page += title;
    page += u"</title></head>"_s;
    page += u"<body style=\"margin:0px; padding:0px; font-size:1.2em; font-family:Tahoma\">"_s;
    page += u"<div style=\"width:50%; margin:200px auto 0px auto\">"_s;
    page += IconElement();
    page += u"<div style=\"padding:0px 40px 0px 40px\">"_s;
    if (!FTitle.isEmpty())
        page += u"<h1>"_s + title + u"</h1>"_s;
    page += u"<p>"_s + Escaped(FText, TLineBreaks::AsElements) + u"</p></div></div>"_s;
    page += u"</body></html>"_s;
    return page;
}
