#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "layout_fixture.h"
#include "pieces/piece_ends.h"
#include "platform/bios.h"
#include "storage/layout_name.h"
#include "storage/save_restore_menu.h"
#include "ui/keys.h"

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const std::string& path, const Image& image) {
    std::ofstream(path, std::ios::binary) << image;
}

int FilesIn(const std::string& dir) {
    int n = 0;
    for (const auto& e : fs::directory_iterator(dir)) n += e.is_regular_file() || e.is_symlink();
    return n;
}

}  // namespace

// Every type, both senses of curves and switches, a join at each end index
// 0 to 3, saved to a file and loaded back: the same pieces, joins and order.
TEST_F(LayoutTest, RoundTripKeepsPiecesJoinsAndOrder) {
    TrackPiece* s1 = Put(S_STRAIGHT, {{10, 100, 1800}, {138, 100, 0}});
    TrackPiece* c1 = Put(S_CURVE, {{138, 100, 1800}, {200, 80, 300}});
    TrackPiece* w1 = Put(S_SWITCH, {{200, 80, 2100}, {300, 20, 450}, {320, 10, 300}, {210, 84, 1}});
    TrackPiece* c2 = Put(S_CURVE, {{300, 20, 2250}, {400, 30, 3600}});
    TrackPiece* w2 = Put(S_SWITCH, {{320, 10, 2100}, {420, 90, 150}, {440, 70, 300}, {330, 5, -1}});
    TrackPiece* x = Put(S_CROSSOVER, {{400, 30, 1800}, {486, 30, 0}, {420, 90, 1950}, {466, -20, 150}});
    TrackPiece* u = Put(S_UNCOUPLE, {{486, 30, 1800}, {556, 30, 0}});
    TrackPiece* st = Put(S_STRUCTURE, {{600, 300, 0}, {700, 300, 0}, {700, 350, 0}, {600, 350, 0}});
    c1->hand = 1, c2->hand = -1, w1->hand = 1, w2->hand = -1;
    s1->hand = x->hand = u->hand = st->hand = -1;
    c1->centreX = 138, c1->centreY = -1700;
    w2->centreX = -5, w2->centreY = 32000;
    Join(s1, 1, c1, 0);
    Join(c1, 1, w1, 0);
    Join(w1, 1, c2, 0);
    Join(w1, 2, w2, 0);
    Join(c2, 1, x, 0);
    Join(w2, 1, x, 2);
    Join(x, 1, u, 0);
    Join(w2, 2, x, 3);
    ASSERT_TRUE(LayoutIsConsistent());
    std::vector<PieceState> before = Pieces();
    std::string keys = Keys();
    Settings.workWidthFt = 14, Settings.workDepthFt = 9;
    Settings.railCount = 2, Settings.railSeparation = 72;
    Settings.layoutExtra[0] = 7, Settings.layoutExtra[5] = -3;

    std::string path = Dir() + "/ROUND.TRN";
    ASSERT_TRUE(SaveLayout(path));
    ClearLayout();
    ClearTrackKeys();
    Settings.workWidthFt = Settings.workDepthFt = 16;
    Settings.railCount = 3, Settings.railSeparation = 138;
    Settings.layoutExtra[0] = Settings.layoutExtra[5] = 0;

    ASSERT_TRUE(LoadLayoutFile(path, message));
    EXPECT_STREQ(message, "Track layout loaded.");
    EXPECT_EQ(Pieces(), before);
    EXPECT_EQ(Keys(), keys);
    EXPECT_EQ(Settings.workWidthFt, 14);
    EXPECT_EQ(Settings.workDepthFt, 9);
    EXPECT_EQ(Settings.railCount, 2);
    EXPECT_EQ(Settings.railSeparation, 72);
    EXPECT_EQ(Settings.layoutExtra[0], 7);
    EXPECT_EQ(Settings.layoutExtra[5], -3);
    EXPECT_EQ(Settings.versionMinor, 2);

    // Saving what was loaded gives the same file again.
    Image first = ReadFile(path);
    EXPECT_EQ(ImageOfMemory(), first);
}

// The record form: numbers from the list's tail, links as record numbers,
// hand negated, marks dropped, the header's lead not "TRACK".
TEST_F(LayoutTest, FileHoldsRecordNumbersNegatedHandAndAHeaderThatIsNotTrack) {
    Small s = SmallLayout();
    s.sw->keyIndex |= PIECE_MARK;
    Image image = ImageOfMemory();
    s.sw->keyIndex &= PIECE_SLOT_MASK;

    size_t header = HeaderAt(image, 3);
    EXPECT_EQ(header, size_t(SETTINGS_RECORD_SIZE + 8 * 14));   // A to F, C and D with OTHER
    EXPECT_NE(image.compare(header, 5, "TRACK"), 0);
    EXPECT_EQ(WordOf(image, header + 6), 4);
    EXPECT_EQ(WordOf(image, 6), 2);
    EXPECT_EQ(WordOf(image, 8), 2);
    size_t r1 = RecordAt(image, 3, 1), r2 = RecordAt(image, 3, 2), r3 = RecordAt(image, 3, 3);
    EXPECT_EQ(image[r1 + 6], char(S_STRAIGHT));      // the oldest piece comes first
    EXPECT_EQ(image[r2 + 6], char(S_SWITCH));        // mark bit cleared
    EXPECT_EQ(WordOf(image, r1 + 9 + 2), 2);          // straight end 1 -> record 2
    EXPECT_EQ(WordOf(image, r2 + 9 + 0), 1);          // switch end 0 -> record 1
    EXPECT_EQ(WordOf(image, r2 + 9 + 2), 3);
    EXPECT_EQ(WordOf(image, r3 + 9 + 0), 2);
    EXPECT_EQ(WordOf(image, r2 + 9 + 4), 0);          // open end
    EXPECT_EQ(WordOf(image, r2 + 7), -1);             // hand +1 stored as -1
    EXPECT_EQ(WordOf(image, r1 + 7), 1);              // hand -1 stored as +1
    EXPECT_EQ(WordOf(image, r2 + 33 + 6), 1);         // the switch's sense word
    EXPECT_EQ(WordOf(image, r2 + 43), -1800);         // centreY
}

TEST_F(LayoutTest, SaveKeepsTheChangeFlagAndLoadLeavesItAlone) {
    SmallLayout();
    DefinitionsChanged = true;
    ASSERT_TRUE(SaveLayout(Dir() + "/A.TRN"));
    EXPECT_TRUE(DefinitionsChanged);

    ClearTrackKeys();   // no key defined: nothing to save first
    DefinitionsChanged = true;
    ASSERT_TRUE(LoadLayoutFile(Dir() + "/A.TRN", message));
    EXPECT_TRUE(DefinitionsChanged);
    EXPECT_FALSE(fs::exists(ParamFilePath));
}

// Changed definitions reach the parameter file before the file's replace
// them; when they cannot, nothing is loaded.
TEST_F(LayoutTest, ChangedDefinitionsAreSavedFirstOrTheLoadIsRefused) {
    SmallLayout();
    SmallKeys();
    Image image = ImageOfMemory();
    ClearLayout();
    std::string ownKeys = Keys() + "";
    TrackKeys[25] = NewTrackDef('Z', TRACK_STRAIGHT, 1234, 0);
    ownKeys = Keys();
    DefinitionsChanged = true;

    ParamFilePath = Dir() + "/missing/DVNPARM.PRM";
    MemoryState before;
    EXPECT_FALSE(LoadImage(image));
    EXPECT_STREQ(message, "Layout not loaded: the changed track definitions could not be saved.");
    MemoryState().ExpectSame(before);

    ParamFilePath = Dir() + "/DVNPARM.PRM";
    ASSERT_TRUE(LoadImage(image));
    EXPECT_FALSE(DefinitionsChanged);
    EXPECT_EQ(TrackKeys[25], nullptr);
    std::string param = ReadFile(ParamFilePath);
    ASSERT_GE(param.size(), size_t(SETTINGS_RECORD_SIZE + 14));
    EXPECT_NE(param.find(std::string("TRACK\0Z", 7)), std::string::npos);
}

TEST_F(LayoutTest, EmptyLayoutsAndEmptyDefinitionSections) {
    // Keys and no pieces: the header is the file's last 8 bytes.
    Image keysOnly = ImageOfMemory();
    EXPECT_EQ(keysOnly.size(), size_t(SETTINGS_RECORD_SIZE + 8 * 14 + 8));
    std::string keys = Keys();
    SmallLayout();
    CurrentPiece = FirstPiece;
    OnTrack = 1;
    View.scrollX = 336, View.cursorX = 5, View.cursorY = 6;
    ASSERT_TRUE(LoadImage(keysOnly));
    EXPECT_STREQ(message, "Track layout loaded.");
    EXPECT_EQ(FirstPiece, nullptr);
    EXPECT_EQ(CurrentPiece, nullptr);
    EXPECT_EQ(OnTrack, 0);
    EXPECT_EQ(View.scrollX, 0);
    EXPECT_EQ(View.cursorX, 10);
    EXPECT_EQ(View.cursorY, 10);
    EXPECT_EQ(Keys(), keys);

    // No definitions section at all: no key stays defined.
    Image bare = keysOnly.substr(0, SETTINGS_RECORD_SIZE) + keysOnly.substr(keysOnly.size() - 8);
    ASSERT_TRUE(LoadImage(bare));
    EXPECT_EQ(Keys(), "");
    EXPECT_EQ(FirstPiece, nullptr);
}

TEST_F(LayoutTest, LayoutOfStructuresOnlyIsPlacedLikeAnEmptyOne) {
    Put(S_STRUCTURE, {{900, 500, 0}, {1000, 500, 0}, {1000, 600, 0}, {900, 600, 0}});
    Put(S_STRUCTURE, {{100, 100, 0}, {200, 100, 0}, {200, 150, 0}, {100, 150, 0}});
    Image image = ImageOfMemory();
    ClearLayout();
    ASSERT_TRUE(LoadImage(image));
    EXPECT_EQ(Pieces().size(), 2u);
    EXPECT_EQ(CurrentPiece, nullptr);
    EXPECT_EQ(OnTrack, 0);
    EXPECT_EQ(View.scrollX, 0);
    EXPECT_EQ(View.scrollY, 0);
    EXPECT_EQ(View.cursorX, 10);
    EXPECT_EQ(View.cursorY, 10);
}

// The cursor goes to end 0 of the newest piece that is not a structure; the
// view scrolls 4 ft across and 2 ft down until that end is in view.
TEST_F(LayoutTest, LoadScrollsTheCurrentEndIntoView) {
    struct Case { int x, y, driver; double aspect; int scrollX, scrollY, cursorX, cursorY; };
    const Case cases[] = {
        {1000, 100, 9, 1.0, 672, 0, 328, 100},    // 1000 and 664 are above 588
        {1000, 100, 7, 1.55, 336, 0, 664, 65},    // Hercules shows 672 across
        {588, 336, 9, 1.0, 0, 0, 588, 336},       // on the edge: no scroll
        {589, 337, 3, 1.37, 336, 168, 253, 123},
        {1344, 1344, 9, 1.0, 1008, 1008, 336, 336},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.x);
        ClearLayout();
        Straight(k.x, k.y, k.x + 100, k.y, 0);
        Put(S_STRUCTURE, {{10, 10, 0}, {20, 10, 0}, {20, 20, 0}, {10, 20, 0}});   // newest
        Settings.graphDriver = int16_t(k.driver);
        View.aspect = k.aspect;
        Image image = ImageOfMemory();
        ClearLayout();
        ASSERT_TRUE(LoadImage(image));
        ASSERT_NE(CurrentPiece, nullptr);
        EXPECT_EQ(PieceType(CurrentPiece), TRACK_STRAIGHT);
        EXPECT_EQ(CurrentEnd, 0);
        EXPECT_EQ(PreviousPiece, nullptr);
        EXPECT_EQ(OnTrack, 1);
        EXPECT_EQ(View.scrollX, k.scrollX);
        EXPECT_EQ(View.scrollY, k.scrollY);
        EXPECT_EQ(View.cursorX, k.cursorX);
        EXPECT_EQ(View.cursorY, k.cursorY);
    }
}

// A version 2.1 file holds whole degrees: directions and arcs come back in
// tenths, but a switch's fourth word (its sense) and a structure's sides
// stay as stored.
TEST_F(LayoutTest, Version21FileIsConvertedToTenths) {
    TrackKeys[S_CURVE]->value2 = 30;
    TrackKeys[S_SWITCH]->value2 = 15;
    TrackPiece* c = Put(S_CURVE, {{100, 100, 180}, {150, 80, 90}});
    TrackPiece* w = Put(S_SWITCH, {{150, 80, 270}, {200, 60, 105}, {210, 80, 90}, {160, 82, 1}});
    TrackPiece* st = Put(S_STRUCTURE, {{400, 400, 0}, {500, 400, 0}, {500, 450, 0}, {400, 450, 36}});
    (void)c, (void)w, (void)st;
    Image image = ImageOfMemory();
    PutWord(image, 8, 1);   // versionMinor
    ClearLayout();
    ASSERT_TRUE(LoadImage(image));
    std::vector<PieceState> p = Pieces();   // newest first
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(p[2].angle[0], 1800);
    EXPECT_EQ(p[2].angle[1], 900);
    EXPECT_EQ(p[1].angle[0], 2700);
    EXPECT_EQ(p[1].angle[1], 1050);
    EXPECT_EQ(p[1].angle[2], 900);
    EXPECT_EQ(p[1].angle[3], 1);
    EXPECT_EQ(p[0].angle[3], 360);
    EXPECT_EQ(TrackKeys[S_CURVE]->value2, 300);
    EXPECT_EQ(TrackKeys[S_SWITCH]->value2, 150);
    EXPECT_EQ(TrackKeys[S_STRUCTURE]->value2, 600);
    EXPECT_EQ(Settings.versionMinor, 2);   // what is in memory is in tenths
}

// Every damaged file is refused with what is wrong, and the layout, the
// keys, the settings and the view stay exactly as they were.
TEST_F(LayoutTest, DamagedFilesAreRefusedAndNothingIsLost) {
    SmallLayout();
    SmallKeys();
    const Image good = ImageOfMemory();
    const size_t header = HeaderAt(good, 3);
    const size_t r1 = RecordAt(good, 3, 1), r2 = RecordAt(good, 3, 2);
    const size_t otherC = header - 14;   // the switch's OTHER record

    // What is in memory: another layout, with a cursor and scrolled view.
    ClearLayout();
    Straight(50, 50, 178, 50, 0);
    Straight(178, 50, 306, 50, 0);
    LinkPiece(FirstPiece->next, FirstPiece, 1);
    CurrentPiece = FirstPiece;
    CurrentEnd = 1;
    PreviousPiece = FirstPiece->next;
    OnTrack = 1;
    View.scrollX = 336, View.scrollY = 168, View.cursorX = 40, View.cursorY = 50;
    TrackKeys[30] = NewTrackDef('e', TRACK_CURVE, 1500, 225);
    DefinitionsChanged = true;   // a save first would need a parameter file
    ParamFilePath = Dir() + "/missing/DVNPARM.PRM";

    struct Case {
        const char* what;
        Image image;
        const char* message;
    };
    auto with = [&](size_t at, int word) { Image i = good; PutWord(i, at, word); return i; };
    auto withByte = [&](size_t at, int byte) { Image i = good; i[at] = char(byte); return i; };
    Image noOther = good.substr(0, otherC) + good.substr(header);
    Image unknownType = withByte(SETTINGS_RECORD_SIZE + 7, 9);   // key A's type
    const Case cases[] = {
        {"no bytes", "", "Layout file is empty."},
        {"short settings", good.substr(0, 1000), "Layout file is empty."},
        {"settings only", good.substr(0, SETTINGS_RECORD_SIZE),
         "Layout file ends early: its pieces header is missing."},
        {"no header", good.substr(0, header), "Layout file ends early: its pieces header is missing."},
        {"half a header", good.substr(0, header + 5),
         "Layout file ends early: its pieces header is missing."},
        {"cut definition", good.substr(0, SETTINGS_RECORD_SIZE + 20),
         "Layout file ends early: its last track definition is cut short."},
        {"count 0", with(header + 6, 0), "Layout file damaged: piece count 0 in its header is below 1."},
        {"count -4", with(header + 6, -4),
         "Layout file damaged: piece count -4 in its header is below 1."},
        {"a record missing", good.substr(0, good.size() - 1),
         "Layout file ends early: 2 of its 3 track pieces are there."},
        {"count too high", with(header + 6, 32767),
         "Layout file ends early: 3 of its 32766 track pieces are there."},
        {"link past the end", with(r1 + 9 + 6, 4),
         "Layout file damaged: piece 1 links to 4 (only 3 pieces)."},
        {"negative link", with(r2 + 9 + 4, -1),
         "Layout file damaged: piece 2 links to -1 (only 3 pieces)."},
        {"slot 52", withByte(r2 + 6, 52), "Layout file damaged: piece 2 has key slot 52 (above 51)."},
        {"marked slot", withByte(r1 + 6, 0x80),
         "Layout file damaged: piece 1 has key slot 128 (above 51)."},
        {"undefined key", withByte(r1 + 6, S_CROSSOVER),
         "Layout file damaged: piece 1 uses key D, not defined in the file."},
        {"switch without its third measurement", noOther,
         "Layout file damaged: key C lacks its third measurement."},
        {"unknown type", unknownType, "Layout file damaged: piece 1 uses key A of unknown type 9."},
        {"work area too wide", with(1658, 17),
         "Layout file damaged: work area 17 x 8 ft (at most 16 x 16)."},
        {"negative depth", with(1660, -1),
         "Layout file damaged: work area 12 x -1 ft (at most 16 x 16)."},
        {"four rails", with(1662, 4), "Layout file damaged: 4 rails 138 hundredths of an inch apart."},
        {"rails too far apart", with(1664, 901),
         "Layout file damaged: 3 rails 901 hundredths of an inch apart."},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        MemoryState before;
        std::strcpy(message, "unchanged");
        EXPECT_FALSE(LoadImage(k.image));
        EXPECT_STREQ(message, k.message);
        MemoryState().ExpectSame(before);
    }

    // Files that cannot be read at all.
    MemoryState before;
    EXPECT_FALSE(LoadLayoutFile(Dir(), message));
    EXPECT_TRUE(std::string(message).ends_with("/DamagedFilesAreRefusedAndNothingIsLost is not a regular file."))
        << message;
    EXPECT_FALSE(LoadLayoutFile(Dir() + "/NONE.TRN", message));
    EXPECT_STREQ(message, "Cannot open layout file: No such file or directory");
    MemoryState().ExpectSame(before);
}

// A join that the named piece does not return is opened, and so are joins
// on ends the type does not have and joins to the piece itself; the load
// still counts as a success.
TEST_F(LayoutTest, OneSidedAndImpossibleJoinsAreOpened) {
    SmallLayout();
    SmallKeys();
    const Image good = ImageOfMemory();
    const size_t r1 = RecordAt(good, 3, 1), r2 = RecordAt(good, 3, 2), r3 = RecordAt(good, 3, 3);
    struct Case {
        const char* what;
        size_t at;
        int word;
        int straightLinks, switchLinks, curveLinks;   // joined ends, as bits
    };
    const Case cases[] = {
        {"curve does not link back", r3 + 9, 0, 0b10, 0b001, 0b00},
        {"straight's end 3", r1 + 9 + 6, 2, 0b10, 0b011, 0b01},
        {"switch to itself", r2 + 9 + 4, 2, 0b10, 0b011, 0b01},
        {"second join to a piece that returns one", r2 + 9 + 4, 1, 0b10, 0b011, 0b01},
        {"curve's end 1 to the straight", r3 + 9 + 2, 1, 0b10, 0b011, 0b01},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Image image = good;
        PutWord(image, k.at, k.word);
        ClearLayout();
        ASSERT_TRUE(LoadImage(image));
        EXPECT_STREQ(message, "Track layout loaded.");
        EXPECT_TRUE(LayoutIsConsistent());
        auto joined = [](const TrackPiece* p) {
            int bits = 0;
            for (int i = 0; i < 4; i++) bits |= p->link[i] ? 1 << i : 0;
            return bits;
        };
        TrackPiece* curve = FirstPiece;
        TrackPiece* sw = curve->next;
        TrackPiece* straight = sw->next;
        EXPECT_EQ(joined(straight), k.straightLinks);
        EXPECT_EQ(joined(sw), k.switchLinks);
        EXPECT_EQ(joined(curve), k.curveLinks);
    }
}

// The count word numbers at most 32766 pieces.
TEST_F(LayoutTest, TheLargestLayoutRoundTripsAndOneMoreIsRefused) {
    SmallKeys();
    for (int i = 0; i < MAX_LAYOUT_PIECES; i++) Straight(i % 1000, i / 1000 * 10, i % 1000 + 5, i / 1000 * 10, 0);
    Image image = ImageOfMemory();
    EXPECT_EQ(WordOf(image, HeaderAt(image, MAX_LAYOUT_PIECES) + 6), 32767);
    ClearLayout();
    ASSERT_TRUE(LoadImage(image));
    EXPECT_EQ(Pieces().size(), size_t(MAX_LAYOUT_PIECES));
    EXPECT_EQ(FirstPiece->x[0], (MAX_LAYOUT_PIECES - 1) % 1000);

    // No piece can be made past the limit; one pushed anyway is never saved.
    TrackPiece* extra = new TrackPiece{};
    PushPiece(extra);
    Image tooMany;
    EXPECT_FALSE(BuildLayoutImage(tooMany));
    pc::bios::PushKey(uint16_t(KEY_ESC));   // the error box waits for a key
    EXPECT_FALSE(SaveLayout(Dir() + "/BIG.TRN"));
    EXPECT_FALSE(fs::exists(Dir() + "/BIG.TRN"));
}

// The new file takes the old one's place whole: same mode, through a link
// the file it names, nothing left behind; a failed save leaves the old.
TEST_F(LayoutTest, SaveReplacesTheFileWholeOrNotAtAll) {
    SmallLayout();
    std::string dir = Dir();
    std::string path = dir + "/LAYOUT.TRN";
    WriteFile(path, "old contents");
    chmod(path.c_str(), 0640);
    ASSERT_TRUE(SaveLayout(path));
    EXPECT_EQ(ReadFile(path), ImageOfMemory());
    struct stat st;
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(FilesIn(dir), 1);

    std::string link = dir + "/LINK.TRN";
    fs::create_symlink("LAYOUT.TRN", link);
    ClearLayout();
    Straight(0, 0, 100, 0, 0);
    ASSERT_TRUE(SaveLayout(link));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadFile(path), ImageOfMemory());
    EXPECT_EQ(FilesIn(dir), 2);

    // A directory in the file's place cannot be replaced.
    fs::create_directory(dir + "/DIR.TRN");
    pc::bios::PushKey(uint16_t(KEY_ESC));
    EXPECT_FALSE(SaveLayout(dir + "/DIR.TRN"));
    EXPECT_TRUE(fs::is_directory(dir + "/DIR.TRN"));
    EXPECT_EQ(FilesIn(dir), 2);
    pc::bios::PushKey(uint16_t(KEY_ESC));
    EXPECT_FALSE(SaveLayout(dir + "/missing/X.TRN"));
    EXPECT_TRUE(pc::bios::KeyBufferEmpty()) << "no error box was shown";
}

TEST(LayoutName, TypedNamesBecomeFullPaths) {
    std::string dir = std::string(std::getenv("DORVANE_TEST_TMP") ? std::getenv("DORVANE_TEST_TMP")
                                                                   : "/tmp");
    struct Case { const char* typed; const char* cwd; std::string path; bool refused; };
    const Case cases[] = {
        {"MY.TRN", "/home/u", "/home/u/MY.TRN", false},
        {"MY.TRN   ", "/home/u", "/home/u/MY.TRN", false},
        {"  lead.trn", "/w", "/w/  lead.trn", false},
        {"MY.TRN", "/", "/MY.TRN", false},
        {"/abs/x.trn", "/home/u", "/abs/x.trn", false},
        {"sub/../x.trn", "/d", "/d/x.trn", false},
        {"./sub/./x.trn", "/d", "/d/sub/x.trn", false},
        {"", "/d", "", true},
        {"      ", "/d", "", true},
        {"dir/", "/d", "", true},
        {"..", "/d/e", "", true},
        {"/", "/d", "", true},
        {".", dir.c_str(), "", true},
        {"/tmp", "/d", "", true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.typed);
        const char* refusal = "none";
        EXPECT_EQ(CompleteLayoutPath(k.typed, k.cwd, &refusal), k.path);
        EXPECT_EQ(refusal != nullptr, k.refused);
    }
    const char* refusal;
    CompleteLayoutPath("", "/d", &refusal);
    EXPECT_STREQ(refusal, "Please type the name of the layout file.");
    CompleteLayoutPath("/tmp", "/d", &refusal);
    EXPECT_STREQ(refusal, "That name is a directory: please type a file name.");
}

TEST(LayoutName, LongPathsShowTheirEnd) {
    EXPECT_EQ(ShownLayoutPath("/a/NONAME.TRN", 76), "/a/NONAME.TRN");
    std::string longPath = "/" + std::string(80, 'd') + "/LAST.TRN";
    std::string shown = ShownLayoutPath(longPath, 76);
    EXPECT_EQ(shown.size(), 76u);
    EXPECT_EQ(shown.substr(0, 3), "...");
    EXPECT_EQ(shown.substr(shown.size() - 9), "/LAST.TRN");
    EXPECT_EQ(ShownLayoutPath(std::string(76, 'x'), 76), std::string(76, 'x'));
}
