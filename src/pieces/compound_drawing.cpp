// Switches and crossovers: each is drawn as simpler pieces. A temporary
// straight on the scratch slot carries the second route; the piece itself
// is drawn once more as a curve (the switch's turnout) or as a straight
// (the crossover's main track), and the crossover gets its outline.
#include <cerrno>
#include <cstring>
#include <string>

#include "pieces/piece_drawing.h"
#include "pieces/piece_drawing_internal.h"
#include "platform/heap.h"
#include "ui/error_box.h"

namespace g = pc::bgi;

namespace {

constexpr unsigned CROSSOVER_OUTLINE_PATTERN = 0x1111;
// The letter box of a crossover's label: what must fit in the view.
constexpr int CROSSOVER_LABEL_WIDTH = 8;
constexpr int CROSSOVER_LABEL_HEIGHT = 14;

// The length of the second route; a definition read from a file may come
// without its extension, and then the route has no length.
int16_t ExtensionLength(const TrackDef* def) { return def->ext ? def->ext->value1 : 0; }

// The scratch straight in its slot for the length of one drawing.
struct ScratchStraight {
    TrackDef def;
    TrackDef* before;
    ScratchStraight(int16_t length, int16_t sense)
        : def{'$', TRACK_STRAIGHT, length, sense, nullptr}, before(TrackKeys[ScratchDefSlot]) {
        TrackKeys[ScratchDefSlot] = &def;
    }
    ~ScratchStraight() { TrackKeys[ScratchDefSlot] = before; }
    ScratchStraight(const ScratchStraight&) = delete;
    ScratchStraight& operator=(const ScratchStraight&) = delete;
};

// The definition drawn as another type for the length of one drawing.
struct DrawnAsType {
    TrackDef* def;
    uint8_t type;
    DrawnAsType(TrackDef* d, uint8_t as) : def(d), type(d->type) { d->type = as; }
    ~DrawnAsType() { def->type = type; }
    DrawnAsType(const DrawnAsType&) = delete;
    DrawnAsType& operator=(const DrawnAsType&) = delete;
};

// A piece on the scratch slot, outside the list; null after the error box.
TrackPiece* NewRoutePiece() {
    TrackPiece* t = pc::heap::New<TrackPiece>();
    if (!t) {
        std::string message = std::string("in DisplayTrackPiece: ") + std::strerror(errno) + "\n";
        ShowError(message.c_str());
        return nullptr;
    }
    t->keyIndex = ScratchDefSlot;
    return t;
}

// Where the crossover's letter goes against its anchor A (the middle of
// ends 0 and 3), by where A lies from the middle B of the main straight.
void JustifyCrossoverLabel(const DrawingContext& c, ScreenPoint a, ScreenPoint b) {
    int horiz = a.x < b.x ? g::RIGHT_TEXT : a.x == b.x ? g::CENTER_TEXT : g::LEFT_TEXT;
    int vert;
    if (a.y < b.y) vert = g::BOTTOM_TEXT;
    else if (a.y > b.y) vert = g::TOP_TEXT;
    else vert = a.x == b.x ? g::TOP_TEXT : g::CENTER_TEXT;
    c.Justify(horiz, vert);
}

}  // namespace

int DrawSwitch(DrawingContext& c) {
    TrackPiece* p = c.piece;
    ScratchStraight scratch(ExtensionLength(c.def), p->angle[3]);
    DrawnAsType asCurve(c.def, TRACK_CURVE);
    TrackPiece* route = NewRoutePiece();
    if (!route) return 0;

    // The straight route, with its points marker.
    route->x[0] = p->x[0];
    route->y[0] = p->y[0];
    route->x[1] = p->x[2];
    route->y[1] = p->y[2];
    route->angle[0] = p->angle[0];
    route->angle[1] = p->angle[2];
    route->x[3] = p->x[3];  // kept when the marker is not drawn
    route->y[3] = p->y[3];
    DisplayTrackPiece(route);
    p->x[3] = route->x[3];
    p->y[3] = route->y[3];
    delete route;

    // The turnout, without the tie that the straight route has at the points.
    int16_t sense = p->angle[3];
    p->angle[3] = NO_TIE_MARK;
    DisplayTrackPiece(p);
    p->angle[3] = sense;
    return 1;
}

int DrawCrossover(DrawingContext& c) {
    TrackPiece* p = c.piece;
    ScratchStraight scratch(ExtensionLength(c.def), 0);
    DrawnAsType asStraight(c.def, TRACK_STRAIGHT);
    TrackPiece* route = NewRoutePiece();
    if (!route) return 0;

    // The crossing straight, then the main one, both without middle tie and
    // label (the main one drawn from the scratch slot).
    route->x[0] = p->x[2];
    route->y[0] = p->y[2];
    route->x[1] = p->x[3];
    route->y[1] = p->y[3];
    route->angle[0] = p->angle[2];
    route->angle[1] = p->angle[3];
    route->angle[3] = NO_TIE_MARK;
    DisplayTrackPiece(route);
    delete route;
    uint8_t keyIndex = p->keyIndex;
    int16_t crossing = p->angle[3];
    p->keyIndex = ScratchDefSlot;
    p->angle[3] = NO_TIE_MARK;
    DisplayTrackPiece(p);
    p->keyIndex = keyIndex;
    p->angle[3] = crossing;

    // The dashed outline through the four ends, the label inside it.
    c.LineStyle(g::USERBIT_LINE, CROSSOVER_OUTLINE_PATTERN, g::NORM_WIDTH);
    c.Colour(CROSSOVER_COLOUR);
    ScreenPoint e[4];
    for (int i = 0; i < 4; ++i) e[i] = c.Screen(p->x[i], p->y[i]);
    g::line(e[0].x, e[0].y, e[3].x, e[3].y);
    if (!c.singleLine) {
        ScreenPoint a{(e[0].x + e[3].x) / 2, (e[0].y + e[3].y) / 2};
        ScreenPoint b{(e[0].x + e[1].x) / 2, (e[0].y + e[1].y) / 2};
        if (c.labelsAllowed
            && c.InView(a.x, a.y, a.x + CROSSOVER_LABEL_WIDTH, a.y + CROSSOVER_LABEL_HEIGHT)) {
            JustifyCrossoverLabel(c, a, b);
            c.Colour(LABEL_COLOUR);
            c.Label(a.x, a.y);
        }
        c.RestoreJustification();
        c.Colour(CROSSOVER_COLOUR);
    }
    g::line(e[1].x, e[1].y, e[2].x, e[2].y);
    g::line(e[0].x, e[0].y, e[2].x, e[2].y);
    g::line(e[1].x, e[1].y, e[3].x, e[3].y);
    return 1;
}
