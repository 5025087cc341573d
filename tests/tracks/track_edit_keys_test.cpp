#include "tracks/track_edit_keys.h"

#include <cstring>

#include "track_fixture.h"
#include "ui/keys.h"

namespace {

using EditKeys = TrackTest;

std::string Text(const char* field) { return std::string(field, MEASURE_WIDTH); }

TEST_F(EditKeys, TheFormOpensOnTheDefinition) {
    TrackEditState s = OpeningTrackEdit('N', false, nullptr);  // a new key
    EXPECT_EQ(s.type, 0);
    EXPECT_EQ(s.typeText[0], '0');
    EXPECT_EQ(s.first, -1);
    EXPECT_EQ(Text(s.firstText), " 0.00");
    EXPECT_EQ(Text(s.arcText), "  0.0");
    EXPECT_EQ(s.message, " ");
    EXPECT_FALSE(s.partial);
    EXPECT_EQ(OpeningTrackEdit('N', true, nullptr).first, 0);  // in use, left with no record

    const struct {
        int type, v1, v2, ext;
        const char *first, *second, *arc;
    } cases[] = {
        {TRACK_CURVE, 1800, 225, -1, "18.00", " 0.00", " 22.5"},
        {TRACK_SWITCH, 2400, 150, 900, "24.00", " 9.00", " 15.0"},
        {TRACK_STRUCTURE, 1200, 600, -1, "12.00", " 6.00", "  0.0"},
    };
    for (const auto& c : cases) {
        TrackEditState d = OpeningTrackEdit('A', false, Define('A', c.type, c.v1, c.v2, c.ext));
        EXPECT_EQ(d.type, c.type);
        EXPECT_EQ(d.previousType, c.type);
        EXPECT_EQ(d.typeText[0], '0' + c.type);
        EXPECT_EQ(d.first, 0);
        EXPECT_EQ(Text(d.firstText), c.first) << c.type;
        EXPECT_EQ(Text(d.secondText), c.second) << c.type;
        EXPECT_EQ(Text(d.arcText), c.arc) << c.type;
    }
}

// A key on a form of the type and texts given: what it does, what it says
// and what the form takes.
TEST_F(EditKeys, KeysOnTheTextsTyped) {
    const struct Case {
        int type;
        char typeText;
        const char *first, *arc;
        int key;
        bool quitting;
        EditAction action;
        const char* message;
        int typeAfter;
        bool partial;
    } cases[] = {
        {TRACK_CURVE, '2', "18.00", " 22.5", KEY_F1, false, EditAction::HELP, " ", TRACK_CURVE, true},
        {TRACK_CURVE, '2', "18.00", " 22.5", 1, false, EditAction::HELP, " ", TRACK_CURVE, true},
        {TRACK_CURVE, '2', "18.00", " 22.5", -1, false, EditAction::LEAVE, " ", TRACK_CURVE, true},
        {TRACK_CURVE, '2', "18.00", " 22.5", KEY_ENTER, false, EditAction::STAY, " ", TRACK_CURVE, true},
        {TRACK_CURVE, '2', "18.00", " 22.5", KEY_ESC, false, EditAction::LEAVE, " ", TRACK_CURVE, true},
        {TRACK_CURVE, '2', "18.00", " 22.5", CHAR_ESC, false, EditAction::LEAVE, " ", TRACK_CURVE, true},
        {TRACK_CURVE, '2', "18.00", " 22.5", KEY_F2, false, EditAction::CALCULATOR, " ", TRACK_CURVE, false},
        {TRACK_CURVE, '2', "18.00", " 22.5", 2, false, EditAction::CALCULATOR, " ", TRACK_CURVE, false},
        {TRACK_CURVE, '2', "x    ", " 22.5", KEY_ENTER, false, EditAction::BEEP, "Invalid Radius value",
         TRACK_CURVE, true},
        {TRACK_STRAIGHT, '1', "x    ", "  0.0", KEY_ENTER, false, EditAction::BEEP, "Invalid Length value",
         TRACK_STRAIGHT, true},
        {TRACK_CURVE, '2', "18.00", "x    ", KEY_ENTER, false, EditAction::BEEP, "Invalid Arc value",
         TRACK_CURVE, true},
        // Esc on values the form cannot take: a beep, or the drop of a quit.
        {TRACK_CURVE, '2', "x    ", " 22.5", KEY_ESC, false, EditAction::BEEP, "Invalid Radius value",
         TRACK_CURVE, true},
        {TRACK_CURVE, '2', "x    ", " 22.5", KEY_ESC, true, EditAction::DROP, "Invalid Radius value",
         TRACK_CURVE, true},
        // F3 resets the type: the form is shown again in full.
        {TRACK_CURVE, '2', "x    ", " 22.5", KEY_F3, false, EditAction::STAY, " ", 0, false},
        {0, '7', " 0.00", "  0.0", KEY_ENTER, false, EditAction::BEEP, "Invalid track section type", 0, true},
        {0, '2', " 0.00", "  0.0", KEY_ENTER, false, EditAction::STAY, " ", TRACK_CURVE, false},
    };
    for (const Case& c : cases) {
        TrackEditState s = OpeningTrackEdit('A', false, nullptr);
        s.type = s.previousType = c.type;
        s.typeText[0] = c.typeText;
        std::memcpy(s.firstText, c.first, MEASURE_WIDTH);
        std::memcpy(s.arcText, c.arc, MEASURE_WIDTH);
        s.message = "before";
        const std::string what = std::string(c.first) + "/" + c.arc + " key " + std::to_string(c.key);
        EXPECT_EQ(TrackEditKey(s, c.key, c.quitting), c.action) << what;
        EXPECT_EQ(s.message, c.message) << what;
        EXPECT_EQ(s.type, c.typeAfter) << what;
        EXPECT_EQ(s.partial, c.partial) << what;
    }
}

// Sound values are taken and rewritten as the form shows them; a new key
// counts as edited once a round has passed.
TEST_F(EditKeys, SoundValuesAreTakenAndRewritten) {
    TrackEditState s = OpeningTrackEdit('A', false, nullptr);
    s.type = s.previousType = TRACK_CURVE;
    s.typeText[0] = '2';
    std::memcpy(s.firstText, "18   ", MEASURE_WIDTH);
    std::memcpy(s.arcText, "22.5 ", MEASURE_WIDTH);
    EXPECT_EQ(TrackEditKey(s, KEY_ENTER, false), EditAction::STAY);
    EXPECT_EQ(s.first, 1800);
    EXPECT_EQ(s.arc, 225);
    EXPECT_EQ(Text(s.firstText), "18.00");
    EXPECT_EQ(Text(s.arcText), " 22.5");

    // A key in use only shows: any key leaves it.
    TrackEditState shown = OpeningTrackEdit('A', true, Define('A', TRACK_STRAIGHT, 900, 0));
    EXPECT_EQ(TrackEditKey(shown, KEY_F3, false), EditAction::LEAVE);
    EXPECT_EQ(shown.type, TRACK_STRAIGHT);
}

}  // namespace
