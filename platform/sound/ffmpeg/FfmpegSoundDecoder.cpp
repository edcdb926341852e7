// The decoder module: FFmpeg's demuxer, decoder and resampler turn a .wma
// file into stereo 16-bit samples. Built as a module of its own, opened by the
// program at the first sound it decodes (FfmpegLoader.cpp).
#include <new>
#include <string>
#include <vector>

#include "platform/sound/SoundLimits.h"
#include "platform/sound/ffmpeg/FfmpegModule.h"
#include "platform/sound/ffmpeg/FfmpegSupport.h"

namespace platform {

namespace {

using namespace platform::ffmpeg;

DecodeResult Failure(std::string text)
{
    DecodeResult result;
    result.errorText = std::move(text);
    return result;
}

// Decodes one file: demuxer, decoder, resampler to stereo 16-bit.
class FileDecoding {
public:
    FileDecoding(int sampleRate, KeepSamples keep) : m_sampleRate(sampleRate), m_keep(keep) {}

    DecodeResult Run(const std::string& hostPath)
    {
        if (std::string error = Open(hostPath); !error.empty())
            return Failure(error);
        if (std::string error = DecodeAll(); !error.empty())
            return Failure(error);
        if (m_sound.frameCount == 0)
            return Failure("the file holds no sound");
        DecodeResult result;
        result.ok = true;
        result.sound = std::move(m_sound);
        result.sound.sampleRate = m_sampleRate;
        return result;
    }

private:
    std::string Open(const std::string& hostPath)
    {
        if (std::string error = OpenContainer(hostPath); !error.empty())
            return error;
        // From the header alone: finding the stream info decodes already.
        for (unsigned i = 0; i < m_input->nb_streams; ++i)
            if (m_input->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_AUDIO)
                if (std::string error = CheckLimits(*m_input->streams[i]); !error.empty())
                    return error;
        if (int code = avformat_find_stream_info(m_input.get(), nullptr); code < 0)
            return ErrorText(code);
        const AVCodec* codec = nullptr;
        m_stream = av_find_best_stream(m_input.get(), AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0);
        if (m_stream < 0)
            return m_stream == AVERROR_DECODER_NOT_FOUND ? "no decoder for its sound" : "the file holds no sound";
        m_codec.reset(avcodec_alloc_context3(codec));
        if (!m_codec)
            return ErrorText(AVERROR(ENOMEM));
        if (int code = avcodec_parameters_to_context(m_codec.get(), m_input->streams[m_stream]->codecpar); code < 0)
            return ErrorText(code);
        if (int code = avcodec_open2(m_codec.get(), codec, nullptr); code < 0)
            return ErrorText(code);
        return OpenResampler();
    }

    // Game sounds are .wma files, which are ASF files: only that container
    // is opened, from the file itself. Nothing the file says may reach
    // another demuxer, a network protocol or other files (lists of files
    // and playlists are containers too).
    std::string OpenContainer(const std::string& hostPath)
    {
        const AVInputFormat* asf = av_find_input_format("asf");
        if (!asf)
            return "no reader for .wma files is built in";
        AVDictionary* options = nullptr;
        av_dict_set(&options, "protocol_whitelist", "file", 0);
        av_dict_set(&options, "format_whitelist", "asf", 0);
        AVFormatContext* input = nullptr;
        // "file:" keeps a path with a colon from naming a protocol.
        const std::string url = "file:" + hostPath;
        const int code = avformat_open_input(&input, url.c_str(), asf, &options);
        av_dict_free(&options);
        if (code < 0)
            return ErrorText(code);
        m_input.reset(input);
        return {};
    }

    // The rate, the channels and the declared length of a sound stream.
    static std::string CheckLimits(const AVStream& stream)
    {
        const AVCodecParameters& sound = *stream.codecpar;
        return SoundBeyondLimits(sound.sample_rate, sound.ch_layout.nb_channels, DeclaredSeconds(stream));
    }

    // The length the header declares for the stream, 0 when it declares none.
    static double DeclaredSeconds(const AVStream& stream)
    {
        if (stream.duration == AV_NOPTS_VALUE || stream.duration <= 0)
            return 0.0;
        return static_cast<double>(stream.duration) * av_q2d(stream.time_base);
    }

    std::string OpenResampler()
    {
        if (m_codec->ch_layout.nb_channels <= 0 || m_codec->sample_rate <= 0)
            return "the sound has no channels";
        // A mono sound is resampled as mono and then put on both channels at
        // its full level (the resampler's own upmix would lower it by 3 dB).
        m_mono = m_codec->ch_layout.nb_channels == 1;
        AVChannelLayout target{};
        av_channel_layout_default(&target, static_cast<int>(OutChannels()));
        SwrContext* resampler = nullptr;
        int code = swr_alloc_set_opts2(&resampler, &target, AV_SAMPLE_FMT_S16, m_sampleRate, &m_codec->ch_layout,
                                       m_codec->sample_fmt, m_codec->sample_rate, 0, nullptr);
        if (code < 0)
            return ErrorText(code);
        m_resampler.reset(resampler);
        if (code = swr_init(resampler); code < 0)
            return ErrorText(code);
        return {};
    }

    std::string DecodeAll()
    {
        PacketPtr packet(av_packet_alloc());
        FramePtr frame(av_frame_alloc());
        if (!packet || !frame)
            return ErrorText(AVERROR(ENOMEM));
        while (av_read_frame(m_input.get(), packet.get()) >= 0) {
            int code = 0;
            if (packet->stream_index == m_stream)
                code = avcodec_send_packet(m_codec.get(), packet.get());
            av_packet_unref(packet.get());
            // A damaged packet is skipped as players do; the rest still plays.
            if (code < 0 && code != AVERROR_INVALIDDATA)
                return ErrorText(code);
            if (std::string error = ReceiveFrames(frame.get()); !error.empty())
                return error;
            if (m_tooLong)
                return "the sound is too long";
        }
        // Drain the decoder and the resampler so that no sample is lost.
        avcodec_send_packet(m_codec.get(), nullptr);
        if (std::string error = ReceiveFrames(frame.get()); !error.empty())
            return error;
        return Resample(nullptr, 0);
    }

    std::string ReceiveFrames(AVFrame* frame)
    {
        for (;;) {
            int code = avcodec_receive_frame(m_codec.get(), frame);
            if (code == AVERROR(EAGAIN) || code == AVERROR_EOF)
                return {};
            if (code == AVERROR_INVALIDDATA)
                continue;
            if (code < 0)
                return ErrorText(code);
            std::string error = Resample(const_cast<const std::uint8_t**>(frame->extended_data), frame->nb_samples);
            av_frame_unref(frame);
            if (!error.empty())
                return error;
        }
    }

    // Resamples one frame's samples (none: flushes the resampler).
    std::string Resample(const std::uint8_t** in, int inSamples)
    {
        for (;;) {
            const int room = swr_get_out_samples(m_resampler.get(), inSamples);
            if (room <= 0)
                return {};
            std::vector<std::int16_t> out(static_cast<std::size_t>(room) * OutChannels());
            std::uint8_t* outPlanes[] = {reinterpret_cast<std::uint8_t*>(out.data())};
            const int made = swr_convert(m_resampler.get(), outPlanes, room, in, inSamples);
            if (made < 0)
                return ErrorText(made);
            Append(out, made);
            if (in || made == 0)
                return {};
        }
    }

    std::size_t OutChannels() const { return m_mono ? 1 : DecodedSound::kChannels; }

    void Append(const std::vector<std::int16_t>& out, int frames)
    {
        m_sound.frameCount += frames;
        if (m_keep == KeepSamples::Yes && m_mono) {
            for (int i = 0; i < frames; ++i)
                m_sound.samples.insert(m_sound.samples.end(), DecodedSound::kChannels,
                                       out[static_cast<std::size_t>(i)]);
        } else if (m_keep == KeepSamples::Yes) {
            m_sound.samples.insert(m_sound.samples.end(), out.begin(),
                                   out.begin() + static_cast<std::ptrdiff_t>(frames) * DecodedSound::kChannels);
        }
        // Checked again here, for a file whose header understates its length.
        if (m_sound.frameCount > kMaxSoundSeconds * m_sampleRate)
            m_tooLong = true;
    }

    int m_sampleRate;
    KeepSamples m_keep;
    InputPtr m_input;
    CodecPtr m_codec;
    ResamplerPtr m_resampler;
    int m_stream = -1;
    bool m_mono = false;
    DecodedSound m_sound;
    bool m_tooLong = false;
};

class FfmpegSoundDecoder final : public SoundDecoder {
public:
    DecodeResult Decode(const std::string& hostPath, int sampleRate, KeepSamples keep) override
    {
        if (sampleRate <= 0)
            return Failure("no output sample rate");
        // A sound that does not fit in memory is one that cannot be played;
        // the game goes on without it.
        try {
            return FileDecoding(sampleRate, keep).Run(hostPath);
        } catch (const std::bad_alloc&) {
            return Failure("the sound does not fit in memory");
        }
    }
};

}  // namespace

}  // namespace platform

platform::SoundDecoder* tw_ffmpeg_make_sound_decoder()
{
    // Failures reach the player as error texts; the libraries' own log stays quiet.
    av_log_set_level(AV_LOG_QUIET);
    return new platform::FfmpegSoundDecoder();
}
