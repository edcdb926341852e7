/*
 * Encodes a Samples buffer with FFmpeg's WMA version 2 encoder into an ASF container. WmaWriting
 * runs its steps in the order Run calls them. First it opens the encoder. Next it creates the
 * output with one stream whose parameters are copied from the already opened encoder, and writes
 * the header. Finally it encodes every frame and writes the trailer. The encoder, output and
 * packet are held in FfmpegSupport's owning pointers. Each step answers an error text, empty on
 * success, and Run stops at the first non-empty one.
 */
#include "tools/soundgen/WmaFile.h"

#include <algorithm>

#include "platform/sound/ffmpeg/FfmpegSupport.h"

namespace soundgen {

namespace {

using namespace platform::ffmpeg;

class WmaWriting {
public:
    // Only a reference is kept, so the samples must outlive the writer; WriteWma uses it within a
    // single expression.
    explicit WmaWriting(const Samples& samples) : m_samples(samples) {}

    std::string Run(const std::string& hostPath, int bitRate)
    {
        // Checked first because the channel count becomes the channel layout and the rate becomes
        // the stream's time base denominator.
        if (m_samples.channels < 1 || m_samples.channels > 2 || m_samples.sampleRate <= 0)
            return "only mono or stereo sound at a positive rate can be written";
        if (std::string error = OpenEncoder(bitRate); !error.empty())
            return error;
        if (std::string error = OpenFile(hostPath); !error.empty())
            return error;
        if (std::string error = EncodeAll(); !error.empty())
            return error;
        if (int code = av_write_trailer(m_output.get()); code < 0)
            return ErrorText(code);
        return {};
    }

private:
    std::string OpenEncoder(int bitRate)
    {
        const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_WMAV2);
        if (!codec)
            return "this FFmpeg has no WMA version 2 encoder";
        m_codec.reset(avcodec_alloc_context3(codec));
        if (!m_codec)
            return ErrorText(AVERROR(ENOMEM));
        // Planar float matches FillFrame, which writes one float plane per channel.
        m_codec->sample_fmt = AV_SAMPLE_FMT_FLTP;
        m_codec->sample_rate = m_samples.sampleRate;
        m_codec->bit_rate = bitRate;
        av_channel_layout_default(&m_codec->ch_layout, m_samples.channels);
        // Has the encoder put its extradata in the context, from where
        // avcodec_parameters_from_context copies it to the stream.
        m_codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        if (int code = avcodec_open2(m_codec.get(), codec, nullptr); code < 0)
            return ErrorText(code);
        return {};
    }

    std::string OpenFile(const std::string& hostPath)
    {
        AVFormatContext* output = nullptr;
        // Names the ASF muxer explicitly, so the container does not depend on the path's
        // extension.
        if (int code = avformat_alloc_output_context2(&output, nullptr, "asf", hostPath.c_str()); code < 0)
            return ErrorText(code);
        m_output.reset(output);
        AVStream* stream = avformat_new_stream(output, nullptr);
        if (!stream)
            return ErrorText(AVERROR(ENOMEM));
        // One tick per sample, so a frame's pts is the index of its first sample. The muxer may
        // change this time base when the header is written, which is why Send rescales every
        // packet.
        stream->time_base = AVRational{1, m_samples.sampleRate};
        if (int code = avcodec_parameters_from_context(stream->codecpar, m_codec.get()); code < 0)
            return ErrorText(code);
        if (int code = avio_open(&output->pb, hostPath.c_str(), AVIO_FLAG_WRITE); code < 0)
            return ErrorText(code);
        if (int code = avformat_write_header(output, nullptr); code < 0)
            return ErrorText(code);
        // Set only once the header is written; Send relies on it for the stream index and time
        // base.
        m_stream = stream;
        return {};
    }

    std::string EncodeAll()
    {
        FramePtr frame(av_frame_alloc());
        m_packet.reset(av_packet_alloc());
        if (!frame || !m_packet)
            return ErrorText(AVERROR(ENOMEM));
        // Counts frames, not floats: a stereo buffer of 1000 floats is 500 frames.
        const std::size_t total = m_samples.data.size() / static_cast<std::size_t>(m_samples.channels);
        // The frame size is known only after avcodec_open2 has set it in OpenEncoder.
        const auto frameSize = static_cast<std::size_t>(m_codec->frame_size);
        // The decoder gives out one frame less than it was sent, leaving out
        // the first (its overlap): a frame of silence in front carries the
        // start of the sound, whose first frame was lost without it.
        if (std::string error = FillFrame(frame.get(), 0, 0, 0); !error.empty())
            return error;
        if (std::string error = Send(frame.get()); !error.empty())
            return error;
        // For example, with a frame size of 2048 and 5000 frames, the sound frames start at 0,
        // 2048 and 4096. They hold 2048, 2048 and 904 samples and carry pts 2048, 4096 and 6144,
        // after the silent frame at pts 0.
        for (std::size_t start = 0; start < total; start += frameSize) {
            const std::size_t count = std::min(frameSize, total - start);
            if (std::string error = FillFrame(frame.get(), start, count, start + frameSize); !error.empty())
                return error;
            if (std::string error = Send(frame.get()); !error.empty())
                return error;
        }
        // A null frame puts the encoder into draining, so its buffered packets are written before
        // Run writes the trailer.
        return Send(nullptr);
    }

    // One encoder frame of count samples from start, at position at of the
    // file; the rest is silence.
    std::string FillFrame(AVFrame* frame, std::size_t start, std::size_t count, std::size_t at)
    {
        // The frame is reused, so its previous buffer is released first and av_frame_get_buffer
        // allocates a fresh one.
        av_frame_unref(frame);
        frame->format = m_codec->sample_fmt;
        frame->sample_rate = m_codec->sample_rate;
        frame->nb_samples = m_codec->frame_size;
        if (int code = av_channel_layout_copy(&frame->ch_layout, &m_codec->ch_layout); code < 0)
            return ErrorText(code);
        if (int code = av_frame_get_buffer(frame, 0); code < 0)
            return ErrorText(code);
        const auto channels = static_cast<std::size_t>(m_samples.channels);
        // Deinterleaves the sound: place i of channel c takes data[(start + i) * channels + c],
        // clamped to [-1, 1]. Places past count are zero, which makes the leading frame entirely
        // silent.
        for (std::size_t channel = 0; channel < channels; ++channel) {
            auto* plane = reinterpret_cast<float*>(frame->extended_data[channel]);
            for (std::size_t i = 0; i < static_cast<std::size_t>(frame->nb_samples); ++i)
                plane[i] = i < count ? std::clamp(m_samples.data[(start + i) * channels + channel], -1.0f, 1.0f) : 0.0f;
        }
        frame->pts = static_cast<std::int64_t>(at);
        return {};
    }

    std::string Send(AVFrame* frame)
    {
        if (int code = avcodec_send_frame(m_codec.get(), frame); code < 0)
            return ErrorText(code);
        for (;;) {
            int code = avcodec_receive_packet(m_codec.get(), m_packet.get());
            // EAGAIN means the encoder wants more input, and EOF means it is fully drained after
            // the flush; either ends this round without an error.
            if (code == AVERROR(EAGAIN) || code == AVERROR_EOF)
                return {};
            if (code < 0)
                return ErrorText(code);
            // Packets arrive in the encoder's time base and are converted to the stream's before
            // being interleaved into the file.
            av_packet_rescale_ts(m_packet.get(), m_codec->time_base, m_stream->time_base);
            m_packet->stream_index = m_stream->index;
            if (code = av_interleaved_write_frame(m_output.get(), m_packet.get()); code < 0)
                return ErrorText(code);
        }
    }

    // A reference to the caller's buffer, read by FillFrame and never copied.
    const Samples& m_samples;
    CodecPtr m_codec;
    OutputPtr m_output;
    PacketPtr m_packet;
    AVStream* m_stream = nullptr;
};

}  // namespace

std::string WriteWma(const std::string& path, const Samples& samples, int bitRate)
{
    // A fresh writer per call, so no encoder or file state carries over from one sound to the
    // next.
    return WmaWriting(samples).Run(path, bitRate);
}

}  // namespace soundgen
