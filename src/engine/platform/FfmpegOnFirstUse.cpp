// The FFmpeg functions the engine calls, each loading FFmpeg on its first call.
//
// FFmpeg and the codecs it brings (well over a hundred shared libraries) cost a start-up about
// 20 ms of dynamic linking, while most runs (every headless run without a recording) never
// decode or encode a picture. So the game does not link FFmpeg: these definitions stand in for
// its entry points, open the libraries with dlopen the first time one is called (from any
// thread), and forward to the real function. The compiler checks each signature against
// FFmpeg's own declaration. A call to an FFmpeg function not listed here fails to link: add it
// with FORWARD below.
//
// Without the libraries every call fails the way FFmpeg reports failure (a null pointer, an
// AVERROR), logged, so a missing codec library costs the video, never the game.

#include <cerrno>
#include <type_traits>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/dict.h>
#include <libavutil/error.h>
#include <libavutil/frame.h>
#include <libavutil/log.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include "engine/platform/OnDemandLibraries.h"

#define GORSEFIELD_SONAME(lib, major) "lib" lib ".so." AV_STRINGIFY(major)

namespace Engine {

OnDemandLibraries& VideoLibraries() {
    // libavformat brings the others, but each is named for a clear message when missing.
    static OnDemandLibraries libraries(
        "VIDEO", {GORSEFIELD_SONAME("avutil", LIBAVUTIL_VERSION_MAJOR),
                  GORSEFIELD_SONAME("swresample", LIBSWRESAMPLE_VERSION_MAJOR),
                  GORSEFIELD_SONAME("swscale", LIBSWSCALE_VERSION_MAJOR),
                  GORSEFIELD_SONAME("avcodec", LIBAVCODEC_VERSION_MAJOR),
                  GORSEFIELD_SONAME("avformat", LIBAVFORMAT_VERSION_MAJOR)});
    return libraries;
}

}  // namespace Engine

namespace {

// What a call gives when FFmpeg is not there: FFmpeg's own failure for that return type.
template <typename R>
R Unavailable() {
    if constexpr (std::is_void_v<R>) {
        return;
    } else if constexpr (std::is_pointer_v<R>) {
        return nullptr;
    } else {
        static_assert(std::is_same_v<R, int>, "give this return type a failure value");
        return AVERROR(ENOSYS);
    }
}

}  // namespace

// Defines FFmpeg's `name` with its declared parameters, forwarding the arguments.
#define FORWARD(ret, name, params, args)                                                    \
    extern "C" ret name params {                                                            \
        static const auto real = Engine::VideoLibraries().Function<decltype(&name)>(#name); \
        if (!real) return Unavailable<ret>();                                               \
        return real args;                                                                   \
    }

// libavutil
FORWARD(int, av_channel_layout_copy, (AVChannelLayout * dst, const AVChannelLayout* src),
        (dst, src))
FORWARD(AVDictionaryEntry*, av_dict_get,
        (const AVDictionary* m, const char* key, const AVDictionaryEntry* prev, int flags),
        (m, key, prev, flags))
FORWARD(void, av_dict_free, (AVDictionary * *m), (m))
FORWARD(int, av_dict_set, (AVDictionary * *pm, const char* key, const char* value, int flags),
        (pm, key, value, flags))
FORWARD(AVFrame*, av_frame_alloc, (void), ())
FORWARD(void, av_frame_free, (AVFrame * *frame), (frame))
FORWARD(int, av_frame_get_buffer, (AVFrame * frame, int align), (frame, align))
FORWARD(int, av_frame_make_writable, (AVFrame * frame), (frame))
FORWARD(void, av_frame_unref, (AVFrame * frame), (frame))
FORWARD(void, av_log_set_level, (int level), (level))
FORWARD(int, av_strerror, (int errnum, char* errbuf, size_t errbuf_size),
        (errnum, errbuf, errbuf_size))

// libavcodec
FORWARD(AVPacket*, av_packet_alloc, (void), ())
FORWARD(void, av_packet_free, (AVPacket * *pkt), (pkt))
FORWARD(void, av_packet_rescale_ts, (AVPacket * pkt, AVRational tb_src, AVRational tb_dst),
        (pkt, tb_src, tb_dst))
FORWARD(void, av_packet_unref, (AVPacket * pkt), (pkt))
FORWARD(const char*, avcodec_get_name, (enum AVCodecID id), (id))
FORWARD(AVCodecContext*, avcodec_alloc_context3, (const AVCodec* codec), (codec))
FORWARD(const AVCodec*, avcodec_find_encoder, (enum AVCodecID id), (id))
FORWARD(const AVCodec*, avcodec_find_encoder_by_name, (const char* name), (name))
FORWARD(void, avcodec_free_context, (AVCodecContext * *avctx), (avctx))
FORWARD(int, avcodec_open2, (AVCodecContext * avctx, const AVCodec* codec, AVDictionary** options),
        (avctx, codec, options))
FORWARD(int, avcodec_parameters_from_context,
        (AVCodecParameters * par, const AVCodecContext* codec), (par, codec))
FORWARD(int, avcodec_parameters_to_context, (AVCodecContext * codec, const AVCodecParameters* par),
        (codec, par))
FORWARD(int, avcodec_receive_frame, (AVCodecContext * avctx, AVFrame* frame), (avctx, frame))
FORWARD(int, avcodec_receive_packet, (AVCodecContext * avctx, AVPacket* avpkt), (avctx, avpkt))
FORWARD(int, avcodec_send_frame, (AVCodecContext * avctx, const AVFrame* frame), (avctx, frame))
FORWARD(int, avcodec_send_packet, (AVCodecContext * avctx, const AVPacket* avpkt), (avctx, avpkt))

// libavformat
FORWARD(int, av_find_best_stream,
        (AVFormatContext * ic, enum AVMediaType type, int wanted_stream_nb, int related_stream,
         const AVCodec** decoder_ret, int flags),
        (ic, type, wanted_stream_nb, related_stream, decoder_ret, flags))
FORWARD(int, av_interleaved_write_frame, (AVFormatContext * s, AVPacket* pkt), (s, pkt))
FORWARD(int, av_read_frame, (AVFormatContext * s, AVPacket* pkt), (s, pkt))
FORWARD(int, av_write_trailer, (AVFormatContext * s), (s))
FORWARD(int, avformat_alloc_output_context2,
        (AVFormatContext * *ctx, const AVOutputFormat* oformat, const char* format_name,
         const char* filename),
        (ctx, oformat, format_name, filename))
FORWARD(void, avformat_close_input, (AVFormatContext * *s), (s))
FORWARD(int, avformat_find_stream_info, (AVFormatContext * ic, AVDictionary** options),
        (ic, options))
FORWARD(void, avformat_free_context, (AVFormatContext * s), (s))
FORWARD(AVStream*, avformat_new_stream, (AVFormatContext * s, const AVCodec* c), (s, c))
FORWARD(int, avformat_open_input,
        (AVFormatContext * *ps, const char* url, const AVInputFormat* fmt, AVDictionary** options),
        (ps, url, fmt, options))
FORWARD(int, avformat_write_header, (AVFormatContext * s, AVDictionary** options), (s, options))
FORWARD(int, avio_closep, (AVIOContext * *s), (s))
FORWARD(int, avio_open, (AVIOContext * *s, const char* url, int flags), (s, url, flags))

// libswresample
FORWARD(int, swr_alloc_set_opts2,
        (struct SwrContext * *ps, AVChannelLayout* out_ch_layout,
         enum AVSampleFormat out_sample_fmt, int out_sample_rate, AVChannelLayout* in_ch_layout,
         enum AVSampleFormat in_sample_fmt, int in_sample_rate, int log_offset, void* log_ctx),
        (ps, out_ch_layout, out_sample_fmt, out_sample_rate, in_ch_layout, in_sample_fmt,
         in_sample_rate, log_offset, log_ctx))
FORWARD(int, swr_convert,
        (struct SwrContext * s, uint8_t** out, int out_count, const uint8_t** in, int in_count),
        (s, out, out_count, in, in_count))
FORWARD(void, swr_free, (struct SwrContext * *s), (s))
FORWARD(int, swr_get_out_samples, (struct SwrContext * s, int in_samples), (s, in_samples))
FORWARD(int, swr_init, (struct SwrContext * s), (s))

// libswscale
FORWARD(void, sws_freeContext, (struct SwsContext * swsContext), (swsContext))
FORWARD(struct SwsContext*, sws_getCachedContext,
        (struct SwsContext * context, int srcW, int srcH, enum AVPixelFormat srcFormat, int dstW,
         int dstH, enum AVPixelFormat dstFormat, int flags, SwsFilter* srcFilter,
         SwsFilter* dstFilter, const double* param),
        (context, srcW, srcH, srcFormat, dstW, dstH, dstFormat, flags, srcFilter, dstFilter, param))
FORWARD(struct SwsContext*, sws_getContext,
        (int srcW, int srcH, enum AVPixelFormat srcFormat, int dstW, int dstH,
         enum AVPixelFormat dstFormat, int flags, SwsFilter* srcFilter, SwsFilter* dstFilter,
         const double* param),
        (srcW, srcH, srcFormat, dstW, dstH, dstFormat, flags, srcFilter, dstFilter, param))
FORWARD(int, sws_scale,
        (struct SwsContext * c, const uint8_t* const srcSlice[], const int srcStride[],
         int srcSliceY, int srcSliceH, uint8_t* const dst[], const int dstStride[]),
        (c, srcSlice, srcStride, srcSliceY, srcSliceH, dst, dstStride))
