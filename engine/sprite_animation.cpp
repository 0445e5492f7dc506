/*
 * Plays the cells of a sprite sheet through one sprite of a layer it does not own and which must
 * outlive it. Time gathers in position, counted in frames; Update truncates it to the cell to
 * show, and negative frames are the wait before a run. Placement and visibility reach the sprite
 * only through Update, while SetAlpha also goes to the layer at once.
 */
#include "engine/sprite_animation.h"

#include <cmath>

#include "engine/crt_rand.h"
#include "engine/engine_services.h"
#include "engine/layer.h"
#include "engine/sound.h"
#include "engine/sound_manager.h"
#include "engine/sprite_sheet.h"

namespace {


SoundManager* Sounds()
{
    return GetEngineServices().soundManager;
}

}  // namespace

SpriteAnimation::SpriteAnimation(float px, float py, bool loops, int ticks, int frameSize,
                                 int delay, Layer* sheetLayer)
    : ticksPerFrame(ticks), cellSize(frameSize), layer(sheetLayer), loop(loops), x(px), y(py),
      delayRange(delay)
{
    float u = 0.0f;
    float v = 0.0f;
    float du = 0.0f;
    float dv = 0.0f;
    GetSheetCellUV(0, &u, &v, &du, &dv, cellSize);
    if (layer) {
        sprite = layer->AddSprite(x, y, x + du * 1024.0f, y + dv * 768.0f, u, v, u + du, v + dv,
                                  0.0f);
    }
    StartRun();
}

SpriteAnimation::~SpriteAnimation()
{
    if (layer) {
        layer->RemoveSprite(sprite);
    }
    ReleaseSound(Sounds(), &sound);
}

// With delayRange 5, a remainder of 3 starts at -3. At 4 ticks per frame and dt 1, eight updates
// reach -1, and the ninth, at -0.75, truncates to frame 0 and ends the wait.
void SpriteAnimation::StartRun()
{
    if (delayRange > 0) {
        frame = -(CrtRand() % delayRange);
        position = static_cast<float>(frame);
    } else {
        frame = 0;
        position = 0.0f;
    }
}

int SpriteAnimation::Update(float dt)
{
    // While hidden, the sprite is parked off the screen and position stands still, so no frames
    // pass.
    if (!visible) {
        if (layer) {
            layer->SetSprite(sprite, -1000.0f, -1000.0f, -1010.0f, -1010.0f, 0.0f, 0.0f, 1.0f,
                             1.0f, rotation);
            layer->SetSpriteAlpha(sprite, alpha);
        }
        return 1;
    }
    if (!playing || finished) {
        return 1;
    }
    // Tests the frame left by the previous update. Frame 0 can last several updates, but the
    // repeated PlaySound does not restart a sound that is still playing.
    if (frame == 0 && sound != 0) {
        if (SoundManager* sounds = Sounds()) {
            sounds->PlaySound(sound);
        }
    }
    // A tick count of 0 or less would never advance; one frame per tick instead.
    const float ticks = ticksPerFrame > 0 ? static_cast<float>(ticksPerFrame) : 1.0f;
    position = dt / ticks + position;
    frame = static_cast<int32_t>(std::trunc(position));

    const int32_t frames = GetSheetFrameCount(cellSize);
    if (frame >= frames) {
        if (!loop) {
            if (layer) {
                layer->RemoveSprite(sprite);
                layer->ResetIfAllRemoved();
            }
            finished = true;
            return 1;
        }
        StartRun();
    }
    // Still waiting: the sprite is left as it was, which before the first run is cell 0 from the
    // constructor.
    if (frame < 0) {
        return 1;
    }
    if (!layer) {
        return 1;
    }
    float u = 0.0f;
    float v = 0.0f;
    float du = 0.0f;
    float dv = 0.0f;
    GetSheetCellUV(frame, &u, &v, &du, &dv, cellSize);
    const float s = static_cast<float>(cellSize);
    layer->SetSprite(sprite, x, y, x + s, y + s, u, v, u + du, v + dv, rotation);
    // SetSprite makes the sprite opaque again.
    layer->SetSpriteAlpha(sprite, alpha);
    return 1;
}

int SpriteAnimation::Stop()
{
    playing = false;
    return 1;
}

// Goes to frame 0 without a random wait, and neither resumes a stopped animation nor revives a
// finished one.
int SpriteAnimation::Rewind()
{
    frame = 0;
    position = 0.0f;
    return 1;
}

int SpriteAnimation::SetSound(const char* path)
{
    SoundManager* sounds = Sounds();
    if (!sounds) {
        return -1;
    }
    // The new sound loads before the old one is released, so a failed load leaves the old one in
    // place.
    const int32_t id = sounds->LoadSound(path, SoundGroup::Effects);
    if (id <= 0) {
        return -1;
    }
    ReleaseSound(sounds, &sound);
    sound = id;
    return 0;
}

void SpriteAnimation::SetPlacement(float px, float py, float angle)
{
    x = px;
    y = py;
    rotation = angle;
}

void SpriteAnimation::SetAlpha(float value)
{
    alpha = value;
    if (layer) {
        layer->SetSpriteAlpha(sprite, alpha);
    }
}
