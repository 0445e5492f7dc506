/*
 * Drives a painting callback frame by frame and collects the finished movie in a growing byte
 * buffer. The muxer writes and seeks in that buffer through two callbacks, while each painted
 * frame is converted to the codec's pixel format, encoded, and its packets handed to the muxer.
 * The order is fixed: header, frames in sequence, a flush of the codec, the trailer, then a flush
 * of the I/O buffer, and only after that are the bytes complete. A failure detected on the way
 * gives an empty vector, not a partial file.
 */
#include "tools/sample_data/movies_encoder.h"

#include <algorithm>
#include <cstring>
#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

namespace sample_data {

namespace {

constexpr int kIoBufferSize = 1 << 15;

// A seekable file in memory: the AVI muxer goes back to fill in its header and index.
struct MemoryFile {
    std::vector<uint8_t> bytes;
    size_t position = 0;
};

int WriteBytes(void* opaque, uint8_t* data, int size)
{
    auto* file = static_cast<MemoryFile*>(opaque);
    // Overwrites and appends in one go: 50 bytes at position 100 of a 120-byte file replace 20 and
    // grow it to 150.
    const size_t end = file->position + static_cast<size_t>(size);
    if (end > file->bytes.size()) {
        file->bytes.resize(end);
    }
    std::memcpy(file->bytes.data() + file->position, data, static_cast<size_t>(size));
    file->position = end;
    return size;
}

int64_t SeekBytes(void* opaque, int64_t offset, int whence)
{
    auto* file = static_cast<MemoryFile*>(opaque);
    // A size query, answered without moving the position.
    if (whence == AVSEEK_SIZE) {
        return static_cast<int64_t>(file->bytes.size());
    }
    int64_t base = 0;
    switch (whence & ~AVSEEK_FORCE) {
    case SEEK_SET: base = 0; break;
    case SEEK_CUR: base = static_cast<int64_t>(file->position); break;
    case SEEK_END: base = static_cast<int64_t>(file->bytes.size()); break;
    default: return -1;
    }
    if (base + offset < 0) {
        return -1;
    }
    // Landing past the end is allowed; the next write's resize fills the gap with zeros.
    file->position = static_cast<size_t>(base + offset);
    return base + offset;
}

struct Deleter {
    void operator()(AVCodecContext* p) const { avcodec_free_context(&p); }
    void operator()(AVFrame* p) const { av_frame_free(&p); }
    void operator()(AVPacket* p) const { av_packet_free(&p); }
    void operator()(SwsContext* p) const { sws_freeContext(p); }
    void operator()(AVFormatContext* p) const { avformat_free_context(p); }
    void operator()(AVIOContext* p) const
    {
        // Freed through the context because the library may have replaced the buffer it was given,
        // and avio_context_free leaves the buffer alone.
        av_freep(&p->buffer);
        avio_context_free(&p);
    }
};

template <typename T>
using Owned = std::unique_ptr<T, Deleter>;

// Sends one frame (null flushes) and writes every packet that comes out.
bool Encode(AVCodecContext* codec, AVFrame* frame, AVPacket* packet, AVFormatContext* format,
            AVStream* stream)
{
    if (avcodec_send_frame(codec, frame) < 0) {
        return false;
    }
    while (true) {
        const int r = avcodec_receive_packet(codec, packet);
        // EAGAIN means the codec wants another frame, EOF that a flush is finished; both are
        // normal ends.
        if (r == AVERROR(EAGAIN) || r == AVERROR_EOF) {
            return true;
        }
        if (r < 0) {
            return false;
        }
        // The codec counts in frames, but the muxer may have picked another time base when the
        // header was written.
        av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
        packet->stream_index = stream->index;
        // This call takes over the packet's data and leaves the packet blank, ready for the next
        // receive.
        if (av_interleaved_write_frame(format, packet) < 0) {
            return false;
        }
    }
}

}  // namespace

std::vector<uint8_t> EncodeMovie(const MovieSpec& spec)
{
    // Sizes must be even because YUV420P stores colour at half width and half height.
    if (spec.width <= 0 || spec.height <= 0 || spec.width % 2 || spec.height % 2 ||
        spec.frameCount <= 0 || spec.framesPerSecond <= 0 || spec.quantiser < 1 ||
        spec.quantiser > 31 || spec.keyFrameInterval < 1 || !spec.paint) {
        return {};
    }
    av_log_set_level(AV_LOG_QUIET);
    const AVCodec* encoder = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    if (!encoder) {
        return {};
    }
    AVFormatContext* rawFormat = nullptr;
    if (avformat_alloc_output_context2(&rawFormat, nullptr, "avi", nullptr) < 0) {
        return {};
    }
    Owned<AVFormatContext> format(rawFormat);
    format->flags |= AVFMT_FLAG_BITEXACT;

    // Declared before io, which keeps its address, so that it is destroyed after io.
    MemoryFile file;
    auto* ioBuffer = static_cast<uint8_t*>(av_malloc(kIoBufferSize));
    if (!ioBuffer) {
        return {};
    }
    Owned<AVIOContext> io(
        avio_alloc_context(ioBuffer, kIoBufferSize, 1, &file, nullptr, WriteBytes, SeekBytes));
    if (!io) {
        // Without a context nothing owns the buffer yet, so it is freed by hand.
        av_free(ioBuffer);
        return {};
    }
    format->pb = io.get();
    format->flags |= AVFMT_FLAG_CUSTOM_IO;

    Owned<AVCodecContext> codec(avcodec_alloc_context3(encoder));
    if (!codec) {
        return {};
    }
    codec->width = spec.width;
    codec->height = spec.height;
    codec->time_base = AVRational{1, spec.framesPerSecond};
    codec->framerate = AVRational{spec.framesPerSecond, 1};
    codec->pix_fmt = AV_PIX_FMT_YUV420P;
    codec->gop_size = spec.keyFrameInterval;
    codec->max_b_frames = 0;
    // One thread, together with the BITEXACT flags, keeps the output repeatable.
    codec->thread_count = 1;
    codec->flags |= AV_CODEC_FLAG_QSCALE | AV_CODEC_FLAG_BITEXACT;
    // With QSCALE set, this fixes the quantiser instead of a bit rate; the field is in lambda
    // units, hence the factor.
    codec->global_quality = FF_QP2LAMBDA * spec.quantiser;
    if (format->oformat->flags & AVFMT_GLOBALHEADER) {
        codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    }
    if (avcodec_open2(codec.get(), encoder, nullptr) < 0) {
        return {};
    }
    AVStream* stream = avformat_new_stream(format.get(), nullptr);
    // Copied after avcodec_open2, so that headers the codec produces on opening reach the stream.
    if (!stream || avcodec_parameters_from_context(stream->codecpar, codec.get()) < 0) {
        return {};
    }
    stream->time_base = codec->time_base;
    if (avformat_write_header(format.get(), nullptr) < 0) {
        return {};
    }

    Owned<AVFrame> frame(av_frame_alloc());
    Owned<AVPacket> packet(av_packet_alloc());
    Owned<SwsContext> scaler(sws_getContext(spec.width, spec.height, AV_PIX_FMT_BGRA, spec.width,
                                            spec.height, AV_PIX_FMT_YUV420P, SWS_BICUBIC, nullptr,
                                            nullptr, nullptr));
    if (!frame || !packet || !scaler) {
        return {};
    }
    frame->format = AV_PIX_FMT_YUV420P;
    frame->width = spec.width;
    frame->height = spec.height;
    if (av_frame_get_buffer(frame.get(), 0) < 0) {
        return {};
    }
    // Cleared once: every painter covers the whole frame, and a clear per frame costs as much
    // as the painting of a flat placeholder.
    std::vector<uint32_t> pixels(static_cast<size_t>(spec.width) * spec.height, 0xFF000000u);
    for (int i = 0; i < spec.frameCount; ++i) {
        spec.paint(i, pixels);
        // The codec may still hold a reference to the last frame's buffer; this gives a private
        // one before overwriting.
        if (av_frame_make_writable(frame.get()) < 0) {
            return {};
        }
        // uint32 0xAARRGGBB lies in memory as blue, green, red, alpha.
        const uint8_t* src[1] = {reinterpret_cast<const uint8_t*>(pixels.data())};
        const int srcStride[1] = {spec.width * 4};
        sws_scale(scaler.get(), src, srcStride, 0, spec.height, frame->data, frame->linesize);
        // Counted in units of the codec's time base: at 8 frames per second, frame 16 shows at 2
        // seconds.
        frame->pts = i;
        if (!Encode(codec.get(), frame.get(), packet.get(), format.get(), stream)) {
            return {};
        }
    }
    if (!Encode(codec.get(), nullptr, packet.get(), format.get(), stream) ||
        av_write_trailer(format.get()) < 0) {
        return {};
    }
    avio_flush(io.get());
    // A member is not moved implicitly on return, so without std::move the whole movie would be
    // copied.
    return std::move(file.bytes);
}

}  // namespace sample_data
