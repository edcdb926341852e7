/*
 * Each deleter hands its FFmpeg object to the matching free call, so the pointer aliases below
 * release those objects when their owner leaves scope; ErrorText turns an FFmpeg error code into a
 * readable string.
 */
#pragma once
// Small RAII owners and error texts for the FFmpeg objects of the decoder
// and of the sound generator (tools/soundgen).

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswresample/swresample.h>
#include <libavutil/error.h>
#include <libavutil/log.h>
}

#include <memory>
#include <string>

namespace platform::ffmpeg {

struct InputCloser {
    void operator()(AVFormatContext* context) const { avformat_close_input(&context); }
};
struct OutputFreer {
    void operator()(AVFormatContext* context) const
    {
        // The I/O context is closed only when one is set and the output format does not carry
        // AVFMT_NOFILE, and always before the format context itself is freed.
        if (context && context->pb && !(context->oformat->flags & AVFMT_NOFILE))
            avio_closep(&context->pb);
        avformat_free_context(context);
    }
};
struct CodecFreer {
    void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
};
struct PacketFreer {
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
struct FrameFreer {
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
struct ResamplerFreer {
    void operator()(SwrContext* context) const { swr_free(&context); }
};

using InputPtr = std::unique_ptr<AVFormatContext, InputCloser>;
using OutputPtr = std::unique_ptr<AVFormatContext, OutputFreer>;
using CodecPtr = std::unique_ptr<AVCodecContext, CodecFreer>;
using PacketPtr = std::unique_ptr<AVPacket, PacketFreer>;
using FramePtr = std::unique_ptr<AVFrame, FrameFreer>;
using ResamplerPtr = std::unique_ptr<SwrContext, ResamplerFreer>;

inline std::string ErrorText(int code)
{
    // The buffer is zero-filled and sized to FFmpeg's largest error text, so the string returned
    // ends inside it.
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

}  // namespace platform::ffmpeg
