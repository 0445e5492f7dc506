/*
 * Reads a narrated slideshow from a text script and plays it scene by scene on the frame's clock.
 * LoadScript fills the scenes and loads their sounds; each Update then moves the picture in
 * UpdateImage and the caption and narration in UpdateText. A scene ends in NextScene, reached when
 * its own time runs out or when NextLine steps past its last line. The two halves share
 * captionAlpha, because the last caption takes the picture with it as it fades. Release gives the
 * canvas, layers and sounds back once, however often it is called.
 */
#include "game/cinematic_sequence.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data_report.h"
#include "engine/keyboard.h"
#include "engine/layer.h"
#include "engine/platform/files.h"
#include "engine/platform/platform.h"
#include "engine/renderer.h"
#include "engine/sound.h"
#include "engine/sound_manager.h"
#include "engine/strings.h"
#include "engine/ui/ui_canvas.h"
#include "game/cinematic_player.h"
#include "game/game.h"

namespace {

// The dt of an update counts ticks, not milliseconds: a dt of 1 is 16.6 ms, about one frame at 60
// Hz.
constexpr float kMsPerTick = 16.6f;
constexpr float kPictureFadeMs = 4000.0f;
constexpr float kPreLineMs = 500.0f;
constexpr float kCaptionFadeMs = 1500.0f;
// The end of a line hangs on these values together: a jump to 88501 lands just past the start of
// the fade, and 1500 ms later, at 90000, the caption is gone and the line ends. Changing one means
// changing the others, the 60 in UpdateText and the 90000 in NextScene.
constexpr float kFadeOutStartMs = 88500.0f;
constexpr float kLineEndMs = 90000.0f;
constexpr float kNarrationOverMs = 88501.0f;
// Without a ready sound system nothing tells when a narration ends, so the line stands this long
// before its fade.
constexpr float kSilentLineMs = 10000.0f;
constexpr float kDateLineMs = 5000.0f;
constexpr float kZoomInLimitMs = 20000.0f;
// Tokens longer than this keep their first characters; the rest of the word is skipped.
constexpr size_t kMaxToken = 255;
constexpr size_t kMaxSoundList = 1023;

// The script as text: blank-separated tokens and whole lines, CRLF or LF.
class ScriptReader {
public:
    explicit ScriptReader(std::vector<uint8_t> bytes) : text(std::move(bytes)) {}

    // False at the end of the text. WasCut tells whether the last token or line was cut.
    bool Token(std::string* out, size_t limit = kMaxToken)
    {
        out->clear();
        cut = false;
        while (pos < text.size() && IsBlank(text[pos])) {
            ++pos;
        }
        if (pos >= text.size()) {
            return false;
        }
        // The position moves on past the limit too, else the tail of a long word would be read as
        // the next keyword.
        while (pos < text.size() && !IsBlank(text[pos])) {
            if (out->size() < limit) {
                out->push_back(static_cast<char>(text[pos]));
            } else {
                cut = true;
            }
            ++pos;
        }
        return true;
    }

    bool WasCut() const { return cut; }

    // Only blanks are left.
    bool AtEnd() const
    {
        return std::all_of(text.begin() + static_cast<std::ptrdiff_t>(pos), text.end(), IsBlank);
    }

    // Nothing but blanks.
    bool IsBlankText() const { return std::all_of(text.begin(), text.end(), IsBlank); }

    // The token is used up even when it does not match, so a caller cannot try a second keyword on
    // it. It also resets the cut mark: WasCut has to be asked before the next read.
    bool Expect(std::string_view keyword)
    {
        std::string token;
        return Token(&token) && token == keyword;
    }

    // The next line without its line end, cut to limit characters; false at the end.
    bool Line(std::string* out, size_t limit)
    {
        out->clear();
        cut = false;
        if (pos >= text.size()) {
            return false;
        }
        const size_t start = pos;
        while (pos < text.size() && text[pos] != '\n') {
            ++pos;
        }
        size_t end = pos;
        // An empty line still answers true, so blank lines inside a narration count as captions.
        if (pos < text.size()) {
            ++pos;
        }
        // The carriage return goes before the length is compared, so a CRLF script has the same
        // room per line as an LF one.
        if (end > start && text[end - 1] == '\r') {
            --end;
        }
        cut = end - start > limit;
        const auto first = text.begin() + static_cast<std::ptrdiff_t>(start);
        out->assign(first, first + static_cast<std::ptrdiff_t>(std::min(end - start, limit)));
        return true;
    }

    // After a keyword: the rest of its line is dropped when it holds only blanks.
    void SkipBlankRestOfLine()
    {
        // Token stops on the blank behind the keyword. Without this step the rest of the
        // NARRATION_BEGIN line would come out of Line as an empty first caption. When text follows
        // on the same line the position stays, and that text becomes the first caption.
        size_t p = pos;
        while (p < text.size() && (text[p] == ' ' || text[p] == '\t' || text[p] == '\r')) {
            ++p;
        }
        if (p >= text.size()) {
            pos = p;
        } else if (text[p] == '\n') {
            pos = p + 1;
        }
    }

private:
    static bool IsBlank(uint8_t c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

    std::vector<uint8_t> text;
    size_t pos = 0;
    bool cut = false;
};

int32_t EffectCode(const std::string& word)
{
    if (word == "ZOOM_IN_RIGHT") {
        return CinematicSequence::kZoomInRight;
    }
    if (word == "ZOOM_IN_LEFT") {
        return CinematicSequence::kZoomInLeft;
    }
    if (word == "ZOOM_OUT_RIGHT") {
        return CinematicSequence::kZoomOutRight;
    }
    if (word == "ZOOM_OUT_LEFT") {
        return CinematicSequence::kZoomOutLeft;
    }
    if (word == "DATE") {
        return CinematicSequence::kDate;
    }
    // An unknown effect word is no damage; the picture just stands still.
    return CinematicSequence::kStill;
}

SoundManager* Sounds()
{
    return Game::GetInstance()->GetSoundManager();
}

Renderer* GetRenderer()
{
    return Game::GetInstance()->GetRenderer();
}

int32_t LoadSoundFile(const std::string& path, int32_t group)
{
    SoundManager* sounds = Sounds();
    // 0 means no sound here and in the scenes' slots.
    return sounds ? sounds->LoadSound(path.c_str(), group) : 0;
}

// Whole milliseconds of one update, as the scene and pre-line clocks count them.
float WholeMs(float dt)
{
    // A dt of 1 gives 16, not 16.6. The fraction is lost at each update, so these clocks fall a
    // little behind lineTime, which keeps it.
    return static_cast<float>(static_cast<int32_t>(dt * kMsPerTick));
}

// The button callbacks get no object, so they find the sequence through the game's player; null
// when none is playing.
CinematicSequence* Playing()
{
    CinematicPlayer* player = Game::GetInstance()->GetCinematicPlayer();
    return player ? player->GetSequence() : nullptr;
}

}  // namespace

CinematicSequence::CinematicSequence(const char* scriptPath)
{
    CopyString(group, kGroup);
    LoadScript(scriptPath);
    // A script without scenes would never end by itself and shows no "SKIP".
    if (sceneCount == 0) {
        finished = true;
    }
    canvas = new UICanvas(group, "LevelCollectCanvas", "./data/gfx/Common/UI/LevelUI.png",
                          "./data/gfx/Common/Fonts/ClueFont.png", 2000, 300, 150);
    if (Renderer* renderer = GetRenderer()) {
        renderer->RemoveLayer(group, kBarsLayer);
        if (renderer->AddLayer(group, kBarsLayer, kBarsPicture) == 0) {
            renderer->SetLayerDepth(group, kBarsLayer, 2);
            if (Layer* bars = renderer->FindLayer(group, kBarsLayer)) {
                barsSprite = AddFullScreenSprite(bars, 0.0f);
            }
        }
    }
}

CinematicSequence::~CinematicSequence()
{
    Release();
}

bool CinematicSequence::LoadScript(const char* path)
{
    // The result is true for a script read through, even one without scenes. Scenes are filled in
    // place but sceneCount is set only at the end: a script damaged in its fifth scene plays none
    // of the first four, and the constructor marks the show finished. Sounds loaded until then
    // stay in their slots for Release.
    platform::FileSystem* files = platform::Get().files;
    std::vector<uint8_t> bytes;
    if (!path || !files) {
        return false;
    }
    if (!files->ReadWholeFile(path, &bytes)) {
        ReportBadData(path, "missing or cannot be read; the slideshow is skipped");
        return false;
    }
    ScriptReader reader(std::move(bytes));
    if (reader.IsBlankText()) {
        ReportBadData(path, "empty; the slideshow is skipped");
        return false;
    }
    int32_t count = 0;
    bool inScene = false;
    // Scenes are counted from one, as a writer of the script counts them.
    auto damaged = [&](const std::string& what) {
        ReportBadData(path, "damaged: " +
                                (inScene ? "its scene " + std::to_string(count + 1) : "it") +
                                " " + what + "; the slideshow is skipped");
        return false;
    };
    // When only blanks are left inside a scene, the script is told as broken off rather than as
    // lacking this one keyword.
    auto lacks = [&](const char* keyword) {
        return damaged(inScene && reader.AtEnd() ? "breaks off before its CINEMATIC_END"
                                                 : std::string("has no ") + keyword +
                                                       " where it belongs");
    };
    auto lacksWord = [&](const char* keyword) {
        return damaged(inScene && reader.AtEnd() ? "breaks off before its CINEMATIC_END"
                                                 : std::string("has no word after ") + keyword);
    };
    // Only the first cut word is told: one line is enough to find the file. A cut file name
    // is left out, else it would be looked for and told as missing under the cut name.
    std::string cutWord;
    auto noteCut = [&](bool cut, const char* what, size_t limit, const char* outcome) {
        if (cut && cutWord.empty()) {
            cutWord = LongWordProblem(what, limit, outcome);
        }
        return cut;
    };

    std::string token;
    if (!reader.Expect("BACKGROUND_SOUND")) {
        return lacks("BACKGROUND_SOUND");
    }
    if (!reader.Token(&token)) {
        damaged("holds no scene");
        return true;
    }
    // Without this test the keyword of the first scene would be taken for the name of a sound
    // file.
    if (token == "CINEMATIC_BEGIN") {
        return damaged("names no background sound");
    }
    if (!noteCut(reader.WasCut(), "a background sound name", kMaxToken, "is left out")) {
        backgroundSound = LoadSoundFile(token, SoundGroup::Music);
    }

    // Text behind the last scene that fits is not read, so damage there goes unreported.
    while (count < kMaxScenes) {
        if (!reader.Token(&token)) {
            break;
        }
        CinematicScene& scene = scenes[static_cast<size_t>(count)];
        inScene = true;
        if (token != "CINEMATIC_BEGIN") {
            return damaged("has no CINEMATIC_BEGIN where it belongs");
        }
        if (!reader.Expect("ZOOM_EFFECT")) {
            return lacks("ZOOM_EFFECT");
        }
        if (!reader.Token(&token)) {
            return lacksWord("ZOOM_EFFECT");
        }
        scene.effect = EffectCode(token);
        if (!reader.Expect("BACKGROUND_IMAGE")) {
            return lacks("BACKGROUND_IMAGE");
        }
        if (!reader.Token(&token)) {
            return lacksWord("BACKGROUND_IMAGE");
        }
        if (!noteCut(reader.WasCut(), "a picture name", kMaxToken, "is left out")) {
            CopyString(scene.picture, token.c_str());
        }
        if (!reader.Expect("NARRATION_SOUNDS")) {
            return lacks("NARRATION_SOUNDS");
        }
        // A scene without narration still needs a word here. A lone comma will do: it splits into
        // two empty names, and neither takes a slot.
        if (!reader.Token(&token, kMaxSoundList) || token == "NARRATION_BEGIN") {
            return lacksWord("NARRATION_SOUNDS");
        }
        const bool listCut = noteCut(reader.WasCut(), "a narration sound list", kMaxSoundList,
                                     "is cut; its last name is left out");
        // Ten slots: names beyond the tenth are not loaded.
        size_t start = 0;
        int32_t slot = 0;
        // For "a.ogg,,b.ogg" the first name ends at comma 5 and takes slot 0, the empty one at 6
        // takes none, and b.ogg, ending at the size 12, takes slot 1. Start then becomes 13 and
        // the loop ends. Slot and caption line share their index, so b.ogg speaks the second line.
        while (start <= token.size() && slot < CinematicScene::kMaxLines) {
            size_t comma = token.find(',', start);
            if (comma == std::string::npos) {
                comma = token.size();
            }
            if (comma > start) {
                const std::string name = token.substr(start, comma - start);
                const std::string soundPath = std::string(kNarrationFolder) + name;
                // Only the name that runs to the end of a cut list can be incomplete; those before
                // it were closed by a comma.
                const bool partial = listCut && comma == token.size();
                // The slot stays taken, so the lines after keep their own narrations.
                const bool cut = noteCut(soundPath.size() > kMaxToken, "a narration sound path",
                                         kMaxToken, "is left out");
                scene.sounds[static_cast<size_t>(slot++)] =
                    cut || partial ? 0 : LoadSoundFile(soundPath, SoundGroup::Voice);
            }
            start = comma + 1;
        }
        if (!reader.Expect("NARRATION_BEGIN")) {
            return lacks("NARRATION_BEGIN");
        }
        reader.SkipBlankRestOfLine();
        std::string line;
        bool ended = false;
        while (reader.Line(&line, CinematicScene::kLineSize - 1)) {
            // The whole line has to match: with a blank before or after it the word is taken as a
            // caption.
            if (line == "NARRATION_END") {
                ended = true;
                break;
            }
            // A line too many spoils the whole script, while a sound name too many is merely not
            // loaded.
            if (scene.lineCount >= CinematicScene::kMaxLines) {
                return damaged("has more than " + std::to_string(CinematicScene::kMaxLines) +
                               " lines");
            }
            noteCut(reader.WasCut(), "a caption line", CinematicScene::kLineSize - 1, "is cut");
            CopyString(scene.lines[static_cast<size_t>(scene.lineCount)].data(),
                       CinematicScene::kLineSize, line.c_str());
            ++scene.lineCount;
        }
        if (!ended) {
            return lacks("NARRATION_END");
        }
        if (!reader.Expect("CINEMATIC_END")) {
            return lacks("CINEMATIC_END");
        }
        ++count;
        inScene = false;
    }
    if (count == 0) {
        damaged("holds no scene");
    }
    // Reached only by a script read through; a damaged one has already returned with its own
    // report.
    if (!cutWord.empty()) {
        ReportBadData(path, cutWord);
    }
    sceneCount = count;
    return true;
}

const CinematicScene* CinematicSequence::GetScene(int32_t index) const
{
    // The limit is the array, not the scenes loaded: an index from GetSceneCount upwards gives an
    // unplayed scene, not null.
    return index >= 0 && index < kMaxScenes ? &scenes[static_cast<size_t>(index)] : nullptr;
}

bool CinematicSequence::HasLine() const
{
    // False before the first caption, while currentLine is -1, and past the last one. CurrentSound
    // leans on this before it indexes.
    return HasScene() && currentLine >= 0 &&
           currentLine < scenes[static_cast<size_t>(currentScene)].lineCount;
}

int32_t CinematicSequence::CurrentSound() const
{
    return HasLine() ? scenes[static_cast<size_t>(currentScene)]
                           .sounds[static_cast<size_t>(currentLine)]
                     : 0;
}

void CinematicSequence::GetPictureRect(float* outX0, float* outY0, float* outX1,
                                       float* outY1) const
{
    *outX0 = x0;
    *outY0 = y0;
    *outX1 = x1;
    *outY1 = y1;
}

void CinematicSequence::SetBarsAlpha(float alpha)
{
    Renderer* renderer = GetRenderer();
    if (Layer* bars = renderer ? renderer->FindLayer(group, kBarsLayer) : nullptr) {
        bars->SetSpriteAlpha(barsSprite, alpha);
    }
}

int CinematicSequence::Update(float dt)
{
    if (canvas) {
        canvas->Update(dt);
    }
    // -1 means a show without scenes. After a normal end the answer stays 1, so the end is told by
    // IsFinished alone.
    if (sceneCount < 1) {
        return -1;
    }
    // The picture goes first because it starts the first scene. When it moves on to the next one,
    // UpdateText already finds that scene with its caption wait reset.
    if (UpdateImage(dt) != -1) {
        UpdateText(dt);
    }
    return 1;
}

void CinematicSequence::NextScene()
{
    Renderer* renderer = GetRenderer();
    // Done before the early returns, so the last picture goes when the show ends.
    if (renderer) {
        renderer->RemoveLayer(group, kImageLayer);
    }
    if (finished && !HasScene()) {
        return;
    }
    ++currentScene;
    if (currentScene >= sceneCount) {
        // Rests one past the last scene, where further calls return above without counting on.
        currentScene = sceneCount;
        finished = true;
        return;
    }
    const CinematicScene& scene = scenes[static_cast<size_t>(currentScene)];
    sceneTime = 0.0f;
    lineTime = 0.0f;
    pictureAlpha = 0.0f;
    pictureSprite = 0;
    sceneEnding = false;
    // Makes UpdateText wait kPreLineMs before it opens the first line.
    currentLine = -1;
    effect = scene.effect;

    const bool hardware = renderer && renderer->IsHardware();
    // The zoom-outs start 1120 by 840, 1.4 times the screen, and shrink to it. At a dt of 1 the
    // side edge needs 320 / 0.2 = 1600 updates and the upper and lower ones 120 / 0.075 = 1600, so
    // they arrive together after about 27 seconds. Without hardware drawing nothing moves, so the
    // picture starts at full screen.
    if (hardware && effect == kZoomOutLeft) {
        x0 = -320.0f, y0 = -120.0f, x1 = 800.0f, y1 = 720.0f;
    } else if (hardware && effect == kZoomOutRight) {
        x0 = 0.0f, y0 = -120.0f, x1 = 1120.0f, y1 = 720.0f;
    } else {
        x0 = 0.0f, y0 = 0.0f, x1 = 800.0f, y1 = 600.0f;
    }

    if (canvas) {
        canvas->RemoveAllAndClearText();
    }
    // The elements behind these ids were just cleared. Zero makes UpdateText add the buttons anew
    // and keeps NextLine from removing an old caption.
    nextButton = 0;
    skipButton = 0;
    captionText = 0;

    // An upper limit: three lines give 3 * 90000 + 500 = 270500 ms, and a scene whose lines end
    // sooner leaves through NextLine. A date card gets 7000 ms: 500 of waiting, 5000 standing and
    // 1500 of fading.
    sceneDuration = (effect == kDate ? 6500.0f : static_cast<float>(scene.lineCount) * 90000.0f) +
                    500.0f;
    preLineTime = 0.0f;
    ShowImage(scene.picture);
    SetBarsAlpha(0.0f);
}

bool CinematicSequence::ShowImage(const char* path)
{
    Renderer* renderer = GetRenderer();
    if (!renderer) {
        return false;
    }
    renderer->RemoveLayer(group, kImageLayer);
    if (renderer->AddLayer(group, kImageLayer, path) != 0) {
        return false;
    }
    renderer->SetLayerDepth(group, kImageLayer, 1);
    Layer* layer = renderer->FindLayer(group, kImageLayer);
    if (!layer) {
        return false;
    }
    pictureSprite = AddFullScreenSprite(layer, 0.0f);
    layer->SetVisible(true);
    return true;
}

int CinematicSequence::UpdateImage(float dt)
{
    // Only the first update finds -1 here, so the music starts with the show and not with the
    // loading.
    if (currentScene == -1) {
        if (SoundManager* sounds = Sounds()) {
            sounds->PlaySoundLooped(backgroundSound);
        }
        NextScene();
    }
    if (!HasScene()) {
        return -1;
    }
    sceneTime += WholeMs(dt);
    // Fades in over four seconds, so 1000 ms give 0.25. Once the last caption fades the picture
    // follows its alpha, one update behind, since UpdateText runs after this.
    pictureAlpha = std::clamp(sceneEnding ? captionAlpha : sceneTime / kPictureFadeMs, 0.0f, 1.0f);

    // A scene whose picture is missing still runs its lines and ends on time.
    Renderer* renderer = GetRenderer();
    Layer* layer = renderer ? renderer->FindLayer(group, kImageLayer) : nullptr;
    if (layer) {
        if (renderer->IsHardware()) {
            // One side edge moves by 0.2 while top and bottom move by 0.075 each, 0.15 together:
            // 0.2 to 0.15 keeps the picture at 4:3.
            const float a = 0.2f * dt;
            const float b = 0.075f * dt;
            switch (effect) {
            case kZoomInRight:
                // The growth stops after 20 seconds and the picture then holds its size.
                if (sceneTime < kZoomInLimitMs) {
                    x0 -= a, y0 -= b, y1 += b;
                }
                break;
            case kZoomInLeft:
                if (sceneTime < kZoomInLimitMs) {
                    y0 -= b, x1 += a, y1 += b;
                }
                break;
            case kZoomOutRight:
                y0 += b, x1 -= a, y1 -= b;
                break;
            case kZoomOutLeft:
                x0 += a, y0 += b, y1 -= b;
                break;
            default:
                break;
            }
            // Stops a zoom-out at the screen's edges, where a further step would uncover a strip.
            // The range test needs the four zoom codes to lie next to each other, with these two
            // at the ends.
            if (effect >= kZoomInRight && effect <= kZoomOutLeft) {
                x0 = std::min(x0, 0.0f);
                y0 = std::min(y0, 0.0f);
                x1 = std::max(x1, 800.0f);
                y1 = std::max(y1, 600.0f);
            }
        }
        layer->SetSprite(pictureSprite, x0, y0, x1, y1, 0, 0, 1, 1, 0);
        layer->SetSpriteAlpha(pictureSprite, pictureAlpha);
    }

    if (sceneTime >= sceneDuration) {
        NextScene();
    }
    return 1;
}

int CinematicSequence::UpdateText(float dt)
{
    // UpdateImage answers 1 even in the update whose NextScene ended the show, so the scene is
    // tested again.
    if (!HasScene()) {
        return 1;
    }
    if (currentLine == -1) {
        if (preLineTime > kPreLineMs) {
            NextLine();
            preLineTime = 0.0f;
            // The first line may have ended the scene (a scene without lines) or the show.
            if (!HasLine()) {
                return 1;
            }
            // Once per scene: NextScene sets the id to 0, and later lines do not come through this
            // branch. A date card gets no buttons.
            if (effect != kDate && canvas && nextButton == 0) {
                SetBarsAlpha(1.0f);
                nextButton = canvas->AddButton(470, 480, 158, 45, "NEXT", "MEDIUM", OnNextButton, 0);
                skipButton = canvas->AddButton(630, 480, 158, 45, "SKIP", "MEDIUM", OnSkipButton, 0);
            }
        } else {
            preLineTime += WholeMs(dt);
            return 1;
        }
    }
    if (!HasLine()) {
        return 1;
    }

    lineTime += dt * kMsPerTick;
    captionAlpha = lineTime / kCaptionFadeMs;

    SoundManager* sounds = Sounds();
    const bool soundReady = sounds && sounds->IsReady();
    const int32_t sound = CurrentSound();
    // The jump may happen only once per line. Repeated, it would set lineTime back to 88501 at
    // each update and the line would never end.
    if (!narrationOver) {
        if (effect == kDate) {
            // A date card has no narration of its own: it stands for five seconds.
            if (lineTime > kDateLineMs) {
                narrationOver = true;
                lineTime = kNarrationOverMs;
            }
        } else if (soundReady) {
            // A line without a sound does not jump; it stands until lineTime reaches the fade by
            // itself or "NEXT" is pressed.
            if (sound > 0 && !sounds->IsPlaying(sound)) {
                narrationOver = true;
                lineTime = kNarrationOverMs;
            }
        } else if (lineTime > kSilentLineMs) {
            narrationOver = true;
            lineTime = kNarrationOverMs;
        }
    }

    if (lineTime > kFadeOutStartMs) {
        // Falls from 1 at 88500 through 0.5 at 89250 to 0 at 90000.
        captionAlpha = 60.0f - lineTime / kCaptionFadeMs;
        const int32_t lastLine = scenes[static_cast<size_t>(currentScene)].lineCount - 1;
        if (currentLine == lastLine || effect == kDate) {
            sceneEnding = true;
        }
    }
    // Both formulas leave the range: the fade-in passes 1 after 1500 ms, and the fade-out drops
    // below 0 in the update that crosses 90000.
    captionAlpha = std::clamp(captionAlpha, 0.0f, 1.0f);
    if (effect != kDate) {
        if (canvas && captionText > 0) {
            canvas->SetTextAlpha(captionText, captionAlpha);
        }
        SetBarsAlpha(captionAlpha);
    }
    if (lineTime > kLineEndMs) {
        NextLine();
    }
    return 1;
}

void CinematicSequence::NextLine()
{
    // Nothing once the show is over: a late "NEXT" must not step past the last scene.
    if (!canvas || finished || !HasScene()) {
        return;
    }
    if (captionText > 0) {
        canvas->RemoveElement(captionText);
    }
    SoundManager* sounds = Sounds();
    // The old narration has to stop before currentLine moves on, since CurrentSound looks the
    // sound up by that index.
    if (sounds && HasLine()) {
        sounds->StopSound(CurrentSound());
    }
    ++currentLine;
    lineTime = 0.0f;
    captionAlpha = 0.0f;
    preLineTime = 0.0f;
    captionText = 0;
    narrationOver = false;
    narrationPaused = false;

    const CinematicScene& scene = scenes[static_cast<size_t>(currentScene)];
    // A scene without lines comes here on its first call. NextScene resets the line state and
    // clears the canvas, so no caption may be added after it.
    if (currentLine >= scene.lineCount) {
        NextScene();
        return;
    }
    captionText = canvas->AddText(50, 528, 675, 80, scene.lines[static_cast<size_t>(currentLine)].data());
    // Starts invisible; UpdateText raises the alpha from the next update on.
    if (captionText > 0) {
        canvas->SetTextAlpha(captionText, 0.0f);
    }
    SetBarsAlpha(0.0f);
    if (sounds) {
        sounds->PlaySound(CurrentSound());
    }
}

// No Update may run until ResumeNarration: it would find the sound silent, take the narration for
// over and jump to the fade.
void CinematicSequence::StopNarration()
{
    SoundManager* sounds = Sounds();
    const int32_t sound = CurrentSound();
    if (sounds && sound > 0 && !narrationOver && sounds->IsPlaying(sound)) {
        sounds->StopSound(sound);
        narrationPaused = true;
    }
}

void CinematicSequence::ResumeNarration()
{
    SoundManager* sounds = Sounds();
    const int32_t sound = CurrentSound();
    // The flag is set only when a playing narration was stopped, so one that had already ended is
    // not heard again.
    if (sounds && sound > 0 && narrationPaused) {
        sounds->PlaySound(sound);
    }
    narrationPaused = false;
}

void CinematicSequence::OnKey(int scanCode, int pressed)
{
    Keyboard* keyboard = Game::GetInstance()->GetKeyboard();
    if (pressed && keyboard && keyboard->GetKeyChar(static_cast<unsigned>(scanCode)) == '1') {
        // Only marks the end. Picture and sounds stay until the owner calls Release.
        finished = true;
    }
    if (canvas) {
        canvas->OnKey(scanCode, pressed);
    }
}

void CinematicSequence::OnLeftButton(Mouse* mouse, int pressed)
{
    if (canvas) {
        canvas->OnLeftButton(mouse, pressed);
    }
}

void CinematicSequence::OnMouseMove(Mouse* mouse, int dx, int dy)
{
    if (canvas) {
        canvas->OnMouseMove(mouse, dx, dy);
    }
}

void CinematicSequence::OnNextButton()
{
    if (CinematicSequence* sequence = Playing()) {
        sequence->NextLine();
    }
}

void CinematicSequence::OnSkipButton()
{
    if (CinematicSequence* sequence = Playing()) {
        // Sets the mark and no more: this runs as a callback of the canvas, which Release would
        // delete.
        sequence->finished = true;
    }
}

void CinematicSequence::Release()
{
    if (released) {
        return;
    }
    // Set first, so the destructor's call after CinematicPlayer::Stop finds nothing left to do.
    released = true;
    delete canvas;
    // The input handlers and Update test for null, so they can still be called after a release.
    canvas = nullptr;
    if (Renderer* renderer = GetRenderer()) {
        for (const char* name : {"CinematicFontLayer", kImageLayer, kBarsLayer}) {
            renderer->RemoveLayer(group, name);
        }
    }
    SoundManager* sounds = Sounds();
    ReleaseSound(sounds, &backgroundSound);
    // Every slot, not only the scenes counted: a script that broke off keeps what it loaded.
    for (CinematicScene& scene : scenes) {
        for (int32_t& sound : scene.sounds) {
            ReleaseSound(sounds, &sound);
        }
    }
}
