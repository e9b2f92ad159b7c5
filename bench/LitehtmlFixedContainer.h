/*
 * Answers litehtml's questions about fonts, sizes and the screen with fixed values, so that a
 * layout depends on the page and the given width and not on installed fonts or a display. Font
 * metrics come either from the font size or from the line metrics passed to the constructor; text
 * width ignores the font altogether. litehtml keeps a plain pointer to its container and calls it
 * while creating, rendering and destroying a document, so the container must outlive every
 * document made with it.
 */
#pragma once

// litehtml's side of the layout benches: text measured as the engine's fixed-metric fonts measure it
// (8 px a character), nothing drawn, no images, a screen of the given width.
#include <cstring>
#include <memory>
#include <optional>

#include <litehtml/litehtml.h>

class TLitehtmlFixedContainer final : public litehtml::document_container {
public:
    // Replaces ascent, descent and height together, for every font size.
    struct TLineMetrics {
        int Ascent = 0;
        int Descent = 0;
        int Height = 0;
    };

    // Without line metrics a font's ascent, descent and height follow its size, as the fake font's do.
    explicit TLitehtmlFixedContainer(int aWidth, std::optional<TLineMetrics> aLine = std::nullopt)
        : FWidth(aWidth), FLine(aLine) {}

    // Size 16 gives ascent 12, descent 4, height 16 and x height 8. The x height follows the size
    // even when line metrics are given.
    litehtml::uint_ptr create_font(const litehtml::tchar_t*, int size, int, litehtml::font_style,
                                   unsigned int, litehtml::font_metrics* fm) override {
        if (fm != nullptr) {
            fm->ascent = FLine ? FLine->Ascent : size * 3 / 4;
            fm->descent = FLine ? FLine->Descent : size / 4;
            fm->height = FLine ? FLine->Height : size;
            fm->x_height = size / 2;
        }
        // One handle serves all fonts, as the text width does not depend on it; delete_font
        // therefore has nothing to free.
        return 1;
    }
    void delete_font(litehtml::uint_ptr) override {}
    int text_width(const litehtml::tchar_t* text, litehtml::uint_ptr) override {
        // Eight pixels for each byte before the terminating zero: "abc" is 24 px wide.
        return int(std::strlen(text)) * 8;
    }
    void draw_text(litehtml::uint_ptr, const litehtml::tchar_t*, litehtml::uint_ptr, litehtml::web_color,
                   const litehtml::position&) override {}
    // Integer arithmetic at 96 dots per inch: 12 pt is 16 px, and 10 pt is cut down to 13 px.
    int pt_to_px(int pt) const override { return pt * 4 / 3; }
    int get_default_font_size() const override { return 16; }
    const litehtml::tchar_t* get_default_font_name() const override { return "serif"; }
    void draw_list_marker(litehtml::uint_ptr, const litehtml::list_marker&) override {}
    void load_image(const litehtml::tchar_t*, const litehtml::tchar_t*, bool) override {}
    void get_image_size(const litehtml::tchar_t*, const litehtml::tchar_t*, litehtml::size& sz) override {
        sz.width = sz.height = 0;
    }
    void draw_background(litehtml::uint_ptr, const litehtml::background_paint&) override {}
    void draw_borders(litehtml::uint_ptr, const litehtml::borders&, const litehtml::position&,
                      bool) override {}
    void set_caption(const litehtml::tchar_t*) override {}
    void set_base_url(const litehtml::tchar_t*) override {}
    void link(const std::shared_ptr<litehtml::document>&, const litehtml::element::ptr&) override {}
    void on_anchor_click(const litehtml::tchar_t*, const litehtml::element::ptr&) override {}
    void set_cursor(const litehtml::tchar_t*) override {}
    void transform_text(litehtml::tstring&, litehtml::text_transform) override {}
    // Leaves the text empty, so sheets a page links to or imports add no rules; those it needs
    // must be in the page itself.
    void import_css(litehtml::tstring&, const litehtml::tstring&, litehtml::tstring&) override {}
    void set_clip(const litehtml::position&, const litehtml::border_radiuses&, bool, bool) override {}
    void del_clip() override {}
    void get_client_rect(litehtml::position& client) const override {
        client = litehtml::position(0, 0, FWidth, 768);
    }
    std::shared_ptr<litehtml::element> create_element(const litehtml::tchar_t*, const litehtml::string_map&,
                                                      const std::shared_ptr<litehtml::document>&) override {
        // A null result makes litehtml create its own element for the tag.
        return nullptr;
    }
    void get_media_features(litehtml::media_features& media) const override {
        media.type = litehtml::media_type_screen;
        // Viewport and device share one size, the same as get_client_rect gives, so media queries
        // and layout agree.
        media.width = media.device_width = FWidth;
        media.height = media.device_height = 768;
        media.color = 8;
        media.resolution = 96;
    }
    void get_language(litehtml::tstring& language, litehtml::tstring& culture) const override {
        language = "en";
        culture.clear();
    }

private:
    int FWidth = 1024;
    std::optional<TLineMetrics> FLine;
};
