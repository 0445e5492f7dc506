// The environment of the SDL tests, set inside the binary so that every way of running
// it (ctest, by hand, a debugger) draws the same way.
#include <cstdlib>

// The GL drivers leak at exit; leak checking stays on for the logic tests.
extern "C" const char* __asan_default_options()
{
    return "detect_leaks=0";
}

namespace {

struct SdlTestEnvironment {
    SdlTestEnvironment()
    {
        // Offscreen needs no X server; llvmpipe's OpenGL output is bit-stable.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_RENDER_DRIVER", "opengl", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        setenv("LP_NUM_THREADS", "2", 0);
    }
};

const SdlTestEnvironment environment;

}  // namespace
