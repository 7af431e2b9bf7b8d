/*
 * Reads pictures and sound from a local file through FFmpeg's read, decode and convert steps. Open
 * builds the State that the other methods share, and hands out a decoder only once the container,
 * the video codec and the picture size have passed its checks. NextFrame moves that state on by
 * one picture: packets go from the file to the codec, and the decoded picture goes through swscale
 * into a new RGBA bitmap. DecodeAudio opens the file a second time with handles of its own, so it
 * does not move the picture position.
 */
#include "engine/video/VideoDecoder.h"

#include "engine/video/FfmpegHandles.h"

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
}

#include <algorithm>
#include <system_error>

namespace Engine {

namespace {

// Frames larger than this are refused: a hostile file must not ask for gigabytes.
constexpr int kMaxSide = 4096;

// `c` is the deleter's own copy of the pointer, so the null that avformat_close_input writes back
// does not reach the unique_ptr.
struct FormatCloser {
    void operator()(AVFormatContext* c) const { avformat_close_input(&c); }
};

using Format = std::unique_ptr<AVFormatContext, FormatCloser>;
using Ffmpeg::Codec;
using Ffmpeg::Frame;
using Ffmpeg::Packet;

Format OpenFormat(const std::filesystem::path& file, std::string& error) {
    std::error_code ec;
    // With `ec` passed in, a path that cannot be examined gives false instead of an exception;
    // folders are refused here too.
    if (!std::filesystem::is_regular_file(file, ec)) {
        error = file.string() + ": not a file";
        return nullptr;
    }
    AVFormatContext* raw = nullptr;
    // Only the file protocol: a crafted playlist must not make FFmpeg open anything else.
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    const int opened = avformat_open_input(&raw, file.c_str(), nullptr, &options);
    // FFmpeg leaves the options it did not use in the dictionary, which is ours to free whether
    // the open worked or not.
    av_dict_free(&options);
    if (opened < 0) {
        error = file.string() + ": " + Ffmpeg::ErrorText(opened);
        return nullptr;
    }
    // Owned only from here on: when avformat_open_input fails, it has already freed the context
    // itself.
    Format format(raw);
    if (const int found = avformat_find_stream_info(format.get(), nullptr); found < 0) {
        error = file.string() + ": " + Ffmpeg::ErrorText(found);
        return nullptr;
    }
    return format;
}

// A missing stream, a missing decoder and a codec that will not open all give null, so each caller
// decides what that means. `streamIndex` may then hold a negative FFmpeg error code.
Codec OpenCodec(AVFormatContext* format, AVMediaType type, int& streamIndex) {
    const AVCodec* decoder = nullptr;
    streamIndex = av_find_best_stream(format, type, -1, -1, &decoder, 0);
    if (streamIndex < 0 || !decoder) return nullptr;
    Codec codec(avcodec_alloc_context3(decoder));
    if (!codec ||
        avcodec_parameters_to_context(codec.get(), format->streams[streamIndex]->codecpar) < 0 ||
        avcodec_open2(codec.get(), decoder, nullptr) < 0)
        return nullptr;
    return codec;
}

}  // namespace

// What one open video keeps between calls. Members are destroyed in reverse order, so the codec
// goes before the container. `ended` and `failed` are both final: once either is set, NextFrame
// returns false without touching FFmpeg.
struct VideoDecoder::State {
    Format format;
    Codec video;
    int videoStream = -1;
    Frame frame{av_frame_alloc()};
    Packet packet{av_packet_alloc()};
    Ffmpeg::Scale scale;
    std::filesystem::path file;
    bool ended = false;
    bool failed = false;
    // Set when reading gives no more packets and the codec has been told to hand over the pictures
    // it still holds.
    bool flushing = false;
    std::string error;
};

VideoDecoder::VideoDecoder(std::unique_ptr<State> state) : state_(std::move(state)) {}
// Defined here because unique_ptr needs the complete State to delete it, and the header only
// declares that type.
VideoDecoder::~VideoDecoder() = default;

std::unique_ptr<VideoDecoder> VideoDecoder::Open(const std::filesystem::path& file,
                                                 std::string& error) {
    Ffmpeg::QuietLog();
    auto state = std::make_unique<State>();
    state->file = file;
    state->format = OpenFormat(file, error);
    if (!state->format) return nullptr;
    state->video = OpenCodec(state->format.get(), AVMEDIA_TYPE_VIDEO, state->videoStream);
    if (!state->video) {
        error = file.string() + ": no video stream that can be decoded";
        return nullptr;
    }
    const int w = state->video->width;
    const int h = state->video->height;
    // Bounds each bitmap NextFrame makes: at most 4096 * 4096 * 4 bytes, which is 64 MiB.
    // NextFrame refuses a later change of size, so this one check covers the whole stream.
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) {
        error = file.string() + ": unusable picture size";
        return nullptr;
    }
    if (!state->frame || !state->packet) {
        error = file.string() + ": out of memory";
        return nullptr;
    }
    // The constructor is private, so make_unique cannot call it.
    return std::unique_ptr<VideoDecoder>(new VideoDecoder(std::move(state)));
}

int VideoDecoder::Width() const {
    return state_->video->width;
}
int VideoDecoder::Height() const {
    return state_->video->height;
}

double VideoDecoder::Duration() const {
    const AVFormatContext* f = state_->format.get();
    // The container counts in units of 1/AV_TIME_BASE, a microsecond: 2,500,000 gives 2.5. An
    // unknown duration is negative and becomes 0.
    return f->duration > 0 ? static_cast<double>(f->duration) / AV_TIME_BASE : 0.0;
}

bool VideoDecoder::Failed() const {
    return state_->failed;
}
const std::string& VideoDecoder::Error() const {
    return state_->error;
}

// Asks the codec for a picture first and feeds it a packet only when it wants more, since one
// packet may yield no picture or several. `out` and `seconds` are written only on success.
bool VideoDecoder::NextFrame(std::shared_ptr<Bitmap>& out, double& seconds) {
    State& s = *state_;
    if (s.ended || s.failed) return false;
    while (true) {
        const int received = avcodec_receive_frame(s.video.get(), s.frame.get());
        if (received == 0) break;
        if (received == AVERROR_EOF) {
            s.ended = true;
            return false;
        }
        if (received != AVERROR(EAGAIN)) {
            s.failed = true;
            s.error = Ffmpeg::ErrorText(received);
            return false;
        }
        // A codec that is being drained gets no more input, so a request for more counts as the
        // end; otherwise the loop would go back to reading a finished file.
        if (s.flushing) {
            s.ended = true;
            return false;
        }
        const int read = av_read_frame(s.format.get(), s.packet.get());
        if (read < 0) {
            // The end of the file: drain what the decoder still holds.
            s.flushing = true;
            avcodec_send_packet(s.video.get(), nullptr);
            continue;
        }
        // Packets of other streams, such as the sound, are dropped unread. Each packet is released
        // before the next read fills the same struct.
        if (s.packet->stream_index == s.videoStream) {
            const int sent = avcodec_send_packet(s.video.get(), s.packet.get());
            if (sent < 0 && sent != AVERROR(EAGAIN)) {
                av_packet_unref(s.packet.get());
                s.failed = true;
                s.error = Ffmpeg::ErrorText(sent);
                return false;
            }
        }
        av_packet_unref(s.packet.get());
    }
    AVFrame* f = s.frame.get();
    if (f->width != s.video->width || f->height != s.video->height) {
        s.failed = true;
        s.error = "the picture size changed mid-stream";
        return false;
    }
    // sws_getCachedContext returns the old context if it still fits, or else frees it and makes
    // another. The handle must let go with release() first, or reset() would free the same context
    // twice.
    s.scale.reset(sws_getCachedContext(s.scale.release(), f->width, f->height,
                                       static_cast<AVPixelFormat>(f->format), f->width, f->height,
                                       AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr));
    if (!s.scale) {
        s.failed = true;
        s.error = "no conversion to RGBA";
        return false;
    }
    auto bitmap = std::make_shared<Bitmap>(f->width, f->height);
    std::uint8_t* planes[4] = {bitmap->pixels.data(), nullptr, nullptr, nullptr};
    // Bitmap rows are packed with no padding, four bytes a pixel: a width of 640 gives a stride of
    // 2560.
    int strides[4] = {f->width * 4, 0, 0, 0};
    sws_scale(s.scale.get(), f->data, f->linesize, 0, f->height, planes, strides);
    const AVRational base = s.format->streams[s.videoStream]->time_base;
    const std::int64_t pts =
        f->best_effort_timestamp != AV_NOPTS_VALUE ? f->best_effort_timestamp : f->pts;
    const std::int64_t start = s.format->streams[s.videoStream]->start_time;
    // Times count from the stream's own start, which need not be 0. With a time base of 1/15360, a
    // start of 512 and a timestamp of 1024, the picture is due at 512/15360, about 0.033 s. A
    // picture without any timestamp gets 0.
    seconds = pts == AV_NOPTS_VALUE
                  ? 0.0
                  : static_cast<double>(pts - (start == AV_NOPTS_VALUE ? 0 : start)) * av_q2d(base);
    av_frame_unref(f);
    out = std::move(bitmap);
    return true;
}

// Each setup failure returns an empty vector, just as a file without sound does; no error is
// reported and State is not marked as failed.
std::vector<std::int16_t> VideoDecoder::DecodeAudio() {
    std::vector<std::int16_t> samples;
    std::string error;
    Format format = OpenFormat(state_->file, error);
    if (!format) return samples;
    int stream = -1;
    Codec codec = OpenCodec(format.get(), AVMEDIA_TYPE_AUDIO, stream);
    if (!codec) return samples;
    AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
    SwrContext* raw = nullptr;
    if (swr_alloc_set_opts2(&raw, &stereo, AV_SAMPLE_FMT_S16, kSampleRate, &codec->ch_layout,
                            codec->sample_fmt, codec->sample_rate, 0, nullptr) < 0)
        return samples;
    Ffmpeg::Resample resample(raw);
    if (swr_init(resample.get()) < 0) return samples;
    Frame frame(av_frame_alloc());
    Packet packet(av_packet_alloc());
    if (!frame || !packet) return samples;
    // Ten minutes of sound at most: the rest of a runaway file is not ours to hold.
    const std::size_t maxSamples = std::size_t{kSampleRate} * kChannels * 600;
    // Takes each frame the codec has ready and appends it, converted, to `samples`. It runs after
    // every sound packet and once more after the flush.
    const auto drain = [&] {
        while (avcodec_receive_frame(codec.get(), frame.get()) == 0) {
            // An upper bound per channel, not the exact count, so the vector grows by it and is
            // then cut back. With 2048 values held, room for 1100 grows it to 4248; if 1024 are
            // made, it ends at 4096.
            const int room = swr_get_out_samples(resample.get(), frame->nb_samples);
            if (room <= 0) continue;
            const std::size_t at = samples.size();
            samples.resize(at + static_cast<std::size_t>(room) * kChannels);
            std::uint8_t* outPlanes[1] = {reinterpret_cast<std::uint8_t*>(samples.data() + at)};
            const int made = swr_convert(resample.get(), outPlanes, room,
                                         const_cast<const std::uint8_t**>(frame->extended_data),
                                         frame->nb_samples);
            samples.resize(at + static_cast<std::size_t>(std::max(made, 0)) * kChannels);
            av_frame_unref(frame.get());
        }
    };
    // The limit of 44,100 * 2 * 600 = 52,920,000 values is tested between packets, so the last
    // ones can overshoot it; the final resize trims that.
    while (av_read_frame(format.get(), packet.get()) >= 0 && samples.size() < maxSamples) {
        if (packet->stream_index == stream) {
            avcodec_send_packet(codec.get(), packet.get());
            drain();
        }
        av_packet_unref(packet.get());
    }
    // A null packet starts draining, which brings out the frames the codec was still holding back.
    avcodec_send_packet(codec.get(), nullptr);
    drain();
    if (samples.size() > maxSamples) samples.resize(maxSamples);
    return samples;
}

bool CanDecodeVideo(const std::filesystem::path& file, std::string& error) {
    std::unique_ptr<VideoDecoder> decoder = VideoDecoder::Open(file, error);
    if (!decoder) return false;
    std::shared_ptr<Bitmap> frame;
    double seconds = 0.0;
    if (decoder->NextFrame(frame, seconds)) return true;
    // Open names the file in its own errors, but the decoder's later ones do not, so the name is
    // added here.
    error = file.string() + ": " +
            (decoder->Failed() ? decoder->Error() : std::string("no picture in the stream"));
    return false;
}

}  // namespace Engine
