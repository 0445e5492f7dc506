// Ogg Vorbis sounds decoded whole from memory into 16-bit PCM through vorbisfile.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/platform/sound.h"

namespace platform {

// The file's bytes as vorbisfile reads them; the bytes belong to the caller.
struct OggMemorySource {
    OggMemorySource(const uint8_t* bytes, int32_t byteCount) : data(bytes), size(byteCount) {}

    const uint8_t* data = nullptr;
    int32_t size = 0;
    int32_t position = 0;
};

// The stdio read, seek and tell contract over an OggMemorySource. Reads stop at the end;
// seeks land within 0..size and always report success.
size_t OggMemoryRead(void* destination, size_t size, size_t count, void* source);
int OggMemorySeek(void* source, int64_t offset, int whence);
long OggMemoryTell(void* source);

// The most decoded bytes a sound may take: 30 minutes of 44.1 kHz stereo 16-bit sound (about
// 303 MiB), far above any music track, far below what a small file could make a decoder fill.
inline constexpr size_t kMaxDecodedOggBytes = size_t{30} * 60 * 44100 * 2 * 2;

// The whole stream as signed 16-bit little-endian PCM with its format record. A decoding
// error partway keeps what was decoded before it. False for anything that is not an Ogg
// Vorbis stream, one that yields no sample, a chain of streams of different formats, and a
// stream that would decode to more than maxBytes: its stated length is checked before
// decoding and the decoded bytes while decoding.
bool DecodeOgg(const uint8_t* data, size_t size, WaveFormat* format, std::vector<uint8_t>* pcm,
               size_t maxBytes = kMaxDecodedOggBytes);

}  // namespace platform
