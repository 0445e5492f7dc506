/*
 * Pins down the scene file format from both sides. Scene builds a filled SceneFile,
 * EncodeSceneFile turns it into bytes, and the tests either compare those bytes with fixed sizes
 * and offsets or hand them to ParseSceneFile, whole, cut short or altered. The type word decides
 * which parts follow the common header, unless the caller asks for the BoxAndKeys layout, which
 * has none of the type-specific parts. Later tests cover the flags of the leading objects and
 * reading through a file on disk.
 */
#include "scenes/scene_file.h"

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/crt_rand.h"
#include "engine/strings.h"
#include "tests/scenes/data_folder_fixture.h"

namespace {

// Builds the word from its bytes, lowest first, so the test does not depend on the machine's byte
// order: D4 C3 B2 A1 gives 0xA1B2C3D4. Each byte is widened before the shift, since shifting a
// promoted int by 24 could reach its sign bit. at() throws if the offset lies beyond the data.
uint32_t Word(const std::vector<uint8_t>& b, size_t at)
{
    return static_cast<uint32_t>(b.at(at)) | static_cast<uint32_t>(b.at(at + 1)) << 8 |
           static_cast<uint32_t>(b.at(at + 2)) << 16 | static_cast<uint32_t>(b.at(at + 3)) << 24;
}

float Float(const std::vector<uint8_t>& b, size_t at)
{
    const uint32_t w = Word(b, at);
    float f = 0.0f;
    std::memcpy(&f, &w, 4);
    return f;
}

// Reads up to the first NUL with no check against the vector's end, so it suits only fields that
// are known to be terminated.
std::string Text(const std::vector<uint8_t>& b, size_t at)
{
    return std::string(reinterpret_cast<const char*>(b.data() + at));
}

// Inverse of Word: overwrites four bytes in place, lowest first. The vector must already reach
// that far, or at() throws.
void PutWord(std::vector<uint8_t>& b, size_t at, uint32_t w)
{
    for (int i = 0; i < 4; ++i) {
        b.at(at + i) = static_cast<uint8_t>(w >> (8 * i));
    }
}

LevelObject Object(const char* name, float x)
{
    LevelObject o;
    // The fields get different values so that a swap in the writer shows up, and the fractions are
    // exact in binary, so floats can be compared with EXPECT_EQ. The flag starts at 0 so that a
    // later activation is visible.
    o.active = 0;
    o.unused = 71;
    o.clueTextId = 72;
    o.clueSlot = 73;
    o.spriteId = 74;
    CopyString(o.internalName, name);
    CopyString(o.displayName, (std::string("the ") + name).c_str());
    o.x = x;
    o.y = 2.5f;
    o.width = 30.0f;
    o.height = 40.0f;
    o.rotation = 0.75f;
    o.u0 = 0.125f;
    o.v0 = 0.25f;
    o.u1 = 0.5f;
    o.v1 = 0.625f;
    return o;
}

// A file of the given type with every field filled.
SceneFile Scene(int32_t type, size_t objects, size_t targets, size_t hotspots, size_t placements)
{
    SceneFile s;
    s.unusedWord = 0xA1B2C3D4u;
    s.type = type;
    CopyString(s.rewardItem, "Hammer");
    CopyString(s.levelName, "C1L1V1");
    CopyString(s.introText, "Find the hidden things.");
    CopyString(s.outroText, "Well done.");
    CopyString(s.backgroundPicture, "bg.jpg");
    CopyString(s.objectsPicture, "objects.png");
    CopyString(s.hidingPicture, "hiding.png");
    // Only types 2 and 3 have a slot for this picture in the file; filled for another type it
    // would be lost in writing.
    if (type == 2 || type == 3) {
        CopyString(s.extraPicture, "extra.png");
    }
    CopyString(s.backAnimPicture, "clouds.png");
    s.backAnimSpeed = 1.5f;
    s.backAnimY = -20;
    for (size_t i = 0; i < objects; ++i) {
        s.objects.push_back(Object(("Obj" + std::to_string(i)).c_str(), 100.0f + i));
    }
    for (size_t i = 0; i < targets; ++i) {
        s.targets.push_back(Object(("Tgt" + std::to_string(i)).c_str(), 500.0f + i));
    }
    if (type == 4) {
        CopyString(s.initialMovie, "Opening.avi");
    }
    for (size_t i = 0; i < hotspots; ++i) {
        Hotspot h;
        h.active = 1;
        h.kind = static_cast<int32_t>(HotspotKind::ItemSpot);
        h.direction = 10;
        CopyString(h.firstText, "Door");
        CopyString(h.secondText, "Key");
        CopyString(h.thirdText, ("C1L6V" + std::to_string(i)).c_str());
        h.x = 10.0f;
        h.y = 20.0f;
        h.width = 30.0f;
        h.height = 40.0f;
        s.hotspots.push_back(h);
    }
    for (size_t i = 0; i < placements; ++i) {
        ItemPlacement p;
        CopyString(p.itemId, "Hammer");
        p.x = 100.0f;
        p.y = 200.0f;
        p.width = 50.0f;
        p.height = 60.0f;
        p.unused = 9;
        s.placements.push_back(p);
    }
    return s;
}

}  // namespace

TEST(SceneFileLayout, RecordsAndHeaderHaveTheirFileSizes)
{
    EXPECT_EQ(LevelObject::kFileBytes, 568u);
    EXPECT_EQ(Hotspot::kFileBytes, 1056u);
    EXPECT_EQ(ItemPlacement::kFileBytes, 532u);
    // Two words, two 256-byte texts, two of 1024 and three picture names of 256: 8 + 512 + 2048 +
    // 768 = 3336.
    EXPECT_EQ(SceneFile::kHeaderBytes, 3336u);

    struct Case {
        int32_t type;
        size_t n, m, h, p;
        size_t bytes;
    };
    // 3604 is the header plus 268 bytes of back animation: a 256-byte name, speed, y and the
    // object count. Type 2 adds a 256-byte picture (3860), type 3 that and a target count (3864),
    // type 4 a movie name and two counts (3604 + 256 + 4 + 4 = 3868). Match targets have the size
    // of objects, hence 2 + 3 = 5 records.
    const Case cases[] = {
        {1, 3, 0, 0, 0, 3604 + 568 * 3},
        {2, 2, 0, 0, 0, 3860 + 568 * 2},
        {3, 2, 3, 0, 0, 3864 + 568 * 5},
        {4, 1, 0, 2, 3, 3868 + 568 * 1 + 1056 * 2 + 532 * 3},
        {4, 0, 0, 0, 0, 3868},
        // Unknown types have no tail.
        {7, 1, 0, 0, 0, 3604 + 568},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(EncodeSceneFile(Scene(c.type, c.n, c.m, c.h, c.p)).size(), c.bytes);
    }
    // The box files keep the plain layout whatever their type word.
    for (int32_t type : {2, 3, 4}) {
        SCOPED_TRACE(type);
        EXPECT_EQ(EncodeSceneFile(Scene(type, 1, 1, 2, 3), SceneFileLayout::BoxAndKeys).size(),
                  3604u + 568u);
    }
}

TEST(SceneFileLayout, FieldsLieAtTheirOffsets)
{
    const std::vector<uint8_t> b = EncodeSceneFile(Scene(4, 1, 0, 1, 1));
    EXPECT_EQ(Word(b, 0), 0xA1B2C3D4u);
    EXPECT_EQ(Word(b, 4), 4u);
    EXPECT_EQ(Text(b, 8), "Hammer");
    EXPECT_EQ(Text(b, 264), "C1L1V1");
    EXPECT_EQ(Text(b, 520), "Find the hidden things.");
    EXPECT_EQ(Text(b, 1544), "Well done.");
    EXPECT_EQ(Text(b, 2568), "bg.jpg");
    EXPECT_EQ(Text(b, 2824), "objects.png");
    EXPECT_EQ(Text(b, 3080), "hiding.png");

    // Type 4 has no extra picture, so the back animation follows the header directly. With one
    // object, hotspot and placement, the later parts begin at 3604 (object), 4172 (movie), 4432
    // (hotspot), 5488 (placement count) and 5492 (placement), and the file ends at 6024.
    const size_t back = 3336;
    EXPECT_EQ(Text(b, back), "clouds.png");
    EXPECT_EQ(Float(b, back + 256), 1.5f);
    EXPECT_EQ(static_cast<int32_t>(Word(b, back + 260)), -20);
    EXPECT_EQ(Word(b, back + 264), 1u);

    const size_t o = back + 268;
    EXPECT_EQ(b[o], 0);
    EXPECT_EQ(Word(b, o + 4), 71u);
    EXPECT_EQ(Word(b, o + 8), 72u);
    EXPECT_EQ(Word(b, o + 12), 73u);
    EXPECT_EQ(Word(b, o + 16), 74u);
    EXPECT_EQ(Text(b, o + 20), "Obj0");
    EXPECT_EQ(Text(b, o + 276), "the Obj0");
    EXPECT_EQ(Float(b, o + 532), 100.0f);
    EXPECT_EQ(Float(b, o + 536), 2.5f);
    EXPECT_EQ(Float(b, o + 540), 30.0f);
    EXPECT_EQ(Float(b, o + 544), 40.0f);
    EXPECT_EQ(Float(b, o + 548), 0.75f);
    EXPECT_EQ(Float(b, o + 552), 0.125f);
    EXPECT_EQ(Float(b, o + 564), 0.625f);

    const size_t movie = o + 568;
    EXPECT_EQ(Text(b, movie), "Opening.avi");
    EXPECT_EQ(Word(b, movie + 256), 1u);
    const size_t h = movie + 260;
    EXPECT_EQ(b[h], 1);
    EXPECT_EQ(Word(b, h + 4), 3u);
    EXPECT_EQ(Word(b, h + 8), 10u);
    EXPECT_EQ(Text(b, h + 12), "Door");
    EXPECT_EQ(Text(b, h + 268), "Key");
    EXPECT_EQ(Text(b, h + 524), "C1L6V0");
    EXPECT_EQ(Float(b, h + 1040), 10.0f);
    EXPECT_EQ(Float(b, h + 1052), 40.0f);

    const size_t pc = h + 1056;
    EXPECT_EQ(Word(b, pc), 1u);
    const size_t p = pc + 4;
    EXPECT_EQ(Text(b, p), "Hammer");
    EXPECT_EQ(Float(b, p + 512), 100.0f);
    EXPECT_EQ(Float(b, p + 524), 60.0f);
    EXPECT_EQ(Word(b, p + 528), 9u);
    EXPECT_EQ(p + 532, b.size());
}

TEST(SceneFileLayout, MatchAndPlaceKeepTheirExtraPictureBeforeTheBackAnimation)
{
    for (int32_t type : {2, 3}) {
        SCOPED_TRACE(type);
        const std::vector<uint8_t> b = EncodeSceneFile(Scene(type, 1, type == 3 ? 1 : 0, 0, 0));
        EXPECT_EQ(Text(b, 3336), "extra.png");
        EXPECT_EQ(Text(b, 3592), "clouds.png");
        EXPECT_EQ(Word(b, 3592 + 264), 1u);
    }
    // Match targets follow the objects with a count of their own.
    const std::vector<uint8_t> match = EncodeSceneFile(Scene(3, 1, 2, 0, 0));
    // Back animation at 3592, 268 bytes with its count, then one object: the target count is at
    // 4428 and the first target at 4432, its name 20 bytes in.
    const size_t targets = 3592 + 268 + 568;
    EXPECT_EQ(Word(match, targets), 2u);
    EXPECT_EQ(Text(match, targets + 4 + 20), "Tgt0");

    // A place file with a picture only in its extra slot shows no back animation.
    SceneFile place = Scene(2, 0, 0, 0, 0);
    place.backAnimPicture[0] = '\0';
    std::vector<uint8_t> bytes = EncodeSceneFile(place);
    SceneFile read;
    ASSERT_TRUE(ParseSceneFile(bytes.data(), bytes.size(), SceneFileLayout::ByTypeWord, &read));
    EXPECT_STREQ(read.extraPicture, "extra.png");
    EXPECT_STREQ(read.backAnimPicture, "");
}

TEST(SceneFileReader, EveryTypeReadsBackWhatWasWritten)
{
    struct Case {
        int32_t type;
        SceneFileLayout layout;
    };
    const Case cases[] = {
        {1, SceneFileLayout::ByTypeWord}, {2, SceneFileLayout::ByTypeWord},
        {3, SceneFileLayout::ByTypeWord}, {4, SceneFileLayout::ByTypeWord},
        {1, SceneFileLayout::BoxAndKeys}, {2, SceneFileLayout::BoxAndKeys},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const bool box = c.layout == SceneFileLayout::BoxAndKeys;
        // Targets, hotspots and placements are requested only where the layout stores them;
        // otherwise the size comparisons below would fail.
        SceneFile scene = Scene(c.type, 13, c.type == 3 && !box ? 4 : 0,
                                c.type == 4 ? 3 : 0, c.type == 4 ? 2 : 0);
        if (box) {
            scene.extraPicture[0] = '\0';
        }
        scene.objects[12].active = 7;
        const std::vector<uint8_t> bytes = EncodeSceneFile(scene, c.layout);
        SceneFile read;
        ASSERT_TRUE(ParseSceneFile(bytes.data(), bytes.size(), c.layout, &read));
        // Written again, the file comes out byte for byte the same.
        EXPECT_EQ(EncodeSceneFile(read, c.layout), bytes);
        EXPECT_EQ(read.type, c.type);
        EXPECT_STREQ(read.levelName, "C1L1V1");
        ASSERT_EQ(read.objects.size(), 13u);
        EXPECT_STREQ(read.objects[12].internalName, "Obj12");
        // The flag is not reduced to 0 or 1. The byte comparison above also shows that the reader
        // does not activate the leading objects, which were written with 0.
        EXPECT_EQ(read.objects[12].active, 7);
        EXPECT_EQ(read.targets.size(), scene.targets.size());
        EXPECT_EQ(read.hotspots.size(), scene.hotspots.size());
        EXPECT_EQ(read.placements.size(), scene.placements.size());
    }
}

TEST(SceneFileReader, TheBoxLayoutReadsNoTailWhateverTheTypeWord)
{
    // An adventure file read as a box file: its objects, and the rest is not a tail.
    const std::vector<uint8_t> adventure = EncodeSceneFile(Scene(4, 2, 0, 2, 1));
    SceneFile read;
    ParseSceneFile(adventure.data(), adventure.size(), SceneFileLayout::BoxAndKeys, &read);
    EXPECT_EQ(read.type, 4);
    ASSERT_EQ(read.objects.size(), 2u);
    EXPECT_STREQ(read.objects[1].internalName, "Obj1");
    EXPECT_STREQ(read.initialMovie, "");
    EXPECT_TRUE(read.hotspots.empty());
    EXPECT_TRUE(read.placements.empty());

    // A match file's targets and extra picture are not read either.
    const std::vector<uint8_t> match = EncodeSceneFile(Scene(3, 0, 2, 0, 0));
    SceneFile box;
    // Read as a box file, the count is taken from 3336 + 264 = 3600, which in a match file lies
    // inside the name "clouds.png". The object list is then meaningless, so neither it nor the
    // result is checked.
    ParseSceneFile(match.data(), match.size(), SceneFileLayout::BoxAndKeys, &box);
    EXPECT_STREQ(box.extraPicture, "");
    EXPECT_TRUE(box.targets.empty());
    // Its back animation is taken from where a box file keeps it: the extra picture's slot.
    EXPECT_STREQ(box.backAnimPicture, "extra.png");
}

TEST(SceneFileReader, ShortFilesGiveWhatTheyHold)
{
    SceneFile full = Scene(4, 2, 0, 1, 1);
    const std::vector<uint8_t> bytes = EncodeSceneFile(full);
    const size_t objects = 3336 + 268;
    struct Case {
        size_t size;
        int32_t type;
        const char* levelName;
        size_t objectCount;
        size_t hotspotCount;
    };
    // The result is false for each cut, but the parts read before it are kept. 364 bytes end
    // inside the level name, 520 exactly after it (264 + 256). At 3604 the count of 2 is there but
    // no record, and one byte less than the full file costs only the last placement.
    const Case cases[] = {
        {0, 0, "", 0, 0},
        {3, 0, "", 0, 0},
        // One word only: the type is not taken from the first word.
        {4, 0, "", 0, 0},
        {7, 0, "", 0, 0},
        {8, 4, "", 0, 0},
        // A text field cut short is left empty.
        {264 + 100, 4, "", 0, 0},
        {520, 4, "C1L1V1", 0, 0},
        {objects, 4, "C1L1V1", 0, 0},
        // Half an object is no object.
        {objects + 568 + 300, 4, "C1L1V1", 1, 0},
        {objects + 2 * 568, 4, "C1L1V1", 2, 0},
        {bytes.size() - 1, 4, "C1L1V1", 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        SceneFile read;
        EXPECT_FALSE(ParseSceneFile(bytes.data(), c.size, SceneFileLayout::ByTypeWord, &read));
        EXPECT_EQ(read.type, c.type);
        EXPECT_STREQ(read.levelName, c.levelName);
        EXPECT_EQ(read.objects.size(), c.objectCount);
        EXPECT_EQ(read.hotspots.size(), c.hotspotCount);
        EXPECT_TRUE(read.placements.empty());
    }
}

TEST(SceneFileReader, CountsAreCutToTheCapacityAndToTheData)
{
    // A count far beyond the data: the records that are there, nothing more.
    SceneFile two = Scene(1, 2, 0, 0, 0);
    std::vector<uint8_t> bytes = EncodeSceneFile(two);
    // Offset 3600 holds the object count. 0x7FFFFFFF records of 568 bytes come to more than 32
    // bits can hold, so the check against the remaining data must not overflow.
    PutWord(bytes, 3336 + 264, 0x7FFFFFFFu);
    SceneFile read;
    EXPECT_FALSE(ParseSceneFile(bytes.data(), bytes.size(), SceneFileLayout::ByTypeWord, &read));
    EXPECT_EQ(read.objects.size(), 2u);

    // A negative count holds nothing, however many records follow it.
    PutWord(bytes, 3336 + 264, 0xFFFFFFFFu);
    read = SceneFile{};
    EXPECT_FALSE(ParseSceneFile(bytes.data(), bytes.size(), SceneFileLayout::ByTypeWord, &read));
    EXPECT_TRUE(read.objects.empty());

    // More records than any scene has room for: the first thousand.
    SceneFile many = Scene(4, 0, 0, 1200, 1);
    bytes = EncodeSceneFile(many);
    // A count over the capacity still gives success, unlike one over the data. Records 0 to 999
    // are kept; the other 200, or 211200 bytes, are stepped over so that the placement count is
    // found.
    EXPECT_TRUE(ParseSceneFile(bytes.data(), bytes.size(), SceneFileLayout::ByTypeWord, &read));
    ASSERT_EQ(read.hotspots.size(), SceneFile::kMaxRecords);
    EXPECT_STREQ(read.hotspots.back().thirdText, "C1L6V999");
    // The placements after the hotspots passed over are still found.
    ASSERT_EQ(read.placements.size(), 1u);
    EXPECT_STREQ(read.placements[0].itemId, "Hammer");
}

TEST(SceneFileReader, TextsAreTerminatedWhateverTheFileHolds)
{
    std::vector<uint8_t> bytes = EncodeSceneFile(Scene(4, 1, 0, 1, 1));
    // Fill every byte after the type word with 'A': no field holds a NUL any more.
    std::fill(bytes.begin() + 8, bytes.end(), static_cast<uint8_t>('A'));
    // The fill has also turned the object count into 0x41414141, so it is put back to 1 to get one
    // well-placed object and the movie name after it.
    PutWord(bytes, 3336 + 264, 1);
    SceneFile read;
    ParseSceneFile(bytes.data(), bytes.size(), SceneFileLayout::ByTypeWord, &read);
    // A 256-byte field gives at most 255 characters and a 1024-byte one 1023: the last byte is
    // given up for the NUL.
    EXPECT_EQ(std::strlen(read.rewardItem), 255u);
    EXPECT_EQ(std::strlen(read.levelName), 255u);
    EXPECT_EQ(std::strlen(read.introText), 1023u);
    EXPECT_EQ(std::strlen(read.backAnimPicture), 255u);
    ASSERT_EQ(read.objects.size(), 1u);
    EXPECT_EQ(std::strlen(read.objects[0].internalName), 255u);
    EXPECT_EQ(std::strlen(read.objects[0].displayName), 255u);
    EXPECT_EQ(std::strlen(read.initialMovie), 255u);

    // The writer always leaves room for the terminator, even for a full field.
    SceneFile full = Scene(1, 0, 0, 0, 0);
    // The field in memory now has no NUL at all, so the writer cannot rely on finding one; byte
    // 519 of the file, the last of the level name, must be 0.
    std::memset(full.levelName, 'B', sizeof full.levelName);
    const std::vector<uint8_t> written = EncodeSceneFile(full);
    EXPECT_EQ(written[264 + 255], 0);
    EXPECT_EQ(Text(written, 264).size(), 255u);
}

TEST(SceneFileReader, GarbageOfAnyLengthIsReadSafely)
{
    // A fixed seed gives the same bytes on each run, so a failure can be repeated.
    CrtSrand(7);
    for (size_t size : {1u, 9u, 700u, 3340u, 3604u, 5000u, 20000u}) {
        std::vector<uint8_t> bytes(size);
        for (uint8_t& b : bytes) {
            b = static_cast<uint8_t>(CrtRand());
        }
        // Let the tails of every type be tried.
        if (size >= 8) {
            PutWord(bytes, 4, static_cast<uint32_t>(size % 5));
        }
        SCOPED_TRACE(size);
        SceneFile read;
        ParseSceneFile(bytes.data(), bytes.size(), SceneFileLayout::ByTypeWord, &read);
        EXPECT_LT(std::strlen(read.levelName), sizeof read.levelName);
        // The counts are random too, so this bounds them: the reader may not make more objects
        // than the data could hold.
        EXPECT_LE(read.objects.size() * LevelObject::kFileBytes, size);
        for (const Hotspot& h : read.hotspots) {
            EXPECT_LT(std::strlen(h.thirdText), sizeof h.thirdText);
        }
    }
}

TEST(SceneFileObjects, TheFirstTwelveTakePartAndTheRestKeepTheirStoredFlag)
{
    // The flags start at 0, so those found set to 1 afterwards come from the call. Index 12 stays
    // 0, and 13 keeps its 5, which would be lost if the call went past twelve.
    std::vector<LevelObject> objects = Scene(1, 14, 0, 0, 0).objects;
    objects[13].active = 5;
    ActivateLeadingObjects(objects);
    for (size_t i = 0; i < 12; ++i) {
        EXPECT_EQ(objects[i].active, 1) << i;
    }
    EXPECT_EQ(objects[12].active, 0);
    EXPECT_EQ(objects[13].active, 5);

    // With fewer than twelve objects the call stops at the end of the list and adds none.
    std::vector<LevelObject> few = Scene(1, 3, 0, 0, 0).objects;
    ActivateLeadingObjects(few);
    ASSERT_EQ(few.size(), 3u);
    EXPECT_EQ(few[2].active, 1);
}

// Needs no members of its own; it gives the disk tests their own suite name on top of the shared
// data folder.
class SceneFileOnDisk : public DataFolderFixture {};

TEST_F(SceneFileOnDisk, AMissingFileLeavesTheSceneAsItWas)
{
    SceneFile scene;
    CopyString(scene.levelName, "kept");
    EXPECT_FALSE(ReadSceneFile("./data/levels/Missing.lvl", SceneFileLayout::ByTypeWord, &scene));
    EXPECT_STREQ(scene.levelName, "kept");

    WriteFile("./data/levels/Garden/C1L1V1.lvl", EncodeSceneFile(Scene(4, 1, 0, 2, 1)));
    ASSERT_TRUE(
        ReadSceneFile("./data/levels/Garden/C1L1V1.lvl", SceneFileLayout::ByTypeWord, &scene));
    EXPECT_STREQ(scene.levelName, "C1L1V1");
    EXPECT_EQ(scene.hotspots.size(), 2u);

    // A file cut short still opens and gives its header.
    WriteFile("./data/levels/Short.lvl", std::vector<uint8_t>(600, 0));
    // True here means that the file could be opened, not that it was complete: ParseSceneFile
    // returns false for cuts this short. The type and hotspots of the former read are replaced,
    // not kept.
    EXPECT_TRUE(ReadSceneFile("./data/levels/Short.lvl", SceneFileLayout::ByTypeWord, &scene));
    EXPECT_EQ(scene.type, 0);
    EXPECT_TRUE(scene.hotspots.empty());
}
