#include "platform/video.h"
#include "platform/video_test_hooks.h"

#include "platform/little_endian.h"
#include "platform/load_failure.h"
#include "platform/paths.h"
#include "platform/plain_file.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

// A video chunk that holds data, of a clip whose file lists none, as the
// reader's own walk of the file found it.
struct WalkedChunk {
    long long number;   // in the stream, empty chunks counted
    long long position; // of its header
    long long size;
    signed char key = -1; // its frame is a key frame: 1, 0, or -1 not yet known
};

struct AviStream {
    // The clip's file, open from openAviStream to closeAviStream: the demuxer
    // and the index walk read it through this descriptor, never by its name
    // again, so that a name replaced after the open cannot hand them a pipe
    // that holds the frame thread.
    int descriptor = -1;
    std::uint64_t fileSize = 0; // when opened
    long long ioPosition = 0;   // where the demuxer reads next
    AVIOContext* io = nullptr;
    AVFormatContext* format = nullptr;
    AVCodecContext* decoder = nullptr;
    SwsContext* scaler = nullptr;
    // The last two frames the decoder gave since the last seek, in the order
    // it gave them, and their indices; -1 for none. Every index between the
    // two is a frame whose chunk gave no picture: it shows `before`.
    AVFrame* held = nullptr;
    AVFrame* before = nullptr;
    AVFrame* incoming = nullptr; // what the decoder gives goes here first
    long long heldIndex = -1;
    long long beforeIndex = -1;
    // Frames whose chunk the decoder refused: those between `before` and
    // `held`, and those since `held`. Unlike an empty chunk's, such a frame
    // cannot be decoded.
    std::vector<long long> refusedBetween;
    std::vector<long long> refusedSince;
    // Chunks the decoder took without giving a frame since it refused one,
    // counted until it gives the next frame.
    int silentAfterRefusal = 0;
    bool sentSinceReceived = false; // a chunk went in since the decoder last gave a frame
    AVPacket* packet = nullptr;
    int streamIndex = -1;
    AVRational timeBase{0, 1};
    AVRational frameDuration{0, 1}; // seconds per frame
    long long startPts = 0;
    int frameCount = 0;          // as now known: less than claimed once the file was found cut short
    int claimedCount = 0;        // as the clip was opened with
    long long firstChunk = -1;   // the first video chunk read since the last seek, -1 before it
    long long releaseChunk = -1; // the chunk whose packet the decoder was given last
    long long lastChunk = -1;    // the last video chunk read whole since the last seek
    bool fromStart = true;       // read from the file's first chunk, not from a key frame
    // Since a seek to a key frame, until the decoder gives a frame it marks
    // as one: what it gives leans on frames before the seek and is not shown.
    bool keyAwaited = false;
    bool drained = false;        // the end of the file was handed to the decoder
    // The chunk that the end of the file cuts off, handed to the decoder as
    // far as it goes, and where the frame the decoder made of it came out;
    // -1 for none since the last seek. Packets go in with their chunk's
    // number as their time, so a frame says which chunk it came from.
    long long cutChunk = -1;
    long long cutFrame = -1;
    // At the end of a file cut short: the frames the decoder still held, taken
    // out at once, given before the decoder is asked again.
    std::deque<AVFrame*> flushed;
    std::string path;            // as opened, for the line a frame that fails writes
    bool failureReported = false; // one line a clip, not one a frame
    AviReadCost cost{};
    // Where the file lists no chunk of the video stream (a clip cut short
    // loses the idx1 at its end, and some writers write none), the demuxer
    // alone would seek by the chunks it has met, each taken for a key frame,
    // and land on a frame that leans on frames before it. The reader walks
    // the file itself instead, as far as a seek needs: each video chunk it
    // finds goes to the demuxer's index, and a seek goes to the very chunk of
    // a key frame, as a decoder started on that chunk tells it.
    bool ownIndex = false;
    std::vector<WalkedChunk> walked;
    long long chunksWalked = 0; // empty ones too
    long long walkAt = -1; // the next chunk header to look at; -1 once the walk ended
    AVCodecContext* keyProbe = nullptr; // the decoder that tells key frames, once asked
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

void dropFlushed(AviStream* s)
{
    for (AVFrame*& f : s->flushed)
        av_frame_free(&f);
    s->flushed.clear();
}

void release(AviStream* s)
{
    dropFlushed(s);
    sws_freeContext(s->scaler);
    av_frame_free(&s->held);
    av_frame_free(&s->before);
    av_frame_free(&s->incoming);
    av_packet_free(&s->packet);
    avcodec_free_context(&s->decoder);
    avcodec_free_context(&s->keyProbe);
    // The demuxer leaves a reader it was handed to its owner.
    avformat_close_input(&s->format);
    if (s->io)
        av_freep(&s->io->buffer);
    avio_context_free(&s->io);
    if (s->descriptor >= 0)
        close(s->descriptor);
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
LoadFailure openInputFailure(std::uint64_t fileSize, int error)
{
    if (fileSize == 0)
        return {LoadProblem::empty, {}};
    if (error == AVERROR(ENOMEM))
        return {LoadProblem::tooLarge, errorText(error)};
    return {LoadProblem::unusable, errorText(error)};
}

// What the demuxer reads at a time, as FFmpeg's own file reader does.
constexpr int readerBufferSize = 32 * 1024;

// The demuxer's reads, at the place its seeks left, from the clip's
// descriptor.
int readClip(void* opaque, uint8_t* buffer, int size)
{
    auto* s = static_cast<AviStream*>(opaque);
    for (;;) {
        const ssize_t got = pread(s->descriptor, buffer, static_cast<std::size_t>(size), s->ioPosition);
        if (got > 0) {
            s->ioPosition += got;
            return static_cast<int>(got);
        }
        if (got == 0)
            return AVERROR_EOF;
        if (errno != EINTR)
            return AVERROR(errno);
    }
}

// The demuxer's seeks, and its asking for the file's size, which is asked
// afresh each time, as a file still being written grows.
int64_t seekClip(void* opaque, int64_t offset, int whence)
{
    auto* s = static_cast<AviStream*>(opaque);
    struct stat status {};
    whence &= ~AVSEEK_FORCE;
    if (whence == AVSEEK_SIZE || whence == SEEK_END) {
        if (fstat(s->descriptor, &status) != 0)
            return AVERROR(errno);
        if (whence == AVSEEK_SIZE)
            return status.st_size;
        offset += status.st_size;
    } else if (whence == SEEK_CUR) {
        offset += s->ioPosition;
    } else if (whence != SEEK_SET) {
        return AVERROR(EINVAL);
    }
    if (offset < 0)
        return AVERROR(EINVAL);
    s->ioPosition = offset;
    return offset;
}

// Opens the clip's file without waiting, and only a plain file, and makes
// the demuxer's reader over it. False once its line is written.
bool openClipFile(AviStream* s)
{
    LoadFailure why;
    s->descriptor = openPlainFile(s->path, &s->fileSize, &why);
    if (s->descriptor < 0) {
        reportLoadFailure(DataKind::avi, s->path, why);
        return false;
    }
    auto* buffer = static_cast<unsigned char*>(av_malloc(readerBufferSize));
    if (buffer)
        s->io = avio_alloc_context(buffer, readerBufferSize, 0, s, readClip, nullptr, seekClip);
    if (!s->io)
        av_free(buffer);
    if (s->io)
        s->format = avformat_alloc_context();
    if (!s->format) {
        reportLoadFailure(DataKind::avi, s->path, {LoadProblem::tooLarge, "no memory for its reader"});
        return false;
    }
    s->format->pb = s->io;
    s->format->flags |= AVFMT_FLAG_CUSTOM_IO;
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

// A chunk's number in the stream (its decode time counted in frames), or
// `fallback` without a time. Clamped so that later arithmetic cannot overflow.
long long chunkOf(const AviStream* s, long long dts, long long fallback)
{
    if (dts == AV_NOPTS_VALUE)
        return fallback;
    const long long chunk = av_rescale_q_rnd(dts - s->startPts, s->timeBase, s->frameDuration,
                                             static_cast<AVRounding>(AV_ROUND_NEAR_INF));
    return std::clamp(chunk, -1LL, 0x7FFFFFFFLL);
}

// How many frames the decoder may hold back to reorder them.
long long reorderDelay(const AviStream* s)
{
    return std::clamp(s->decoder->has_b_frames, 0, 16);
}

// The decoder gives frames in the order they are shown, but holds back as
// many as it may reorder (has_b_frames): the frame it gives once the packet of
// chunk c is in is frame c - delay. Counting this way rather than by the
// frames given keeps every later frame in place where a chunk gives no
// picture: an empty chunk (the demuxer gives no packet for it, so its number
// is skipped), a key frame's leading frames that cannot be decoded after a
// seek, or a damaged chunk. A packet that gives two frames puts the second
// one index later. Read from the start, the first frame given is the first
// of the clip, however late it comes, unless the decoder refused a chunk
// before it: a writer may leave empty chunks between the first frame and the
// frames after it, which then repeat it.
long long indexOfNextFrame(const AviStream* s)
{
    if (s->fromStart && s->heldIndex < 0 && s->refusedSince.empty())
        return std::max(s->firstChunk, 0LL);
    return std::max(s->heldIndex + 1, s->releaseChunk - reorderDelay(s));
}

// True for a frame that leans on no frame before it, as its decoder says.
bool markedKey(const AVFrame* f)
{
#ifdef AV_FRAME_FLAG_KEY
    if (f->flags & AV_FRAME_FLAG_KEY)
        return true;
#else
    if (f->key_frame)
        return true;
#endif
    return f->pict_type == AV_PICTURE_TYPE_I;
}

// Where the decoder refused the chunk of a reference frame (a frame others
// lean on), it still holds the reference before it, which that chunk would
// have released, and drops the B-frames after it, which no longer fit its
// references. It gives the held frame only with the next reference, several
// chunks late. A frame it gives after such silent chunks, when they follow a
// refusal, is therefore put in the refused chunk's place, and the refused
// frame in its own. A refused B-frame is followed by frames given at once
// (its siblings) or straight away by the next reference, and moves nothing.
long long placeOfFrame(const AviStream* s, const AVFrame* f, long long index, long long* refusedInstead)
{
    *refusedInstead = -1;
    if (s->refusedSince.empty() || s->silentAfterRefusal == 0 || reorderDelay(s) == 0
        || f->pict_type == AV_PICTURE_TYPE_B || s->refusedSince.front() >= index)
        return index;
    *refusedInstead = index;
    return s->refusedSince.front();
}

// Makes the clip `length` frames long where it claimed more: the frames
// before the first one whose chunk the end of the file cut off. Its line says
// so, once.
void cutTo(AviStream* s, long long length)
{
    length = std::max(length, 0LL);
    if (length >= s->frameCount)
        return;
    s->frameCount = static_cast<int>(length);
    if (!s->failureReported) {
        s->failureReported = true;
        reportLoadFailure(DataKind::avi, s->path,
                          {LoadProblem::cutShort, std::to_string(s->frameCount) + " of "
                                                      + std::to_string(s->claimedCount) + " frames"});
    }
}

// The file ends here, or cannot be read on: the decoder is given the end. The
// stream holds the chunks up to the last one read whole; where that is short
// of what the header or index claims, the clip ends before the first frame
// whose chunk is gone. That is not always the frame after the last chunk
// held: a B-frame is stored after the reference shown after it, and a cut
// that takes a B-frame's chunk leaves that reference held by the decoder, to
// be shown in the B-frame's place if it were counted one chunk on. False when
// the frames the decoder still holds are not to be shown.
bool metEnd(AviStream* s)
{
    const long long given = s->heldIndex; // the last frame placed before the end
    s->drained = true;
    ++s->releaseChunk;
    avcodec_send_packet(s->decoder, nullptr);
    if (s->cutFrame >= 0) {
        cutTo(s, s->cutFrame);
        return false;
    }
    if (s->lastChunk < 0 || s->lastChunk + 1 >= s->frameCount)
        return true;
    // The frames still held, taken out now to see whether the cut chunk's
    // frame is among them.
    bool cutAmong = false;
    for (;;) {
        AVFrame* f = av_frame_alloc();
        if (!f || avcodec_receive_frame(s->decoder, f) != 0) {
            av_frame_free(&f);
            break;
        }
        cutAmong = cutAmong || (s->cutChunk >= 0 && f->pts == s->cutChunk);
        s->flushed.push_back(f);
    }
    // Every chunk up to the cut one made a frame, so each frame held takes
    // its place as at the end of a whole file; the cut chunk's frame, when
    // it comes out, is where the clip ends.
    if (cutAmong)
        return true;
    // The cut chunk made no frame, or none of it was there: a frame held may
    // belong after a frame whose chunk is gone. The frames given before the
    // end are in place.
    if (given >= 0) {
        dropFlushed(s);
        cutTo(s, given + 1);
        return false;
    }
    if (s->fromStart) {
        // Nothing given since the file's first chunk: the first frame held is
        // the clip's first, and the only one certain.
        const long long first = std::max(s->firstChunk, 0LL);
        while (s->flushed.size() > 1) {
            av_frame_free(&s->flushed.back());
            s->flushed.pop_back();
        }
        cutTo(s, s->flushed.empty() ? first : first + 1);
        return !s->flushed.empty();
    }
    // A seek left too few chunks before the end to place any frame: the
    // caller reads from the start instead.
    dropFlushed(s);
    return false;
}

// The next frame the decoder gives, or one it held at the end of a file cut
// short, into s->incoming; as avcodec_receive_frame returns.
int receiveFrame(AviStream* s)
{
    if (s->flushed.empty())
        return avcodec_receive_frame(s->decoder, s->incoming);
    AVFrame* f = s->flushed.front();
    s->flushed.pop_front();
    av_frame_move_ref(s->incoming, f);
    av_frame_free(&f);
    return 0;
}

// Moves the frame the decoder gave into s->held, the one held before into
// s->before, at `index`.
void keepFrame(AviStream* s, long long index, long long refusedInstead)
{
    av_frame_unref(s->before);
    std::swap(s->before, s->held);
    std::swap(s->held, s->incoming);
    s->beforeIndex = s->heldIndex;
    s->heldIndex = index;
    s->refusedBetween.clear();
    if (refusedInstead >= 0)
        s->refusedSince.front() = refusedInstead;
    for (long long refused : s->refusedSince)
        if (refused < index)
            s->refusedBetween.push_back(refused);
    std::erase_if(s->refusedSince, [&](long long refused) { return refused < index; });
    s->silentAfterRefusal = 0;
}

// Decodes the next frame the decoder gives into s->held, the one held before
// into s->before. False at the end of the clip or on an error.
bool decodeNext(AviStream* s)
{
    for (;;) {
        const int received = receiveFrame(s);
        if (received == 0) {
            s->sentSinceReceived = false;
            long long index = indexOfNextFrame(s);
            // Once the end is in, each frame the decoder still holds takes the
            // place of one more chunk.
            if (s->drained)
                ++s->releaseChunk;
            // What the decoder made of a chunk cut off is no frame of the
            // clip, and the frames after it have lost theirs.
            if (s->cutChunk >= 0 && s->incoming->pts == s->cutChunk) {
                av_frame_unref(s->incoming);
                s->cutFrame = index;
                if (!s->drained)
                    continue;
                dropFlushed(s);
                cutTo(s, index);
                return false;
            }
            if (s->keyAwaited && !markedKey(s->incoming)) {
                av_frame_unref(s->incoming);
                continue;
            }
            s->keyAwaited = false;
            long long refusedInstead = -1;
            index = placeOfFrame(s, s->incoming, index, &refusedInstead);
            keepFrame(s, index, refusedInstead);
            return true;
        }
        if (received != AVERROR(EAGAIN))
            return false;
        if (s->sentSinceReceived && !s->refusedSince.empty())
            ++s->silentAfterRefusal;
        s->sentSinceReceived = false;
        if (s->drained)
            return false;
        const int read = av_read_frame(s->format, s->packet);
        if (read < 0) {
            if (!metEnd(s))
                return false;
            continue;
        }
        if (s->packet->stream_index == s->streamIndex) {
            // The packet goes in with its chunk's number as its time, so
            // that the frame made of it says which chunk it came from.
            s->releaseChunk = chunkOf(s, s->packet->dts, s->releaseChunk + 1);
            s->packet->pts = s->releaseChunk;
            ++s->cost.packets;
            if (s->packet->flags & AV_PKT_FLAG_CORRUPT) {
                // A chunk that the end of the file cuts off is no frame, but
                // the decoder takes what there is of it as FFmpeg's own
                // players do: it then holds the frames of the chunks before
                // it as after a chunk whole, and the frame it makes of it, if
                // any, comes out in its place.
                s->cutChunk = s->releaseChunk;
                if (avcodec_send_packet(s->decoder, s->packet) >= 0)
                    s->sentSinceReceived = true;
            } else {
                s->lastChunk = s->releaseChunk;
                if (s->firstChunk < 0)
                    s->firstChunk = s->releaseChunk;
                const int sent = avcodec_send_packet(s->decoder, s->packet);
                // A damaged packet is skipped; the frames around it may still decode.
                if (sent < 0 && sent != AVERROR(EAGAIN) && sent != AVERROR_INVALIDDATA) {
                    av_packet_unref(s->packet);
                    return false;
                }
                if (sent < 0 && sent != AVERROR(EAGAIN))
                    s->refusedSince.push_back(indexOfNextFrame(s));
                else
                    s->sentSinceReceived = true;
            }
        }
        av_packet_unref(s->packet);
    }
}

// Forgets the frames held and starts the decoder afresh where the demuxer now
// stands.
void startOver(AviStream* s, bool fromStart)
{
    ++s->cost.seeks;
    avcodec_flush_buffers(s->decoder);
    av_frame_unref(s->held);
    av_frame_unref(s->before);
    s->heldIndex = -1;
    s->beforeIndex = -1;
    s->refusedBetween.clear();
    s->refusedSince.clear();
    s->silentAfterRefusal = 0;
    s->sentSinceReceived = false;
    s->firstChunk = -1;
    s->releaseChunk = -1;
    s->lastChunk = -1;
    s->fromStart = fromStart;
    s->keyAwaited = !fromStart;
    s->drained = false;
    s->cutChunk = -1;
    s->cutFrame = -1;
    dropFlushed(s);
}

// The time of chunk `chunk` in the stream's time base.
long long timeOfChunk(const AviStream* s, long long chunk)
{
    return s->startPts + av_rescale_q(chunk, s->frameDuration, s->timeBase);
}

// Chunks of other streams and padding walked in a row before the walk takes
// the video stream as ended: an interleaved clip has a few between frames.
constexpr int otherChunksInARow = 4096;

// True for the header of a chunk of video stream `number` ("##dc" or "##db").
bool videoChunkOf(const unsigned char* header, int number)
{
    return header[0] == '0' + number / 10 % 10 && header[1] == '0' + number % 10
           && (std::memcmp(header + 2, "dc", 2) == 0 || std::memcmp(header + 2, "db", 2) == 0);
}

// Walks the file on until it has found chunk `chunk` of the video stream, or
// the end of the stream's chunks. Lists are entered: a movi list's "rec "
// groups, and the movi list of a later RIFF part. Chunk numbers count empty
// chunks too, as the demuxer times them; the demuxer's index gets the chunks
// that hold data, as an idx1 lists them.
void walkTo(AviStream* s, long long chunk)
{
    AVStream* video = s->format->streams[s->streamIndex];
    int others = 0;
    while (s->walkAt >= 0 && s->chunksWalked <= chunk) {
        s->walkAt += s->walkAt & 1; // chunks start on even offsets
        unsigned char header[8];
        if (others >= otherChunksInARow
            || pread(s->descriptor, header, sizeof header, s->walkAt) != static_cast<ssize_t>(sizeof header)) {
            s->walkAt = -1;
            break;
        }
        const long long size = little32(header + 4);
        if (std::memcmp(header, "RIFF", 4) == 0 || std::memcmp(header, "LIST", 4) == 0) {
            s->walkAt += 12;
            continue;
        }
        if (videoChunkOf(header, s->streamIndex)) {
            others = 0;
            const long long number = s->chunksWalked++;
            if (size > 0) {
                s->walked.push_back({number, s->walkAt, size});
                av_add_index_entry(video, s->walkAt, timeOfChunk(s, number),
                                   static_cast<int>(std::min(size, 0x3FFFFFFFLL)), 0, 0);
            }
        } else {
            ++others;
        }
        s->walkAt += 8 + size;
    }
}

// Starts the reader's own index of a clip whose file lists no video chunk:
// the walk begins at the first chunk of the movi list. A file whose movi
// list the walk does not find is left to the demuxer.
void startOwnIndex(AviStream* s)
{
    long long at = 12; // past "RIFF", its size and "AVI "
    for (int walked = 0; walked < otherChunksInARow; ++walked) {
        unsigned char header[12];
        if (pread(s->descriptor, header, sizeof header, at) != static_cast<ssize_t>(sizeof header))
            return;
        if (std::memcmp(header, "LIST", 4) == 0 && std::memcmp(header + 8, "movi", 4) == 0) {
            s->ownIndex = true;
            s->walkAt = at + 12;
            return;
        }
        const long long size = little32(header + 4);
        at += 8 + size + (size & 1);
    }
}

// Hands the decoder the chunk's data, as much of it as the file holds. False
// where none can be read.
bool sendChunk(AVCodecContext* decoder, int descriptor, const WalkedChunk& chunk)
{
    struct stat status {};
    if (fstat(descriptor, &status) != 0)
        return false;
    const long long held = std::min(chunk.size, static_cast<long long>(status.st_size) - chunk.position - 8);
    AVPacket* packet = av_packet_alloc();
    bool sent = packet && held > 0 && held <= 0x3FFFFFFF && av_new_packet(packet, static_cast<int>(held)) == 0
                && pread(descriptor, packet->data, static_cast<std::size_t>(held), chunk.position + 8) == held;
    sent = sent && avcodec_send_packet(decoder, packet) >= 0;
    av_packet_free(&packet);
    return sent;
}

// True when a decoder started on the chunk alone gives a frame it marks as a
// key frame: decoding on from there shows each frame right. Asked once a
// chunk.
bool probeKey(AviStream* s, WalkedChunk& chunk)
{
    if (chunk.key >= 0)
        return chunk.key == 1;
    chunk.key = 0;
    AVCodecContext*& probe = s->keyProbe;
    if (!probe) {
        probe = avcodec_alloc_context3(s->decoder->codec);
        if (!probe || avcodec_parameters_to_context(probe, s->format->streams[s->streamIndex]->codecpar) < 0)
            return false;
        probe->thread_count = 1;
        if (avcodec_open2(probe, s->decoder->codec, nullptr) < 0) {
            avcodec_free_context(&probe);
            return false;
        }
    }
    AVFrame* frame = av_frame_alloc();
    if (frame && sendChunk(probe, s->descriptor, chunk) && avcodec_send_packet(probe, nullptr) >= 0)
        while (chunk.key == 0 && avcodec_receive_frame(probe, frame) == 0) {
            chunk.key = markedKey(frame) ? 1 : 0;
            av_frame_unref(frame);
        }
    av_frame_free(&frame);
    // Ready for the next chunk asked about, whatever this one left.
    avcodec_flush_buffers(probe);
    return chunk.key == 1;
}

// The chunk of the key frame at or before chunk `chunk` by the reader's own
// walk, or -1 for none.
long long ownKeyAtOrBefore(AviStream* s, long long chunk)
{
    walkTo(s, chunk);
    auto c = std::upper_bound(s->walked.begin(), s->walked.end(), chunk,
                              [](long long n, const WalkedChunk& w) { return n < w.number; });
    while (c != s->walked.begin())
        if (--c; probeKey(s, *c))
            return c->number;
    return -1;
}

// Moves the demuxer to the key frame at or before chunk `chunk`.
bool seekToKeyBefore(AviStream* s, long long chunk)
{
    int flags = AVSEEK_FLAG_BACKWARD;
    if (s->ownIndex) {
        chunk = ownKeyAtOrBefore(s, chunk);
        if (chunk < 0)
            return false;
        // The index entry of that very chunk: the demuxer's own flags are
        // not to be trusted.
        flags |= AVSEEK_FLAG_ANY;
    }
    if (av_seek_frame(s->format, s->streamIndex, timeOfChunk(s, chunk), flags) < 0)
        return false;
    startOver(s, false);
    return true;
}

// Moves the demuxer to the first chunk of the clip that holds data: the
// index may list nothing at the clip's start, where empty chunks come first.
bool seekToStart(AviStream* s)
{
    int result = av_seek_frame(s->format, s->streamIndex, s->startPts, AVSEEK_FLAG_ANY);
    if (result < 0)
        result = av_seek_frame(s->format, -1, 0, AVSEEK_FLAG_BYTE | AVSEEK_FLAG_BACKWARD);
    if (result < 0)
        return false;
    startOver(s, true);
    return true;
}

enum class Reach {
    found,   // a frame held shows frame n
    ahead,   // frame n is still to come
    passed,  // the first frame since the seek comes after frame n
    refused, // frame n's chunk was refused by the decoder
};

// What the frames held say of frame n; `shown` is set when they show it.
Reach reachOf(const AviStream* s, long long n, const AVFrame** shown)
{
    *shown = nullptr;
    if (s->heldIndex < n)
        return Reach::ahead;
    if (s->heldIndex == n)
        *shown = s->held;
    else if (s->beforeIndex >= 0 && s->beforeIndex <= n) {
        if (std::find(s->refusedBetween.begin(), s->refusedBetween.end(), n) != s->refusedBetween.end())
            return Reach::refused;
        *shown = s->before;
    } else if (s->beforeIndex < 0 && s->fromStart && n < s->firstChunk) {
        // Empty chunks at the very start of the file have no frame before
        // them: they show the first one.
        *shown = s->held;
    } else {
        return Reach::passed;
    }
    return Reach::found;
}

// Decodes on until the frames held say what frame n is; `ahead` when the
// clip ends or fails first.
Reach decodeUpTo(AviStream* s, long long n, const AVFrame** shown)
{
    for (;;) {
        const Reach reach = reachOf(s, n, shown);
        if (reach != Reach::ahead || !decodeNext(s))
            return reach;
    }
}

// Tries a few key frames, each further back, before reading from the start.
constexpr int keyFrameTries = 4;

const AVFrame* findFrame(AviStream* s, int n)
{
    const AVFrame* shown = nullptr;
    // Frame n is settled once the frames held show it or say that its chunk
    // was refused, or once the clip turned out to end before it.
    const auto settled = [&](Reach reach) {
        return reach == Reach::found || reach == Reach::refused || n >= s->frameCount;
    };
    // Nothing read yet since the start counts as standing before frame 0.
    const bool atStart = s->fromStart && s->firstChunk < 0;
    const Reach held = s->heldIndex >= 0 || atStart ? reachOf(s, n, &shown) : Reach::passed;
    if (settled(held))
        return shown;
    if (held == Reach::ahead && n - s->heldIndex <= forwardReach && settled(decodeUpTo(s, n, &shown)))
        return shown;
    // A key frame's chunk may come before frames that are shown before it
    // (an open group of pictures): when the key frame at or before chunk n
    // is shown after frame n, the one before it is tried.
    long long chunk = n;
    for (int tries = 0; tries < keyFrameTries && chunk >= 0 && seekToKeyBefore(s, chunk); ++tries) {
        const Reach reach = decodeUpTo(s, n, &shown);
        if (settled(reach))
            return shown;
        if (reach != Reach::passed || s->firstChunk < 0 || s->firstChunk > chunk)
            break;
        chunk = s->firstChunk - 1;
    }
    // The key frame index was missing or wrong: from the first chunk on.
    if (seekToStart(s))
        decodeUpTo(s, n, &shown);
    return shown;
}

bool stretchFrame(AviStream* s, const AVFrame* f, unsigned char* picture)
{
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

// Chunks walked past the index's last entry before the index is taken as
// listing the whole stream: other streams' chunks, padding and the index
// itself are few there.
constexpr int chunksWalkedPastIndex = 4096;

// True unless, in the file, a chunk of video stream `number` that holds data
// follows the chunk the index lists last. An index stops short where a
// writer could not list everything in it: the idx1 of an OpenDML file over
// 1 GB without a super index lists only the file's first part, and the
// frames after that part are still there to read.
bool indexListsTheLastChunk(int descriptor, const AVIndexEntry* last, int number)
{
    // The index gives where the chunk's header starts.
    long long at = last->pos + 8 + last->size;
    bool listsAll = true;
    for (int walked = 0; walked < chunksWalkedPastIndex && listsAll; ++walked) {
        at += at & 1; // chunks start on even offsets
        unsigned char header[8];
        if (pread(descriptor, header, sizeof header, at) != static_cast<ssize_t>(sizeof header))
            break;
        const long long size = little32(header + 4);
        if (std::memcmp(header, "RIFF", 4) == 0 || std::memcmp(header, "LIST", 4) == 0) {
            at += 12; // into the list: a further part's movi, or a group of chunks
            continue;
        }
        listsAll = !(videoChunkOf(header, number) && size > 0);
        at += 8 + size;
    }
    return listsAll;
}

// The stream's length in frames: the header's count, else its duration,
// else the entries of its index. A header may claim more than the file
// holds; where the index lists fewer chunks and no frame follows the last
// chunk it lists, the index wins. Its last entry gives the count, since the
// index leaves out empty chunks, which are frames too (an empty chunk at the
// very end is then not counted).
int countFrames(const AviStream* s, AVStream* stream)
{
    long long count = stream->nb_frames;
    if (count <= 0 && stream->duration > 0 && stream->duration != AV_NOPTS_VALUE)
        count = av_rescale_q(stream->duration, stream->time_base, s->frameDuration);
    const int entries = avformat_index_get_entries_count(stream);
    if (entries > 0) {
        const AVIndexEntry* last = avformat_index_get_entry(stream, entries - 1);
        const long long listed
            = last ? av_rescale_q_rnd(last->timestamp - s->startPts, stream->time_base, s->frameDuration,
                                      static_cast<AVRounding>(AV_ROUND_NEAR_INF)) + 1
                   : entries;
        if (count <= 0
            || (listed > 0 && listed < count
                && (!last || indexListsTheLastChunk(s->descriptor, last, s->streamIndex))))
            count = listed;
    }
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
    if (!openClipFile(s)) {
        release(s);
        return AviOpenResult::streamFailed;
    }
    // The name only names the clip to the demuxer: it reads the descriptor.
    if (const int opened = avformat_open_input(&s->format, s->path.c_str(), avi, nullptr); opened < 0) {
        reportLoadFailure(DataKind::avi, s->path, openInputFailure(s->fileSize, opened));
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
    s->frameCount = countFrames(s, video);
    s->claimedCount = s->frameCount;
    if (avformat_index_get_entries_count(video) == 0)
        startOwnIndex(s);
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
    s->held = av_frame_alloc();
    s->before = av_frame_alloc();
    s->incoming = av_frame_alloc();
    s->packet = av_packet_alloc();
    if (!s->decoder || !s->held || !s->before || !s->incoming || !s->packet)
        return refuse(s, AviOpenResult::frameFailed, LoadProblem::tooLarge, "no memory for its decoder");
    if (const int copied = avcodec_parameters_to_context(s->decoder, parameters); copied < 0)
        return refuse(s, AviOpenResult::frameFailed, LoadProblem::unusable,
                      "its decoder refused its parameters: " + errorText(copied));
    // One thread: frames come out as soon as their packet goes in.
    s->decoder->thread_count = 1;
    if (const int opened = avcodec_open2(s->decoder, codec, nullptr); opened < 0)
        return refuse(s, AviOpenResult::frameFailed, LoadProblem::unusable,
                      std::string("its ") + codec->name + " decoder cannot start: " + errorText(opened));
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
    const AVFrame* shown = findFrame(stream, n);
    if (shown && stretchFrame(stream, shown, picture))
        return true;
    // Found past the end of a clip cut short, which its line has said.
    if (n >= stream->frameCount)
        return false;
    // A clip shown frame after frame would repeat the line every frame.
    if (!stream->failureReported) {
        stream->failureReported = true;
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

int aviFrameCount(const AviStream* stream)
{
    return stream ? stream->frameCount : 0;
}

AviReadCost aviReadCost(const AviStream* stream)
{
    return stream ? stream->cost : AviReadCost{};
}
