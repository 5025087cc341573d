// The rulers above and right of the design area: arrows at both ends of a
// stretch, the foot numbers inside them and the section number between.
#include "design/view_grid.h"

#include <cstdio>

#include "design/design_layout.h"
#include "platform/graphics.h"
#include "state/settings.h"

namespace g = pc::bgi;

namespace {

// Arrows of the PC character set; they exist only in the 8 x 8 font.
constexpr char LEFT_ARROW[] = "\x1b";
constexpr char RIGHT_ARROW[] = "\x1a";
constexpr char UP_ARROW[] = "\x18";
constexpr char DOWN_ARROW[] = "\x19";
// The tallest character, for the height of the top ruler's strip.
constexpr char TALL_CHARACTER[] = "\x90";

constexpr int FOOT_LABEL_GAP = 2;  // between the left arrow and its number

struct SavedText {
    g::textsettingstype text;
    g::viewporttype viewport;
    SavedText() {
        g::gettextsettings(&text);
        g::getviewsettings(&viewport);
    }
    ~SavedText() {
        g::settextstyle(text.font, text.direction, text.charsize);
        g::settextjustify(text.horiz, text.vert);
        g::setviewport(viewport.left, viewport.top, viewport.right, viewport.bottom, viewport.clip);
    }
};

void SetFullScreenViewport() { g::setviewport(0, 0, g::getmaxx(), g::getmaxy(), 1); }
void SelectArrowFont() { g::settextstyle(g::DEFAULT_FONT, g::HORIZ_DIR, 1); }

void Write(int x, int y, const char* format, int value) {
    char text[16];
    std::snprintf(text, sizeof text, format, unsigned(value));
    g::outtextxy(x, y, text);
}

int WidthOf(const char* format, int value) {
    char text[16];
    std::snprintf(text, sizeof text, format, unsigned(value));
    return g::textwidth(text);
}

}  // namespace

void DrawTopRuler(int from, int to, int leftFt, int rightFt, int section) {
    SavedText keep;
    const bool vga = Settings.graphDriver == g::VGA;
    int h = 0;
    if (vga) {
        SetDesignTextStyle();
        h = g::textheight("j") / 2;
    }
    const int a = DesignLayout.rulerTopX + from, b = DesignLayout.rulerTopX + to;
    const int y = DesignLayout.rulerTopY;

    if (section == RULER_CLEAR) {
        g::setviewport(a, y, b, y + g::textheight(TALL_CHARACTER), 1);
        g::clearviewport();
        return;
    }

    if (keep.text.font != g::DEFAULT_FONT) SelectArrowFont();
    const int aw = g::textwidth(LEFT_ARROW);
    SetFullScreenViewport();
    g::outtextxy(a, y + h, LEFT_ARROW);
    g::outtextxy(b - aw, y + h, RIGHT_ARROW);
    if (vga) SetDesignTextStyle();

    if (section != RULER_NO_SECTION)
        Write(a + (to - from) / 2 - WidthOf("-%u-", section) / 2, y, "-%u-", section);
    Write(a + aw + FOOT_LABEL_GAP, y, "%u'", leftFt);
    Write(b - aw - WidthOf("%u'", rightFt), y, "%u'", rightFt);
}

void DrawSideRuler(int from, int to, int topFt, int bottomFt, int section) {
    SavedText keep;
    if (keep.text.font != g::DEFAULT_FONT) SelectArrowFont();
    const int x = DesignLayout.rulerSideX;
    const int a = DesignLayout.rulerSideY + from, b = DesignLayout.rulerSideY + to;
    const int ah = g::textheight(UP_ARROW);

    if (section == RULER_CLEAR) {
        g::setviewport(x, a, g::getmaxx(), b, 1);
        g::clearviewport();
        return;
    }

    SetFullScreenViewport();
    g::outtextxy(x, a, UP_ARROW);
    g::outtextxy(x, b - ah, DOWN_ARROW);
    g::settextstyle(keep.text.font, keep.text.direction, keep.text.charsize);
    const int th = g::textheight("j");

    if (section != RULER_NO_SECTION) Write(x, a + (to - from) / 2 - th, " -%u-", section);
    Write(x, a + ah, "%u'", topFt);
    Write(x, b - 2 * th, "%u'", bottomFt);
}
