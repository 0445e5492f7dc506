// Movie test helpers: a renderer that records what a movie delivers, and a clock that
// really sleeps, for the streaming threads that run in real time.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/platform/clock.h"
#include "engine/platform/movie.h"

namespace fixtures {

class RecordingMovieRenderer : public platform::MovieRenderer {
public:
    using Clock = std::chrono::steady_clock;

    platform::MediaResult CheckMediaType(const platform::MediaType* type) override
    {
        ++checks;
        offered = *type;
        return acceptTypes ? platform::MediaResult::Ok : platform::MediaResult::Fail;
    }
    platform::MediaResult SetMediaType(const platform::MediaType* type) override
    {
        accepted = *type;
        return platform::MediaResult::Ok;
    }
    platform::MediaResult DoRenderSample(const platform::MediaSample* sample) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        times.push_back(Clock::now());
        sizes.push_back(sample->size);
        threads.push_back(std::this_thread::get_id());
        if (keepFirst && first.empty()) {
            first.assign(sample->data, sample->data + sample->size);
        }
        count.store(static_cast<int32_t>(times.size()));
        return platform::MediaResult::Ok;
    }

    // Waits in real time until at least n samples came; false after the timeout.
    bool WaitForSamples(int32_t n, std::chrono::milliseconds timeout)
    {
        const auto end = Clock::now() + timeout;
        while (count.load() < n) {
            if (Clock::now() > end) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    bool acceptTypes = true;
    bool keepFirst = true;
    int32_t checks = 0;
    platform::MediaType offered;
    platform::MediaType accepted;
    std::atomic<int32_t> count{0};
    std::mutex mutex;  // guards the records below
    std::vector<Clock::time_point> times;
    std::vector<size_t> sizes;
    std::vector<std::thread::id> threads;
    std::vector<uint8_t> first;
};

// Real milliseconds, for the game thread's waits on a real streaming thread.
class SteadyTestClock : public platform::Clock {
public:
    uint32_t GetTicks() override
    {
        return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                         std::chrono::steady_clock::now() - start)
                                         .count()) +
               1;
    }
    void Sleep(uint32_t ms) override
    {
        slept += ms;
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    }
    uint32_t TotalSlept() const { return slept; }

private:
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    uint32_t slept = 0;
};

}  // namespace fixtures
