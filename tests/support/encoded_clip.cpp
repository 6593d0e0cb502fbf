#include "tests/support/encoded_clip.h"

#include "platform/little_endian.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
}

#include <cstdio>

namespace {

constexpr int width = 160;
constexpr int height = 96;
constexpr int fps = 25;
// Eight cells across, each a bit of the number (the lowest on the left): the
// top row white for 1, the bottom row the opposite, so that a picture of
// something else (grey, a half-decoded frame) reads as no number at all.
constexpr int bits = 8;

const AVCodec* findEncoder(ClipEncoder encoder)
{
    switch (encoder) {
    case ClipEncoder::mpeg4:
    case ClipEncoder::mpeg4TwoBFrames:
        return avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    case ClipEncoder::mpeg2BFrames:
        return avcodec_find_encoder(AV_CODEC_ID_MPEG2VIDEO);
    case ClipEncoder::h264BFrames:
        return avcodec_find_encoder_by_name("libx264");
    case ClipEncoder::xvidPacked:
        return avcodec_find_encoder_by_name("libxvid");
    }
    return nullptr;
}

bool failed(const char* what, int error = 0)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = "";
    if (error < 0)
        av_strerror(error, text, sizeof text);
    std::fprintf(stderr, "writeEncodedClip: %s %s\n", what, text);
    return false;
}

void paintNumber(AVFrame* frame, int number)
{
    for (int y = 0; y < height; ++y) {
        const bool topRow = y < height / 2;
        for (int x = 0; x < width; ++x) {
            const bool bit = (number >> (x * bits / width)) & 1;
            frame->data[0][y * frame->linesize[0] + x] = bit == topRow ? 255 : 0;
        }
    }
    for (int plane = 1; plane < 3; ++plane)
        for (int y = 0; y < height / 2; ++y)
            for (int x = 0; x < width / 2; ++x)
                frame->data[plane][y * frame->linesize[plane] + x] = 128;
}

// True when the packet's first MPEG-4 picture (after the start code 00 00 01
// B6) is coded as an I-frame, also where it is a frame not coded at all.
bool firstPictureIntra(const AVPacket* packet)
{
    for (int i = 0; i + 4 < packet->size; ++i)
        if (packet->data[i] == 0 && packet->data[i + 1] == 0 && packet->data[i + 2] == 1 && packet->data[i + 3] == 0xB6)
            return (packet->data[i + 4] >> 6) == 0;
    return false;
}

// Everything the writer holds, released however far it got.
struct Writer {
    AVCodecContext* coder = nullptr;
    AVFormatContext* file = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    // Each packet the next chunk, whatever its time, flagged as a key frame
    // by its first picture, as XviD and DivX 5 flag it: the frame not coded
    // that stands in an I-frame's place is flagged too.
    bool chunkAfterChunk = false;
    long long chunks = 0;
    int logLevel = av_log_get_level();
    Writer() { av_log_set_level(AV_LOG_QUIET); }
    ~Writer()
    {
        if (file && file->pb)
            avio_closep(&file->pb);
        avformat_free_context(file);
        avcodec_free_context(&coder);
        av_frame_free(&frame);
        av_packet_free(&packet);
        av_log_set_level(logLevel);
    }

    // Hands the frame (null: the end) to the encoder and writes every packet
    // it gives back.
    bool encode(const AVFrame* picture)
    {
        if (const int sent = avcodec_send_frame(coder, picture); sent < 0)
            return failed("the encoder refused a frame:", sent);
        for (;;) {
            const int received = avcodec_receive_packet(coder, packet);
            if (received == AVERROR(EAGAIN) || received == AVERROR_EOF)
                return true;
            if (received < 0)
                return failed("the encoder failed:", received);
            av_packet_rescale_ts(packet, coder->time_base, file->streams[0]->time_base);
            if (chunkAfterChunk) {
                packet->dts = chunks++;
                packet->pts = packet->dts;
                packet->flags = firstPictureIntra(packet) ? packet->flags | AV_PKT_FLAG_KEY
                                                          : packet->flags & ~AV_PKT_FLAG_KEY;
            }
            packet->stream_index = 0;
            if (const int written = av_interleaved_write_frame(file, packet); written < 0)
                return failed("the AVI writer refused a packet:", written);
        }
    }
};

} // namespace

bool clipEncoderPresent(ClipEncoder encoder)
{
    return findEncoder(encoder) != nullptr;
}

bool writeEncodedClip(const std::string& path, ClipEncoder encoder, const std::vector<int>& numbers)
{
    const AVCodec* codec = findEncoder(encoder);
    if (!codec)
        return failed("no such encoder");
    Writer w;
    w.coder = avcodec_alloc_context3(codec);
    w.frame = av_frame_alloc();
    w.packet = av_packet_alloc();
    if (!w.coder || !w.frame || !w.packet)
        return failed("no memory");
    AVCodecContext* c = w.coder;
    c->width = width;
    c->height = height;
    c->pix_fmt = AV_PIX_FMT_YUV420P;
    c->time_base = AVRational{1, fps};
    c->framerate = AVRational{fps, 1};
    c->gop_size = 12;
    c->max_b_frames = encoder == ClipEncoder::mpeg4 ? 0 : 2;
    // libxvid stamps each packet with the time of the frame that went in as
    // it came out: after the first, the times skip the two frames it holds
    // back, and an AVI of those times would start with a gap.
    w.chunkAfterChunk = encoder == ClipEncoder::xvidPacked;
    c->thread_count = 1;
    c->flags |= AV_CODEC_FLAG_BITEXACT;
    if (encoder == ClipEncoder::h264BFrames) {
        // Two B-frames between every pair of references, never fewer, and
        // key frames only every 12 frames.
        av_opt_set(c->priv_data, "preset", "veryfast", 0);
        av_opt_set(c->priv_data, "x264-params", "b-adapt=0:scenecut=0:min-keyint=12", 0);
    } else {
        c->flags |= AV_CODEC_FLAG_QSCALE;
        c->global_quality = FF_QP2LAMBDA * 4;
    }
    if (const int opened = avcodec_open2(c, codec, nullptr); opened < 0)
        return failed("the encoder cannot start:", opened);

    if (const int made = avformat_alloc_output_context2(&w.file, nullptr, "avi", path.c_str()); made < 0)
        return failed("no AVI writer:", made);
    w.file->flags |= AVFMT_FLAG_BITEXACT;
    AVStream* stream = avformat_new_stream(w.file, nullptr);
    if (!stream)
        return failed("no stream");
    stream->time_base = c->time_base;
    avcodec_parameters_from_context(stream->codecpar, c);
    if (codec->id == AV_CODEC_ID_MPEG4)
        stream->codecpar->codec_tag = MKTAG('X', 'V', 'I', 'D');
    if (const int opened = avio_open(&w.file->pb, path.c_str(), AVIO_FLAG_WRITE); opened < 0)
        return failed("cannot write the file:", opened);
    if (const int written = avformat_write_header(w.file, nullptr); written < 0)
        return failed("the AVI writer refused the header:", written);

    w.frame->format = c->pix_fmt;
    w.frame->width = width;
    w.frame->height = height;
    if (const int got = av_frame_get_buffer(w.frame, 0); got < 0)
        return failed("no frame buffer:", got);
    for (int number : numbers) {
        if (const int writable = av_frame_make_writable(w.frame); writable < 0)
            return failed("no frame buffer:", writable);
        paintNumber(w.frame, number);
        w.frame->pts = number;
        if (!w.encode(w.frame))
            return false;
    }
    if (!w.encode(nullptr))
        return false;
    if (const int written = av_write_trailer(w.file); written < 0)
        return failed("the AVI writer failed at the end:", written);
    return true;
}

int encodedClipNumber(const unsigned char* picture)
{
    constexpr int side = 256;
    auto bright = [&](int column, int rowFromBottom) {
        const unsigned char* p = picture + (rowFromBottom * side + column) * 3;
        const int sum = p[0] + p[1] + p[2];
        return sum > 3 * 160 ? 1 : sum < 3 * 96 ? 0 : -1;
    };
    int number = 0;
    for (int bit = 0; bit < bits; ++bit) {
        const int column = (2 * bit + 1) * side / (2 * bits);
        const int top = bright(column, side * 3 / 4);
        const int bottom = bright(column, side / 4);
        if (top < 0 || bottom < 0 || top == bottom)
            return -1;
        number |= top << bit;
    }
    return number;
}

std::vector<std::size_t> aviVideoChunks(const std::vector<std::uint8_t>& bytes)
{
    std::vector<std::size_t> chunks;
    const std::string text(bytes.begin(), bytes.end());
    std::size_t at = text.find("movi");
    if (at == std::string::npos)
        return chunks;
    for (at += 4; at + 8 <= bytes.size();) {
        const std::size_t size = little32(bytes.data() + at + 4);
        if (text.compare(at, 4, "LIST") == 0) {
            at += 12;
            continue;
        }
        if (text.compare(at, 4, "idx1") == 0)
            break;
        if (text.compare(at + 2, 2, "dc") == 0 || text.compare(at + 2, 2, "db") == 0)
            chunks.push_back(at);
        at += 8 + size + (size & 1);
    }
    return chunks;
}

std::vector<int> framesUpTo(int count)
{
    std::vector<int> numbers;
    for (int n = 0; n < count; ++n)
        numbers.push_back(n);
    return numbers;
}
