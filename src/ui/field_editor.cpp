#include "ui/field_editor.h"

#include "platform/bios.h"
#include "platform/conio.h"
#include "state/settings.h"
#include "ui/error_box.h"
#include "ui/field_keys.h"
#include "ui/keyboard.h"
#include "ui/keys.h"

namespace {

// The field's cells on the screen: the current text window, absolute
// cells.
struct FieldWindow {
    int left, top;
    void Read(FieldState& f) const {
        pc::conio::gettext(left, top, left + f.width - 1, top + f.height - 1, f.cells.data());
    }
    // Never through the console: the last cell must not scroll.
    void Write(const FieldState& f) const {
        pc::conio::puttext(left, top, left + f.width - 1, top + f.height - 1, f.cells.data());
    }
};

}  // namespace

uint8_t FieldHighlight(uint8_t normal) {
    if (Settings.colourScheme[0] == 'M') return normal == 0x07 ? 0x70 : 0xF0;
    return uint8_t((normal & 0x80) | ((normal & 0x07) << 4) | ((normal >> 4) & 0x07));
}

int EditField(uint8_t options) {
    namespace c = pc::conio;
    c::text_info ti;
    c::gettextinfo(&ti);
    const int width = ti.winright - ti.winleft + 1, height = ti.winbottom - ti.wintop + 1;
    if (width < 1 || width > 80) return -1;
    const FieldWindow window = {ti.winleft, ti.wintop};
    FieldState f = MakeFieldState(width, height, ti.attribute, options);

    window.Read(f);
    PaintFieldRow(f, 1, FieldHighlight(f.normal));
    window.Write(f);
    c::gotoxy(1, 1);
    c::_setcursortype(c::_NORMALCURSOR);

    int result = 0;
    for (;;) {
        int key = WaitKey();
        window.Read(f);
        f.col = c::wherex(), f.row = c::wherey();
        const FieldStep step = FieldKey(f, key, KeyboardFlags & pc::bios::KF_INSERT);
        window.Write(f);
        if (step.beep) Beep();
        if (step.leave) {
            result = step.result;
            break;
        }
        c::gotoxy(f.col, f.row);
    }
    if (f.untouched) {
        window.Read(f);
        PaintFieldRow(f, 1, f.normal);
        window.Write(f);
    }
    c::_setcursortype(c::_NOCURSOR);
    return result;
}
