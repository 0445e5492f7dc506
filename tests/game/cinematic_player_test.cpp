/*
 * Drives slideshow scripts through a headless game and checks what is read, drawn, played and told
 * on standard error. A script is put together as text from kHeader and Block, written below the
 * data folder, and then either handed straight to a CinematicSequence or started by Play through
 * the game's CinematicPlayer. The tests of timing and input first call StartPastMenu, so that
 * neither menu nor chapter is in the way, and then measure on the virtual clock with StepUntil.
 * Sounds are found again by their length in frames, so the three lengths have to stay different.
 * The closing test builds the sample data's own slideshow and reads that.
 */
#include "game/cinematic_player.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include "engine/layer.h"
#include "engine/platform/input.h"
#include "engine/sound_manager.h"
#include "engine/font_layer.h"
#include "engine/ui/ui_canvas.h"
#include "engine/ui/ui_text.h"
#include "game/cinematic_sequence.h"
#include "game/game.h"
#include "tests/game/main_menu_fixture.h"
#include "tools/sample_data/sample_groups.h"

namespace {

// The layer group in which the tests look for the slideshow's picture and bars.
constexpr const char* kGroup = "CINEMATICSEQUENCE";
// Narration lengths at 22,050 Hz: each buffer can be told from the others by its frames.
constexpr uint32_t kShortNarration = 22050;   // one second
constexpr uint32_t kLongNarration = 220501;   // ten seconds
// Two seconds and one frame. BufferOf compares exact frame counts, so a new test sound needs a
// length that none of these has.
constexpr uint32_t kBackground = 44101;
constexpr uint8_t kScanCode1 = 0x02;

// One scene of a script, its keywords in the order the reader demands. The sounds are a
// comma-separated list whose first name belongs to the first caption line, the second to the
// second; each caption takes a line of its own.
std::string Block(const char* effect, const char* picture, const char* sounds,
                  const std::vector<std::string>& lines)
{
    std::string s = "CINEMATIC_BEGIN\nZOOM_EFFECT ";
    s += effect;
    s += "\nBACKGROUND_IMAGE ";
    s += picture;
    s += "\nNARRATION_SOUNDS ";
    s += sounds;
    s += "\nNARRATION_BEGIN\n";
    for (const std::string& line : lines) {
        s += line + "\n";
    }
    return s + "NARRATION_END\nCINEMATIC_END\n";
}

// Ends with a line break so that blocks can be appended directly. The sound named here is the one
// written with kBackground frames.
const std::string kHeader = "BACKGROUND_SOUND ./data/sfx/Music/Slides.ogg\n";

class CinematicPlayerTest : public menu_test::MainMenuFixture {
protected:
    // A static function hides the base class's one of the same name instead of extending it, so
    // the base's has to be called by hand.
    static void SetUpTestSuite()
    {
        MainMenuFixture::SetUpTestSuite();
        WritePicture("data/gfx/Cinematics/BlackBars.png", 16, 16, 0xFF000000u, false);
        WritePicture("data/gfx/Cinematics/One.jpg", 32, 24, 0xFF406080u, true);
        WritePicture("data/gfx/Cinematics/Two.jpg", 32, 24, 0xFF804060u, true);
        WritePicture("data/gfx/Common/UI/LevelUI.png", 64, 64, 0xFF8090A0u, false);
        WritePicture("data/gfx/Common/Fonts/ClueFont.png", 300, 150, 0xFFFFFFFFu, false);
        WriteSound("data/sfx/narrations/Short.ogg", kShortNarration);
        WriteSound("data/sfx/narrations/Long.ogg", kLongNarration);
        WriteSound("data/sfx/Music/Slides.ogg", kBackground);
    }

    // Writes in binary, so CR and zero bytes reach the disk as the test spelled them. An earlier
    // script of the same name is replaced, and the temporary stream closes at the end of the
    // statement, before the game opens the file.
    static void WriteScript(const std::string& rel, const std::string& text)
    {
        const std::filesystem::path path(*data / rel);
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

    // The game past the menu's "Start Game" fade and a chapter's end: no menu, nothing else
    // playing.
    void StartPastMenu()
    {
        // A failed ASSERT in here leaves this helper and not the test that called it, so the
        // caller runs on with the failure recorded.
        SeedPlayers({"Ann"});
        StartToMenu();
        fixtures::StandInView::RegisterAll(game->GetLevelManager());
        Click(222, 108, 5);
        LevelManager* chapter = game->GetLevelManager();
        // Waits until three things hold at once: the menu gone, the fade over and a level shown.
        // The cap of 400 steps turns a chapter that does not come up into a failed assertion below
        // instead of an endless loop.
        for (int i = 0; i < 400 && (Menu() || game->IsFadeActive() || !chapter->GetCurrentLevel());
             ++i) {
            harness->Step();
        }
        ASSERT_NE(chapter->GetCurrentLevel(), nullptr);
        // With its levels unloaded the chapter is no longer active, which the last assertion
        // confirms; the slideshow then starts as it would after a chapter's end.
        chapter->UnloadAllLevels();
        ASSERT_EQ(Menu(), nullptr);
        ASSERT_FALSE(game->IsFadeActive());
        ASSERT_FALSE(chapter->IsActive());
    }

    // Plays a script written under data/Cinematics/.
    CinematicSequence* Play(const std::string& name, const std::string& text)
    {
        // The file goes below the test's data folder, while the game is given the same place as a
        // path beginning with ./data.
        WriteScript("data/Cinematics/" + name, text);
        CinematicPlayer* player = game->GetCinematicPlayer();
        // EXPECT and not ASSERT, because a fatal assertion cannot stand in a function that returns
        // a value. The sequence returned is held by the player; once a show may have been taken
        // away, tests ask the player's IsActive and leave this pointer alone.
        EXPECT_TRUE(player->Play(("./data/Cinematics/" + name).c_str()));
        return player->GetSequence();
    }

    CinematicSequence* Sequence() { return game->GetCinematicPlayer()->GetSequence(); }

    // Frames of ms each until the condition holds; the virtual milliseconds it took, or -1.
    template <typename Condition>
    int32_t StepUntil(Condition done, uint32_t ms = 17, int32_t limitMs = 200000)
    {
        // The condition is tested before each step, so one that holds already gives 0. Times come
        // in whole frames: with 17 ms a wait of 500 ms is seen at 510, which is why the callers
        // allow a few frames of tolerance.
        for (int32_t t = 0; t <= limitMs; t += static_cast<int32_t>(ms)) {
            if (done()) {
                return t;
            }
            harness->Step(ms);
        }
        // Callers compare with 0 or with an expected time, and -1 fails both.
        return -1;
    }

    const platform::HeadlessSound::Buffer* BufferOf(uint32_t frames)
    {
        // Null when no buffer has that length, which the tests also use as proof that a sound was
        // given back.
        return harness->sound.FindByFrames(frames);
    }

    // Opacity of the bars from 0 to 1, taken from the top byte of the first corner's colour: 0x80
    // gives 128 / 255, about 0.5. Without the layer or its vertices the answer is -1, which cannot
    // be mistaken for transparent bars.
    float BarsAlpha()
    {
        Layer* bars = harness->FindLayer(kGroup, CinematicSequence::kBarsLayer);
        const SpriteVertex* v = bars ? bars->GetSpriteVertices(Sequence()->GetBarsSprite()) : nullptr;
        return v ? static_cast<float>((v[0].color >> 24) & 0xFF) / 255.0f : -1.0f;
    }

    // A press and release on a canvas button of the slideshow, by its rectangle's centre.
    void ClickButton(int x, int y) { Click(x + 79, y + 22, 30); }
};

// --- Reading scripts --------------------------------------------------------------------

struct ScriptCase {
    const char* name;
    std::string text;
    // Zero stands for a script that is rejected or holds nothing; the test then also expects the
    // sequence to be finished from the start.
    int32_t scenes;
    // What standard error says of the script, after "Velmora: <script>: "; and before it, of
    // the sounds it names.
    std::string told;
    // Comes first in the output because the background sound is loaded before the fault further on
    // is found. Empty by default, as the named sounds normally exist.
    std::string toldBefore = "";
};

// The end of each message about a script that yields no scene. A script that is merely cut
// somewhere still plays and is told without it.
const std::string kSkipped = "; the slideshow is skipped\n";

TEST_F(CinematicPlayerTest, ScriptsAreReadOrRejectedAsAWhole)
{
    ASSERT_TRUE(harness = std::make_unique<GameHarness>(data->Path(), profiles.Path()));
    // The sequences below are built without the player, yet they load their sounds into this
    // game's sound manager, so the game is started first.
    ASSERT_TRUE(harness->Start());
    game = harness->GetGame();

    std::vector<std::string> ten(10, "a line");
    std::vector<std::string> eleven(11, "a line");
    // One block more than the ten that are played. The surplus is dropped without a message,
    // unlike an eleventh caption line, which rejects the script.
    std::string elevenBlocks = kHeader;
    for (int i = 0; i < 11; ++i) {
        elevenBlocks += Block("DATE", "./data/gfx/Cinematics/One.jpg", "Short.ogg", {"x"});
    }
    // The sound script from which the CRLF and the missing keyword cases are made. Its second
    // scene carries an effect word the reader does not know, and that is no fault.
    const std::string two = kHeader +
                            Block("ZOOM_IN_LEFT", "./data/gfx/Cinematics/One.jpg", "Short.ogg",
                                  {"First line", "Second line"}) +
                            Block("FOO", "./data/gfx/Cinematics/Two.jpg", "Long.ogg", {"Third"});
    std::string crlf;
    for (char c : two) {
        if (c == '\n') {
            crlf += '\r';
        }
        crlf += c;
    }
    std::string noZoom = two;
    // Twelve characters are the eleven of the keyword and the blank after it. The effect word of
    // the first scene then stands where the keyword belongs.
    noZoom.erase(noZoom.find("ZOOM_EFFECT"), 12);
    // A scene whose keywords share one line, parted by blanks alone, and which stops before its
    // CINEMATIC_END. Appended to the two whole scenes above it is the third, hence the number in
    // the expected message.
    const std::string twoLines = "CINEMATIC_BEGIN ZOOM_EFFECT DATE BACKGROUND_IMAGE p "
                                 "NARRATION_SOUNDS Short.ogg NARRATION_BEGIN\nx\nNARRATION_END\n";
    // Each case gives the text, the scenes expected and the message. The binary one passes its
    // length of 24 because the string would otherwise stop at its zero byte: 17 characters up to
    // the blank, four odd bytes, then a blank and two letters. That zero also ends the sound's
    // name, so the message shows two bytes, written as escapes.
    const std::vector<ScriptCase> cases = {
        {"two scenes", two, 2, ""},
        {"CRLF line ends", crlf, 2, ""},
        {"header only", kHeader, 0, "damaged: it holds no scene" + kSkipped},
        {"header keyword only", "BACKGROUND_SOUND\n", 0, "damaged: it holds no scene" + kSkipped},
        {"empty file", "", 0, "empty" + kSkipped},
        {"blanks only", " \r\n\t\n", 0, "empty" + kSkipped},
        {"no header keyword", "SOUND x\n", 0,
         "damaged: it has no BACKGROUND_SOUND where it belongs" + kSkipped},
        {"sound path is a keyword", "BACKGROUND_SOUND CINEMATIC_BEGIN\n", 0,
         "damaged: it names no background sound" + kSkipped},
        {"eleven blocks play ten", elevenBlocks, 10, ""},
        {"ten lines", kHeader + Block("DATE", "p.jpg", "Short.ogg", ten), 1, ""},
        {"eleven lines", kHeader + Block("DATE", "p.jpg", "Short.ogg", eleven), 0,
         "damaged: its scene 1 has more than 10 lines" + kSkipped},
        {"keyword missing", noZoom, 0,
         "damaged: its scene 1 has no ZOOM_EFFECT where it belongs" + kSkipped},
        // A fault in a later scene skips the scenes before it too, and is told by its number.
        {"second block without its end", two + twoLines + "CINEMATIC_BEGIN\n", 0,
         "damaged: its scene 3 breaks off before its CINEMATIC_END" + kSkipped},
        {"end of file inside the lines",
         kHeader + "CINEMATIC_BEGIN ZOOM_EFFECT DATE BACKGROUND_IMAGE p NARRATION_SOUNDS "
                   "Short.ogg NARRATION_BEGIN\nline\n",
         0, "damaged: its scene 1 breaks off before its CINEMATIC_END" + kSkipped},
        {"block cut before its end", kHeader + "CINEMATIC_BEGIN ZOOM_EFFECT", 0,
         "damaged: its scene 1 breaks off before its CINEMATIC_END" + kSkipped},
        {"sound list is the keyword",
         kHeader + "CINEMATIC_BEGIN ZOOM_EFFECT DATE BACKGROUND_IMAGE p NARRATION_SOUNDS "
                   "NARRATION_BEGIN\nx\nNARRATION_END\nCINEMATIC_END\n",
         0, "damaged: its scene 1 has no word after NARRATION_SOUNDS" + kSkipped},
        {"binary noise", std::string("BACKGROUND_SOUND \x01\xff\x00\x7f zz", 24), 0,
         "damaged: its scene 1 has no CINEMATIC_BEGIN where it belongs" + kSkipped,
         "Velmora: \\x01\\xff: missing or cannot be read\n"},
    };
    for (const ScriptCase& c : cases) {
        SCOPED_TRACE(c.name);
        WriteScript("data/Cinematics/Case.txt", c.text);
        ::testing::internal::CaptureStderr();
        // Reading happens in the constructor, so the capture of standard error has to begin before
        // this line and end right after it.
        CinematicSequence sequence("./data/Cinematics/Case.txt");
        const std::string told = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(sequence.GetSceneCount(), c.scenes);
        // A script that yields nothing lets the story go on at once.
        EXPECT_EQ(sequence.IsFinished(), c.scenes == 0);
        // The whole output is compared, so a script without fault must leave standard error empty.
        EXPECT_EQ(told, c.toldBefore +
                            (c.told.empty() ? "" : "Velmora: ./data/Cinematics/Case.txt: " + c.told));
    }
    // A folder in the script's place reads as no script at all.
    std::filesystem::create_directories(*data / "data/Cinematics/Folder.txt");
    for (const char* path : {"./data/Cinematics/NoSuchScript.txt", "./data/Cinematics/Folder.txt"}) {
        SCOPED_TRACE(path);
        ::testing::internal::CaptureStderr();
        CinematicSequence missing(path);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(),
                  std::string("Velmora: ") + path + ": missing or cannot be read" + kSkipped);
        EXPECT_EQ(missing.GetSceneCount(), 0);
        EXPECT_TRUE(missing.IsFinished());
        // Updating a sequence that has no scenes is allowed and answers -1.
        EXPECT_EQ(missing.Update(1.0f), -1);
    }
    // Both kinds of line end must give the same fields; a CR left at the end of a caption would
    // make the comparisons of the lines fail.
    for (const std::string& text : {two, crlf}) {
        WriteScript("data/Cinematics/Case.txt", text);
        CinematicSequence sequence("./data/Cinematics/Case.txt");
        ASSERT_EQ(sequence.GetSceneCount(), 2);
        const CinematicScene* first = sequence.GetScene(0);
        EXPECT_STREQ(first->picture, "./data/gfx/Cinematics/One.jpg");
        EXPECT_EQ(first->effect, CinematicSequence::kZoomInLeft);
        ASSERT_EQ(first->lineCount, 2);
        EXPECT_STREQ(first->lines[0].data(), "First line");
        EXPECT_STREQ(first->lines[1].data(), "Second line");
        // An id of 2 or more is taken as a loaded sound, while 0 is a slot that no name filled.
        // This scene has two lines but one sound, so its second slot stays 0.
        EXPECT_GE(first->sounds[0], 2);
        EXPECT_EQ(first->sounds[1], 0);
        // An unknown effect word is a still picture.
        EXPECT_EQ(sequence.GetScene(1)->effect, CinematicSequence::kStill);
        EXPECT_GE(sequence.GetBackgroundSound(), 2);
    }
}

TEST_F(CinematicPlayerTest, OverlongTokensLinesAndSoundListsStayInTheirFields)
{
    ASSERT_TRUE(harness = std::make_unique<GameHarness>(data->Path(), profiles.Path()));
    ASSERT_TRUE(harness->Start());
    game = harness->GetGame();
    SoundManager* sounds = game->GetSoundManager();

    // Each is longer than its field: 400 characters against 255 for a path, 2,000 against 1,023
    // for a caption line.
    const std::string longPath(400, 'p');
    const std::string longLine(2000, 'w');
    std::string elevenSounds;
    for (int i = 0; i < 11; ++i) {
        elevenSounds += (i ? "," : "") + std::string("Short.ogg");
    }
    WriteScript("data/Cinematics/Long.txt",
                kHeader + Block("DATE", longPath.c_str(), elevenSounds.c_str(), {longLine}) +
                    Block("DATE", "p", "Short.ogg,,Long.ogg", {"a", "b"}));
    // The game holds sounds of its own by now, so the test counts from here and not from zero.
    const int32_t before = sounds->GetSoundCount();
    {
        CinematicSequence sequence("./data/Cinematics/Long.txt");
        ASSERT_EQ(sequence.GetSceneCount(), 2);
        const CinematicScene* scene = sequence.GetScene(0);
        // Cut, it could only name a picture that is not there.
        EXPECT_STREQ(scene->picture, "");
        // The caption keeps its first 1,023 characters. A cut caption can still be read, whereas
        // the cut path above is emptied.
        EXPECT_EQ(std::string(scene->lines[0].data()), longLine.substr(0, 1023));
        for (int32_t id : scene->sounds) {
            EXPECT_GE(id, 2);
        }
        // Ten slots taken, the eleventh name dropped; the next scene is untouched by it.
        EXPECT_EQ(scene->effect, CinematicSequence::kDate);
        EXPECT_EQ(sequence.GetScene(1)->lineCount, 2);
        // Empty names between commas are skipped.
        EXPECT_GE(sequence.GetScene(1)->sounds[1], 2);
        // One background sound, ten for the first scene and two for the second. The same file
        // named ten times counts as ten sounds, so each must be given back separately.
        EXPECT_EQ(sounds->GetSoundCount(), before + 1 + 10 + 2);
    }
    // The inner block has ended, and the sequence's destructor has released all thirteen.
    EXPECT_EQ(sounds->GetSoundCount(), before);

    // A script that breaks off still gives back every sound it loaded.
    WriteScript("data/Cinematics/Broken.txt",
                kHeader + Block("DATE", "p", "Short.ogg,Long.ogg", {"a"}) + "CINEMATIC_BEGIN\n");
    {
        CinematicSequence broken("./data/Cinematics/Broken.txt");
        EXPECT_EQ(broken.GetSceneCount(), 0);
        // The background and the two narrations of the whole first scene are still held although
        // no scene is left; the destructor frees them at the end of the block.
        EXPECT_EQ(sounds->GetSoundCount(), before + 3);
    }
    EXPECT_EQ(sounds->GetSoundCount(), before);
}

// A word cut to its field is told once for the script, by what it was, and the slideshow plays
// as far as the fields go; a line that just fits, or fits once its CR is dropped, is no fault.
TEST_F(CinematicPlayerTest, AWordCutToItsFieldIsToldOnce)
{
    ASSERT_TRUE(harness = std::make_unique<GameHarness>(data->Path(), profiles.Path()));
    ASSERT_TRUE(harness->Start());
    game = harness->GetGame();

    // Far longer than any of the fields, so that the rest of a cut word would show up if it were
    // read as the next word.
    const std::string huge(10000, 'w');
    const std::string picture = "./data/gfx/Cinematics/One.jpg";
    struct Case {
        const char* name;
        std::string text;
        std::string told;
    };
    const std::string cut = " characters is cut\n";
    const std::string leftOut = " characters is left out\n";
    // The expected text tells two outcomes apart: a name too long for its field is left out, a
    // caption is cut and kept. An overlong sound list keeps its whole names and loses the one the
    // cut falls in. With several such words in a script, the message is for the first in reading
    // order, here the picture before the caption.
    const Case cases[] = {
        {"background sound", "BACKGROUND_SOUND " + huge + "\n" +
                                 Block("DATE", picture.c_str(), "Short.ogg", {"a"}),
         "a background sound name longer than 255" + leftOut},
        {"picture", kHeader + Block("DATE", huge.c_str(), "Short.ogg", {"a"}),
         "a picture name longer than 255" + leftOut},
        {"sound list", kHeader + Block("DATE", picture.c_str(), ("Short.ogg," + huge).c_str(), {"a"}),
         "a narration sound list longer than 1023 characters is cut; its last name is left out\n"},
        {"sound name", kHeader + Block("DATE", picture.c_str(), std::string(300, 's').c_str(), {"a"}),
         "a narration sound path longer than 255" + leftOut},
        {"caption line", kHeader + Block("DATE", picture.c_str(), "Short.ogg", {"a", huge}),
         "a caption line longer than 1023" + cut},
        {"first of several", kHeader + Block("DATE", huge.c_str(), "Short.ogg", {huge}) +
                                 Block("DATE", huge.c_str(), "Short.ogg", {huge}),
         "a picture name longer than 255" + leftOut},
        {"full line", kHeader + Block("DATE", picture.c_str(), "Short.ogg", {std::string(1023, 'f')}),
         ""},
        {"full line and CR",
         kHeader + Block("DATE", picture.c_str(), "Short.ogg", {std::string(1023, 'f') + "\r"}), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteScript("data/Cinematics/Long.txt", c.text);
        ::testing::internal::CaptureStderr();
        CinematicSequence sequence("./data/Cinematics/Long.txt");
        const std::string told = ::testing::internal::GetCapturedStderr();
        // At least one, because the case with several long words has two scenes. None of these
        // cuts may reject the script.
        EXPECT_GE(sequence.GetSceneCount(), 1);
        EXPECT_FALSE(sequence.IsFinished());
        EXPECT_EQ(told, c.told.empty() ? "" : "Velmora: ./data/Cinematics/Long.txt: damaged: " + c.told);
    }
}

// --- Zoom ---------------------------------------------------------------------------------

struct ZoomCase {
    const char* effect;
    // Number of direct Update(1.0f) calls, each worth 16 ms of scene time.
    int updates;
    // The expected picture rectangle, left, top, right and bottom, where 0, 0, 800, 600 is the
    // picture unzoomed.
    float x0, y0, x1, y1;
};

TEST_F(CinematicPlayerTest, PicturesZoomByTheirEffectInHardwareOnly)
{
    for (bool hardware : {true, false}) {
        SCOPED_TRACE(hardware ? "hardware" : "software");
        harness = std::make_unique<GameHarness>(data->Path(), profiles.Path());
        // Has to be set before Start, where the game picks its renderer; the check below makes
        // sure the wanted one was taken.
        harness->graphics.refuseHardware = !hardware;
        ASSERT_TRUE(harness->Start());
        game = harness->GetGame();
        ASSERT_EQ(game->GetRenderer()->IsHardware(), hardware);
        // For ZOOM_IN_RIGHT, 1,000 updates are 16,000 ms and move the left edge by 200, or 0.0125
        // a millisecond. The last move comes with update 1,249 at 19,984 ms: 19,984 x 0.0125 =
        // 249.8, where the picture stays. Top and bottom together grow by 150 when the width grows
        // by 200, which keeps the 4 to 3 shape.
        const std::vector<ZoomCase> cases = {
            {"ZOOM_IN_RIGHT", 1000, -200.0f, -75.0f, 800.0f, 675.0f},
            // Scene time counts 16 whole ms per update: the 1,250th reaches 20,000 and stands.
            {"ZOOM_IN_RIGHT", 1400, -249.8f, -93.675f, 800.0f, 693.675f},
            {"ZOOM_IN_LEFT", 1000, 0.0f, -75.0f, 1000.0f, 675.0f},
            {"ZOOM_OUT_LEFT", 1000, -120.0f, -45.0f, 800.0f, 645.0f},
            {"ZOOM_OUT_LEFT", 1700, 0.0f, 0.0f, 800.0f, 600.0f},
            {"ZOOM_OUT_RIGHT", 1000, 0.0f, -45.0f, 920.0f, 645.0f},
            {"BOGUS", 1000, 0.0f, 0.0f, 800.0f, 600.0f},
        };
        for (const ZoomCase& c : cases) {
            SCOPED_TRACE(std::string(c.effect) + " x " + std::to_string(c.updates));
            CinematicSequence* sequence =
                Play("Zoom.txt", kHeader + Block(c.effect, "./data/gfx/Cinematics/One.jpg",
                                                  "Long.ogg", {"a line"}));
            // The player is updated directly and not through harness frames, so the scene time
            // depends on the number of calls alone.
            for (int i = 0; i < c.updates; ++i) {
                game->GetCinematicPlayer()->Update(1.0f);
            }
            float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
            sequence->GetPictureRect(&x0, &y0, &x1, &y1);
            if (hardware) {
                EXPECT_NEAR(x0, c.x0, 0.05f);
                EXPECT_NEAR(y0, c.y0, 0.05f);
                EXPECT_NEAR(x1, c.x1, 0.05f);
                EXPECT_NEAR(y1, c.y1, 0.05f);
            } else {
                // Compared exactly, since without hardware the rectangle keeps its whole numbers
                // for every effect.
                EXPECT_EQ(x0, 0.0f);
                EXPECT_EQ(y0, 0.0f);
                EXPECT_EQ(x1, 800.0f);
                EXPECT_EQ(y1, 600.0f);
            }
            Layer* image = harness->FindLayer(kGroup, CinematicSequence::kImageLayer);
            ASSERT_NE(image, nullptr);
            const SpriteVertex* v = image->GetSpriteVertices(sequence->GetPictureSprite());
            ASSERT_NE(v, nullptr);
            // The picture's fade-in takes 4 seconds, and the shortest case runs for 16, so it must
            // be opaque by now.
            EXPECT_EQ(((v[0].color >> 24) & 0xFF), 255u);
            game->GetCinematicPlayer()->Stop();
        }
        // Closed and dropped here because the next round builds a new game with the other
        // renderer.
        harness->Close();
        harness.reset();
    }
}

// --- Timings through the game's frames ------------------------------------------------------

TEST_F(CinematicPlayerTest, ADateCardLastsSevenSecondsWithoutBarsOrButtons)
{
    StartPastMenu();
    CinematicSequence* sequence =
        Play("Date.txt", kHeader + Block("DATE", "./data/gfx/Cinematics/One.jpg", "Short.ogg",
                                         {"Autumn"}) +
                             Block("ZOOM_IN_RIGHT", "./data/gfx/Cinematics/Two.jpg", "Long.ogg",
                                   {"Next"}));
    // The first frame starts the scene. Its 17 ms lie before StepUntil begins to count and are
    // added back through start.
    harness->Step(17);
    ASSERT_EQ(sequence->GetCurrentScene(), 0);
    // Half a second of waiting, five seconds of standing and one and a half of fading.
    EXPECT_FLOAT_EQ(sequence->GetSceneDuration(), 7000.0f);
    const int32_t start = 17;
    float maxBars = 0.0f;
    bool buttons = false;
    // The condition also collects on every frame, so bars or a button that appear only briefly are
    // caught. Its last call already sees the second scene as current, whose NEXT must not be there
    // yet.
    const int32_t t = StepUntil([&] {
        maxBars = std::max(maxBars, BarsAlpha());
        buttons = buttons || sequence->GetNextButton() != 0;
        return sequence->GetCurrentScene() == 1;
    });
    ASSERT_GT(t, 0);
    EXPECT_NEAR(t + start, 500 + 5000 + 1500, 17 * 4);
    EXPECT_EQ(maxBars, 0.0f);
    EXPECT_FALSE(buttons);
    // The second scene is a narrated one: its duration follows its line count.
    EXPECT_FLOAT_EQ(sequence->GetSceneDuration(), 90500.0f);
}

TEST_F(CinematicPlayerTest, ALineFadesInPlaysItsNarrationAndFadesOutWhenItEnds)
{
    StartPastMenu();
    CinematicSequence* sequence =
        Play("Lines.txt", kHeader + Block("ZOOM_IN_RIGHT", "./data/gfx/Cinematics/One.jpg",
                                          "Short.ogg,Long.ogg", {"Line one", "Line two"}));
    // The background loops from the first update.
    harness->Step(17);
    // The buffer's length identifies the background; playing and looping are asked separately
    // because a narration plays without looping.
    const platform::HeadlessSound::Buffer* background = BufferOf(kBackground);
    ASSERT_NE(background, nullptr);
    EXPECT_TRUE(background->playing && background->looping);

    // The first line after the half-second wait, with NEXT, SKIP and opaque bars.
    const int32_t wait = StepUntil([&] { return sequence->GetCurrentLine() == 0; });
    // Counted after the first 17 ms frame, so the result falls a little short of or beyond 500 and
    // three frames are allowed.
    EXPECT_NEAR(wait, 500, 17 * 3);
    EXPECT_NE(sequence->GetNextButton(), 0);
    EXPECT_NE(sequence->GetSkipButton(), 0);
    EXPECT_GT(sequence->GetCaptionText(), 0);
    // The caption stands on the bars below the picture.
    auto* caption =
        static_cast<UIText*>(sequence->GetCanvas()->FindElement(sequence->GetCaptionText()));
    ASSERT_NE(caption, nullptr);
    FontLayer* font = sequence->GetCanvas()->GetFontLayer();
    EXPECT_FLOAT_EQ(font->GetTextX(caption->GetLineTextId(0)), 50.0f);
    EXPECT_FLOAT_EQ(font->GetTextY(caption->GetLineTextId(0)), 528.0f);
    const platform::HeadlessSound::Buffer* narration = BufferOf(kShortNarration);
    ASSERT_NE(narration, nullptr);
    EXPECT_TRUE(narration->playing);
    EXPECT_FALSE(narration->looping);

    // Caption and bars fade in over 1.5 s; the picture over 4 s.
    harness->StepFrames(44, 17);  // about 750 ms into the line
    // 44 frames of 17 ms are 748 ms, half of the 1,500 ms fade.
    EXPECT_NEAR(sequence->GetCaptionAlpha(), 0.5f, 0.03f);
    EXPECT_NEAR(BarsAlpha(), 0.5f, 0.03f);
    // The picture has been fading since the scene's first frame and not since the line's: 1,267 of
    // 4,000 ms is about 0.32.
    EXPECT_NEAR(sequence->GetPictureAlpha(), (17.0f + 500.0f + 750.0f) / 4000.0f, 0.02f);

    // The one-second narration ends: the line fades out over 1,499 ms and the next begins.
    const int32_t over = StepUntil([&] { return sequence->IsNarrationOver(); });
    ASSERT_GE(over, 0);
    // A second line is still to come, so the end of this narration ends the line and not the
    // scene.
    EXPECT_FALSE(sequence->IsSceneEnding());
    const int32_t fade = StepUntil([&] { return sequence->GetCurrentLine() == 1; });
    EXPECT_NEAR(fade, 1499, 17 * 2);
    // The new line begins transparent and fades in again from there.
    EXPECT_EQ(sequence->GetCaptionAlpha(), 0.0f);
    EXPECT_TRUE(BufferOf(kLongNarration)->playing);
}

TEST_F(CinematicPlayerTest, WithoutSoundOutputALineStandsForTenSeconds)
{
    // Set before the game is started; the assertion after the start confirms that the sound
    // manager did without an output.
    soundOutput = false;
    StartPastMenu();
    ASSERT_FALSE(game->GetSoundManager()->IsReady());
    CinematicSequence* sequence =
        Play("Silent.txt", kHeader + Block("ZOOM_IN_RIGHT", "./data/gfx/Cinematics/One.jpg",
                                           "Short.ogg", {"One", "Two"}));
    ASSERT_GE(StepUntil([&] { return sequence->GetCurrentLine() == 0; }), 0);
    // Ten seconds in place of the narration, then the line fades out.
    const int32_t over = StepUntil([&] { return sequence->IsNarrationOver(); });
    // Measured from the frame in which the line appears. The script names a sound, but without
    // output its one second has no say in the timing.
    EXPECT_NEAR(over, 10000, 17 * 2);
    const int32_t next = StepUntil([&] { return sequence->GetCurrentLine() == 1; });
    EXPECT_NEAR(next, 1499, 17 * 2);
}

TEST_F(CinematicPlayerTest, ASceneWithoutItsPictureStillRunsItsLinesAndEnds)
{
    StartPastMenu();
    CinematicSequence* sequence =
        Play("NoPicture.txt",
             kHeader +
                 Block("ZOOM_IN_RIGHT", "./data/gfx/Cinematics/Missing.jpg", "Short.ogg", {"One"}) +
                 Block("ZOOM_IN_LEFT", "./data/gfx/Cinematics/Two.jpg", "Short.ogg", {"Two"}));
    harness->Step(17);
    ASSERT_EQ(sequence->GetCurrentScene(), 0);
    // The missing picture leaves no layer at all, yet the scene counts as current and its clock
    // runs.
    EXPECT_EQ(harness->FindLayer(kGroup, CinematicSequence::kImageLayer), nullptr);
    // The short limit of 5,000 ms lets a scene stuck on its picture fail quickly.
    const int32_t wait = StepUntil([&] { return sequence->GetCurrentLine() == 0; }, 17, 5000);
    EXPECT_NEAR(wait, 500, 17 * 3);
    EXPECT_NE(sequence->GetNextButton(), 0);
    ASSERT_NE(BufferOf(kShortNarration), nullptr);
    EXPECT_TRUE(BufferOf(kShortNarration)->playing);
    // The one-second narration and the fade-out end the scene; the next shows its picture.
    const int32_t next = StepUntil([&] { return sequence->GetCurrentScene() == 1; }, 17, 10000);
    EXPECT_NEAR(next, 1000 + 1500, 17 * 6);
    // The scene's number changes before its picture is there, so one more frame is needed before
    // looking for the layer.
    harness->Step(17);
    EXPECT_NE(harness->FindLayer(kGroup, CinematicSequence::kImageLayer), nullptr);
}

// --- NEXT, SKIP, the key '1', focus -----------------------------------------------------------

TEST_F(CinematicPlayerTest, NextStepsThroughTheLinesAndSkipEndsTheShowUnderTheFade)
{
    StartPastMenu();
    CinematicSequence* sequence =
        Play("Next.txt", kHeader +
                             Block("ZOOM_IN_RIGHT", "./data/gfx/Cinematics/One.jpg", "Long.ogg",
                                   {"One", "Two"}) +
                             Block("ZOOM_IN_LEFT", "./data/gfx/Cinematics/Two.jpg", "Long.ogg",
                                   {"Three"}));
    ASSERT_GE(StepUntil([&] { return sequence->GetNextButton() != 0; }), 0);
    // The top left corner of NEXT; ClickButton adds half the button's size, so the press lands at
    // 549, 502.
    ClickButton(470, 480);
    EXPECT_EQ(sequence->GetCurrentLine(), 1);
    // NEXT on the last line ends the scene; the next scene brings its own buttons.
    ClickButton(470, 480);
    EXPECT_EQ(sequence->GetCurrentScene(), 1);
    // A new scene has no buttons until its first line appears, so a click straight away would hit
    // nothing.
    ASSERT_GE(StepUntil([&] { return sequence->GetNextButton() != 0; }), 0);
    EXPECT_EQ(sequence->GetCurrentLine(), 0);

    // The corner of SKIP, in the same row as NEXT and 160 pixels further right.
    ClickButton(630, 480);
    CinematicPlayer* player = game->GetCinematicPlayer();
    // SKIP finished it; the game's fade took it away at the dark point.
    const int32_t gone = StepUntil([&] { return !player->IsActive(); });
    ASSERT_GE(gone, 0);
    EXPECT_EQ(harness->FindLayer(kGroup, CinematicSequence::kImageLayer), nullptr);
    EXPECT_EQ(harness->FindLayer(kGroup, CinematicSequence::kBarsLayer), nullptr);
    // With both layers gone and both buffers freed, the show has left nothing behind, although the
    // game's fade may still be running.
    EXPECT_EQ(BufferOf(kLongNarration), nullptr);
    EXPECT_EQ(BufferOf(kBackground), nullptr);
    ASSERT_GE(StepUntil([&] { return !game->IsFadeActive(); }), 0);
}

TEST_F(CinematicPlayerTest, TheLastLineEndsTheShowAndALateNextDoesNothing)
{
    StartPastMenu();
    CinematicSequence* sequence =
        Play("End.txt", kHeader + Block("ZOOM_IN_RIGHT", "./data/gfx/Cinematics/One.jpg",
                                        "Short.ogg", {"Only"}));
    ASSERT_GE(StepUntil([&] { return sequence->GetCurrentLine() == 0; }), 0);
    // The scene has a single line, so the end of its narration starts the end of the scene as
    // well.
    ASSERT_GE(StepUntil([&] { return sequence->IsSceneEnding(); }), 0);
    // The picture fades out with the last caption.
    harness->StepFrames(40, 17);
    // 40 frames are 680 ms, well inside the fade of about 1,500 ms, so the two values are compared
    // while both are falling.
    EXPECT_NEAR(sequence->GetPictureAlpha(), sequence->GetCaptionAlpha(), 0.02f);
    ASSERT_GE(StepUntil([&] { return sequence->IsFinished(); }), 0);
    // One past the last scene, since the script holds a single scene with the number 0.
    EXPECT_EQ(sequence->GetCurrentScene(), 1);
    // Static, so it can be called without a button on the screen, as by a click that arrives late.
    // Two calls make sure the scene number does not move on from the end.
    CinematicSequence::OnNextButton();
    CinematicSequence::OnNextButton();
    EXPECT_EQ(sequence->GetCurrentScene(), 1);
    EXPECT_TRUE(game->IsFadeActive());
    ASSERT_GE(StepUntil([&] { return !game->GetCinematicPlayer()->IsActive(); }), 0);
}

// The story goes on with its next entry at the dark point: here the second chapter.
TEST_F(CinematicPlayerTest, TheKeyOneEndsTheShowAndTheStoryGoesOn)
{
    StartPastMenu();
    // Gives the story's next entry a chapter file to load. It names a level that need not exist,
    // as the test stops looking while the chapter is still loading.
    WriteScript("data/Chapters/LodgeUpper.chp", "LodgeUpper DUMMY Nowhere\n./data/levels/Nowhere.lvl\n");
    CinematicSequence* sequence =
        Play("Key.txt", kHeader + Block("ZOOM_IN_RIGHT", "./data/gfx/Cinematics/One.jpg",
                                        "Long.ogg", {"Only"}));
    // 170 ms lie within the half-second wait before the first line, so the key must work while
    // there are no buttons yet.
    harness->StepFrames(10, 17);
    EXPECT_FALSE(sequence->IsFinished());
    Tap(kScanCode1);
    EXPECT_TRUE(sequence->IsFinished());
    ASSERT_GE(StepUntil([&] { return !game->GetCinematicPlayer()->IsActive(); }), 0);
    // Asked in the very frame in which the player became inactive: the next chapter starts at the
    // same dark point and leaves no gap.
    EXPECT_TRUE(game->GetLevelManager()->IsLoading());
    EXPECT_STREQ(game->GetLevelManager()->GetChapterName(), "LodgeUpper");
    EXPECT_EQ(game->GetStoryIndex(), 1);
    // The data folder is shared by the tests of this suite, so the chapter file is taken away
    // again.
    std::filesystem::remove(*data / "data/Chapters/LodgeUpper.chp");
}

TEST_F(CinematicPlayerTest, AnEmptyScriptEndsAtOnce)
{
    StartPastMenu();
    // Play answers true for an empty script too. The show is finished from the start, and its
    // removal then lets the story go on.
    Play("Empty.txt", "");
    ASSERT_GE(StepUntil([&] { return !game->GetCinematicPlayer()->IsActive(); }, 17, 5000), 0);
}

TEST_F(CinematicPlayerTest, LosingTheWindowPausesTheNarrationAndRegainingItResumes)
{
    StartPastMenu();
    CinematicPlayer* player = game->GetCinematicPlayer();
    // Focus changes before any line are harmless.
    player->Pause();
    player->Resume();
    CinematicSequence* sequence =
        Play("Focus.txt", kHeader + Block("ZOOM_IN_RIGHT", "./data/gfx/Cinematics/One.jpg",
                                          "Long.ogg", {"Only"}));
    // A loss and return of focus during the wait before the first line; the line must still come
    // afterwards.
    harness->SetFocus(false);
    harness->Step(17);
    harness->SetFocus(true);
    harness->Step(17);
    ASSERT_GE(StepUntil([&] { return sequence->GetCurrentLine() == 0; }), 0);
    // About one second into the ten-second narration, so it cannot end by itself during the checks
    // that follow.
    harness->StepFrames(60, 17);
    ASSERT_TRUE(BufferOf(kLongNarration)->playing);

    harness->SetFocus(false);
    harness->Step(17);
    // Read after a frame without focus, when the pause has taken effect; the position must then be
    // the same 30 frames later.
    const uint64_t pausedAt = BufferOf(kLongNarration)->position;
    EXPECT_FALSE(BufferOf(kLongNarration)->playing);
    harness->StepFrames(30, 17);
    EXPECT_EQ(BufferOf(kLongNarration)->position, pausedAt);
    const int32_t line = sequence->GetCurrentLine();

    harness->SetFocus(true);
    harness->Step(17);
    // The buffer is looked up anew and not reused from before the pause.
    const platform::HeadlessSound::Buffer* resumed = BufferOf(kLongNarration);
    EXPECT_TRUE(resumed->playing);
    // A narration started over from its beginning would stand before the paused position; one that
    // is resumed goes on from there.
    EXPECT_GE(resumed->position, pausedAt);
    EXPECT_LT(resumed->position, pausedAt + 22050ull * 1000ull);
    // The pause did not count as the end of the narration.
    EXPECT_FALSE(sequence->IsNarrationOver());
    // A paused buffer does not play, just like one that has ended, so taking the pause for the end
    // would have moved the show to the next line.
    EXPECT_EQ(sequence->GetCurrentLine(), line);
}

}  // namespace

namespace {

// Stands outside the fixture: it writes the sample slideshow into its own folder and reads it from
// there, so the script generator and the reader are checked against each other.
TEST(SampleSlideshow, TheSampleScriptReadsAsTwoScenesWithThreeNarratedLines)
{
    fixtures::TempDir dir;
    sample_data::SampleWriter out(dir.Path());
    // The result is kept and asserted further down, so that the cleaning up of the font caches
    // also runs when the building fails.
    const bool built = sample_data::BuildSlideshow(out);
    // Cairo and fontconfig keep font caches for the process; the leak check must not see them.
    cairo_debug_reset_static_data();
    // Comes after Cairo's reset, because Cairo's cached fonts can still hold fontconfig objects.
    FcFini();
    ASSERT_TRUE(built);
    fixtures::TempDir profiles;
    GameHarness harness(dir.Path(), profiles.Path());
    ASSERT_TRUE(harness.Start());
    CinematicSequence sequence("./data/Cinematics/Sample.txt");
    ASSERT_EQ(sequence.GetSceneCount(), 2);
    EXPECT_EQ(sequence.GetScene(0)->effect, CinematicSequence::kDate);
    // The date card's text counts as a line too, so the three are spread over both scenes.
    EXPECT_EQ(sequence.GetScene(0)->lineCount + sequence.GetScene(1)->lineCount, 3);
    EXPECT_GE(sequence.GetBackgroundSound(), 2);
    for (int32_t scene = 0; scene < 2; ++scene) {
        const CinematicScene* s = sequence.GetScene(scene);
        for (int32_t line = 0; line < s->lineCount; ++line) {
            // Each line needs a sound that really loaded; the failure message names the scene and
            // the line.
            EXPECT_GE(s->sounds[static_cast<size_t>(line)], 2) << scene << "/" << line;
        }
    }
    // The pictures and the bars load as layers.
    EXPECT_NE(harness.FindLayer(kGroup, CinematicSequence::kBarsLayer), nullptr);
    // Shows the second scene's picture directly, without running the first scene's time.
    EXPECT_TRUE(sequence.ShowImage(sequence.GetScene(1)->picture));
    // The sequence would otherwise live until the end of the test, after the game is closed.
    // Released here, it gives back its layers and sounds while the game still exists.
    sequence.Release();
    harness.Close();
}

}  // namespace
