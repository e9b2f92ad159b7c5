#pragma once

#include <cstdint>

#include <QString>

// The rules that turn a start parameter into the kind of tab it opens: a switch ("-w", "/c") by its
// letter, an address by its scheme, a file by the media type of its extension. 255 is no kind.
// Extensions are typed by the desktop's registrations (shared-mime-info) before the built-in table.
// Needs the name tables (schemes and media types). Any thread.
class TPageTypeRules {
public:
    // aDefaultWebPageType is the web kind of the settings (1, 22 or 24).
    explicit TPageTypeRules(int32_t aDefaultWebPageType) : FDefaultWebPageType(aDefaultWebPageType) {}

    // The web kind for the setting "DefaultWebBrowserEngine": 0 own engine, 1 IE, else Chromium.
    [[nodiscard]] static int32_t WebPageTypeOfEngine(int32_t aEngine);

    // 255 unless aParameter is two characters starting with "-" or "/"; aDefault for an unknown letter.
    [[nodiscard]] int32_t PageTypeForSwitch(const QString& aParameter, int32_t aDefault) const;
    // By scheme; a file address or a path (one pair of surrounding quotes removed) by its extension;
    // aDefault for a listed scheme of no kind, "data:" among them, which never opens from outside.
    [[nodiscard]] int32_t PageTypeForParameter(const QString& aParameter, int32_t aDefault) const;
    // aExt without its dot; aDefault for an empty or unknown one.
    [[nodiscard]] int32_t PageTypeForFileExt(const QString& aExt, int32_t aDefault) const;

private:
    // The kind of one media type name; 255 for none.
    [[nodiscard]] int32_t PageTypeForContentType(const QString& aContentType) const;

    int32_t FDefaultWebPageType;
};
