#include "engine/platform/vorbis.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include <vorbis/vorbisfile.h>

namespace platform {

namespace {

// The bytes belong to the loader, so closing the stream frees nothing.
int OggMemoryClose(void*)
{
    return 0;
}

const ov_callbacks kOggMemoryCallbacks{OggMemoryRead, OggMemorySeek, OggMemoryClose,
                                       OggMemoryTell};

constexpr size_t kReserved = 4194304;
constexpr int kBlock = 65536;

// Closes the stream on every way out once it has been opened.
class OggFile {
public:
    OggFile() { std::memset(&file, 0, sizeof(file)); }
    ~OggFile()
    {
        if (open) {
            ov_clear(&file);
        }
    }
    OggFile(const OggFile&) = delete;
    OggFile& operator=(const OggFile&) = delete;

    bool Open(OggMemorySource* source)
    {
        // A failed open cleans up after itself.
        open = ov_open_callbacks(source, &file, nullptr, 0, kOggMemoryCallbacks) == 0;
        return open;
    }
    OggVorbis_File* Get() { return &file; }

private:
    OggVorbis_File file;
    bool open = false;
};

}  // namespace

size_t OggMemoryRead(void* destination, size_t size, size_t count, void* source)
{
    auto* s = static_cast<OggMemorySource*>(source);
    const size_t left = static_cast<size_t>(s->size - s->position);
    size_t n = left;
    if (size != 0 && count <= left / size) {
        n = size * count;
    }
    if (n > 0) {
        std::memcpy(destination, s->data + s->position, n);
        s->position += static_cast<int32_t>(n);
    }
    return n;
}

int OggMemorySeek(void* source, int64_t offset, int whence)
{
    auto* s = static_cast<OggMemorySource*>(source);
    int64_t base = 0;
    switch (whence) {
    case SEEK_SET:
        base = 0;
        break;
    case SEEK_CUR:
        base = s->position;
        break;
    case SEEK_END:
        base = s->size;
        break;
    default:
        return 0;
    }
    // Offsets near the 64-bit limits would overflow the sum; they land at an end anyway.
    int64_t target = 0;
    if (offset > INT64_MAX - base) {
        target = s->size;
    } else {
        target = std::clamp<int64_t>(base + offset, 0, s->size);
    }
    s->position = static_cast<int32_t>(target);
    return 0;
}

long OggMemoryTell(void* source)
{
    return static_cast<OggMemorySource*>(source)->position;
}

bool DecodeOgg(const uint8_t* data, size_t size, WaveFormat* format, std::vector<uint8_t>* pcm,
               size_t maxBytes)
{
    pcm->clear();
    *format = WaveFormat{};
    if (!data || size > static_cast<size_t>(INT32_MAX)) {
        return false;
    }
    OggMemorySource source(data, static_cast<int32_t>(size));
    OggFile file;
    if (!file.Open(&source)) {
        return false;
    }
    const vorbis_info* info = ov_info(file.Get(), -1);
    if (!info || info->channels <= 0 || info->channels > 255 || info->rate <= 0) {
        return false;
    }
    const auto channels = static_cast<uint32_t>(info->channels);
    const auto rate = static_cast<uint32_t>(info->rate);
    // Every link of a chained stream must share the first one's format to make one sound,
    // and their lengths together must stay within the bound before anything is decoded.
    uint64_t expected = 0;
    const long links = ov_streams(file.Get());
    for (long i = 0; i < links; ++i) {
        const vorbis_info* link = ov_info(file.Get(), static_cast<int>(i));
        const ogg_int64_t total = ov_pcm_total(file.Get(), static_cast<int>(i));
        if (!link || link->channels != info->channels || link->rate != info->rate || total < 0 ||
            static_cast<uint64_t>(total) > maxBytes) {
            return false;
        }
        expected += static_cast<uint64_t>(total) * channels * 2;
        if (expected > maxBytes) {
            return false;
        }
    }

    std::vector<uint8_t> bytes;
    bytes.reserve(std::min<size_t>(kReserved, static_cast<size_t>(expected)));
    std::vector<char> block(kBlock);
    for (;;) {
        int section = 0;
        const long got = ov_read(file.Get(), block.data(), kBlock, 0, 2, 1, &section);
        // The end of the stream, or a decoding error: what came before makes the sound.
        if (got <= 0) {
            break;
        }
        // The lengths the pages state are only claims: the decoded bytes are held to the
        // bound as well.
        if (bytes.size() + static_cast<size_t>(got) > maxBytes) {
            return false;
        }
        bytes.insert(bytes.end(), block.begin(), block.begin() + got);
    }

    // Always 16 bits, the word size asked of ov_read: taking it from the byte count
    // would turn a stream cut short by an error into 9- or 10-bit noise.
    const uint32_t blockAlign = 2 * channels;
    bytes.resize(bytes.size() - bytes.size() % blockAlign);
    if (expected == 0 || bytes.empty()) {
        return false;
    }
    format->formatTag = WaveFormat::kPcm;
    format->channels = static_cast<uint16_t>(channels);
    format->samplesPerSec = rate;
    format->bitsPerSample = 16;
    format->blockAlign = static_cast<uint16_t>(blockAlign);
    format->avgBytesPerSec = blockAlign * rate;
    // What the record always carried for Ogg sounds; no extra bytes follow it.
    format->cbSize = 18;
    *pcm = std::move(bytes);
    return true;
}

}  // namespace platform
