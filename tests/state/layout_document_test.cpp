#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <vector>

#include "platform/heap.h"
#include "state/layout_changed.h"
#include "state/layout_document.h"
#include "state/piece.h"
#include "state/settings.h"
#include "state/track_def.h"

namespace {

void Join(TrackPiece* a, int i, TrackPiece* b, int j) {
    a->link[i] = b;
    b->link[j] = a;
}

// A document of its own: keys A (straight) and c (switch, with its third
// measurement), four pieces joined in a chain with one switch branch, the
// cursor on the second newest, the one before it the oldest.
struct Built {
    LayoutDocument doc;
    TrackPiece* piece[4] = {};  // oldest first

    Built() {
        doc.trackKeys[0] = NewTrackDef('A', TRACK_STRAIGHT, 900, 0);
        doc.trackKeys[28] = NewTrackDef('c', TRACK_SWITCH, 2000, 150);
        doc.trackKeys[28]->ext = NewTrackDef('c', TRACK_SWITCH, 900, 0);
        for (int i = 0; i < 4; i++) {
            TrackPiece* p = new TrackPiece{};
            p->keyIndex = uint8_t(i == 1 ? 28 : 0);
            p->hand = int16_t(i % 2 ? 1 : -1);
            for (int e = 0; e < 4; e++) {
                p->x[e] = int16_t(100 * i + e);
                p->y[e] = int16_t(50 + e);
                p->angle[e] = int16_t(900 * e);
            }
            p->centreX = int16_t(-i);
            PushPiece(doc, p);
            piece[i] = p;
        }
        Join(piece[0], 1, piece[1], 0);
        Join(piece[1], 1, piece[2], 0);
        Join(piece[1], 2, piece[3], 0);
        doc.currentPiece = piece[2];
        doc.currentEnd = 1;
        doc.previousPiece = piece[0];
        doc.onTrack = 1;
        doc.fields.workWidthFt = 12;
        doc.fields.workDepthFt = 8;
        doc.fields.railCount = 3;
        doc.fields.railSeparation = 138;
        doc.fields.layoutExtra[5] = 7;
        doc.fileOfRecord = "/tmp/A.TRN";
        doc.definitionsChanged = true;
    }
    ~Built() { FreeLayout(doc); }
};

// The places in its list of the pieces a piece is joined to (-1 open).
std::vector<int> JoinsInOrder(const LayoutDocument& doc) {
    std::vector<const TrackPiece*> list;
    for (const TrackPiece* p = doc.firstPiece; p; p = p->next) list.push_back(p);
    std::vector<int> joins;
    for (const TrackPiece* p : list)
        for (const TrackPiece* q : p->link) {
            auto at = std::find(list.begin(), list.end(), q);
            joins.push_back(q ? int(at - list.begin()) : -1);
        }
    return joins;
}

TEST(LayoutDocument, ACopyIsTheSameLayoutAndSharesNothing) {
    Built a;
    LayoutDocument copy;
    ASSERT_TRUE(CopyLayout(a.doc, copy));
    EXPECT_TRUE(SameLayout(a.doc, copy));
    EXPECT_EQ(copy.pieceCount, 4);
    EXPECT_EQ(JoinsInOrder(copy), JoinsInOrder(a.doc));
    std::set<const void*> original;
    for (const TrackPiece* p = a.doc.firstPiece; p; p = p->next) original.insert(p);
    int at = 0;
    for (const TrackPiece* p = copy.firstPiece; p; p = p->next, at++) {
        EXPECT_FALSE(original.count(p));
        EXPECT_EQ(p->x[0], a.piece[3 - at]->x[0]) << "list order kept";
        EXPECT_EQ(p == copy.currentPiece, at == 1);
        EXPECT_EQ(p == copy.previousPiece, at == 3);
    }
    ASSERT_TRUE(copy.currentPiece && copy.previousPiece);
    EXPECT_NE(copy.trackKeys[28], a.doc.trackKeys[28]);
    EXPECT_NE(copy.trackKeys[28]->ext, a.doc.trackKeys[28]->ext);
    EXPECT_EQ(copy.fields.layoutExtra[5], 7);
    EXPECT_EQ(copy.fileOfRecord, "/tmp/A.TRN");

    // Copied over a document that holds a layout; the original freed
    // first, the copy still whole (a sanitizer build sees any sharing).
    Built b;
    ASSERT_TRUE(CopyLayout(copy, b.doc));
    FreeLayout(copy);
    EXPECT_TRUE(SameLayout(a.doc, b.doc));
    EXPECT_FALSE(SameLayout(a.doc, copy));
}

TEST(LayoutDocument, EveryDifferenceButTheMarkAndTheScratchSlotCounts) {
    struct Case {
        const char* name;
        std::function<void(Built&)> change;
        bool same;
    } const cases[] = {
        {"mark bit", [](Built& b) { b.piece[2]->keyIndex |= PIECE_MARK; }, true},
        {"scratch slot", [](Built& b) { b.doc.trackKeys[ScratchDefSlot] = b.doc.trackKeys[0]; }, true},
        {"change count", [](Built& b) { b.doc.changeCount = 9; }, true},
        {"a point", [](Built& b) { b.piece[3]->y[2]++; }, false},
        {"a direction", [](Built& b) { b.piece[0]->angle[1] = 3600; }, false},
        {"the centre", [](Built& b) { b.piece[1]->centreY = 1; }, false},
        {"the sense", [](Built& b) { b.piece[1]->hand = -1; }, false},
        {"the key", [](Built& b) { b.piece[0]->keyIndex = 28; }, false},
        {"a join opened", [](Built& b) { b.piece[1]->link[2] = b.piece[3]->link[0] = nullptr; }, false},
        {"a join moved to another end",
         [](Built& b) {
             b.piece[1]->link[2] = nullptr;
             b.piece[1]->link[3] = b.piece[3];
         },
         false},
        {"a definition", [](Built& b) { b.doc.trackKeys[0]->value1++; }, false},
        {"a third measurement", [](Built& b) { b.doc.trackKeys[28]->ext->value1++; }, false},
        {"a key more", [](Built& b) { b.doc.trackKeys[51] = NewTrackDef('z', TRACK_CURVE, 1, 1); }, false},
        {"the current piece", [](Built& b) { b.doc.currentPiece = b.piece[1]; }, false},
        {"the current end", [](Built& b) { b.doc.currentEnd = 0; }, false},
        {"off the track", [](Built& b) { b.doc.onTrack = 0; }, false},
        {"the previous piece", [](Built& b) { b.doc.previousPiece = nullptr; }, false},
        {"the work area", [](Built& b) { b.doc.fields.workDepthFt = 9; }, false},
        {"the rails", [](Built& b) { b.doc.fields.railSeparation = 100; }, false},
        {"the extra words", [](Built& b) { b.doc.fields.layoutExtra[0] = 1; }, false},
        {"the file", [](Built& b) { b.doc.fileOfRecord.clear(); }, false},
        {"definitions saved", [](Built& b) { b.doc.definitionsChanged = false; }, false},
        {"two pieces' points exchanged", [](Built& b) { std::swap(b.piece[3]->x, b.piece[2]->x); }, false},
    };
    for (const Case& c : cases) {
        Built a, b;
        ASSERT_TRUE(SameLayout(a.doc, b.doc));
        c.change(b);
        EXPECT_EQ(SameLayout(a.doc, b.doc), c.same) << c.name;
        EXPECT_EQ(SameLayout(b.doc, a.doc), c.same) << c.name;
        b.doc.trackKeys[ScratchDefSlot] = nullptr;  // never owned
    }
}

TEST(LayoutDocument, ACopyThatRunsOutOfMemoryLeavesNothing) {
    Built a;
    int refusals = 0;
    for (int allowed = 0; allowed < 10; allowed++) {
        Built into;
        pc::heap::FailAllocationsAfter(allowed);
        bool copied = CopyLayout(a.doc, into.doc);
        pc::heap::AllowAllocations();
        if (copied) {
            EXPECT_TRUE(SameLayout(a.doc, into.doc));
            break;
        }
        refusals++;
        EXPECT_EQ(into.doc.firstPiece, nullptr);
        EXPECT_EQ(into.doc.pieceCount, 0);
        for (const TrackDef* d : into.doc.trackKeys) EXPECT_EQ(d, nullptr);
    }
    EXPECT_GE(refusals, 1);
}

// The edited layout's settings fields are the settings record's: a swap
// puts the other document's there and takes the record's away with the
// rest; the change count moves on.
TEST(LayoutDocument, ASwapExchangesEverythingAndTheFieldsGoThroughTheSettingsRecord) {
    Built a;
    LayoutDocument before;
    ASSERT_TRUE(CopyLayout(a.doc, before));
    FreeLayout(EditedLayout);
    Settings.workWidthFt = 5;
    Settings.layoutExtra[5] = 0;
    LayoutStored("/tmp/E.TRN");
    const uint64_t count = LayoutChangeCount;

    SwapLayout(a.doc);
    EXPECT_TRUE(SameLayout(EditedLayout, before));
    EXPECT_EQ(Settings.workWidthFt, 12);
    EXPECT_EQ(Settings.layoutExtra[5], 7);
    EXPECT_EQ(LayoutFileOfRecord, "/tmp/A.TRN");
    EXPECT_EQ(a.doc.firstPiece, nullptr);
    EXPECT_EQ(a.doc.fields.workWidthFt, 5);
    EXPECT_EQ(a.doc.fileOfRecord, "/tmp/E.TRN");
    EXPECT_GT(LayoutChangeCount, count);
    EXPECT_TRUE(IsLayoutChanged());

    LayoutDocument copy;
    ASSERT_TRUE(CopyLayout(EditedLayout, copy));
    EXPECT_EQ(copy.fields.workWidthFt, 12) << "the edited layout's fields come from the record";
    EXPECT_TRUE(SameLayout(copy, EditedLayout));
    FreeLayout(copy);
    FreeLayout(before);
}

}  // namespace
