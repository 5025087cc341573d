#include "tracks/track_copy_keys.h"

#include "track_fixture.h"
#include "ui/keys.h"

namespace {

using CopyKeys = TrackTest;

// A key on a form of the letters given: what it does, what the form says
// and which fields it offers next.
struct KeyCase {
    const char* letters;  // source, destination
    int key;
    CopyAction action;
    const char* message;
    CopyFields order;
};

TEST_F(CopyKeys, KeysOnTheLettersTyped) {
    Define('A', TRACK_STRAIGHT, 900, 0);
    Define('B', TRACK_CURVE, 1800, 225);
    Define('F', TRACK_CURVE, 1800, 0);  // of no size: put there by hand
    UseKey('U');
    const KeyCase cases[] = {
        {"AD", 1, CopyAction::HELP, "before", CopyFields::DESTINATION_FIRST},
        {"AD", KEY_F1, CopyAction::HELP, "before", CopyFields::DESTINATION_FIRST},
        {"AD", KEY_ESC, CopyAction::LEAVE, "before", CopyFields::DESTINATION_FIRST},
        {"AD", -1, CopyAction::LEAVE, "before", CopyFields::DESTINATION_FIRST},
        {" D", KEY_ENTER, CopyAction::BEEP, "Not a valid key", CopyFields::NORMAL},
        {"A1", KEY_ENTER, CopyAction::BEEP, "Not a valid key", CopyFields::DESTINATION_ONLY},
        {"AA", KEY_ENTER, CopyAction::BEEP, "Cannot copy key to itself", CopyFields::DESTINATION_FIRST},
        {"CD", KEY_ENTER, CopyAction::BEEP, "Source key is not defined", CopyFields::NORMAL},
        {"FD", KEY_ENTER, CopyAction::BEEP, "F not copied: an arc of 0.0\xF8 is not a track piece.",
         CopyFields::NORMAL},
        {"AU", KEY_ENTER, CopyAction::BEEP, "Destination key cannot be overlaid -- in use",
         CopyFields::DESTINATION_FIRST},
        {"AD", KEY_ENTER, CopyAction::COPY_TO_EMPTY, "", CopyFields::NORMAL},
        // Any key that ends the fields but Esc and F1 asks for the copy.
        {"AD", 2, CopyAction::COPY_TO_EMPTY, "", CopyFields::NORMAL},
    };
    for (const KeyCase& c : cases) {
        TrackCopyState s;
        s.source[0] = c.letters[0], s.destination[0] = c.letters[1];
        s.order = CopyFields::DESTINATION_FIRST;
        s.message = "before";
        EXPECT_EQ(TrackCopyKey(s, c.key), c.action) << c.letters << " " << c.key;
        EXPECT_EQ(s.message, c.message) << c.letters << " " << c.key;
        EXPECT_EQ(s.order, c.order) << c.letters << " " << c.key;
        EXPECT_TRUE(s.partial);
        EXPECT_FALSE(s.pending);
    }
}

// A defined destination asks first, with "N" offered; only a yes copies,
// and a no starts the form again in full.
TEST_F(CopyKeys, ADefinedDestinationAsksBeforeTheCopy) {
    Define('A', TRACK_STRAIGHT, 900, 0);
    TrackDef* b = Define('B', TRACK_CURVE, 1800, 225);
    TrackCopyState s;
    s.source[0] = 'A', s.destination[0] = 'B';
    EXPECT_EQ(TrackCopyKey(s, KEY_ENTER), CopyAction::STAY);
    EXPECT_EQ(s.pending, b);
    EXPECT_EQ(s.answer[0], 'N');
    EXPECT_EQ(s.order, CopyFields::ANSWER_ONLY);
    EXPECT_EQ(s.message, "");

    const struct {
        char answer;
        CopyAction action;
        const char* message;
        bool partial;
    } answers[] = {
        {'Y', CopyAction::COPY_OVER, "", true},
        {'y', CopyAction::COPY_OVER, "", true},
        {'N', CopyAction::STAY, "Copy cancelled. Re-enter key(s)", false},
        {' ', CopyAction::STAY, "Copy cancelled. Re-enter key(s)", false},
    };
    for (const auto& a : answers) {
        TrackCopyState asked = s;
        asked.answer[0] = a.answer;
        EXPECT_EQ(TrackCopyKey(asked, KEY_ENTER), a.action) << a.answer;
        EXPECT_EQ(asked.message, a.message) << a.answer;
        EXPECT_EQ(asked.partial, a.partial) << a.answer;
        EXPECT_EQ(asked.order, CopyFields::NORMAL) << a.answer;
        EXPECT_EQ(asked.pending, a.action == CopyAction::COPY_OVER ? b : nullptr) << a.answer;
    }
    // Help while the question waits keeps it waiting.
    TrackCopyState help = s;
    EXPECT_EQ(TrackCopyKey(help, KEY_F1), CopyAction::HELP);
    EXPECT_EQ(help.pending, b);
    EXPECT_EQ(help.order, CopyFields::ANSWER_ONLY);
}

}  // namespace
