#include "platform/video.h"

#include "platform/load_failure.h"
#include "platform/paths.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

struct AviStream {
    AVFormatContext* format = nullptr;
    AVCodecContext* decoder = nullptr;
    SwsContext* scaler = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    int streamIndex = -1;
    AVRational timeBase{0, 1};
    AVRational frameDuration{0, 1}; // seconds per frame
    long long startPts = 0;
    int frameCount = 0;
    int frameIndex = -1; // the frame held in `frame`, -1 for none
    int nextIndex = -1;  // the index the next decoded frame takes when it has no time stamp
    bool drained = false; // the end of the file was handed to the decoder
    std::string path;     // as opened, for the line a frame that fails writes
    bool frameFailureReported = false; // one line a clip, not one a frame
    std::vector<unsigned char> topDown = std::vector<unsigned char>(videoPictureBytes);
};

namespace {

// Frames bigger than this on a side are not a TV clip; refusing them keeps a
// damaged header from asking for gigabytes.
constexpr int maxFrameSide = 8192;
// Decoding on from the frame held is cheaper than a seek for short jumps.
constexpr int forwardReach = 24;

void quietLibraries()
{
    static bool done = false;
    if (!done) {
        av_log_set_level(AV_LOG_QUIET);
        done = true;
    }
}

void release(AviStream* s)
{
    sws_freeContext(s->scaler);
    av_frame_free(&s->frame);
    av_packet_free(&s->packet);
    avcodec_free_context(&s->decoder);
    avformat_close_input(&s->format);
    delete s;
}

// FFmpeg's words for an error code.
std::string errorText(int error)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = "";
    if (av_strerror(error, text, sizeof text) < 0)
        return "error " + std::to_string(error);
    return text;
}

// Why the demuxer could not open a file that opens for reading.
LoadFailure openInputFailure(const std::string& path, int error)
{
    std::error_code noSize;
    if (std::filesystem::file_size(path, noSize) == 0 && !noSize)
        return {LoadProblem::empty, {}};
    if (error == AVERROR(ENOMEM))
        return {LoadProblem::tooLarge, errorText(error)};
    return {LoadProblem::unusable, errorText(error)};
}

// True when the file opens for reading; otherwise its line is written. The
// demuxer's own error for a file it cannot open does not tell a missing
// file from a damaged one.
bool opensForReading(const std::string& path)
{
    std::FILE* probe = std::fopen(path.c_str(), "rb");
    if (!probe) {
        reportLoadFailure(DataKind::avi, path, openFailure(errno));
        return false;
    }
    std::fclose(probe);
    return true;
}

AviOpenResult refuse(AviStream* s, AviOpenResult result, LoadProblem problem, std::string detail)
{
    reportLoadFailure(DataKind::avi, s->path, {problem, std::move(detail)});
    release(s);
    return result;
}

// The codec as FFmpeg knows it, or else the four characters the file gives.
std::string codecName(const AVCodecParameters* parameters)
{
    if (parameters->codec_id != AV_CODEC_ID_NONE)
        return avcodec_get_name(parameters->codec_id);
    char tag[AV_FOURCC_MAX_STRING_SIZE] = "";
    av_fourcc_make_string(tag, parameters->codec_tag);
    return tag;
}

// The index of a decoded frame from its time stamp, or -1 without one.
int indexOfFrame(const AviStream* s, const AVFrame* frame)
{
    long long pts = frame->best_effort_timestamp;
    if (pts == AV_NOPTS_VALUE)
        pts = frame->pts;
    if (pts == AV_NOPTS_VALUE)
        return -1;
    const long long index = av_rescale_q_rnd(pts - s->startPts, s->timeBase, s->frameDuration,
                                             static_cast<AVRounding>(AV_ROUND_NEAR_INF));
    // The frame after it must have an index too.
    return index < 0 || index >= 0x7FFFFFFF ? -1 : static_cast<int>(index);
}

// Decodes the next frame in presentation order into s->frame and sets
// s->frameIndex. False at the end of the clip or on an error.
bool decodeNext(AviStream* s)
{
    for (;;) {
        const int received = avcodec_receive_frame(s->decoder, s->frame);
        if (received == 0) {
            int index = indexOfFrame(s, s->frame);
            if (index < 0)
                index = s->nextIndex;
            s->frameIndex = index;
            s->nextIndex = index < 0 ? -1 : index + 1;
            return true;
        }
        if (received != AVERROR(EAGAIN))
            return false;
        if (s->drained)
            return false;
        const int read = av_read_frame(s->format, s->packet);
        if (read < 0) {
            s->drained = true;
            avcodec_send_packet(s->decoder, nullptr);
            continue;
        }
        if (s->packet->stream_index == s->streamIndex) {
            const int sent = avcodec_send_packet(s->decoder, s->packet);
            // A damaged packet is skipped; the frames around it may still decode.
            if (sent < 0 && sent != AVERROR(EAGAIN) && sent != AVERROR_INVALIDDATA) {
                av_packet_unref(s->packet);
                return false;
            }
        }
        av_packet_unref(s->packet);
    }
}

// Moves the demuxer to the key frame at or before frame n; the decoder starts
// afresh there. `fromStart` goes to the very first frame instead.
bool seekBefore(AviStream* s, int n, bool fromStart)
{
    const long long target = s->startPts + av_rescale_q(n, s->frameDuration, s->timeBase);
    int result = -1;
    if (!fromStart)
        result = av_seek_frame(s->format, s->streamIndex, target, AVSEEK_FLAG_BACKWARD);
    if (result < 0) {
        fromStart = true;
        result = av_seek_frame(s->format, s->streamIndex, s->startPts, AVSEEK_FLAG_BACKWARD);
        if (result < 0)
            result = av_seek_frame(s->format, -1, 0, AVSEEK_FLAG_BYTE | AVSEEK_FLAG_BACKWARD);
    }
    if (result < 0)
        return false;
    avcodec_flush_buffers(s->decoder);
    s->drained = false;
    s->frameIndex = -1;
    // Frames without time stamps are counted, which only works from the start.
    s->nextIndex = fromStart ? 0 : -1;
    return true;
}

// Decodes on until frame n is held. False when it never comes.
bool decodeUpTo(AviStream* s, int n)
{
    // Every frame of the clip at most once, and a little slack for frames the
    // decoder drops.
    for (long long budget = s->frameCount + 16LL; budget > 0; --budget) {
        if (!decodeNext(s))
            return false;
        if (s->frameIndex < 0 || s->frameIndex > n)
            return false;
        if (s->frameIndex == n)
            return true;
    }
    return false;
}

bool findFrame(AviStream* s, int n)
{
    if (s->frameIndex == n)
        return true;
    if (s->frameIndex >= 0 && n > s->frameIndex && n - s->frameIndex <= forwardReach && decodeUpTo(s, n))
        return true;
    if (seekBefore(s, n, false) && decodeUpTo(s, n))
        return true;
    // The key frame index was missing or wrong, or the frames carry no time
    // stamps: count from the first frame.
    return seekBefore(s, n, true) && decodeUpTo(s, n);
}

bool stretchFrame(AviStream* s, unsigned char* picture)
{
    const AVFrame* f = s->frame;
    if (f->width <= 0 || f->height <= 0 || f->width > maxFrameSide || f->height > maxFrameSide)
        return false;
    s->scaler = sws_getCachedContext(s->scaler, f->width, f->height, static_cast<AVPixelFormat>(f->format),
                                     videoPictureSide, videoPictureSide, AV_PIX_FMT_BGR24, SWS_BILINEAR,
                                     nullptr, nullptr, nullptr);
    if (!s->scaler)
        return false;
    uint8_t* planes[4] = {s->topDown.data(), nullptr, nullptr, nullptr};
    int strides[4] = {videoPictureRowBytes, 0, 0, 0};
    if (sws_scale(s->scaler, f->data, f->linesize, 0, f->height, planes, strides) != videoPictureSide)
        return false;
    // A bottom-up DIB: the picture's last row comes first.
    for (int row = 0; row < videoPictureSide; ++row)
        std::memcpy(picture + row * videoPictureRowBytes,
                    s->topDown.data() + (videoPictureSide - 1 - row) * videoPictureRowBytes, videoPictureRowBytes);
    return true;
}

// The stream's length in frames: the header's count, else its duration,
// else the entries of its index.
int countFrames(const AVStream* stream, AVRational frameDuration)
{
    long long count = stream->nb_frames;
    if (count <= 0 && stream->duration > 0 && stream->duration != AV_NOPTS_VALUE)
        count = av_rescale_q(stream->duration, stream->time_base, frameDuration);
    if (count <= 0)
        count = avformat_index_get_entries_count(stream);
    return count <= 0 || count > 0x7FFFFFFF ? 0 : static_cast<int>(count);
}

} // namespace

AviOpenResult openAviStream(const char* fileName, AviStream** stream, AviStreamInfo* info)
{
    *stream = nullptr;
    *info = {};
    quietLibraries();
    if (!fileName)
        return AviOpenResult::streamFailed;
    auto* s = new AviStream;
    s->path = nativePath(fileName);
    const AVInputFormat* avi = av_find_input_format("avi");
    if (!avi)
        return refuse(s, AviOpenResult::streamFailed, LoadProblem::unusable, "no AVI reader in FFmpeg");
    if (!opensForReading(s->path)) {
        release(s);
        return AviOpenResult::streamFailed;
    }
    if (const int opened = avformat_open_input(&s->format, s->path.c_str(), avi, nullptr); opened < 0) {
        reportLoadFailure(DataKind::avi, s->path, openInputFailure(s->path, opened));
        release(s);
        return AviOpenResult::streamFailed;
    }
    for (unsigned i = 0; i < s->format->nb_streams; ++i)
        if (s->format->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_VIDEO) {
            s->streamIndex = static_cast<int>(i);
            break;
        }
    if (s->streamIndex < 0)
        return refuse(s, AviOpenResult::streamFailed, LoadProblem::unusable, "no video stream");
    AVStream* video = s->format->streams[s->streamIndex];
    s->timeBase = video->time_base;
    AVRational rate = video->avg_frame_rate;
    if (rate.num <= 0 || rate.den <= 0)
        rate = video->r_frame_rate;
    if (rate.num <= 0 || rate.den <= 0)
        rate = av_inv_q(video->time_base);
    if (rate.num <= 0 || rate.den <= 0 || s->timeBase.num <= 0 || s->timeBase.den <= 0)
        return refuse(s, AviOpenResult::streamFailed, LoadProblem::unusable, "no frame rate");
    s->frameDuration = av_inv_q(rate);
    s->startPts = video->start_time == AV_NOPTS_VALUE ? 0 : video->start_time;
    s->frameCount = countFrames(video, s->frameDuration);
    if (s->frameCount <= 0)
        return refuse(s, AviOpenResult::streamFailed, LoadProblem::unusable, "no frames");
    const AVCodecParameters* parameters = video->codecpar;
    const AVCodec* codec = avcodec_find_decoder(parameters->codec_id);
    if (!codec)
        return refuse(s, AviOpenResult::frameFailed, LoadProblem::unusable,
                      "no decoder for its video codec " + codecName(parameters));
    if (parameters->width <= 0 || parameters->height <= 0)
        return refuse(s, AviOpenResult::frameFailed, LoadProblem::unusable,
                      "frames of " + pixelSizeText(parameters->width, parameters->height));
    if (parameters->width > maxFrameSide || parameters->height > maxFrameSide)
        return refuse(s, AviOpenResult::frameFailed, LoadProblem::tooLarge,
                      "frames of " + pixelSizeText(parameters->width, parameters->height));
    s->decoder = avcodec_alloc_context3(codec);
    s->frame = av_frame_alloc();
    s->packet = av_packet_alloc();
    if (!s->decoder || !s->frame || !s->packet)
        return refuse(s, AviOpenResult::frameFailed, LoadProblem::tooLarge, "no memory for its decoder");
    if (const int copied = avcodec_parameters_to_context(s->decoder, parameters); copied < 0)
        return refuse(s, AviOpenResult::frameFailed, LoadProblem::unusable,
                      "its decoder refused its parameters: " + errorText(copied));
    // One thread: frames come out as soon as their packet goes in.
    s->decoder->thread_count = 1;
    if (const int opened = avcodec_open2(s->decoder, codec, nullptr); opened < 0)
        return refuse(s, AviOpenResult::frameFailed, LoadProblem::unusable,
                      std::string("its ") + codec->name + " decoder cannot start: " + errorText(opened));
    s->nextIndex = 0;
    info->frameCount = s->frameCount;
    info->lengthMs = av_rescale_q(s->frameCount, s->frameDuration, AVRational{1, 1000});
    info->frameWidth = parameters->width;
    info->frameHeight = parameters->height;
    *stream = s;
    return AviOpenResult::opened;
}

bool readAviFrame(AviStream* stream, int n, unsigned char* picture)
{
    if (!stream || !picture || n < 0 || n >= stream->frameCount)
        return false;
    const bool found = findFrame(stream, n);
    if (!found)
        stream->frameIndex = -1;
    if (found && stretchFrame(stream, picture))
        return true;
    // A clip shown frame after frame would repeat the line every frame.
    if (!stream->frameFailureReported) {
        stream->frameFailureReported = true;
        reportLoadFailure(DataKind::avi, stream->path,
                          {LoadProblem::unusable, "frame " + std::to_string(n) + " cannot be decoded"});
    }
    return false;
}

void closeAviStream(AviStream* stream)
{
    if (stream)
        release(stream);
}
