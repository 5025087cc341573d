#include "ui/menu.h"

#include <cstdlib>
#include <cstring>

#include "platform/conio.h"
#include "ui/boxes.h"
#include "ui/field_editor.h"
#include "ui/keyboard.h"
#include "ui/keys.h"
#include "ui/logo.h"
#include "ui/mouse_ops.h"
#include "ui/notice.h"

namespace {

struct Area {
    int left, top, width, height;  // absolute left/top, size in cells
};

Area CurrentArea() {
    pc::conio::text_info ti;
    pc::conio::gettextinfo(&ti);
    return {ti.winleft, ti.wintop, ti.winright - ti.winleft + 1, ti.winbottom - ti.wintop + 1};
}

bool TextFits(const MenuText& t, const Area& a) {
    return t.col >= 1 && t.col <= a.width && t.row >= 1 && t.row <= a.height;
}

// Fields stay one cell off the right and bottom edges, and must lie wholly
// inside the working area.
bool FieldFits(const MenuField& f, const Area& a) {
    return f.col >= 1 && f.col <= a.width - 1 && f.row >= 1 && f.row <= a.height - 1 && f.width >= 1
           && f.height >= 1 && f.col + f.width - 1 <= a.width && f.row + f.height - 1 <= a.height && f.buffer;
}

void DrawField(const MenuField& f, const Area& a) {
    uint8_t cells[2 * 80];
    int x = a.left + f.col - 1;
    for (int r = 0; r < f.height; ++r) {
        const char* src = f.buffer + r * f.width;
        for (int i = 0; i < f.width; ++i) {
            cells[2 * i] = uint8_t(src[i]);
            cells[2 * i + 1] = f.attr;
        }
        int y = a.top + f.row - 1 + r;
        pc::conio::puttext(x, y, x + f.width - 1, y, cells);
    }
}

// Reads the field's characters back from the screen into its buffer.
void CopyFieldBack(MenuField& f, const Area& a) {
    uint8_t cells[2 * 80];
    int x = a.left + f.col - 1;
    for (int r = 0; r < f.height; ++r) {
        int y = a.top + f.row - 1 + r;
        pc::conio::gettext(x, y, x + f.width - 1, y, cells);
        for (int i = 0; i < f.width; ++i) f.buffer[r * f.width + i] = char(cells[2 * i]);
    }
}

MenuField* PreviousField(MenuField* first, MenuField* f) {
    MenuField* p = first;
    if (f == first) {  // before the first: the last
        while (p->next) p = p->next;
        return p;
    }
    while (p->next != f) p = p->next;
    return p;
}

// Runs the fields in turn until a key other than Tab, Shift-Tab, Up or
// Down ends one of them; that key is the result.
int RunFields(MenuField* first, const Area& a) {
    MenuField* f = first;
    for (;;) {
        if (!FieldFits(*f, a)) return -1;
        int x = a.left + f->col - 1, y = a.top + f->row - 1;
        pc::conio::window(x, y, x + f->width - 1, y + f->height - 1);
        pc::conio::gotoxy(1, 1);
        pc::conio::textattr(f->attr);
        int key = EditField(f->options);
        if (key == 0) key = KEY_ENTER;
        CopyFieldBack(*f, a);
        if (key == KEY_TAB || key == KEY_DOWN) f = f->next ? f->next : first;
        else if (key == KEY_SHIFT_TAB || key == KEY_UP) f = PreviousField(first, f);
        else return key;
    }
}

}  // namespace

void LinkMenu(MenuDescriptor& d, std::span<MenuText> texts, std::span<MenuField> fields, size_t firstField) {
    for (size_t i = 0; i < texts.size(); i++) texts[i].next = i + 1 < texts.size() ? &texts[i + 1] : nullptr;
    d.texts = texts.empty() ? nullptr : &texts[0];
    const size_t n = fields.size();
    for (size_t i = 0; i < n; i++)
        fields[(firstField + i) % n].next = i + 1 < n ? &fields[(firstField + i + 1) % n] : nullptr;
    d.fields = n == 0 ? nullptr : &fields[firstField % n];
}

void MarkForRefresh(MenuDescriptor& d) { d.col = int16_t(-std::abs(d.col)); }
void MarkForRefresh(MenuText& t) { t.col = int16_t(-std::abs(t.col)); }
void ClearRefreshMark(MenuDescriptor& d) { d.col = int16_t(std::abs(d.col)); }
void ClearRefreshMark(MenuText& t) { t.col = int16_t(std::abs(t.col)); }

int RunMenu(MenuDescriptor* d) {
    namespace c = pc::conio;
    bool refresh = d->col < 0;
    ClearRefreshMark(*d);

    c::text_info entry;
    c::gettextinfo(&entry);
    int winWidth = entry.winright - entry.winleft + 1;
    int winHeight = entry.winbottom - entry.wintop + 1;
    // A framed box needs an inside; no box may leave the screen.
    int minSize = (d->frameStyle == 0) ? 1 : 3;
    if (d->width > winWidth || d->height > winHeight || d->col < 1 || d->col > 80 || d->row < 1 || d->row > 24
        || d->width < minSize || d->height < minSize || d->col + d->width - 1 > 80
        || d->row + d->height - 1 > 25)
        return -1;

    int left = d->col, top = d->row;
    int right = left + d->width - 1, bottom = top + d->height - 1;
    if (d->frameStyle == 0) {
        c::window(left, top, right, bottom);
    } else if (d->frameStyle == 99) {
        c::window(left + 1, top + 1, right - 1, bottom - 1);
    } else {
        c::window(left, top, right, bottom);
        c::textattr(d->frameAttr);
        if (!refresh) {
            DrawFrame(d->frameStyle, d->title ? d->title : "");
            DrawShadow(nullptr);
        }
        c::window(left + 1, top + 1, right - 1, bottom - 1);
    }
    Area area = CurrentArea();

    bool invalid = false;
    for (MenuText* t = d->texts; t; t = t->next) {
        if (refresh) {
            if (t->col >= 0) continue;
            ClearRefreshMark(*t);
        }
        if (!TextFits(*t, area)) {
            invalid = true;
            continue;
        }
        if (!t->text) {
            DrawLogo(t->col, t->row);
            continue;
        }
        c::gotoxy(t->col, t->row);
        c::textattr(t->attr);
        // A text that reaches the working area's last cell must not scroll
        // the menu.
        int scroll = c::_wscroll;
        c::_wscroll = 0;
        c::cputs(t->text);
        c::_wscroll = scroll;
        if (refresh) c::clreol();  // a shorter message wipes a longer one
    }

    for (MenuField* f = d->fields; f; f = f->next) {
        if (FieldFits(*f, area)) DrawField(*f, area);
        else invalid = true;
    }

    // A notice that comes while the menu waits goes to its message line,
    // the text in its first cell.
    NoticeLine noticeLine{0, 0, 0, 0};
    for (const MenuText* t = d->texts; t; t = t->next)
        if (t->text && std::abs(t->col) == 1 && t->row == 1)
            noticeLine = {area.left, area.top, area.width, t->attr};
    OfferNoticeLine(noticeLine.width ? &noticeLine : nullptr);

    int key;
    if (!d->fields) {
        MouseShow();
        key = WaitKey();
        MouseHide();
        if (key & 0xFF) key &= 0x7F;
    } else {
        key = RunFields(d->fields, area);
    }
    OfferNoticeLine(nullptr);

    c::window(entry.winleft, entry.wintop, entry.winright, entry.winbottom);
    c::textattr(entry.attribute);
    c::gotoxy(entry.curx, entry.cury);
    return invalid ? -1 : key;
}
