#include "ui/graphics_form.h"

#include <algorithm>
#include <cstring>

#include "platform/graphics.h"
#include "state/view.h"
#include "ui/error_box.h"
#include "ui/graphics_box.h"
#include "ui/graphics_line_editor.h"
#include "ui/graphics_scope.h"
#include "ui/keys.h"

namespace g = pc::bgi;

namespace {

constexpr int TITLE_ROW = 0;
constexpr int CURSOR_OFFSET = 2;  // the box's corner from the design cursor
constexpr int PLACEMENT_STEP = 10;
// Room round the text: the width needed beyond the text, the box's width
// beyond it, the height needed and the box's height beyond the rows.
constexpr int FIT_WIDTH = 16, BOX_WIDTH = 19, FIT_HEIGHT = 15, BOX_HEIGHT = 10;
constexpr int BASELINE_OFFSET = 6;  // a row's baseline below its cell
constexpr int FIELD_TOP = 5;        // a field's viewport top in its row

// What the form holds, as read from the record.
struct Layout {
    int rows = 0;              // shown rows, title included
    int first = 0, last = -1;  // the fields' rows
    int labelChars = 0, valueChars = 0;
};

bool Read(const GraphicsFormData& form, Layout& out) {
    while (out.rows < FORM_ROWS && form.label[out.rows][0]) {
        const int length = int(strnlen(form.label[out.rows], FORM_LABEL_SIZE));
        if (length >= FORM_LABEL_SIZE - 1) return false;
        out.labelChars = std::max(out.labelChars, length);
        ++out.rows;
    }
    // The title's value, should a caller give one, is not a field.
    out.first = TITLE_ROW + 1;
    out.last = TITLE_ROW;
    for (int row = out.first; row < out.rows && form.value[row][0]; ++row) {
        const int length = int(strnlen(form.value[row], FORM_VALUE_SIZE));
        if (length > FORM_FIELD_MAX) return false;
        out.valueChars = std::max(out.valueChars, length);
        out.last = row;
    }
    return out.last >= out.first;
}

}  // namespace

int GraphicsForm(GraphicsFormData* form) {
    Layout layout;
    if (!form || !Read(*form, layout)) return FORM_REFUSED;

    SavedGraphicsState keep;
    UseBoxFont(g::LEFT_TEXT, g::BOTTOM_TEXT);
    const int cw = CharWidth(), ch = CharHeight();
    const int textWidth = (layout.labelChars + layout.valueChars) * cw;
    // The design cursor stands in the caller's viewport (the design area):
    // the box is placed by it there, kept inside that viewport, and then
    // given screen pixels, so that it never covers what lies round the
    // area (the rulers).
    const int areaWidth = keep.viewport.right - keep.viewport.left;
    const int areaHeight = keep.viewport.bottom - keep.viewport.top;
    int x = View.cursorX + CURSOR_OFFSET, y = View.cursorY + CURSOR_OFFSET;
    while (textWidth + x + FIT_WIDTH > areaWidth && x > 0) x -= PLACEMENT_STEP;
    while (layout.rows * ch + y + FIT_HEIGHT > areaHeight && y > 0) y -= PLACEMENT_STEP;
    const int boxLeft = keep.viewport.left + std::max(x, 0);
    const int boxTop = keep.viewport.top + std::max(y, 0);
    const ScreenBox wanted{boxLeft, boxTop, boxLeft + textWidth + BOX_WIDTH,
                           boxTop + layout.rows * ch + BOX_HEIGHT};
    const ScreenBox box = KeepOnScreen(wanted);
    // A box cut by the screen's edge would cut its fields too.
    if (box.right - box.left != wanted.right - wanted.left
        || box.bottom - box.top != wanted.bottom - wanted.top)
        return FORM_REFUSED;

    SavedPixels under(box.left, box.top, box.right, box.bottom);
    if (!under.Saved()) {
        ShowError(NO_MENU_MEMORY);
        return FORM_NO_MEMORY;
    }
    OpenFramedBox(box);
    for (int row = 0; row < layout.rows; ++row) {
        const int baseline = ch * (row + 1) + BASELINE_OFFSET;
        g::outtextxy(cw, baseline, form->label[row]);
        // The field being edited shows itself.
        if (row >= layout.first && row <= layout.last && row != layout.first)
            g::outtextxy(cw + g::textwidth(form->label[row]), baseline, form->value[row]);
    }

    int row = layout.first, key;
    for (;;) {
        const int left = box.left + cw + g::textwidth(form->label[row]);
        const int top = box.top + FIELD_TOP + row * ch;
        const int right = left + int(std::strlen(form->value[row])) * cw;
        g::setviewport(left, top, right, top + ch, keep.viewport.clip);
        key = EditGraphicsLine(form->value[row], FORM_VALUE_SIZE);
        if (key < 0) {
            // Only its cursor's memory can fail here; the error was shown.
            key = FORM_NO_MEMORY;
            break;
        }
        if (key == KEY_ESC || (key == KEY_ENTER && row == layout.last)) break;
        if (key == KEY_ENTER || key == KEY_TAB || key == KEY_DOWN)
            row = row == layout.last ? layout.first : row + 1;
        else if (key == KEY_SHIFT_TAB || key == KEY_UP) row = row == layout.first ? layout.last : row - 1;
    }
    return key;
}
