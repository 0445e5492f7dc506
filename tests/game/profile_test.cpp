/*
 * Checks a player profile in memory and as the byte layout it is saved in. The first group of
 * tests drives the setters, log appenders and reset, and reads the results back through the
 * getters. The second group turns profiles into bytes with ToFileBytes, compares or alters those
 * bytes at literal offsets, and feeds them to ReadFileBytes on a fresh profile. Since the offsets
 * are written out as numbers, a change to a field's size or order breaks these tests even if
 * saving and loading still agree with each other. Helpers at the top read and write little-endian
 * integers and bounded texts inside a byte vector.
 */
#include "game/profile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/strings.h"
#include "game/profile_file_format.h"
#include "tests/support/sample_players.h"

namespace {

namespace pf = profile_file;

// Reads four bytes, lowest first. Each byte is widened to uint32_t before its shift, since a plain
// uint8_t would promote to int and a top byte of 0x80 or more shifted by 24 would not fit. The
// index is unchecked, so offset + 4 must not pass the end; callers assert the size first.
uint32_t U32At(const std::vector<uint8_t>& bytes, size_t offset)
{
    return static_cast<uint32_t>(bytes[offset]) | static_cast<uint32_t>(bytes[offset + 1]) << 8 |
           static_cast<uint32_t>(bytes[offset + 2]) << 16 |
           static_cast<uint32_t>(bytes[offset + 3]) << 24;
}

// The inverse of U32At: for 0x7FFFFFFF it writes FF FF FF 7F. It overwrites bytes in place and
// never grows the vector, so the four bytes must already exist.
void SetU32At(std::vector<uint8_t>* bytes, size_t offset, uint32_t value)
{
    for (int i = 0; i < 4; ++i) {
        (*bytes)[offset + i] = static_cast<uint8_t>(value >> (8 * i));
    }
}

// Returns the text up to its first zero byte, or the full size bytes if there is none. It undoes
// no shift, so it suits the record texts, which are stored plain, and not the name, chapter or
// location fields.
std::string TextAt(const std::vector<uint8_t>& bytes, size_t offset, size_t size)
{
    const char* p = reinterpret_cast<const char*>(bytes.data() + offset);
    return std::string(p, BoundedLength(p, size));
}

// Every text the profile hands out ends inside its own field.
void ExpectTerminated(const Profile& profile)
{
    // The comparison is strict because a length equal to the field size means that no zero byte
    // was found within the field.
    EXPECT_LT(BoundedLength(profile.GetChapter(), Profile::kTextSize), Profile::kTextSize);
    EXPECT_LT(BoundedLength(profile.GetLocation(), Profile::kTextSize), Profile::kTextSize);
    EXPECT_LT(BoundedLength(profile.GetBackScene(), Profile::kTextSize), Profile::kTextSize);
    EXPECT_LT(BoundedLength(profile.GetName(), Profile::kNameSize), Profile::kNameSize);
    for (const LevelCode& record : profile.GetLevelCodes()) {
        EXPECT_LT(BoundedLength(record.levelName, LevelCode::kNameSize), LevelCode::kNameSize);
        EXPECT_LT(BoundedLength(record.code, LevelCode::kCodeSize), LevelCode::kCodeSize);
    }
    for (const ProgressEvent& record : profile.GetProgressLog()) {
        for (const char* text : {record.textA, record.textB, record.textC, record.textD}) {
            EXPECT_LT(BoundedLength(text, ProgressEvent::kTextSize), ProgressEvent::kTextSize);
        }
    }
}

// Gives one level code and two events, which makes a 3126-byte file. Several tests rely on that
// shape for their offsets, so adding a record here moves the event count and everything after it.
Profile ProfileWithProgress()
{
    Profile profile("abc");
    profile.SetLevelCode("Level05", "010101010101");
    profile.LogItemFound("Hammer");
    profile.LogItemUsed("Hammer", "C1L6V3b");
    return profile;
}

}  // namespace

TEST(Profile, NewProfileHasTheDefaults)
{
    Profile profile("abc");
    EXPECT_STREQ(profile.GetName(), "abc");
    uint32_t music = 0, effects = 0, voice = 0;
    profile.GetVolumes(&music, &effects, &voice);
    EXPECT_EQ(music, 80u);
    EXPECT_EQ(effects, 70u);
    EXPECT_EQ(voice, 90u);
    EXPECT_EQ(profile.fullscreen, 1);
    EXPECT_EQ(profile.widescreen, 1);
    EXPECT_STREQ(profile.GetChapter(), "");
    EXPECT_STREQ(profile.GetLocation(), "");
    EXPECT_STREQ(profile.GetBackScene(), "");
    EXPECT_STREQ(profile.GetLastStoryLevel(), "");
    for (size_t i = 0; i < Profile::kLockBoxCount; ++i) {
        EXPECT_EQ(profile.GetLockBoxFlags()[i], 1) << i;
    }
    // GetLastLevelCode copies into the caller's buffer, which needs room for twelve digits and the
    // terminator.
    char code[LevelCode::kCodeSize];
    profile.GetLastLevelCode(code);
    EXPECT_STREQ(code, "000000000000");
    EXPECT_FALSE(profile.IsReplaying());

    // Eleven characters fit with the terminator; a longer name is cut there.
    EXPECT_STREQ(Profile("abcdefghijklmn").GetName(), "abcdefghijk");
}

// Each volume is judged by itself: a value above 100 is dropped and the earlier one stays, while
// its neighbours are still stored. With 101, 50 and 4294967295 on a new profile, only the effects
// change, giving 80, 50, 90.
TEST(Profile, SetVolumesStoresEachValueUpTo100)
{
    struct Case {
        uint32_t music, effects, voice;
        uint32_t wantMusic, wantEffects, wantVoice;
    };
    const Case cases[] = {
        {101, 50, 4294967295u, 80, 50, 90},
        {100, 0, 100, 100, 0, 100},
        {static_cast<uint32_t>(-1), 101, 7, 80, 70, 7},
    };
    for (const Case& c : cases) {
        // A new profile per case, so that a dropped value shows the default and not what the case
        // before it stored.
        Profile profile("abc");
        profile.SetVolumes(c.music, c.effects, c.voice);
        uint32_t music = 0, effects = 0, voice = 0;
        profile.GetVolumes(&music, &effects, &voice);
        EXPECT_EQ(music, c.wantMusic) << c.music;
        EXPECT_EQ(effects, c.wantEffects) << c.effects;
        EXPECT_EQ(voice, c.wantVoice) << c.voice;
    }
}

TEST(Profile, TextSettersDropWhatDoesNotFit)
{
    Profile profile("abc");
    // 255 characters plus the terminator fill the 256-byte field exactly. One more and the whole
    // text is refused, not cut, unlike the name given to the constructor.
    const std::string longest(255, 'c');
    const std::string tooLong(256, 'c');
    profile.SetChapter(longest.c_str());
    EXPECT_EQ(profile.GetChapter(), longest);
    profile.SetChapter(tooLong.c_str());
    EXPECT_EQ(profile.GetChapter(), longest);

    profile.SetLocation("C1L1V1", "C1L1V0");
    const std::string scene300(300, 's');
    // The two arguments are checked separately: the 300-character location is dropped, yet the
    // back scene moves on to C1L2V1.
    profile.SetLocation(scene300.c_str(), "C1L2V1");
    EXPECT_STREQ(profile.GetLocation(), "C1L1V1");
    EXPECT_STREQ(profile.GetBackScene(), "C1L2V1");

    profile.SetReplaying(true);
    // While replaying, SetLocation changes neither text, so both still hold what was set before
    // the replay.
    profile.SetLocation("C9L9V9", "C9L9V8");
    EXPECT_STREQ(profile.GetLocation(), "C1L1V1");
    EXPECT_STREQ(profile.GetBackScene(), "C1L2V1");
    profile.SetReplaying(false);

    char code[LevelCode::kCodeSize];
    profile.SetLastLevelCode("110000000001");
    // Only a code of exactly twelve characters is taken. The five-digit and the thirteen-digit
    // ones leave 110000000001 in place.
    profile.SetLastLevelCode("11111");
    profile.SetLastLevelCode("1111111111111");
    profile.GetLastLevelCode(code);
    EXPECT_STREQ(code, "110000000001");
    profile.ResetLastLevelCode();
    profile.GetLastLevelCode(code);
    EXPECT_STREQ(code, "000000000000");

    // The value comes first and the index second: this clears flag 5 and leaves its neighbour 4 at
    // 1.
    profile.SetLockBoxFlag(0, 5);
    profile.SetLockBoxFlag(0, 6);
    EXPECT_EQ(profile.GetLockBoxFlags()[5], 0);
    EXPECT_EQ(profile.GetLockBoxFlags()[4], 1);
}

TEST(Profile, LevelCodesKeepOneRecordPerName)
{
    Profile profile("abc");
    char code[LevelCode::kCodeSize];
    // A code of the wrong length does not even create a record for its level.
    profile.SetLevelCode("Level05", "01010");
    EXPECT_TRUE(profile.GetLevelCodes().empty());

    profile.SetLevelCode("Level05", "111100000000");
    profile.SetLevelCode("Level06", "000000000001");
    // Setting a known name again overwrites its code in place, so three valid calls leave two
    // records.
    profile.SetLevelCode("Level05", "111111111111");
    ASSERT_EQ(profile.GetLevelCodes().size(), 2u);
    profile.GetLevelCode("Level05", code);
    EXPECT_STREQ(code, "111111111111");
    // Names compare exactly.
    profile.GetLevelCode("level05", code);
    EXPECT_STREQ(code, "000000000000");
    // An unknown name yields twelve zeros, so a caller can't tell it from a level whose stored
    // code is all zeros.
    profile.GetLevelCode("Nope", code);
    EXPECT_STREQ(code, "000000000000");
}

TEST(Profile, LogAppendersFillTheirRecords)
{
    Profile profile("abc");
    profile.LogItemFound("Key");
    profile.LogItemUsed("Hammer", "C1L6V3b");
    profile.LogSceneCompleted("C1HO1", "C1L2V1");
    profile.LogInitialMoviePlayed("C2L1V2");
    profile.LogPuzzleComplete("Telescope");
    // A repeated event is appended again; the log, unlike the level codes, does not merge
    // duplicates.
    profile.LogItemFound("Key");

    struct Want {
        ProgressEventKind kind;
        const char* a;
        const char* b;
    };
    // LogItemUsed takes the item first but stores the scene in textA and the item in textB. The
    // movie and puzzle appenders share the Milestone kind and are told apart by the fixed word in
    // textA.
    const Want want[] = {
        {ProgressEventKind::ItemFound, "Key", ""},
        {ProgressEventKind::ItemUsed, "C1L6V3b", "Hammer"},
        {ProgressEventKind::SceneCompleted, "C1HO1", "C1L2V1"},
        {ProgressEventKind::Milestone, "InitialMoviePlayed", "C2L1V2"},
        {ProgressEventKind::Milestone, "PuzzleComplete", "Telescope"},
        {ProgressEventKind::ItemFound, "Key", ""},
    };
    const std::vector<ProgressEvent>& log = profile.GetProgressLog();
    // Has to stop the test on a mismatch, because the loop below indexes want by the log's size.
    ASSERT_EQ(log.size(), std::size(want));
    for (size_t i = 0; i < log.size(); ++i) {
        EXPECT_EQ(log[i].kind, want[i].kind) << i;
        EXPECT_STREQ(log[i].textA, want[i].a) << i;
        EXPECT_STREQ(log[i].textB, want[i].b) << i;
        EXPECT_STREQ(log[i].textC, "") << i;
        EXPECT_STREQ(log[i].textD, "") << i;
    }
}

// Reset clears the chapter, both scene texts, the level codes and the log. Volumes, screen mode,
// lock box flags, last story level and last level code outlive it.
TEST(Profile, ResetProgressKeepsTheSettings)
{
    Profile profile = ProfileWithProgress();
    profile.SetChapter("Chapter1");
    profile.SetLocation("C1L1V1", "C1L1V0");
    profile.SetVolumes(10, 20, 30);
    profile.fullscreen = 0;
    profile.SetLockBoxFlag(0, 2);
    profile.SetLastStoryLevel("./data/Chapters/Chapter1.chp");
    profile.SetLastLevelCode("101010101010");

    profile.ResetProgress();
    EXPECT_STREQ(profile.GetChapter(), "");
    EXPECT_STREQ(profile.GetLocation(), "");
    EXPECT_STREQ(profile.GetBackScene(), "");
    EXPECT_TRUE(profile.GetLevelCodes().empty());
    EXPECT_TRUE(profile.GetProgressLog().empty());
    uint32_t music = 0, effects = 0, voice = 0;
    profile.GetVolumes(&music, &effects, &voice);
    // 10 + 20 + 30 gives 60, while volumes put back to their defaults would give 240.
    EXPECT_EQ(music + effects + voice, 60u);
    EXPECT_EQ(profile.fullscreen, 0);
    EXPECT_EQ(profile.GetLockBoxFlags()[2], 0);
    EXPECT_STREQ(profile.GetLastStoryLevel(), "./data/Chapters/Chapter1.chp");
    char code[LevelCode::kCodeSize];
    profile.GetLastLevelCode(code);
    EXPECT_STREQ(code, "101010101010");
}

TEST(ProfileFile, NewPlayerFileHasItsExactBytes)
{
    std::vector<uint8_t> want(pf::kEmptyFileBytes, 0);
    // The array's remaining eight bytes are zero, and the loop shifts them too, so the unused part
    // of the name field is stored as minus the shift, not as zero.
    const char name[11] = "abc";
    for (size_t i = 0; i < 11; ++i) {
        want[i] = static_cast<uint8_t>(name[i] - pf::kNameShift);
    }
    // Each volume takes four bytes, lowest first. Values below 256 need only the first one, and
    // the other three keep the vector's zeros.
    want[11] = 80;
    want[15] = 70;
    want[19] = 90;
    want[23] = 1;
    want[24] = 1;
    // An empty text is 256 zero bytes, each stored with the shift subtracted and wrapped to a
    // byte.
    for (size_t i = 25; i < 281; ++i) {
        want[i] = static_cast<uint8_t>(-pf::kChapterShift);
    }
    // Location and back scene share one shift, so a single run covers both 256-byte fields. The
    // eight bytes from 793 stay zero: they are the two record counts.
    for (size_t i = 281; i < 793; ++i) {
        want[i] = static_cast<uint8_t>(-pf::kLocationShift);
    }
    EXPECT_EQ(Profile("abc").ToFileBytes(), want);
    static_assert(pf::kNameShift != 0 && pf::kChapterShift != 0 && pf::kLocationShift != 0);
}

TEST(ProfileFile, RecordsFollowTheFixedFields)
{
    const std::vector<uint8_t> bytes = ProfileWithProgress().ToFileBytes();
    // 801 bytes hold the fixed fields and both counts, a level code takes 256 + 13 = 269, and an
    // event takes four 256-byte texts plus a four-byte kind, 1028.
    ASSERT_EQ(bytes.size(), 801u + 269u + 2u * 1028u);
    EXPECT_EQ(bytes.size(), 3126u);
    EXPECT_EQ(U32At(bytes, 793), 1u);
    EXPECT_EQ(TextAt(bytes, 797, 256), "Level05");
    EXPECT_EQ(TextAt(bytes, 1053, 13), "010101010101");
    EXPECT_EQ(bytes[1065], 0);
    // The event count follows the level-code records, so its place depends on how many there are:
    // 793 + 4 + 269 = 1066 here, but 797 when there are none.
    EXPECT_EQ(U32At(bytes, 1066), 2u);
    EXPECT_EQ(TextAt(bytes, 1070, 256), "Hammer");
    EXPECT_EQ(TextAt(bytes, 1326, 256), "");
    // The kind comes after the four texts: 1070 + 4 * 256 = 2094.
    EXPECT_EQ(U32At(bytes, 2094), 1u);
    EXPECT_EQ(TextAt(bytes, 2098, 256), "C1L6V3b");
    EXPECT_EQ(TextAt(bytes, 2354, 256), "Hammer");
    EXPECT_EQ(U32At(bytes, 3122), 2u);
    // Record padding is zero, so a file depends only on what the player did.
    EXPECT_EQ(bytes[797 + 7], 0);
    EXPECT_EQ(bytes[797 + 255], 0);
}

TEST(ProfileFile, SaveAndLoadRoundTrip)
{
    Profile saved = ProfileWithProgress();
    saved.SetLevelCode("Level06", "111111111111");
    saved.LogSceneCompleted("C1HO1", "C1L2V1");
    saved.LogPuzzleComplete("Knobs");
    saved.SetVolumes(0, 100, 33);
    saved.fullscreen = 0;
    saved.widescreen = 0;
    saved.SetChapter("Chapter3");
    saved.SetLocation("C3L1V2", "C3L1V1");
    // Fields the file does not hold come back at their defaults.
    saved.SetLockBoxFlag(0, 3);
    saved.SetLastStoryLevel("./data/Chapters/Chapter3.chp");
    saved.SetLastLevelCode("111111111111");
    const std::vector<uint8_t> bytes = saved.ToFileBytes();

    Profile loaded("abc");
    loaded.ReadFileBytes(bytes.data(), bytes.size());
    // Comparing the saved bytes covers every stored field at once; the name matches because both
    // profiles were built with the same one.
    EXPECT_EQ(loaded.ToFileBytes(), saved.ToFileBytes());
    EXPECT_STREQ(loaded.GetChapter(), "Chapter3");
    EXPECT_STREQ(loaded.GetLocation(), "C3L1V2");
    EXPECT_STREQ(loaded.GetBackScene(), "C3L1V1");
    // Music starts at 1 so that the expected 0 can only come from GetVolumes.
    uint32_t music = 1, effects = 0, voice = 0;
    loaded.GetVolumes(&music, &effects, &voice);
    EXPECT_EQ(music, 0u);
    EXPECT_EQ(effects, 100u);
    EXPECT_EQ(voice, 33u);
    EXPECT_EQ(loaded.fullscreen, 0);
    EXPECT_EQ(loaded.widescreen, 0);
    ASSERT_EQ(loaded.GetLevelCodes().size(), 2u);
    EXPECT_STREQ(loaded.GetLevelCodes()[1].levelName, "Level06");
    ASSERT_EQ(loaded.GetProgressLog().size(), 4u);
    EXPECT_EQ(loaded.GetProgressLog()[3].kind, ProgressEventKind::Milestone);
    EXPECT_STREQ(loaded.GetProgressLog()[3].textB, "Knobs");
    EXPECT_EQ(loaded.GetLockBoxFlags()[3], 1);
    EXPECT_STREQ(loaded.GetLastStoryLevel(), "");
    char code[LevelCode::kCodeSize];
    loaded.GetLastLevelCode(code);
    EXPECT_STREQ(code, "000000000000");
}

// The player's name comes from the constructor; the loader passes over the stored one and still
// takes the other fields.
TEST(ProfileFile, TheNameInTheFileDoesNotRenameThePlayer)
{
    Profile other("Mallory");
    other.SetChapter("Chapter5");
    const std::vector<uint8_t> bytes = other.ToFileBytes();
    Profile loaded("abc");
    loaded.ReadFileBytes(bytes.data(), bytes.size());
    EXPECT_STREQ(loaded.GetName(), "abc");
    EXPECT_STREQ(loaded.GetChapter(), "Chapter5");
}

TEST(ProfileFile, ACutOffFileYieldsTheRecordsPresent)
{
    Profile full("abc");
    full.LogItemFound("Hammer");
    full.LogItemUsed("Rope", "C1L6V3b");
    std::vector<uint8_t> bytes = full.ToFileBytes();
    // Three events promised; the second stops 44 bytes into its second text.
    SetU32At(&bytes, 797, 3);
    // Leaves the first event whole and 300 bytes of the second. Nothing is left for the third, so
    // it produces no record.
    bytes.resize(801 + 1028 + 256 + 44);

    Profile loaded("abc");
    loaded.ReadFileBytes(bytes.data(), bytes.size());
    const std::vector<ProgressEvent>& log = loaded.GetProgressLog();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].kind, ProgressEventKind::ItemFound);
    EXPECT_STREQ(log[1].textA, "C1L6V3b");
    EXPECT_STREQ(log[1].textB, "Rope");
    // The kind is the last part of a record and was cut off, so it keeps the value of a fresh
    // record although the texts before it were read.
    EXPECT_EQ(log[1].kind, ProgressEventKind::None);

    // A level-code record cut inside its code keeps the fresh digits after the cut.
    Profile codes("abc");
    codes.SetLevelCode("Level05", "111111111111");
    bytes = codes.ToFileBytes();
    // Five of the code's digits survive. A fresh record starts with twelve zeros, so the result is
    // 11111 followed by seven zeros, and with no bytes left for an event count the log stays
    // empty.
    bytes.resize(797 + 256 + 5);
    Profile partial("abc");
    partial.ReadFileBytes(bytes.data(), bytes.size());
    ASSERT_EQ(partial.GetLevelCodes().size(), 1u);
    EXPECT_STREQ(partial.GetLevelCodes()[0].code, "111110000000");
    EXPECT_TRUE(partial.GetProgressLog().empty());

    // A fixed field that is not there whole keeps the value it had.
    bytes = Profile("abc").ToFileBytes();
    SetU32At(&bytes, 11, 11);
    SetU32At(&bytes, 15, 22);
    SetU32At(&bytes, 19, 33);
    // Bytes 19 and 20 are only half of the voice volume, so 33 is not applied and 90 stays, while
    // music and effects are complete and are taken.
    bytes.resize(21);
    Profile shortFile("abc");
    shortFile.ReadFileBytes(bytes.data(), bytes.size());
    uint32_t music = 0, effects = 0, voice = 0;
    shortFile.GetVolumes(&music, &effects, &voice);
    EXPECT_EQ(music, 11u);
    EXPECT_EQ(effects, 22u);
    EXPECT_EQ(voice, 90u);
}

TEST(ProfileFile, DamagedFilesLoadWithinTheirFields)
{
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        // SIZE_MAX in the two counts means that they are not compared, for input whose record
        // counts aren't worked out here.
        size_t levelCodes;
        size_t events;
    };
    std::vector<Case> cases;

    // Every field filled to its last byte, no terminator anywhere.
    std::vector<uint8_t> unterminated = ProfileWithProgress().ToFileBytes();
    // Covers chapter, location and back scene, and stops before the level-code count so that the
    // counts still describe the records.
    for (size_t i = pf::kChapterOffset; i < pf::kLevelCodeCountOffset; ++i) {
        unterminated[i] = 0x7A;
    }
    std::fill(unterminated.begin() + 797, unterminated.begin() + 797 + 269, 'x');
    // Fills just the four texts of the first event. The event count at 1066 and the kind at 2094
    // keep their values, which is why one level code and two events are still expected.
    std::fill(unterminated.begin() + 1070, unterminated.begin() + 1070 + 1024, 'y');
    cases.push_back({"fields without terminators", unterminated, 1, 2});

    std::vector<uint8_t> hugeCounts = Profile("abc").ToFileBytes();
    SetU32At(&hugeCounts, 793, 0xFFFFFFFFu);
    // The four bytes of the event count are all that is left: one cut-off record.
    cases.push_back({"huge level-code count, no records", hugeCounts, 1, 0});
    std::vector<uint8_t> hugeEvents = Profile("abc").ToFileBytes();
    // The loader has to stop at the end of the bytes and can't size anything from the count: this
    // many records would need about 2.2 TB. One whole record and one spare byte give two events.
    SetU32At(&hugeEvents, 797, 0x7FFFFFFFu);
    hugeEvents.resize(hugeEvents.size() + 1028 + 1);
    cases.push_back({"huge event count, one record and a byte", hugeEvents, 0, 2});

    // data() of an empty vector may be null, so the loader must accept that with a size of 0.
    cases.push_back({"empty", {}, 0, 0});
    uint32_t state = 12345;
    // The sizes stop inside the name, inside the location, at the length of a file without
    // records, and twice beyond it.
    for (size_t size : {5u, 400u, 801u, 1500u, 4000u}) {
        std::vector<uint8_t> garbage(size);
        for (uint8_t& b : garbage) {
            // A fixed seed gives the same bytes on each run, so a failure can be repeated. The
            // byte is taken from bits 16 to 23 because the lowest bits of such a generator repeat
            // quickly.
            state = state * 1103515245u + 12345u;
            b = static_cast<uint8_t>(state >> 16);
        }
        cases.push_back({"garbage", garbage, SIZE_MAX, SIZE_MAX});
    }

    for (const Case& c : cases) {
        Profile profile("abc");
        profile.ReadFileBytes(c.bytes.data(), c.bytes.size());
        // Adds the case's label to failures reported from within ExpectTerminated, whose own lines
        // are the same for each case.
        SCOPED_TRACE(c.what);
        ExpectTerminated(profile);
        if (c.levelCodes != SIZE_MAX) {
            EXPECT_EQ(profile.GetLevelCodes().size(), c.levelCodes);
            EXPECT_EQ(profile.GetProgressLog().size(), c.events);
        }
    }

    Profile filled("abc");
    filled.ReadFileBytes(unterminated.data(), unterminated.size());
    // The last byte of a full field gives way to the terminator: 256 bytes load as 255 characters,
    // and a 13-byte code as twelve.
    EXPECT_EQ(std::strlen(filled.GetChapter()), 255u);
    EXPECT_EQ(std::string(filled.GetLevelCodes()[0].code), std::string(12, 'x'));
    EXPECT_EQ(std::strlen(filled.GetLevelCodes()[0].levelName), 255u);
    EXPECT_EQ(std::strlen(filled.GetProgressLog()[0].textD), 255u);
    char code[LevelCode::kCodeSize];
    // The shortened 255-character name must still find its own record when it is passed back in.
    filled.GetLevelCode(filled.GetLevelCodes()[0].levelName, code);
    EXPECT_EQ(std::string(code), std::string(12, 'x'));
}

// A cut copy's fields count once their last byte is there, each record and each count of
// records as one: of two cut copies, the one counting more goes on.
TEST(ProfileFile, AFieldCountsWholeOnceItsLastByteIsThere)
{
    const std::vector<uint8_t> whole = fixtures::PlayerInTheCellar("abc").ToFileBytes();
    // The sizes below fit only a file with one level code and two events, so another shape ends
    // the test here.
    ASSERT_EQ(whole.size(), 3126u);
    const struct {
        size_t size;
        size_t fields;
    } kCases[] = {
        {0, 0},     {10, 0},    {11, 1},     // the name
        {536, 7},   {537, 8},                // the location
        {793, 9},   {796, 9},   {797, 10},   // the level codes' count
        {1065, 10}, {1066, 11},              // the level code
        {1069, 11}, {1070, 12},              // the events' count
        {2097, 12}, {2098, 13}, {3125, 13}, {3126, 14},  // the two events
    };
    for (const auto& c : kCases) {
        // The whole buffer is passed with a smaller size, which stands for the cut. A record's
        // last byte decides: the level code ends at byte 1065, so 1065 bytes count 10 fields and
        // 1066 count 11.
        EXPECT_EQ(Profile::CountWholeFields(whole.data(), c.size), c.fields) << c.size << " bytes";
    }
}
