// What the engine reaches of the program that runs it: the managers it draws and sounds
// through, the interface sounds and the one pending button action. The owner fills them in
// at start-up and clears them at shutdown; an operation whose service is missing fails or
// does nothing.
#pragma once

#include "engine/ui/ui_button_callback.h"

class Layer;
class Renderer;
class SoundManager;
class Mouse;
class Keyboard;
class ParticleSystem;

// Plays interface sound 1 to 5: click, highlight, window open, window close, transition.
using UISoundPlayer = void (*)(int code);
// Keeps a button's action to run once at the start of a later frame; a later one replaces it.
using CallbackQueue = void (*)(UIButtonCallback callback);

struct EngineServices {
    Renderer* renderer = nullptr;
    SoundManager* soundManager = nullptr;
    Mouse* mouse = nullptr;
    Keyboard* keyboard = nullptr;
    ParticleSystem* particleSystem = nullptr;
    UISoundPlayer uiSoundPlayer = nullptr;
    CallbackQueue callbackQueue = nullptr;

    void PlayUISound(int code) const
    {
        if (uiSoundPlayer) {
            uiSoundPlayer(code);
        }
    }

    void QueueCallback(UIButtonCallback callback) const
    {
        if (callbackQueue) {
            callbackQueue(callback);
        }
    }
};

// The one set in use; empty until its owner fills it in.
EngineServices& GetEngineServices();

// The renderer's layer of that group and name: null without a renderer or without the layer.
Layer* FindGroupLayer(const char* group, const char* name);
