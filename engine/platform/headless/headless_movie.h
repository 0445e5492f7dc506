// A fake movie for tests: frames of a known pattern, or a real movie's decoded beforehand,
// delivered at virtual times on the game thread when it polls the movie (deterministic), or by
// a thread of its own in real time.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/platform/movie.h"

namespace platform {

class HeadlessMovieSystem;

struct HeadlessMovieSpec {
    int32_t width = 64;
    int32_t height = 48;
    int32_t frameCount = 10;
    // Frame k is due k intervals after the start; the end event one interval after the last.
    uint32_t intervalMs = 40;
    // False: delivered on the game thread by the virtual clock whenever the movie is polled.
    // True: a streaming thread delivers in real milliseconds.
    bool threaded = false;
    // Runs but never delivers a frame nor ends, as a stalled decoder (virtual clock only).
    bool stalled = false;
    // The frame type offered when connecting.
    MediaSubtype subtype = MediaSubtype::Rgb24;
    // A real movie's frames to deliver instead of the pattern, as its decoder hands them over
    // (bottom-up RGB24 of width x height); frame k is frames[k % count].
    std::shared_ptr<const std::vector<std::vector<uint8_t>>> frames = nullptr;
};

class HeadlessMovie : public Movie {
public:
    HeadlessMovie(HeadlessMovieSystem* owner, const HeadlessMovieSpec& spec, MovieRenderer* renderer);
    ~HeadlessMovie() override;
    HeadlessMovie(const HeadlessMovie&) = delete;
    HeadlessMovie& operator=(const HeadlessMovie&) = delete;

    bool Run() override;
    void Stop() override;
    bool SeekToStart() override;
    // Delivers what is due first (virtual-clock movies).
    bool GetEvent(int32_t* code) override;

    // Virtual-clock movies: delivers every frame due by now and posts the end event when due.
    void DeliverDue();

    // The texel the game should show for picture pixel (x, y) of a frame: 0xFFRRGGBB.
    static uint32_t Texel(int32_t frame, int32_t x, int32_t y);

    const HeadlessMovieSpec& Spec() const { return spec; }
    bool IsRunning() const { return running; }
    int32_t Delivered() const { return delivered.load(); }  // samples the renderer took
    int32_t Refused() const { return refused.load(); }
    int32_t Seeks() const { return seeks; }

private:
    friend class HeadlessMovieSystem;

    void Deliver(int32_t frame);
    void Render(const uint8_t* data, size_t size);
    void Post(int32_t code);
    void Stream();
    // Real-time movies: false when a stop or seek came first.
    bool WaitFor(std::chrono::steady_clock::time_point when);
    uint32_t Now() const;

    HeadlessMovieSystem* owner = nullptr;
    HeadlessMovieSpec spec;
    MovieRenderer* renderer = nullptr;
    std::vector<uint8_t> sample;
    bool running = false;
    int32_t seeks = 0;
    std::atomic<int32_t> delivered{0};
    std::atomic<int32_t> refused{0};

    // Virtual-clock movies.
    uint32_t startTick = 0;
    int32_t nextFrame = 0;
    bool endPosted = false;

    // Real-time movies.
    std::thread thread;
    std::mutex mutex;
    std::condition_variable wake;
    bool stopRequested = false;  // guarded by mutex
    bool seekRequested = false;  // guarded by mutex
    std::deque<int32_t> events;  // guarded by mutex
};

}  // namespace platform
