/*
 * Parses a RIFF/WAVE sound held whole in a byte vector and hands out its samples piece by piece.
 * Open loads the file, ReadHeader keeps the outer RIFF chunk and the format record, and Rewind
 * finds the sample data and sets the counters that Read then draws down. ReadHeader must run
 * before Rewind, which searches within the bounds of the RIFF chunk. Sizes stated in the file are
 * compared with the bytes held before samples are copied.
 */
#include "engine/platform/wav.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "engine/platform/platform.h"

namespace platform {

namespace {

// The first letter goes into the lowest byte, as U32 reads it from a file, so ids compare as plain
// integers: "RIFF" becomes 0x46464952.
constexpr uint32_t FourCc(const char (&s)[5])
{
    return static_cast<uint32_t>(static_cast<uint8_t>(s[0])) |
           static_cast<uint32_t>(static_cast<uint8_t>(s[1])) << 8 |
           static_cast<uint32_t>(static_cast<uint8_t>(s[2])) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(s[3])) << 24;
}

constexpr uint32_t kRiff = FourCc("RIFF");
constexpr uint32_t kWave = FourCc("WAVE");
constexpr uint32_t kFmt = FourCc("fmt ");
constexpr uint32_t kData = FourCc("data");
constexpr size_t kChunkHeader = 8;
constexpr size_t kPcmRecord = 16;

uint16_t U16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

uint32_t U32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

}  // namespace

bool WaveFile::Open(const char* name, const WaveFormat*, int32_t openMode)
{
    Close();
    mode = openMode;
    format.reset();
    dataSize = 0;
    if (!name || mode != kRead || !Get().files->ReadWholeFile(name, &bytes)) {
        return false;
    }
    open = true;
    ReadHeader();
    // Neither result is looked at, because the test below covers both: a bad header leaves format
    // null, and missing data leaves dataSize at the 0 set above.
    Rewind();
    return format && dataSize > 0;
}

// Leaves *out alone when nothing matches. The size of a found chunk is not compared with end, so
// callers must check it before they read its data.
bool WaveFile::FindChunk(uint32_t id, size_t from, size_t end, Chunk* out) const
{
    size_t pos = from;
    while (pos <= end && end - pos >= kChunkHeader) {
        Chunk c;
        c.id = U32(&bytes[pos]);
        c.size = U32(&bytes[pos + 4]);
        c.dataOffset = pos + kChunkHeader;
        if (c.id == id) {
            *out = c;
            return true;
        }
        // Chunks start on even offsets: an odd-sized one is followed by a pad byte.
        const size_t next = c.dataOffset + c.size + (c.size & 1u);
        // With 5 data bytes at offset 20 the next chunk starts at 26. A sum that wraps around
        // would send the walk backwards, so it ends here.
        if (next <= pos) {
            break;
        }
        pos = next;
    }
    return false;
}

bool WaveFile::ReadHeader()
{
    format.reset();
    riff = Chunk{};
    if (!open || bytes.size() < kChunkHeader + 4) {
        return false;
    }
    const Chunk first{U32(&bytes[0]), U32(&bytes[4]), kChunkHeader};
    if (first.id != kRiff || U32(&bytes[first.dataOffset]) != kWave) {
        return false;
    }
    riff = first;
    // The RIFF size counts from offset 8, so a size of 36 ends the search at 44, or at the end of
    // the file if that comes first.
    const size_t end = std::min(bytes.size(), riff.dataOffset + static_cast<size_t>(riff.size));
    Chunk fmt;
    if (!FindChunk(kFmt, riff.dataOffset + 4, end, &fmt) || fmt.size < kPcmRecord ||
        bytes.size() - fmt.dataOffset < kPcmRecord) {
        return false;
    }
    const uint8_t* p = &bytes[fmt.dataOffset];
    auto record = std::make_unique<WaveFormat>();
    record->formatTag = U16(p);
    record->channels = U16(p + 2);
    record->samplesPerSec = U32(p + 4);
    record->avgBytesPerSec = U32(p + 8);
    record->blockAlign = U16(p + 12);
    record->bitsPerSample = U16(p + 14);
    record->cbSize = 0;
    // Other formats carry a count of extra bytes after the 16; a chunk too short to hold
    // the count has none.
    if (record->formatTag != WaveFormat::kPcm && fmt.size >= kPcmRecord + 2 &&
        bytes.size() - fmt.dataOffset >= kPcmRecord + 2) {
        const uint16_t n = U16(p + kPcmRecord);
        const size_t extraStart = fmt.dataOffset + kPcmRecord + 2;
        if (kPcmRecord + 2 + n > fmt.size || bytes.size() - extraStart < n) {
            return false;
        }
        record->cbSize = n;
        record->extra.assign(bytes.begin() + static_cast<std::ptrdiff_t>(extraStart),
                             bytes.begin() + static_cast<std::ptrdiff_t>(extraStart + n));
    }
    // Set last, so a format that is not null has passed each check above.
    format = std::move(record);
    return true;
}

bool WaveFile::Rewind()
{
    if (!open || mode != kRead || riff.id != kRiff) {
        return false;
    }
    const size_t end = std::min(bytes.size(), riff.dataOffset + static_cast<size_t>(riff.size));
    if (!FindChunk(kData, riff.dataOffset + 4, end, &dataChunk)) {
        return false;
    }
    dataSize = static_cast<int32_t>(std::min<uint32_t>(dataChunk.size, INT32_MAX));
    dataLeft = static_cast<uint32_t>(dataSize);
    readOffset = dataChunk.dataOffset;
    return true;
}

bool WaveFile::Read(uint8_t* destination, int32_t size, int32_t* read)
{
    if (!open || !destination || !read) {
        return false;
    }
    *read = 0;
    const uint32_t n = std::min(static_cast<uint32_t>(std::max(size, 0)), dataLeft);
    // The count goes down even when the bytes turn out to be absent, so repeated reads of a cut
    // file run out instead of failing forever.
    dataLeft -= n;
    if (bytes.size() - std::min(readOffset, bytes.size()) < n) {
        return false;
    }
    std::memcpy(destination, &bytes[readOffset], n);
    readOffset += n;
    *read = static_cast<int32_t>(n);
    return true;
}

// A chunk at offset 44 claiming 1000 bytes in a file of 544 yields 500.
int32_t WaveFile::GetDataHeld() const
{
    if (!open || dataSize <= 0 || dataChunk.dataOffset > bytes.size()) {
        return 0;
    }
    return static_cast<int32_t>(
        std::min<size_t>(static_cast<size_t>(dataSize), bytes.size() - dataChunk.dataOffset));
}

void WaveFile::Close()
{
    // Only the bytes go; the format and data size stay readable until the next Open.
    bytes.clear();
    bytes.shrink_to_fit();
    open = false;
}

}  // namespace platform
