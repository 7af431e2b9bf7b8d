/*
 * Encodes pictures and sound into an MP4 file as they arrive. Create sets up the encoders, their
 * streams and the reusable frames, then writes the header; AddFrame and AddAudio convert their
 * input to the encoders' formats and pass it to State::Encode, which sends the resulting packets
 * to the muxer. Time comes from two counters, one of pictures and one of samples, and not from a
 * clock. Finish flushes the encoders and writes the trailer, after which pictures are refused and
 * sound is ignored.
 */
#include "engine/video/VideoWriter.h"

#include "engine/video/FfmpegHandles.h"

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
}

namespace Engine {

namespace {

constexpr int kSampleRate = 44'100;

}  // namespace

// Owns all FFmpeg objects of one recording, so each early return in Create cleans up by dropping
// it. The streams are the exception: they belong to `format` and are freed with it.
struct VideoWriter::State {
    Config config;
    AVFormatContext* format = nullptr;  // freed in the destructor
    bool opened = false;                // the file's I/O
    bool headerWritten = false;
    bool finished = false;
    Ffmpeg::Codec video, audio;
    AVStream* videoStream = nullptr;
    AVStream* audioStream = nullptr;
    Ffmpeg::Frame picture{av_frame_alloc()}, sound{av_frame_alloc()};
    Ffmpeg::Packet packet{av_packet_alloc()};
    Ffmpeg::Scale scale;
    Ffmpeg::Resample resample;
    // The timestamp of the next picture, in units of one picture's duration.
    std::int64_t nextPicture = 0;
    // The timestamp of the next sound frame, in samples per channel at 44.1 kHz.
    std::int64_t nextSample = 0;
    std::vector<std::int16_t> pending;  // sound not yet a whole encoder frame

    ~State() {
        if (format) {
            // Finish leaves the I/O open, so it is closed here, which also writes out buffered
            // bytes. It must happen before the context that holds `pb` is freed.
            if (opened) avio_closep(&format->pb);
            avformat_free_context(format);
        }
    }

    // Sends `frame` (null flushes) and writes every packet that comes out.
    bool Encode(AVCodecContext* codec, AVStream* stream, AVFrame* frame, std::string& error) {
        int sent = avcodec_send_frame(codec, frame);
        if (sent < 0) {
            error = Ffmpeg::ErrorText(sent);
            return false;
        }
        while (true) {
            const int got = avcodec_receive_packet(codec, packet.get());
            // One frame may give no packet or several. EAGAIN means the encoder wants another
            // frame and EOF means a flush is complete; both are success.
            if (got == AVERROR(EAGAIN) || got == AVERROR_EOF) return true;
            if (got < 0) {
                error = Ffmpeg::ErrorText(got);
                return false;
            }
            // Without a duration the muxer gives the last picture none, and it is lost.
            if (packet->duration == 0)
                packet->duration = codec->codec_type == AVMEDIA_TYPE_VIDEO ? 1 : codec->frame_size;
            // From the encoder's units to the ones the muxer chose: at 30 pictures a second and a
            // stream base of 1/15360, timestamp 3 becomes 1536 and duration 1 becomes 512.
            av_packet_rescale_ts(packet.get(), codec->time_base, stream->time_base);
            packet->stream_index = stream->index;
            // The muxer takes over the packet's data and leaves the struct blank for the next
            // round, so no unref is needed. It may hold packets back to put sound and pictures in
            // time order.
            const int written = av_interleaved_write_frame(format, packet.get());
            if (written < 0) {
                error = Ffmpeg::ErrorText(written);
                return false;
            }
        }
    }
};

VideoWriter::VideoWriter(std::unique_ptr<State> state) : state_(std::move(state)) {}
VideoWriter::~VideoWriter() = default;

// The order matters: encoders are opened before their parameters are copied to the streams, and
// both streams must exist before the header is written.
std::unique_ptr<VideoWriter> VideoWriter::Create(const std::filesystem::path& file,
                                                 const Config& config, std::string& error) {
    Ffmpeg::QuietLog();
    auto s = std::make_unique<State>();
    s->config = config;
    // The format is named outright, so the file's extension does not matter.
    if (avformat_alloc_output_context2(&s->format, nullptr, "mp4", file.c_str()) < 0 ||
        !s->format) {
        error = "no MP4 muxer";
        return nullptr;
    }
    // Asked for by name because the preset, tune and crf options set below are libx264's own.
    const AVCodec* videoCodec = config.h264 ? avcodec_find_encoder_by_name("libx264")
                                            : avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    if (!videoCodec) {
        error = config.h264 ? "no H.264 encoder" : "no MPEG-4 encoder";
        return nullptr;
    }
    s->video.reset(avcodec_alloc_context3(videoCodec));
    AVCodecContext* v = s->video.get();
    v->width = config.width;
    v->height = config.height;
    // One tick is one picture, so the plain picture count can serve as the timestamp.
    v->time_base = {1, config.framesPerSecond};
    v->framerate = {config.framesPerSecond, 1};
    v->pix_fmt = AV_PIX_FMT_YUV420P;
    // Allows at most one second between key frames, which keeps seeking quick.
    v->gop_size = config.framesPerSecond;
    AVDictionary* options = nullptr;
    if (config.h264) {
        // One core and no look-ahead: the recording must keep up with the game.
        av_dict_set(&options, "preset", "ultrafast", 0);
        av_dict_set(&options, "tune", "zerolatency", 0);
        av_dict_set(&options, "crf", "26", 0);
        v->thread_count = 1;
    } else {
        // Fixed quantiser instead of a target bit rate. FFmpeg takes it in lambda units, 118 to a
        // step, so a quality of 5 becomes 590.
        v->flags |= AV_CODEC_FLAG_QSCALE;
        v->global_quality = FF_QP2LAMBDA * config.quality;
    }
    // MP4 stores the codec's setup data once for the stream rather than in the key frames. The
    // encoder reads this flag as it opens, so it has to be set before that.
    if (s->format->oformat->flags & AVFMT_GLOBALHEADER) v->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    const int videoOpened = avcodec_open2(v, videoCodec, &options);
    av_dict_free(&options);
    if (const int r = videoOpened; r < 0) {
        error = std::string(config.h264 ? "H.264" : "MPEG-4") + " encoder: " + Ffmpeg::ErrorText(r);
        return nullptr;
    }
    s->videoStream = avformat_new_stream(s->format, nullptr);
    avcodec_parameters_from_context(s->videoStream->codecpar, v);
    s->videoStream->time_base = v->time_base;

    if (config.audio) {
        const AVCodec* audioCodec = avcodec_find_encoder(AV_CODEC_ID_AAC);
        if (!audioCodec) {
            error = "no AAC encoder";
            return nullptr;
        }
        s->audio.reset(avcodec_alloc_context3(audioCodec));
        AVCodecContext* a = s->audio.get();
        // FFmpeg's AAC encoder takes planar floats, while AddAudio receives interleaved 16-bit
        // samples; `resample` converts between them.
        a->sample_fmt = AV_SAMPLE_FMT_FLTP;
        a->sample_rate = kSampleRate;
        a->bit_rate = 96'000;
        a->time_base = {1, kSampleRate};
        AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
        av_channel_layout_copy(&a->ch_layout, &stereo);
        if (s->format->oformat->flags & AVFMT_GLOBALHEADER) a->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        if (const int r = avcodec_open2(a, audioCodec, nullptr); r < 0) {
            error = "AAC encoder: " + Ffmpeg::ErrorText(r);
            return nullptr;
        }
        s->audioStream = avformat_new_stream(s->format, nullptr);
        avcodec_parameters_from_context(s->audioStream->codecpar, a);
        s->audioStream->time_base = a->time_base;
        SwrContext* raw = nullptr;
        // Both sides have the same rate, so only the sample format changes and a frame's worth of
        // input gives exactly a frame's worth of output. AddAudio relies on this.
        if (swr_alloc_set_opts2(&raw, &a->ch_layout, a->sample_fmt, kSampleRate, &stereo,
                                AV_SAMPLE_FMT_S16, kSampleRate, 0, nullptr) < 0 ||
            swr_init(raw) < 0) {
            // No handle owns `raw` yet, so it is freed by hand; swr_free accepts null.
            swr_free(&raw);
            error = "no sound conversion";
            return nullptr;
        }
        s->resample.reset(raw);
        s->sound->format = a->sample_fmt;
        // The encoder sets frame_size when it opens, so the sound buffer can only be sized after
        // that.
        s->sound->nb_samples = a->frame_size;
        s->sound->sample_rate = kSampleRate;
        av_channel_layout_copy(&s->sound->ch_layout, &a->ch_layout);
        if (av_frame_get_buffer(s->sound.get(), 0) < 0) {
            error = "out of memory";
            return nullptr;
        }
    }

    s->picture->format = AV_PIX_FMT_YUV420P;
    s->picture->width = config.width;
    s->picture->height = config.height;
    if (av_frame_get_buffer(s->picture.get(), 0) < 0) {
        error = "out of memory";
        return nullptr;
    }
    s->scale.reset(sws_getContext(
        config.width, config.height, config.bgra ? AV_PIX_FMT_BGRA : AV_PIX_FMT_RGBA, config.width,
        config.height, AV_PIX_FMT_YUV420P, SWS_BICUBIC, nullptr, nullptr, nullptr));
    // Opening for writing empties an existing file, so it comes after the encoders and buffers are
    // ready: a missing encoder leaves the old file as it was.
    if (const int r = avio_open(&s->format->pb, file.c_str(), AVIO_FLAG_WRITE); r < 0) {
        error = file.string() + ": " + Ffmpeg::ErrorText(r);
        return nullptr;
    }
    // Tells the destructor that there is I/O to close.
    s->opened = true;
    // The muxer may change each stream's time base here; packets are rescaled to it.
    // Our own tags (SetTag) are kept in the file, not only the container's known ones.
    AVDictionary* muxerOptions = nullptr;
    av_dict_set(&muxerOptions, "movflags", "use_metadata_tags", 0);
    const int header = avformat_write_header(s->format, &muxerOptions);
    av_dict_free(&muxerOptions);
    if (const int r = header; r < 0) {
        error = Ffmpeg::ErrorText(r);
        return nullptr;
    }
    s->headerWritten = true;
    return std::unique_ptr<VideoWriter>(new VideoWriter(std::move(s)));
}

bool VideoWriter::CanEncodeH264() {
    return avcodec_find_encoder_by_name("libx264") != nullptr;
}

void VideoWriter::SkipFrames(int count) {
    // With picture 9 just added, a count of 3 moves the next one from 10 to 13, or 0.433 s at 30 a
    // second. Negative counts are ignored because timestamps must not go backwards.
    if (count > 0) state_->nextPicture += count;
}

void VideoWriter::SetTag(const std::string& key, const std::string& value) {
    // FFmpeg copies both strings, and setting a key again replaces its value. The MP4 muxer writes
    // the tags with the trailer, so they can still change after the header.
    av_dict_set(&state_->format->metadata, key.c_str(), value.c_str(), 0);
}

bool VideoWriter::AddFrame(const Bitmap& frame, std::string& error) {
    State& s = *state_;
    // sws_scale reads width * height * 4 bytes without knowing the buffer's length, so a mismatch
    // has to stop here: 640 by 360 needs exactly 921,600. The cast comes first to keep the product
    // out of int.
    if (s.finished || frame.Empty() ||
        frame.pixels.size() != static_cast<std::size_t>(frame.width) * frame.height * 4) {
        error = "the picture does not fit the video";
        return false;
    }
    // The same context comes back while the picture's size stays the same.
    s.scale.reset(sws_getCachedContext(s.scale.release(), frame.width, frame.height,
                                       s.config.bgra ? AV_PIX_FMT_BGRA : AV_PIX_FMT_RGBA,
                                       s.config.width, s.config.height, AV_PIX_FMT_YUV420P,
                                       SWS_BICUBIC, nullptr, nullptr, nullptr));
    if (!s.scale) {
        error = "the picture cannot be scaled";
        return false;
    }
    // The encoder may still hold a reference to the last picture's buffer; this moves to a fresh
    // buffer in that case, so its data is not overwritten.
    if (av_frame_make_writable(s.picture.get()) < 0) {
        error = "out of memory";
        return false;
    }
    const std::uint8_t* planes[1] = {frame.pixels.data()};
    const int strides[1] = {frame.width * 4};
    sws_scale(s.scale.get(), planes, strides, 0, frame.height, s.picture->data,
              s.picture->linesize);
    // The slot is used up even if encoding fails, so later pictures keep their times.
    s.picture->pts = s.nextPicture++;
    // With the fixed quantiser, the MPEG-4 encoder takes the value from each picture.
    s.picture->quality = s.video->global_quality;
    return s.Encode(s.video.get(), s.videoStream, s.picture.get(), error);
}

bool VideoWriter::AddAudio(const std::vector<std::int16_t>& samples, std::string& error) {
    State& s = *state_;
    // In a recording without sound, samples are dropped and this still counts as success.
    if (!s.audio || s.finished) return true;
    s.pending.insert(s.pending.end(), samples.begin(), samples.end());
    // Values for both channels: a frame_size of 1024 needs 2048. With 5000 pending, two frames use
    // 4096 and 904 wait for the next call.
    const std::size_t frameSamples = static_cast<std::size_t>(s.audio->frame_size) * 2;
    std::size_t used = 0;
    while (s.pending.size() - used >= frameSamples) {
        if (av_frame_make_writable(s.sound.get()) < 0) {
            error = "out of memory";
            return false;
        }
        const std::uint8_t* in[1] = {
            reinterpret_cast<const std::uint8_t*>(s.pending.data() + used)};
        swr_convert(s.resample.get(), s.sound->data, s.audio->frame_size, in, s.audio->frame_size);
        s.sound->pts = s.nextSample;
        s.nextSample += s.audio->frame_size;
        used += frameSamples;
        if (!s.Encode(s.audio.get(), s.audioStream, s.sound.get(), error)) return false;
    }
    // Erased once after the loop, so the remainder is moved down a single time and not once per
    // frame.
    s.pending.erase(s.pending.begin(), s.pending.begin() + static_cast<std::ptrdiff_t>(used));
    return true;
}

bool VideoWriter::Finish(std::string& error) {
    State& s = *state_;
    if (s.finished) return true;
    // Set before flushing, because a flushed encoder takes no more frames; a second call does
    // nothing.
    s.finished = true;
    if (!s.Encode(s.video.get(), s.videoStream, nullptr, error)) return false;
    if (s.audio && !s.Encode(s.audio.get(), s.audioStream, nullptr, error)) return false;
    // The trailer holds the index of all packets, so both encoders must be drained into the file
    // before it.
    if (const int r = av_write_trailer(s.format); r < 0) {
        error = Ffmpeg::ErrorText(r);
        return false;
    }
    return true;
}

}  // namespace Engine
