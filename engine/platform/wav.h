// Plain RIFF/WAVE sound files: the "fmt " record and the "data" chunk, found by walking the
// chunks of the file read whole into memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/platform/sound.h"

namespace platform {

class WaveFile {
public:
    static constexpr int32_t kRead = 1;

    WaveFile() = default;
    ~WaveFile() { Close(); }
    WaveFile(const WaveFile&) = delete;
    WaveFile& operator=(const WaveFile&) = delete;

    // Reads the file, its header and finds its data. The game has no sounds built into the
    // program, so a name that is no file is simply not found. format is unused for reading.
    // False when the file is missing or has no format or no data.
    bool Open(const char* name, const WaveFormat* format, int32_t mode);
    // The "RIFF"/"WAVE" header and the "fmt " chunk; no format record when they are wrong.
    bool ReadHeader();
    // Back to the start of the "data" chunk; its size becomes the data size.
    bool Rewind();
    // Up to size bytes of sample data not yet read. False, with 0 read, when the file
    // ends before the bytes its "data" chunk promises.
    bool Read(uint8_t* destination, int32_t size, int32_t* read);
    void Close();

    const WaveFormat* GetFormat() const { return format.get(); }
    int32_t GetDataSize() const { return dataSize; }
    // Bytes of the "data" chunk the file really holds, never more than the data size: the
    // size to trust before allocating, since a chunk may claim more than the file has.
    int32_t GetDataHeld() const;

private:
    struct Chunk {
        uint32_t id = 0;
        uint32_t size = 0;
        size_t dataOffset = 0;
    };

    // The first chunk named id between from and end (both file offsets).
    bool FindChunk(uint32_t id, size_t from, size_t end, Chunk* out) const;

    std::vector<uint8_t> bytes;
    bool open = false;
    int32_t mode = 0;
    std::unique_ptr<WaveFormat> format;
    Chunk riff;
    Chunk dataChunk;
    // Bytes of the "data" chunk not read yet, and where the next one is.
    uint32_t dataLeft = 0;
    size_t readOffset = 0;
    int32_t dataSize = 0;
};

}  // namespace platform
