// A flip-book of square frames cut row by row from a 1024 x 768 sheet, shown as one
// sprite of a layer: one-shot or looping, with an optional random wait before each run.
#pragma once

#include <cstdint>

class Layer;

class SpriteAnimation {
public:
    // An animation that exists and has not finished; a missing one runs nothing.
    static bool IsRunning(const SpriteAnimation* animation)
    {
        return animation && !animation->IsFinished();
    }

    SpriteAnimation(float x, float y, bool loop, int ticksPerFrame, int frameSize, int delayRange,
                    Layer* layer);
    ~SpriteAnimation();
    SpriteAnimation(const SpriteAnimation&) = delete;
    SpriteAnimation& operator=(const SpriteAnimation&) = delete;

    int Update(float dt);
    int Stop();
    bool IsFinished() const { return finished; }
    int Rewind();
    int SetSound(const char* path);
    void SetVisible(bool value) { visible = value; }
    void SetPlacement(float px, float py, float angle);
    void SetRotation(float angle) { rotation = angle; }
    void SetAlpha(float value);
    void SetUserData(void* data) { userData = data; }
    void* GetUserData() const { return userData; }
    Layer* GetLayer() const { return layer; }

    int32_t GetSprite() const { return sprite; }
    int32_t GetFrame() const { return frame; }

private:
    void StartRun();

    int32_t sprite = -1;
    int32_t frame = 0;
    int32_t ticksPerFrame = 1;
    int32_t cellSize = 0;
    float position = 0.0f;
    Layer* layer = nullptr;
    bool finished = false;
    bool playing = true;
    bool loop = false;
    float x = 0.0f;
    float y = 0.0f;
    float rotation = 0.0f;
    int32_t delayRange = 0;
    int32_t sound = 0;
    bool visible = true;
    float alpha = 1.0f;
    void* userData = nullptr;
};
