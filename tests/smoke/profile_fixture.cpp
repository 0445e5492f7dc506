// Prepares and checks the player of the window smoke test through the game's own
// profile code, in the profiles folder of the current user's folders.
//
// usage: velmora_profile_fixture windowed [chapter]|check|where

#include <cstdio>
#include <cstring>

#include "game/profile.h"
#include "game/profile_manager.h"

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s windowed [chapter]|check|where\n", argv[0]);
        return 2;
    }
    ProfileManager manager;
    const bool loaded = manager.Init();
    if (std::strcmp(argv[1], "windowed") == 0) {
        if (!manager.CreateOrSelectProfile("Smoke")) {
            std::fprintf(stderr, "cannot create the player\n");
            return 1;
        }
        manager.GetCurrentProfile()->fullscreen = 0;
        manager.GetCurrentProfile()->widescreen = 0;
        // A player further on in the story, to try a later chapter's files by hand.
        if (argc > 2) {
            manager.GetCurrentProfile()->SetChapter(argv[2]);
        }
        return manager.SaveAll() ? 0 : 1;
    }
    // Where the saved player stands: "<chapter> <location>", for a script to compare.
    if (std::strcmp(argv[1], "where") == 0) {
        Profile* p = manager.GetCurrentProfile();
        if (!loaded || !p) {
            return 1;
        }
        std::printf("%s %s\n", p->GetChapter(), p->GetLocation());
        return 0;
    }
    // After the game ran and quit, the player is still there and still windowed.
    Profile* p = manager.GetCurrentProfile();
    if (!loaded || !p || std::strcmp(p->GetName(), "Smoke") != 0 || p->fullscreen != 0) {
        std::fprintf(stderr, "the player was not saved back as it was\n");
        return 1;
    }
    std::printf("player %s saved back, windowed\n", p->GetName());
    return 0;
}
