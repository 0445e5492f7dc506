/*
 * Decodes the video stream of a movie and delivers its frames on time. Open prepares the demuxer,
 * decoder and renderer on the caller's thread; Run then starts Stream, which alternates NextFrame
 * and Present. While it runs, callers steer it through two request flags and read its events from
 * a queue, all under one mutex, and the condition variable cuts its timed waits short. At the end
 * of the movie the thread posts an event and sleeps until a rewind or a stop.
 */
#include "engine/platform/ffmpeg/ffmpeg_movie.h"

#include <system_error>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

namespace platform {

namespace {

// Broken packets and frames are skipped; this many in a row end the movie.
constexpr int kMaxDecodeErrors = 100;
// Used when the stream names no usable frame rate: 0.04 s is 25 frames a second.
constexpr double kDefaultFrameSeconds = 0.04;
constexpr int kScaleFlags = SWS_BILINEAR | SWS_ACCURATE_RND | SWS_FULL_CHR_H_INT;

}  // namespace

// The FFmpeg calls null the pointer they are given, which here is only the parameter's own copy.
void FfmpegMovie::Deleter::operator()(AVFormatContext* p) const { avformat_close_input(&p); }
void FfmpegMovie::Deleter::operator()(AVCodecContext* p) const { avcodec_free_context(&p); }
void FfmpegMovie::Deleter::operator()(AVFrame* p) const { av_frame_free(&p); }
void FfmpegMovie::Deleter::operator()(AVPacket* p) const { av_packet_free(&p); }
void FfmpegMovie::Deleter::operator()(SwsContext* p) const { sws_freeContext(p); }

FfmpegMovie::FfmpegMovie(MovieRenderer* movieRenderer) : renderer(movieRenderer) {}

FfmpegMovie::~FfmpegMovie()
{
    // The thread uses the members, so it must be joined before they go; destroying a joinable
    // std::thread would also end the program.
    Stop();
}

std::unique_ptr<FfmpegMovie> FfmpegMovie::Open(const char* path, MovieRenderer* renderer)
{
    if (!path || !renderer) {
        return nullptr;
    }
    std::unique_ptr<FfmpegMovie> movie(new FfmpegMovie(renderer));
    AVFormatContext* formatContext = nullptr;
    if (avformat_open_input(&formatContext, path, nullptr, nullptr) < 0) {
        return nullptr;
    }
    // Owned only from here on: when avformat_open_input fails, it has already freed the context.
    movie->format.reset(formatContext);
    if (avformat_find_stream_info(formatContext, nullptr) < 0) {
        return nullptr;
    }
    const AVCodec* decoder = nullptr;
    const int index = av_find_best_stream(formatContext, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (index < 0 || !decoder) {
        return nullptr;
    }
    // Movies have no sound of their own here: every other stream is skipped unread.
    for (unsigned i = 0; i < formatContext->nb_streams; ++i) {
        if (static_cast<int>(i) != index) {
            formatContext->streams[i]->discard = AVDISCARD_ALL;
        }
    }
    AVStream* stream = formatContext->streams[index];
    movie->codec.reset(avcodec_alloc_context3(decoder));
    AVCodecContext* codecContext = movie->codec.get();
    if (!codecContext || avcodec_parameters_to_context(codecContext, stream->codecpar) < 0) {
        return nullptr;
    }
    // The streaming thread is the movie's only thread.
    codecContext->thread_count = 1;
    if (avcodec_open2(codecContext, decoder, nullptr) < 0) {
        return nullptr;
    }
    if (codecContext->width <= 0 || codecContext->height <= 0) {
        return nullptr;
    }
    movie->frame.reset(av_frame_alloc());
    movie->packet.reset(av_packet_alloc());
    if (!movie->frame || !movie->packet) {
        return nullptr;
    }
    movie->streamIndex = index;
    movie->width = codecContext->width;
    movie->height = codecContext->height;
    movie->pitch = Rgb24Pitch(movie->width);
    movie->secondsPerTick = av_q2d(stream->time_base);
    // The average rate comes first, the stream's base rate second. A frame's duration is the
    // inverse: 30000/1001 gives about 0.0334 s.
    const AVRational rate = stream->avg_frame_rate.num > 0 && stream->avg_frame_rate.den > 0
                                ? stream->avg_frame_rate
                                : stream->r_frame_rate;
    movie->frameSeconds =
        rate.num > 0 && rate.den > 0 ? 1.0 / av_q2d(rate) : kDefaultFrameSeconds;

    // The size agreed here is final. Present scales each frame to it, even if the stream changes
    // size later.
    const MediaType type{MediaMajorType::Video, MediaSubtype::Rgb24, MediaFormatType::VideoInfo,
                         movie->width, movie->height};
    if (renderer->CheckMediaType(&type) != MediaResult::Ok ||
        renderer->SetMediaType(&type) != MediaResult::Ok) {
        return nullptr;
    }
    movie->sample.assign(static_cast<size_t>(movie->height) * static_cast<size_t>(movie->pitch), 0);
    return movie;
}

bool FfmpegMovie::Run()
{
    if (thread.joinable()) {
        return true;
    }
    {
        std::lock_guard<std::mutex> lock(mutex);
        // Left over from an earlier Stop, the flag would make the new thread return at once.
        stopRequested = false;
    }
    try {
        thread = std::thread(&FfmpegMovie::Stream, this);
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

void FfmpegMovie::Stop()
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        // Set under the mutex, so that the change cannot fall between a waiter's test of the flags
        // and its going to sleep, where the wake-up would be lost.
        stopRequested = true;
    }
    wake.notify_all();
    if (thread.joinable()) {
        // Waits for a DoRenderSample call in progress, so no frame arrives after Stop returns. The
        // renderer must not call Stop from that callback, because a thread cannot join itself.
        thread.join();
    }
}

bool FfmpegMovie::SeekToStart()
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        // Only a request: the streaming thread does the seek, as it alone uses the decoder while
        // running. Several requests made before it looks count as one, and one made before Run is
        // served first.
        seekRequested = true;
    }
    wake.notify_all();
    return true;
}

bool FfmpegMovie::GetEvent(int32_t* code)
{
    std::lock_guard<std::mutex> lock(mutex);
    if (events.empty()) {
        return false;
    }
    *code = events.front();
    events.pop_front();
    return true;
}

void FfmpegMovie::Post(int32_t code)
{
    std::lock_guard<std::mutex> lock(mutex);
    events.push_back(code);
}

bool FfmpegMovie::WaitUntil(SteadyClock::time_point when)
{
    std::unique_lock<std::mutex> lock(mutex);
    // The predicate form returns the predicate's value, hence the negation. For a time already
    // past it returns at once but still reports a pending request, so late frames are shown
    // without delay rather than dropped.
    return !wake.wait_until(lock, when, [this] { return stopRequested || seekRequested; });
}

void FfmpegMovie::Stream()
{
    // Presentation times count from the first frame shown after each start or rewind.
    haveFirstTime = false;
    while (true) {
        {
            std::unique_lock<std::mutex> lock(mutex);
            if (stopRequested) {
                return;
            }
            if (seekRequested) {
                seekRequested = false;
                // Rewind reads the file, so the lock is let go first and callers of GetEvent or
                // SeekToStart are not held up.
                lock.unlock();
                Rewind();
                continue;
            }
        }
        if (NextFrame()) {
            // The result can be ignored: when a request cut the wait short, its flag is still set
            // and the top of the loop acts on it.
            Present();
            continue;
        }
        // The last frame stays up for its duration before the end is told.
        const auto end = clockStart + std::chrono::duration_cast<SteadyClock::duration>(
                                          std::chrono::duration<double>(lastTime + frameSeconds));
        // With 100 frames of 0.04 s, the last is due at 3.96 s and the end is told at 4.00 s. A
        // request during this wait suppresses the event; a movie that showed no frame is not
        // waited for.
        if (haveFirstTime && !WaitUntil(end)) {
            continue;
        }
        Post(kMovieEventComplete);
        std::unique_lock<std::mutex> lock(mutex);
        // The thread is parked, not ended, so SeekToStart can replay the movie without another
        // Run.
        wake.wait(lock, [this] { return stopRequested || seekRequested; });
    }
}

bool FfmpegMovie::NextFrame()
{
    AVCodecContext* c = codec.get();
    // Counted afresh for each call, so one good frame clears the tally.
    int errors = 0;
    while (errors < kMaxDecodeErrors) {
        const int received = avcodec_receive_frame(c, frame.get());
        if (received == 0) {
            return true;
        }
        if (received == AVERROR_EOF || (received == AVERROR(EAGAIN) && draining)) {
            return false;
        }
        if (received != AVERROR(EAGAIN)) {
            ++errors;
            continue;
        }
        if (!packetPending) {
            if (av_read_frame(format.get(), packet.get()) < 0) {
                // A null packet tells the decoder that no more input comes; it then gives out the
                // frames it still holds and reports the end of the stream.
                avcodec_send_packet(c, nullptr);
                draining = true;
                continue;
            }
            if (packet->stream_index != streamIndex) {
                av_packet_unref(packet.get());
                continue;
            }
            packetPending = true;
        }
        const int sent = avcodec_send_packet(c, packet.get());
        // The decoder is full: keep the packet, take its frames, then send it again.
        if (sent == AVERROR(EAGAIN)) {
            continue;
        }
        packetPending = false;
        av_packet_unref(packet.get());
        if (sent < 0) {
            ++errors;
        }
    }
    return false;
}

bool FfmpegMovie::Present()
{
    AVFrame* f = frame.get();
    const int64_t stamp = f->best_effort_timestamp;
    double time = 0.0;
    if (stamp != AV_NOPTS_VALUE) {
        // With a time base of 1/90000, stamp 3600 becomes 0.04 s.
        time = static_cast<double>(stamp) * secondsPerTick;
    } else if (haveFirstTime) {
        // lastTime is relative to the first frame, so firstTime is added back: 0.5 + 0.08 + 0.04
        // puts an unstamped frame at 0.62 s.
        time = firstTime + lastTime + frameSeconds;
    }
    if (!haveFirstTime) {
        haveFirstTime = true;
        firstTime = time;
        clockStart = SteadyClock::now();
    }
    // A frame stamped before the first one counts as time 0 and is due at once.
    const double relative = time > firstTime ? time - firstTime : 0.0;
    lastTime = relative;

    // Whatever the decoder's size and format, the renderer gets exactly the agreed frame.
    // The fast YUV-to-RGB path leaves the last pixels of rows that are not a multiple of 8
    // wide unwritten; full chroma interpolation takes the path that converts every pixel.
    scaler.reset(sws_getCachedContext(scaler.release(), f->width, f->height,
                                      static_cast<AVPixelFormat>(f->format), width, height,
                                      AV_PIX_FMT_BGR24, kScaleFlags, nullptr, nullptr, nullptr));
    // A frame that cannot be converted is dropped and playback goes on.
    if (!scaler || f->width <= 0 || f->height <= 0) {
        av_frame_unref(f);
        return true;
    }
    // Written from the last row up with a negative stride: the renderer takes bottom-up rows.
    uint8_t* dst[4] = {sample.data() + static_cast<size_t>(height - 1) * pitch, nullptr, nullptr,
                       nullptr};
    // With a pitch of 12 and 3 rows, writing starts at byte 24 and goes on at 12 and 0.
    const int dstStride[4] = {-pitch, 0, 0, 0};
    sws_scale(scaler.get(), f->data, f->linesize, 0, f->height, dst, dstStride);
    av_frame_unref(f);

    const auto due = clockStart + std::chrono::duration_cast<SteadyClock::duration>(
                                      std::chrono::duration<double>(relative));
    // Conversion is done before the wait, so the time it takes does not delay the frame.
    if (!WaitUntil(due)) {
        return false;
    }
    // The buffer is reused for the next frame, so these bytes hold only until the following
    // Present.
    const MediaSample delivered{sample.data(), sample.size()};
    renderer->DoRenderSample(&delivered);
    return true;
}

void FfmpegMovie::Rewind()
{
    AVStream* stream = format->streams[streamIndex];
    // Given a stream index, av_seek_frame takes the time in that stream's own units, as start_time
    // is.
    const int64_t start = stream->start_time != AV_NOPTS_VALUE ? stream->start_time : 0;
    av_seek_frame(format.get(), streamIndex, start, AVSEEK_FLAG_BACKWARD);
    // Drops frames from before the seek and ends draining; without it a decoder that reached the
    // end would keep reporting it.
    avcodec_flush_buffers(codec.get());
    av_packet_unref(packet.get());
    packetPending = false;
    draining = false;
    haveFirstTime = false;
    lastTime = 0.0;
}

}  // namespace platform
