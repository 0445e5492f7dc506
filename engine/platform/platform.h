// The platform services in use, chosen once by the entry point or by the test harness.
#pragma once

#include "engine/platform/clock.h"
#include "engine/platform/file_lock.h"
#include "engine/platform/files.h"
#include "engine/platform/folders.h"
#include "engine/platform/graphics.h"
#include "engine/platform/input.h"
#include "engine/platform/movie.h"
#include "engine/platform/sound.h"
#include "engine/platform/window.h"

namespace platform {

struct Platform {
    WindowSystem* window = nullptr;
    Clock* clock = nullptr;
    FileSystem* files = nullptr;
    Folders* folders = nullptr;
    GraphicsDevice* graphics = nullptr;
    InputDevice* input = nullptr;
    // Null, or a device without output: the game runs silent and still keeps its volumes.
    SoundDevice* sound = nullptr;
    // Null: no movie can be opened, and video layers stay not ready.
    MovieSystem* movies = nullptr;
    // Null: the system's own calls take the locks.
    LockSystem* locks = nullptr;
};

// Starts with files and desktop folders set; the rest is null until chosen.
Platform& Get();

}  // namespace platform
