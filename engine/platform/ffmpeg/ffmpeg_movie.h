// One movie decoded with libavformat, libavcodec and libswscale on a streaming thread of its
// own, which converts every frame to bottom-up RGB24 and hands it to the renderer at the
// frame's presentation time (a steady clock started when streaming starts).
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/platform/movie.h"

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct SwsContext;

namespace platform {

class FfmpegMovie : public Movie {
public:
    // Null when the file cannot be opened, has no decodable video stream, or the renderer
    // refuses the frame type.
    static std::unique_ptr<FfmpegMovie> Open(const char* path, MovieRenderer* renderer);
    ~FfmpegMovie() override;
    FfmpegMovie(const FfmpegMovie&) = delete;
    FfmpegMovie& operator=(const FfmpegMovie&) = delete;

    bool Run() override;
    void Stop() override;
    bool SeekToStart() override;
    bool GetEvent(int32_t* code) override;

    int32_t GetWidth() const { return width; }
    int32_t GetHeight() const { return height; }

private:
    using SteadyClock = std::chrono::steady_clock;

    struct Deleter {
        void operator()(AVFormatContext* p) const;
        void operator()(AVCodecContext* p) const;
        void operator()(AVFrame* p) const;
        void operator()(AVPacket* p) const;
        void operator()(SwsContext* p) const;
    };

    explicit FfmpegMovie(MovieRenderer* renderer);

    void Stream();
    // The decoder's next frame, reading packets as needed; false at the end of the stream.
    bool NextFrame();
    // Converts the frame, waits for its presentation time and delivers it; false when a
    // stop or seek came first.
    bool Present();
    void Rewind();
    // Waits until the time or until a stop or seek is asked for; false in the latter case.
    bool WaitUntil(SteadyClock::time_point when);
    void Post(int32_t code);

    MovieRenderer* renderer = nullptr;
    int32_t width = 0;
    int32_t height = 0;
    int32_t pitch = 0;
    int32_t streamIndex = -1;
    double secondsPerTick = 0.0;
    double frameSeconds = 0.04;

    // Streaming thread only, once running.
    std::unique_ptr<AVFormatContext, Deleter> format;
    std::unique_ptr<AVCodecContext, Deleter> codec;
    std::unique_ptr<AVFrame, Deleter> frame;
    std::unique_ptr<AVPacket, Deleter> packet;
    std::unique_ptr<SwsContext, Deleter> scaler;
    std::vector<uint8_t> sample;
    bool draining = false;
    bool packetPending = false;
    bool haveFirstTime = false;
    double firstTime = 0.0;
    double lastTime = 0.0;
    SteadyClock::time_point clockStart;

    std::thread thread;
    std::mutex mutex;
    std::condition_variable wake;
    // Guarded by mutex.
    bool stopRequested = false;
    bool seekRequested = false;
    std::deque<int32_t> events;
};

}  // namespace platform
