#include "reports/printout_font.h"

#include "platform/cp437.h"
#include "platform/fonts.h"

namespace {

constexpr int CELL_WIDTH = 8, CELL_HEIGHT = 16;
constexpr int BASELINE_ROW = 12;                         // rows above the baseline
constexpr double DOT = PRINT_FONT_ADVANCE / CELL_WIDTH;  // of the size, one dot of a cell

cairo_status_t InitFont(cairo_scaled_font_t*, cairo_t*, cairo_font_extents_t* e) {
    e->ascent = PRINT_FONT_ASCENT;
    e->descent = PRINT_FONT_LINE - PRINT_FONT_ASCENT;
    e->height = PRINT_FONT_LINE;
    e->max_x_advance = PRINT_FONT_ADVANCE;
    e->max_y_advance = 0;
    return CAIRO_STATUS_SUCCESS;
}

// Each row's runs of dots as rectangles, filled at once.
cairo_status_t RenderGlyph(cairo_scaled_font_t*, unsigned long glyph, cairo_t* cr,
                           cairo_text_extents_t* ext) {
    const uint8_t* rows = pc::fonts::Vga8x16[glyph & 0xFF];
    for (int y = 0; y < CELL_HEIGHT; ++y)
        for (int x = 0; x < CELL_WIDTH;) {
            if (!(rows[y] & (0x80 >> x))) {
                ++x;
                continue;
            }
            int start = x;
            while (x < CELL_WIDTH && (rows[y] & (0x80 >> x))) ++x;
            cairo_rectangle(cr, start * DOT, (y - BASELINE_ROW) * DOT, (x - start) * DOT, DOT);
        }
    cairo_fill(cr);
    ext->x_bearing = 0;
    ext->y_bearing = -PRINT_FONT_ASCENT;
    ext->width = PRINT_FONT_ADVANCE;
    ext->height = PRINT_FONT_LINE;
    ext->x_advance = PRINT_FONT_ADVANCE;
    ext->y_advance = 0;
    return CAIRO_STATUS_SUCCESS;
}

cairo_status_t UnicodeToGlyph(cairo_scaled_font_t*, unsigned long unicode, unsigned long* glyph) {
    int code = pc::cp437::FromUnicode(char32_t(unicode));
    *glyph = code < 0 ? '?' : unsigned(code);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

std::string PrintableText(const std::string& text, size_t most) {
    std::string out;
    size_t pos = 0, count = 0;
    while (pos < text.size() && count < most) {
        char32_t c = pc::cp437::DecodeUtf8(text, pos);
        if (c < 0x20 || c == 0x7F || c == 0xFFFD) c = '?';
        pc::cp437::AppendUtf8(out, c);
        ++count;
    }
    return out;
}

cairo_font_face_t* PrintFontFace() {
    static cairo_font_face_t* face = [] {
        cairo_font_face_t* f = cairo_user_font_face_create();
        cairo_user_font_face_set_init_func(f, InitFont);
        cairo_user_font_face_set_render_glyph_func(f, RenderGlyph);
        cairo_user_font_face_set_unicode_to_glyph_func(f, UnicodeToGlyph);
        return f;
    }();
    return face;
}
