// The Track Piece Data panel: the current piece's type, its definition's
// values and where every end lies, in feet, inches and tenths.
#include "design/info_panels.h"

#include <cstdint>
#include <cstdio>

#include "design/design_layout.h"
#include "design/panel_parts.h"
#include "design/panel_save_buffer.h"
#include "pieces/piece_ends.h"
#include "platform/graphics.h"
#include "state/piece.h"
#include "state/rounding.h"
#include "state/settings.h"
#include "state/track_def.h"
#include "state/view.h"
#include "ui/graphics_scope.h"
#include "ui/keyboard.h"

namespace g = pc::bgi;

namespace {

constexpr int PANEL_LEFT = 50, PANEL_RIGHT = 418, PANEL_DEPTH = 54;
constexpr double PANEL_TOP_VGA = 150.0;  // rows on a square-pixel screen
constexpr int FRAME_TOP = 2, FRAME_BOTTOM = 52;
constexpr int TITLE_LEFT = 162, TITLE_RIGHT = 306, CAPTION_HEIGHT = 8;
constexpr int FOOTER_LEFT = 66, FOOTER_RIGHT = 282, FOOTER_TOP = 46;
constexpr int ENDS_X = 96, VALUES_X = 16, ROW_PITCH = 9;

constexpr char TITLE[] = " Track Piece Data ";
constexpr char FOOTER[] = " Press any key to continue ";

// World units (1/7 inch) to tenths of an inch: the constant close to 10/7.
constexpr double TENTHS_PER_UNIT = 1.42857;
constexpr unsigned TENTHS_PER_FOOT = 120;

constexpr int TEXT_SIZE = 64;

// VGA writes the inch mark as two quotes, the other drivers as one double
// quote, as the status line does.
bool TwoQuotes() { return Settings.graphDriver == g::VGA; }

// A coordinate taken as unsigned 16-bit, in tenths of an inch, rounded as
// everywhere (half up); wider than 16 bits, so no coordinate saturates.
unsigned Tenths(int16_t coordinate) { return unsigned(uint16_t(coordinate) * TENTHS_PER_UNIT + 0.5); }

void EndRow(const TrackPiece* p, int i, char* out, std::size_t size) {
    const unsigned tx = Tenths(p->x[i]), ty = Tenths(p->y[i]);
    const unsigned a = uint16_t(p->angle[i]);
    const char* format = TwoQuotes() ? "x%d:%2u'%2u.%u'' y%d:%2u'%2u.%u'' %3u.%1u\370"
                                     : "x%d:%2u'%2u.%u\" y%d:%2u'%2u.%u\" %3u.%1u\370";
    std::snprintf(out, size, format, i + 1, tx / TENTHS_PER_FOOT, tx % TENTHS_PER_FOOT / 10,
                  tx % TENTHS_PER_FOOT % 10, i + 1, ty / TENTHS_PER_FOOT, ty % TENTHS_PER_FOOT / 10,
                  ty % TENTHS_PER_FOOT % 10, a / 10, a % 10);
}

void Length(unsigned v, char* out, std::size_t size) {
    std::snprintf(out, size, TwoQuotes() ? " %2u.%02u''" : " %2u.%02u\"", v / 100, v % 100);
}
void Angle(unsigned v, char* out, std::size_t size) {
    std::snprintf(out, size, " %2u.%1u\370", v / 10, v % 10);
}
void Side(unsigned v, char* out, std::size_t size) {
    std::snprintf(out, size, TwoQuotes() ? "%2u.%02u''" : "%2u.%02u\"", v / 100, v % 100);
}

// The type's name and one value a row below it.
void WriteValues(const TrackDef* def) {
    if (!def) return;
    const unsigned n1 = uint16_t(def->value1), n2 = uint16_t(def->value2);
    const unsigned n3 = def->ext ? uint16_t(def->ext->value1) : 0;
    const char* name = nullptr;
    char rows[3][TEXT_SIZE] = {};
    switch (def->type) {
    case TRACK_STRAIGHT:
    case TRACK_UNCOUPLE:
        name = def->type == TRACK_STRAIGHT ? "STRAIGHT" : "UNCOUPLE";
        Length(n1, rows[0], TEXT_SIZE);
        break;
    case TRACK_CURVE:
        name = " CURVE";
        Length(n1, rows[0], TEXT_SIZE);
        Angle(n2, rows[1], TEXT_SIZE);
        break;
    case TRACK_SWITCH:
    case TRACK_CROSSOVER:
        name = def->type == TRACK_SWITCH ? " SWITCH" : "CROSSOVER";
        Length(n1, rows[0], TEXT_SIZE);
        Angle(n2, rows[1], TEXT_SIZE);
        Length(n3, rows[2], TEXT_SIZE);
        break;
    case TRACK_STRUCTURE:
        name = "STRUCTURE";
        Side(n1, rows[0], TEXT_SIZE);
        std::snprintf(rows[1], TEXT_SIZE, "   x");
        Side(n2, rows[2], TEXT_SIZE);
        break;
    default: return;
    }
    g::outtextxy(VALUES_X, ROW_PITCH, name);
    for (int r = 0; r < 3; ++r)
        if (rows[r][0]) g::outtextxy(VALUES_X, ROW_PITCH * (r + 2), rows[r]);
}

}  // namespace

void ShowPieceData() {
    const TrackPiece* p = CurrentPiece;
    if (ScreenMode != 1 || !p) return;
    const PanelBuffer buffer = PanelSaveBuffer();
    if (!buffer.data) return;
    SavedGraphicsState keep;

    const int top = RoundToInt(PANEL_TOP_VGA / View.aspect);
    const int bottom = top + PANEL_DEPTH;
    SetWholeScreenViewport();
    SavedPixels under(PANEL_LEFT, top, PANEL_RIGHT, bottom, buffer.data, buffer.size);
    if (!under.Saved()) return;

    OpenPanelBox(PANEL_LEFT, top, PANEL_RIGHT, bottom, top + FRAME_TOP, top + FRAME_BOTTOM);
    SetDesignColour(g::YELLOW);
    WritePanelCaption(TITLE_LEFT, top, TITLE_RIGHT, top + CAPTION_HEIGHT, TITLE);
    WritePanelCaption(FOOTER_LEFT, top + FOOTER_TOP, FOOTER_RIGHT, top + FOOTER_TOP + CAPTION_HEIGHT, FOOTER);

    SetDesignColour(g::LIGHTCYAN);
    SetPanelViewport(PANEL_LEFT, top, PANEL_RIGHT, bottom);
    const int ends = PieceEndCount(p);
    for (int i = 0; i < ends; ++i) {
        char row[TEXT_SIZE];
        EndRow(p, i, row, sizeof row);
        g::outtextxy(ENDS_X, ROW_PITCH * (i + 1), row);
    }
    WriteValues(PieceType(p) ? TrackKeys[p->keyIndex & PIECE_SLOT_MASK] : nullptr);

    NoMouseArea noMap;
    WaitKey();
}  // the pixels go back, then the settings
