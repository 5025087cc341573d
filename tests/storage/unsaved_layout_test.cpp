// The changed flag of the layout as loads and saves leave it, the question
// before a changed layout is dropped, and the recovery file.
#include <fcntl.h>
#include <sys/stat.h>

#include <cstring>
#include <fstream>

#include "layout_fixture.h"
#include "platform/bios.h"
#include "platform/conio.h"
#include "platform/display.h"
#include "state/layout_changed.h"
#include "storage/layout_save.h"
#include "storage/recovery_keeper.h"
#include "storage/unsaved_layout.h"
#include "ui/keys.h"

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const std::string& path, const std::string& contents) {
    std::ofstream(path, std::ios::binary) << contents;
}

void SetTime(const std::string& path, time_t seconds) {
    struct timespec times[2] = {{seconds, 0}, {seconds, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

bool SameScreen(const pc::display::Cell (&a)[pc::display::TEXT_ROWS][pc::display::TEXT_COLS]) {
    return std::memcmp(a, pc::display::Text, sizeof a) == 0;
}

class UnsavedLayoutTest : public LayoutTest {
protected:
    void SetUp() override {
        LayoutTest::SetUp();
        LayoutStored(LayoutFileOfRecord);
        LayoutFileOfRecord.clear();
        pc::conio::ResetConsole();
    }
};

}  // namespace

// A save or a load of the layout file clears the flag and names the file;
// a save or a load that fails leaves both.
TEST_F(UnsavedLayoutTest, OnlyASuccessfulLoadOrSaveClearsTheFlag) {
    SmallLayout();
    const std::string path = Dir() + "/A.TRN";
    MarkLayoutChanged();
    ASSERT_TRUE(SaveLayout(path));
    EXPECT_FALSE(IsLayoutChanged());
    EXPECT_EQ(LayoutFileOfRecord, path);

    MarkLayoutChanged();
    pc::bios::PushKey(uint16_t(KEY_ESC));  // for the error box
    EXPECT_FALSE(SaveLayout(Dir() + "/missing/B.TRN"));
    EXPECT_TRUE(IsLayoutChanged());
    EXPECT_EQ(LayoutFileOfRecord, path);

    WriteFile(Dir() + "/SHORT.TRN", "short");
    EXPECT_FALSE(LoadLayoutFile(Dir() + "/SHORT.TRN", message));
    EXPECT_FALSE(LoadLayoutFile(Dir() + "/NONE.TRN", message));
    EXPECT_TRUE(IsLayoutChanged());

    fs::copy_file(path, Dir() + "/C.TRN");
    EXPECT_TRUE(LoadLayoutFile(Dir() + "/C.TRN", message));
    EXPECT_FALSE(IsLayoutChanged());
    EXPECT_EQ(LayoutFileOfRecord, Dir() + "/C.TRN");
}

// Without a change nothing is asked; Y saves to the file named, N goes on,
// Esc stays; other keys beep. The screen under the box comes back.
TEST_F(UnsavedLayoutTest, TheQuestionAndItsAnswers) {
    SmallLayout();
    const std::string path = Dir() + "/Q.TRN";
    pc::bios::PushKey('y');
    EXPECT_EQ(AskBeforeDroppingLayout(path), DropAnswer::NOT_SAVED);
    EXPECT_FALSE(pc::bios::KeyBufferEmpty()) << "nothing was asked";
    pc::bios::ClearKeyBuffer();
    EXPECT_FALSE(fs::exists(path));

    struct Case {
        std::initializer_list<int> keys;
        DropAnswer answer;
        bool saved;
    };
    const Case cases[] = {
        {{'n'}, DropAnswer::NOT_SAVED, false},
        {{KEY_ESC}, DropAnswer::STAY, false},
        {{'q', KEY_ENTER, KEY_ESC}, DropAnswer::STAY, false},
        {{'Y'}, DropAnswer::SAVED, true},
    };
    for (const Case& c : cases) {
        MarkLayoutChanged();
        pc::display::Cell before[pc::display::TEXT_ROWS][pc::display::TEXT_COLS];
        std::memcpy(before, pc::display::Text, sizeof before);
        for (int key : c.keys) pc::bios::PushKey(uint16_t(key));
        EXPECT_EQ(AskBeforeDroppingLayout(path), c.answer);
        EXPECT_TRUE(pc::bios::KeyBufferEmpty());
        EXPECT_TRUE(SameScreen(before));
        EXPECT_EQ(fs::exists(path), c.saved);
        EXPECT_EQ(IsLayoutChanged(), !c.saved);
    }
    EXPECT_EQ(ReadFile(path), ImageOfMemory());
}

// A save that fails shows its error box and drops nothing; so does Y for a
// layout without a file of its own.
TEST_F(UnsavedLayoutTest, YWithoutASaveStays) {
    SmallLayout();
    MarkLayoutChanged();
    for (int key : {int('y'), KEY_ESC}) pc::bios::PushKey(uint16_t(key));  // the answer, the error box
    EXPECT_EQ(AskBeforeDroppingLayout(Dir() + "/missing/X.TRN"), DropAnswer::STAY);
    EXPECT_TRUE(pc::bios::KeyBufferEmpty()) << "the error box was shown";
    EXPECT_TRUE(IsLayoutChanged());

    for (int key : {int('y'), KEY_ESC}) pc::bios::PushKey(uint16_t(key));
    EXPECT_EQ(AskBeforeDroppingLayout(""), DropAnswer::STAY);
    EXPECT_TRUE(pc::bios::KeyBufferEmpty());
    EXPECT_TRUE(IsLayoutChanged());
}

// The recovery file holds what a save would write; the layout file, the
// flag and the file of record stay.
TEST_F(UnsavedLayoutTest, RecoveryFileBesideTheLayoutFile) {
    SmallLayout();
    const std::string path = Dir() + "/R.TRN";
    WriteFile(path, "the layout file");
    MarkLayoutChanged();
    std::string why;
    ASSERT_TRUE(KeepUnsavedLayout(path, &why)) << why;
    EXPECT_EQ(RecoveryPath(path), path + ".recover");
    EXPECT_EQ(ReadFile(path + ".recover"), ImageOfMemory());
    EXPECT_EQ(ReadFile(path), "the layout file");
    EXPECT_TRUE(IsLayoutChanged());
    EXPECT_TRUE(LayoutFileOfRecord.empty());

    EXPECT_FALSE(KeepUnsavedLayout(Dir() + "/missing/R.TRN", &why));
    EXPECT_EQ(why, "No such file or directory");
}

// The recovery is offered when it is a regular file newer than the layout
// file, or when there is no layout file.
TEST_F(UnsavedLayoutTest, RecoveryWaitsWhenNewerThanTheLayoutFile) {
    const std::string path = Dir() + "/W.TRN", kept = path + ".recover";
    EXPECT_FALSE(RecoveryFileWaits(path)) << "neither file";
    WriteFile(path, "layout");
    EXPECT_FALSE(RecoveryFileWaits(path)) << "no recovery file";
    WriteFile(kept, "kept");
    struct Case {
        time_t layout, recovery;
        bool waits;
    };
    for (const Case& c : {Case{1000, 2000, true}, Case{2000, 1000, false}, Case{1500, 1500, false}}) {
        SetTime(path, c.layout);
        SetTime(kept, c.recovery);
        EXPECT_EQ(RecoveryFileWaits(path), c.waits) << c.layout << " " << c.recovery;
    }
    fs::remove(path);
    EXPECT_TRUE(RecoveryFileWaits(path)) << "the layout file is gone";
    fs::remove(kept);
    fs::create_directory(kept);
    EXPECT_FALSE(RecoveryFileWaits(path)) << "a directory is no recovery file";
}
