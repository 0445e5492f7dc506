// Movies: a file opened for its video stream, decoded on a streaming thread of its own and
// handed frame by frame, at each frame's presentation time, to the game's renderer filter as
// uncompressed bottom-up RGB24 (bytes blue, green, red; rows 4-byte aligned). The game thread
// runs, stops and rewinds the movie and polls its events without waiting.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace platform {

enum class MediaMajorType { Video, Audio, Other };
enum class MediaSubtype { Rgb24, Rgb32, Other };
enum class MediaFormatType { VideoInfo, Other };

// A frame format offered to the renderer filter while the movie is connected.
struct MediaType {
    MediaMajorType majorType = MediaMajorType::Video;
    MediaSubtype subtype = MediaSubtype::Rgb24;
    MediaFormatType formatType = MediaFormatType::VideoInfo;
    // As in a bitmap header: a positive height means bottom-up rows.
    int32_t bitmapWidth = 0;
    int32_t bitmapHeight = 0;
};

// One decoded frame: height rows of pitch bytes, the bottom row of the picture first.
struct MediaSample {
    const uint8_t* data = nullptr;
    size_t size = 0;
};

enum class MediaResult { Ok, Fail, Pointer, InvalidArg };

// Source rows of an RGB24 frame are padded to a multiple of 4 bytes.
constexpr int32_t Rgb24Pitch(int32_t width)
{
    return (3 * width + 3) & ~3;
}

// The event a movie posts once its last frame has been shown.
constexpr int32_t kMovieEventComplete = 1;

// The game's side of a movie: the frame format is negotiated on the thread that opens the
// movie; samples arrive on the streaming thread.
class MovieRenderer {
public:
    virtual ~MovieRenderer() = default;
    virtual MediaResult CheckMediaType(const MediaType* type) = 0;
    virtual MediaResult SetMediaType(const MediaType* type) = 0;
    // A refused sample is dropped; streaming goes on with the next one.
    virtual MediaResult DoRenderSample(const MediaSample* sample) = 0;
};

class Movie {
public:
    // Stops and joins the streaming thread first.
    virtual ~Movie() = default;
    // Starts streaming from the current position; false when the thread cannot start.
    virtual bool Run() = 0;
    // Returns once the streaming thread no longer calls the renderer; safe to call again.
    virtual void Stop() = 0;
    // Back to the first frame, with the presentation clock started again; the stream goes on.
    virtual bool SeekToStart() = 0;
    // The oldest pending event, without waiting; false when there is none.
    virtual bool GetEvent(int32_t* code) = 0;
};

class MovieSystem {
public:
    virtual ~MovieSystem() = default;
    // Opens the movie's video stream and connects it to the renderer, which must accept
    // the RGB24 type offered. Null when the file is missing, cannot be decoded or the
    // renderer refuses. The renderer must outlive the movie.
    virtual std::unique_ptr<Movie> Open(const char* path, MovieRenderer* renderer) = 0;
};

}  // namespace platform
