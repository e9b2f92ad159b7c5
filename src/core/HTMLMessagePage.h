#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <QString>

// The small XHTML page shown in place of a document that could not be had: a title, a line of text
// and an icon, centred on a plain page. It only composes text; one object per page, never shared.
class THTMLMessagePage {
public:
    // Paints icon aImageIdx of the icon library at aWidth x aHeight pixels onto its background (the
    // themed panel colour when aDefaultStyle holds and themes are in use, else white) and hands the
    // pixels back as 0xAARRGGBB values, rows from the top. False when the icon cannot be had. The
    // page core links no graphics library, so the user interface registers its icon library here.
    using TIconPainter = std::function<bool(int32_t aImageIdx, int32_t aWidth, int32_t aHeight,
                                            bool aDefaultStyle, std::vector<uint32_t>& aPixels)>;

    explicit THTMLMessagePage(bool aDefaultStyle);

    // Registered once at start-up; every page then reads it from its own thread. An empty painter
    // gives pages without an icon.
    static void SetIconPainter(TIconPainter aPainter);

    // Title and text are plain text: the page escapes them itself, since they often carry addresses
    // and server texts from outside. A line break in the text starts a new line on the page.
    const QString& Title() const { return FTitle; }
    void SetTitle(const QString& aValue) { FTitle = aValue; }
    const QString& Text() const { return FText; }
    void SetText(const QString& aValue) { FText = aValue; }
    // 1 (the default), 2 or 3 choose the icon; any other value gives none.
    int32_t MsgType() const { return FMsgType; }
    void SetMsgType(int32_t aValue) { FMsgType = aValue; }

    // Composed anew on every call.
    [[nodiscard]] QString HTML() const;

private:
    QString IconElement() const;

    QString FTitle;
    QString FText;
    int32_t FMsgType = 1;
    bool FDefaultStyle = false;
};
