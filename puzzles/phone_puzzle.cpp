/*
 * Takes a number digit by digit from a dial the pointer starts, and judges each digit as it comes
 * in. A press picks a hole in OnLeftButton, Update follows the pointer until it has moved far
 * enough, and UpdateSpin runs the dial to the stop and back, then hands the hole to EnterDigit.
 * Five right digits call ShowSolved; five with a wrong one among them, or a press on the middle,
 * set clearing, and UpdateClear wipes the entry. The flags clearing, turning and forward choose
 * the stage, with clearing going first.
 */
#include "puzzles/phone_puzzle.h"

#include <cmath>
#include <cstdlib>

#include "engine/engine_services.h"
#include "engine/layer.h"
#include "engine/mouse.h"
#include "engine/renderer.h"
#include "engine/sound.h"
#include "engine/sound_manager.h"
#include "puzzles/puzzle_solutions.h"
#include "scenes/game_seam.h"
#include "scenes/ms_step.h"
#include "scenes/scene_factory.h"
#include "scenes/scene_layers.h"

namespace {

constexpr const char* kGroup = "Phone_Puzzle";
constexpr const char* kBackground = "TB_Background";
constexpr const char* kElements = "Elements";
constexpr const char* kBackgroundPicture = "./data/gfx/Puzzles/Phone_puzzle/bg.png";
constexpr const char* kElementsPicture = "./data/gfx/Puzzles/Phone_puzzle/items.png";
constexpr int32_t kBackgroundDepth = 1496;
constexpr int32_t kElementsDepth = 1498;

constexpr float kDialX0 = 381.0f;
constexpr float kDialY0 = 163.0f;
constexpr float kDialX1 = 652.0f;
constexpr float kDialY1 = 433.0f;
constexpr float kDialU1 = Phone_Puzzle::kDial.right;
constexpr float kDialV1 = Phone_Puzzle::kDial.bottom;

constexpr float kLampX = 405.0f;
constexpr float kLampPitch = 41.0f;
constexpr float kLampWidth = 47.0f;
constexpr float kLampY0 = 540.0f;
constexpr float kLampY1 = 573.0f;
constexpr float kLampV1 = Phone_Puzzle::kGreenLamp.bottom;
constexpr float kGreenU0 = Phone_Puzzle::kGreenLamp.left;
constexpr float kGreenU1 = Phone_Puzzle::kGreenLamp.right;
constexpr float kRedU1 = Phone_Puzzle::kRedLamp.right;

// The dial turns about this point as far as the pointer is concerned, not about its centre.
constexpr float kTurnX = 570.0f;
constexpr float kTurnY = 340.0f;
constexpr float kFullTurn = 6.28f;

// A held dial starts off by itself once turned or dragged this far.
constexpr float kStartAngle = 0.04f;
constexpr int32_t kStartDistance = 5;
// The run out counts as finished this many radians short of the stop, and the margin must stay
// below the smallest stop angle, 0.65.
constexpr float kStopMargin = 0.05f;
constexpr float kRestAngle = 0.08f;
// Milliseconds per radian of the course to the stop and of the way back.
constexpr float kForwardMsPerRadian = 270.0f;
constexpr float kBackMsPerRadian = 200.0f;
constexpr float kClearMs = 200.0f;

struct HoleBox {
    int32_t hole;
    int32_t x0;
    int32_t x1;
    int32_t y0;
    int32_t y1;
    float stopAngle;
};

constexpr std::array<HoleBox, 11> kHoles{{
    {1, 588, 628, 255, 299, 0.65f},
    {2, 565, 607, 210, 253, 1.1f},
    {3, 524, 563, 181, 223, 1.7f},
    {4, 477, 517, 181, 223, 2.1f},
    {5, 433, 475, 205, 248, 2.6f},
    {6, 411, 454, 250, 291, 3.35f},
    {7, 411, 454, 300, 340, 4.0f},
    {8, 433, 475, 342, 381, 4.7f},
    {9, 477, 522, 360, 403, 5.15f},
    {0, 528, 570, 360, 403, 5.6f},
    {Phone_Puzzle::kCentre, 473, 556, 272, 341, 0.0f},
}};

int32_t Load(const char* path)
{
    SoundManager* sounds = GetEngineServices().soundManager;
    const int32_t id = sounds ? sounds->LoadSound(path, SoundGroup::Effects) : 0;
    return id > 0 ? id : 0;
}

}  // namespace

Phone_Puzzle::Phone_Puzzle()
{
    SetName(kGroup);
    completed = false;
    dialogOpen = false;
    for (int32_t i = 0; i < kDigits; ++i) {
        target[i] = puzzle_solutions::kPhoneDigits[i];
    }
    Renderer* renderer = GetEngineServices().renderer;
    if (renderer) {
        renderer->RemoveLayer(kGroup, kElements);
        renderer->RemoveLayer(kGroup, kBackground);
    }
    SetSolvedMessage("The phone has opened. There is something inside!");
    dialSound = Load("./data/sfx/Garden/Dial.ogg");
    firstStopSound = Load("./data/sfx/Garden/Stop1.ogg");
    secondStopSound = Load("./data/sfx/Garden/Stop2.ogg");
    elements = AddPuzzleLayer(kElements, kElementsPicture, kElementsDepth);
    AddPuzzleLayer(kBackground, kBackgroundPicture, kBackgroundDepth, LayerFill::Screen1024x768);
    // Without the picture the puzzle still takes digits: the sprite ids stay -1 and each later use
    // of them first tests elements.
    if (!elements) {
        return;
    }
    dialSprite = elements->AddSprite(kDialX0, kDialY0, kDialX1, kDialY1, 0.0f, 0.0f, kDialU1,
                                     kDialV1, 0.0f);
    stopSprite = elements->AddSprite(585.0f, 350.0f, 626.0f, 384.0f, kStop.left, kStop.top,
                                     kStop.right, kStop.bottom, 0.0f);
    for (int32_t i = 0; i < kDigits; ++i) {
        const float x = kLampX + kLampPitch * static_cast<float>(i);
        greenLamps[i] = elements->AddSprite(x, kLampY0, x + kLampWidth, kLampY1, kGreenU0, 0.0f,
                                            kGreenU1, kLampV1, 0.0f);
        // Both colours lie unseen on the same five places; EnterDigit shows one of the two by
        // raising its alpha to 1.
        elements->SetSpriteAlpha(greenLamps[i], 0.0f);
    }
    for (int32_t i = 0; i < kDigits; ++i) {
        const float x = kLampX + kLampPitch * static_cast<float>(i);
        redLamps[i] = elements->AddSprite(x, kLampY0, x + kLampWidth, kLampY1, kGreenU1, 0.0f,
                                          kRedU1, kLampV1, 0.0f);
        elements->SetSpriteAlpha(redLamps[i], 0.0f);
    }
}

Phone_Puzzle::~Phone_Puzzle()
{
    for (int32_t* sound : {&dialSound, &firstStopSound, &secondStopSound}) {
        ReleaseSound(GetEngineServices().soundManager, sound);
    }
    if (Renderer* renderer = GetEngineServices().renderer) {
        renderer->RemoveLayer(kGroup, kElements);
        renderer->RemoveLayer(kGroup, kBackground);
    }
}

Level* Phone_Puzzle::Make(const char* /*chapter*/, const char* /*path*/)
{
    return new Phone_Puzzle;
}

void RegisterPhonePuzzle(SceneFactory& factory)
{
    factory.Register("Phone_Puzzle", Phone_Puzzle::Make);
}

int32_t Phone_Puzzle::HoleAt(int32_t x, int32_t y)
{
    int32_t found = kNoHole;
    for (const HoleBox& box : kHoles) {
        if (x >= box.x0 && x <= box.x1 && y >= box.y0 && y <= box.y1) {
            found = box.hole;
        }
    }
    return found;
}

// The middle has a row in the table but no course, so it gives 0 just as kNoHole does, and
// UpdateSpin then skips its division.
float Phone_Puzzle::GetStopAngle(int32_t hole)
{
    for (const HoleBox& box : kHoles) {
        if (box.hole == hole && hole != kCentre) {
            return box.stopAngle;
        }
    }
    return 0.0f;
}

// Both differences are turning point minus pointer, which puts zero to the left and makes the
// angle grow clockwise on a screen whose y runs down. Straight above gives 1.57 and to the right
// 3.14; straight below atan2 gives -1.57, which becomes 4.71.
float Phone_Puzzle::PointerAngle(int32_t x, int32_t y)
{
    float angle = std::atan2(kTurnY - static_cast<float>(y), kTurnX - static_cast<float>(x));
    if (angle < 0.0f) {
        angle += kFullTurn;
    }
    return angle;
}

void Phone_Puzzle::PlaySound(int32_t id) const
{
    if (id != 0) {
        if (SoundManager* sounds = GetEngineServices().soundManager) {
            sounds->PlaySound(id);
        }
    }
}

void Phone_Puzzle::StopSound(int32_t id) const
{
    if (id != 0) {
        if (SoundManager* sounds = GetEngineServices().soundManager) {
            sounds->StopSound(id);
        }
    }
}

// Changes the picture only; dialAngle is left alone, because UpdateSpin needs it as the fixed
// start of a run while the drawn angle moves on.
void Phone_Puzzle::SetDialAngle(float angle)
{
    if (elements) {
        elements->SetSprite(dialSprite, kDialX0, kDialY0, kDialX1, kDialY1, 0.0f, 0.0f, kDialU1,
                            kDialV1, angle);
    }
}

void Phone_Puzzle::OnEnter()
{
    Puzzle::OnEnter();
    if (Renderer* renderer = GetEngineServices().renderer) {
        renderer->SetLayerVisible(kGroup, kElements, true);
        renderer->SetLayerVisible(kGroup, kBackground, true);
    }
    // Shown afresh on every entry; one left standing is not doubled.
    entryBanner.Remove();
    entryBanner.Show(kEntryText);
    GetGameSeam().SetCursorState("NORMAL");
}

// Digits, counts and the state of the dial are not reset, so a number begun here goes on at the
// next entry.
void Phone_Puzzle::OnLeave()
{
    Puzzle::OnLeave();
    if (Renderer* renderer = GetEngineServices().renderer) {
        renderer->SetLayerVisible(kGroup, kElements, false);
        renderer->SetLayerVisible(kGroup, kBackground, false);
    }
    entryBanner.Remove();
}

// A press only chooses the hole and notes where it began. While the dial runs by itself press and
// release are both ignored, so letting go early does not cut a digit short.
void Phone_Puzzle::OnLeftButton(Mouse* mouse, int pressed)
{
    Puzzle::OnLeftButton(mouse, pressed);
    if (turning || !mouse) {
        return;
    }
    // forward is still false here, so UpdateSpin takes the way back at once; a release with no
    // hole chosen ends there in one frame.
    if (!pressed) {
        // The dial goes straight back; standing at rest it takes no digit.
        turning = true;
        return;
    }
    if (clearing) {
        return;
    }
    const int32_t x = mouse->GetX();
    const int32_t y = mouse->GetY();
    selectedHole = kNoHole;
    for (const HoleBox& box : kHoles) {
        if (x >= box.x0 && x <= box.x1 && y >= box.y0 && y <= box.y1) {
            if (box.hole == kCentre) {
                // The middle clears the digits entered so far; selectedHole stays kNoHole, so
                // nothing is dialled.
                clearing = true;
            } else {
                selectedHole = box.hole;
            }
        }
    }
    if (selectedHole != kNoHole) {
        pressAngle = PointerAngle(x, y);
        pressX = x;
        pressY = y;
    }
}

int Phone_Puzzle::Update(float dt)
{
    Puzzle::Update(dt);
    if (clearing) {
        UpdateClear(dt);
    } else if (turning) {
        UpdateSpin(dt);
    } else if (selectedHole != kNoHole) {
        Mouse* mouse = GetEngineServices().mouse;
        if (mouse) {
            const int32_t x = mouse->GetX();
            const int32_t y = mouse->GetY();
            dialAngle = PointerAngle(x, y) - pressAngle;
            SetDialAngle(dialAngle);
            const int32_t moved = std::abs(x - pressX) + std::abs(y - pressY);
            // A drag straight towards or away from the turning point leaves the angle unchanged,
            // so distance counts too: 3 pixels across and 3 down make 6, which is more than 5.
            if (std::fabs(dialAngle) > kStartAngle || moved > kStartDistance) {
                turning = true;
                forward = true;
            }
        }
    }
    return 1;
}

// Moves the dial one frame, evenly in time: out from dialAngle to the stop, then back from
// dialAngle to 0, with turnTime counted from zero for each. Hole 5, with its stop at 2.6, is given
// 270 * 2.6 = 702 ms out and 200 * 2.6 = 520 ms back, each ended slightly early by its margin.
void Phone_Puzzle::UpdateSpin(float dt)
{
    const float stop = GetStopAngle(selectedHole);
    const float step = static_cast<float>(MsStep(dt));
    if (forward) {
        turnTime += step;
        // The pointer's angle can jump past zero. Hole 7 pressed at 0.1 and dragged back to 6.2
        // gives 6.1, beyond its stop at 4.0; less a full turn it is -0.18 and the dial runs
        // forward. Left at 6.1 the run would end at once.
        if (stop < dialAngle) {
            dialAngle -= kFullTurn;
        }
        // Without a hole there is no course to run: the dial counts as at the stop.
        float angle = stop;
        if (stop > 0.0f) {
            angle = dialAngle + (turnTime / (kForwardMsPerRadian * stop)) * (stop - dialAngle);
        }
        SetDialAngle(angle);
        PlaySound(dialSound);
        if (angle > stop - kStopMargin) {
            turnTime = 0.0f;
            forward = false;
            dialAngle = angle;
            StopSound(dialSound);
            PlaySound(firstStopSound);
        }
        return;
    }
    // Reached by a release before the dial has started off: it is put back at rest and no digit is
    // entered.
    if (dialAngle >= 0.0f && dialAngle < kRestAngle) {
        SetDialAngle(0.0f);
        pressAngle = 0.0f;
        selectedHole = kNoHole;
        dialAngle = 0.0f;
        turning = false;
        turnTime = 0.0f;
        return;
    }
    turnTime += step;
    if (dialAngle < 0.0f) {
        dialAngle += kFullTurn;
    }
    float angle = 0.0f;
    if (stop > 0.0f) {
        angle = dialAngle * (1.0f - turnTime / (kBackMsPerRadian * stop));
    }
    SetDialAngle(angle);
    PlaySound(dialSound);
    if (angle < kRestAngle) {
        SetDialAngle(0.0f);
        StopSound(dialSound);
        PlaySound(secondStopSound);
        pressAngle = 0.0f;
        dialAngle = 0.0f;
        turnTime = 0.0f;
        turning = false;
        // The hole is kept before it is cleared, and the dial is at rest before EnterDigit can
        // open the solved dialog or start a clearing.
        const int32_t digit = selectedHole;
        selectedHole = kNoHole;
        if (digit != kNoHole) {
            EnterDigit(digit);
        }
    }
}

// Fills the first free place, marked by -1 because 0 is a digit. A digit is compared only with the
// target of its own place, so the right digits in another order do not solve the phone.
void Phone_Puzzle::EnterDigit(int32_t digit)
{
    for (int32_t i = 0; i < kDigits; ++i) {
        if (dialled[i] != -1) {
            continue;
        }
        dialled[i] = digit;
        const bool right = digit == target[i];
        if (elements) {
            elements->SetSpriteAlpha(right ? greenLamps[i] : redLamps[i], 1.0f);
        }
        if (right) {
            ++rightCount;
        }
        ++enteredCount;
        break;
    }
    if (rightCount == kDigits) {
        ShowSolved();
    } else if (enteredCount == kDigits) {
        clearing = true;
    }
}

// Waits before wiping, so the last lamp is seen: with steps of 16 ms the timer stands at 192 after
// twelve calls and clears on the thirteenth, at 208.
void Phone_Puzzle::UpdateClear(float dt)
{
    clearTimer += static_cast<float>(MsStep(dt));
    if (clearTimer < kClearMs) {
        return;
    }
    for (int32_t i = 0; i < kDigits; ++i) {
        if (elements) {
            elements->SetSpriteAlpha(greenLamps[i], 0.0f);
            elements->SetSpriteAlpha(redLamps[i], 0.0f);
        }
        dialled[i] = -1;
    }
    clearTimer = 0.0f;
    enteredCount = 0;
    rightCount = 0;
    clearing = false;
}
