/*
 * Plays a fake movie by handing bottom-up RGB24 samples to a renderer and queuing an end event
 * after the last one. A virtual-clock movie moves only when polled: GetEvent runs DeliverDue,
 * which compares the clock with startTick. A threaded movie runs Stream on its own thread from Run
 * until Stop joins it, sleeping on wake between frames. Both paths go through Deliver and Render,
 * and the mutex guards the event queue and the stop and seek flags they share.
 */
#include "engine/platform/headless/headless_movie.h"

#include <algorithm>

#include "engine/platform/headless/headless_movie_system.h"
#include "engine/platform/platform.h"

namespace platform {

namespace {

// Row padding the renderer must never read as a pixel.
constexpr uint8_t kPaddingByte = 0xEE;

}  // namespace

HeadlessMovie::HeadlessMovie(HeadlessMovieSystem* system, const HeadlessMovieSpec& movieSpec,
                             MovieRenderer* movieRenderer)
    : owner(system), spec(movieSpec), renderer(movieRenderer)
{
    // Deliver writes only the first 3 * width bytes of a row, so this fill stays in any padding
    // for every frame. A negative height counts as 0, since the cast to size_t would make it huge.
    const int32_t pitch = Rgb24Pitch(spec.width);
    sample.assign(static_cast<size_t>(std::max(spec.height, 0)) * static_cast<size_t>(pitch),
                  kPaddingByte);
}

HeadlessMovie::~HeadlessMovie()
{
    // The streaming thread uses this object's members, so it must be joined before they go;
    // destroying a joinable std::thread would also end the program.
    Stop();
    if (owner) {
        owner->Forget(this);
    }
}

uint32_t HeadlessMovie::Texel(int32_t frame, int32_t x, int32_t y)
{
    // Each channel wraps at 256. Frame 2 at (10, 4) gives b = 72, g = 26 and r = 36, so the texel
    // is 0xFF241A48.
    const uint32_t b = static_cast<uint32_t>(x * 7 + frame) & 0xFFu;
    const uint32_t g = static_cast<uint32_t>(y * 5 + frame * 3) & 0xFFu;
    const uint32_t r = static_cast<uint32_t>(x + y + frame * 11) & 0xFFu;
    return 0xFF000000u | (r << 16) | (g << 8) | b;
}

uint32_t HeadlessMovie::Now() const
{
    Clock* clock = Get().clock;
    return clock ? clock->GetTicks() : 0;
}

void HeadlessMovie::Deliver(int32_t frame)
{
    if (spec.frames && !spec.frames->empty()) {
        const std::vector<uint8_t>& real =
            (*spec.frames)[static_cast<size_t>(frame) % spec.frames->size()];
        Render(real.data(), real.size());
        return;
    }
    // Bottom-up rows: the first row in memory is the bottom row of the picture.
    const int32_t pitch = Rgb24Pitch(spec.width);
    for (int32_t k = 0; k < spec.height; ++k) {
        uint8_t* row = sample.data() + static_cast<size_t>(k) * pitch;
        // With a height of 48, row 0 in memory holds picture row 47 and row 47 holds picture row
        // 0.
        const int32_t y = spec.height - 1 - k;
        for (int32_t x = 0; x < spec.width; ++x) {
            const uint32_t t = Texel(frame, x, y);
            // The narrowing casts keep the low byte, so memory gets blue, green, red and the alpha
            // is dropped.
            row[3 * x] = static_cast<uint8_t>(t);
            row[3 * x + 1] = static_cast<uint8_t>(t >> 8);
            row[3 * x + 2] = static_cast<uint8_t>(t >> 16);
        }
    }
    Render(sample.data(), sample.size());
}

void HeadlessMovie::Render(const uint8_t* data, size_t size)
{
    // The sample only points at the pixels, and the pattern buffer is overwritten by the next
    // frame, so the renderer must take what it needs before it returns.
    const MediaSample s{data, size};
    const MediaResult result = renderer->DoRenderSample(&s);
    if (result == MediaResult::Ok) {
        ++delivered;
    } else {
        ++refused;
    }
}

void HeadlessMovie::Post(int32_t code)
{
    std::lock_guard<std::mutex> lock(mutex);
    events.push_back(code);
}

bool HeadlessMovie::Run()
{
    if (owner && owner->refuseRun) {
        return false;
    }
    // A second Run must not replace a joinable thread, nor move the start of a virtual movie.
    if (running) {
        return true;
    }
    running = true;
    // Backdating the start keeps the next frame due at once: stopped before frame 3 at 40 ms and
    // run again at tick 1000, startTick is 880. Unsigned wrap is harmless, as DeliverDue subtracts
    // it back.
    if (!spec.threaded) {
        // Resumes where it stopped.
        startTick = Now() - static_cast<uint32_t>(nextFrame) * spec.intervalMs;
        return true;
    }
    {
        std::lock_guard<std::mutex> lock(mutex);
        // An earlier Stop leaves this flag set, and the new thread would return at once.
        stopRequested = false;
    }
    thread = std::thread(&HeadlessMovie::Stream, this);
    return true;
}

void HeadlessMovie::Stop()
{
    running = false;
    {
        // Setting the flag under the mutex means a waiter cannot miss it between testing its
        // condition and falling asleep.
        std::lock_guard<std::mutex> lock(mutex);
        stopRequested = true;
    }
    wake.notify_all();
    // Virtual-clock movies have no thread to join. The streaming thread itself must not get here,
    // as a thread cannot join itself.
    if (thread.joinable()) {
        thread.join();
    }
}

bool HeadlessMovie::SeekToStart()
{
    ++seeks;
    if (!spec.threaded) {
        startTick = Now();
        nextFrame = 0;
        // Lets the end event be posted again for the new pass; events already queued stay.
        endPosted = false;
        return true;
    }
    {
        std::lock_guard<std::mutex> lock(mutex);
        seekRequested = true;
    }
    wake.notify_all();
    return true;
}

bool HeadlessMovie::GetEvent(int32_t* code)
{
    // Must come before the lock: it may call Post, which takes the same non-recursive mutex.
    DeliverDue();
    std::lock_guard<std::mutex> lock(mutex);
    if (events.empty()) {
        return false;
    }
    *code = events.front();
    events.pop_front();
    return true;
}

void HeadlessMovie::DeliverDue()
{
    if (spec.threaded || !running || spec.stalled) {
        return;
    }
    const uint32_t elapsed = Now() - startTick;
    // One poll catches up on all overdue frames, in order: at 40 ms, 85 ms elapsed delivers frames
    // 0, 1 and 2.
    while (nextFrame < spec.frameCount &&
           elapsed >= static_cast<uint32_t>(nextFrame) * spec.intervalMs) {
        Deliver(nextFrame);
        ++nextFrame;
    }
    // Ten frames at 40 ms put the last frame at 360 and the end at 400; endPosted keeps later
    // polls from posting it again.
    if (nextFrame >= spec.frameCount && !endPosted &&
        elapsed >= static_cast<uint32_t>(spec.frameCount) * spec.intervalMs) {
        endPosted = true;
        Post(kMovieEventComplete);
    }
}

bool HeadlessMovie::WaitFor(std::chrono::steady_clock::time_point when)
{
    std::unique_lock<std::mutex> lock(mutex);
    // The predicate form returns the predicate's value, so a timeout gives false and the result
    // here is true. A flag already set ends the wait immediately.
    return !wake.wait_until(lock, when, [this] { return stopRequested || seekRequested; });
}

void HeadlessMovie::Stream()
{
    using std::chrono::milliseconds;
    auto start = std::chrono::steady_clock::now();
    int32_t next = 0;
    while (true) {
        {
            std::unique_lock<std::mutex> lock(mutex);
            if (stopRequested) {
                return;
            }
            if (seekRequested) {
                seekRequested = false;
                start = std::chrono::steady_clock::now();
                next = 0;
            }
        }
        if (next < spec.frameCount) {
            // Deadlines count from start, not from the previous frame, so slow rendering does not
            // add up. An interrupted wait loops back to where the flags are read.
            if (WaitFor(start + milliseconds(next * spec.intervalMs))) {
                Deliver(next);
                ++next;
            }
            continue;
        }
        if (!WaitFor(start + milliseconds(spec.frameCount * spec.intervalMs))) {
            continue;
        }
        Post(kMovieEventComplete);
        // Taken only after Post has released the mutex. Without this wait the loop would post the
        // end event over and over.
        std::unique_lock<std::mutex> lock(mutex);
        wake.wait(lock, [this] { return stopRequested || seekRequested; });
    }
}

}  // namespace platform
