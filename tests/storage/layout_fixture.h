// Layouts made by hand, their file images, and snapshots of everything a
// load may change, so that a test can tell exactly what a load did.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "pieces/piece_fixture.h"
#include "platform/script.h"
#include "state/layout_document.h"
#include "state/program_state.h"
#include "state/settings.h"
#include "state/track_def.h"
#include "state/view.h"
#include "storage/layout_reader.h"
#include "storage/layout_writer.h"

// One piece as the layout holds it, its links as positions in the list.
struct PieceState {
    int keyIndex, hand;
    int link[4];
    int x[4], y[4], angle[4];
    int centreX, centreY;
    bool operator==(const PieceState&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const PieceState& p) {
    os << "{key " << p.keyIndex << " hand " << p.hand << " links";
    for (int l : p.link) os << ' ' << l;
    os << " ends";
    for (int i = 0; i < 4; i++) os << " (" << p.x[i] << ',' << p.y[i] << ',' << p.angle[i] << ')';
    return os << " centre " << p.centreX << ',' << p.centreY << '}';
}

inline std::vector<PieceState> Pieces() {
    std::vector<TrackPiece*> list;
    std::unordered_map<const TrackPiece*, int> at;
    for (TrackPiece* p = FirstPiece; p; p = p->next) {
        at[p] = int(list.size());
        list.push_back(p);
    }
    auto position = [&](TrackPiece* q) {
        if (!q) return -1;
        auto found = at.find(q);
        return found == at.end() ? -2 : found->second;  // -2: not in the list
    };
    std::vector<PieceState> out;
    for (TrackPiece* p : list) {
        PieceState s{p->keyIndex, p->hand, {}, {}, {}, {}, p->centreX, p->centreY};
        for (int i = 0; i < 4; i++) {
            s.link[i] = position(p->link[i]);
            s.x[i] = p->x[i];
            s.y[i] = p->y[i];
            s.angle[i] = p->angle[i];
        }
        out.push_back(s);
    }
    return out;
}

// The key table as text: one "slot key type v1 v2 [ext key type v1 v2]" each.
inline std::string Keys() {
    std::string s;
    for (int slot = 0; slot < TRACK_KEY_COUNT; slot++) {
        const TrackDef* d = TrackKeys[slot];
        if (!d) continue;
        s += std::to_string(slot) + " " + d->key + " " + std::to_string(d->type) + " "
             + std::to_string(d->value1) + " " + std::to_string(d->value2);
        if (d->ext)
            s += " [" + std::string(1, d->ext->key) + " " + std::to_string(d->ext->type) + " "
                 + std::to_string(d->ext->value1) + " " + std::to_string(d->ext->value2) + "]";
        s += "\n";
    }
    return s;
}

// Everything that a refused load must leave as it was: a copy of the
// edited layout, the view and the settings record. The pieces and keys are
// kept as text too, so that a difference shows.
struct MemoryState {
    LayoutDocument layout;
    bool copied = CopyLayout(EditedLayout, layout);
    std::vector<PieceState> pieces = Pieces();
    std::string keys = Keys();
    DesignView view = View;
    SettingsRecord settings = Settings;
    MemoryState() = default;
    MemoryState(const MemoryState&) = delete;
    MemoryState& operator=(const MemoryState&) = delete;
    ~MemoryState() { FreeLayout(layout); }
    void ExpectSame(const MemoryState& o) const {
        ASSERT_TRUE(copied && o.copied);
        EXPECT_TRUE(SameLayout(layout, o.layout)) << "the layout changed";
        EXPECT_EQ(pieces, o.pieces);
        EXPECT_EQ(keys, o.keys);
        EXPECT_EQ(std::memcmp(&view, &o.view, sizeof view), 0) << "view changed";
        uint8_t a[SETTINGS_RECORD_SIZE], b[SETTINGS_RECORD_SIZE];
        EncodeSettings(settings, a);
        EncodeSettings(o.settings, b);
        EXPECT_EQ(std::memcmp(a, b, sizeof a), 0) << "settings changed";
    }
};

using Image = std::string;

inline void PutWord(Image& image, size_t at, int v) {
    image[at] = char(v & 0xFF);
    image[at + 1] = char((v >> 8) & 0xFF);
}
inline int WordOf(const Image& image, size_t at) {
    return int16_t(uint16_t(uint8_t(image[at]) | (uint8_t(image[at + 1]) << 8)));
}

class LayoutTest : public PieceTest {
protected:
    std::FILE* savedParamFile = nullptr;
    std::string savedParamPath;
    char message[LAYOUT_MESSAGE_SIZE] = "";

    void SetUp() override {
        PieceTest::SetUp();
        pc::script::ResetPlatform();
        savedParamFile = ParamFile;
        savedParamPath = ParamFilePath;
        ParamFile = nullptr;
        ParamFilePath = Dir() + "/DVNPARM.PRM";
        std::filesystem::remove(ParamFilePath);
        DefinitionsChanged = false;
        Settings.versionMajor = 2;
        Settings.versionMinor = 2;
        Settings.workWidthFt = 12;
        Settings.workDepthFt = 8;
        Settings.railCount = 3;
        Settings.railSeparation = 138;
        View.aspect = 1.0;
    }
    void TearDown() override {
        if (ParamFile) std::fclose(ParamFile);
        ParamFile = savedParamFile;
        ParamFilePath = savedParamPath;
        DefinitionsChanged = false;
        PieceTest::TearDown();
        pc::script::ResetPlatform();
    }

    // A directory of this test's own, empty at the start.
    static std::string Dir() {
        const char* base = std::getenv("DORVANE_TEST_TMP");
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string dir = std::string(base && *base ? base : "/tmp") + "/storage/" + info->name();
        static std::string made;
        if (made != dir) {
            std::filesystem::remove_all(dir);
            std::filesystem::create_directories(dir);
            made = dir;
        }
        return dir;
    }

    static void Join(TrackPiece* a, int i, TrackPiece* b, int j) {
        a->link[i] = b;
        b->link[j] = a;
    }

    // Straight, switch, curve in that order of creation (records 1 to 3),
    // joined 1-0 and 1-0; the switch's straight route end is open.
    struct Small {
        TrackPiece *straight, *sw, *curve;
    };
    static Small SmallLayout() {
        Small s;
        s.straight = Put(S_STRAIGHT, {{0, 200, 1800}, {128, 200, 0}});
        s.straight->hand = -1;
        s.sw = Put(S_SWITCH, {{128, 200, 1800}, {268, 190, 150}, {268, 200, 0}, {140, 203, 1}});
        s.sw->hand = 1;
        s.sw->centreX = 128, s.sw->centreY = -1800;
        s.curve = Put(S_CURVE, {{268, 190, 1950}, {380, 150, 450}});
        s.curve->hand = 1;
        s.curve->centreX = 200, s.curve->centreY = -900;
        Join(s.straight, 1, s.sw, 0);
        Join(s.sw, 1, s.curve, 0);
        return s;
    }

    // The keys of the small layout only: A straight, B curve, C switch.
    static void SmallKeys() {
        for (int slot = 3; slot < TRACK_KEY_COUNT; slot++) {
            FreeTrackDef(TrackKeys[slot]);
            TrackKeys[slot] = nullptr;
        }
    }

    static Image ImageOfMemory() {
        Image image;
        EXPECT_TRUE(BuildLayoutImage(image));
        return image;
    }

    bool LoadImage(const Image& image) {
        std::FILE* f = fmemopen(const_cast<char*>(image.data()), image.size(), "rb");
        if (image.empty()) f = std::fopen("/dev/null", "rb");
        EXPECT_NE(f, nullptr);
        bool ok = LoadLayout(f, message);
        std::fclose(f);
        return ok;
    }

    // Where the pieces header of an image begins, and piece record n (1-based).
    static size_t HeaderAt(const Image& image, int pieces) {
        return image.size() - PIECES_HEADER_SIZE - size_t(pieces) * PIECE_RECORD_SIZE;
    }
    static size_t RecordAt(const Image& image, int pieces, int n) {
        return HeaderAt(image, pieces) + PIECES_HEADER_SIZE + size_t(n - 1) * PIECE_RECORD_SIZE;
    }
};
