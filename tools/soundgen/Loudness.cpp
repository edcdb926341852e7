/*
 * Measures a mono sound's integrated loudness by pushing its samples through an FFmpeg filter
 * graph (an abuffer source, the ebur128 meter, an abuffersink) and reading the figure the meter
 * writes into the metadata of each frame it passes on. A Meter must be opened before any Send, and
 * Finish must follow the last Send so the meter flushes and its final figure for the whole sound
 * reaches m_integrated. SetLoudnessUnderPeak turns the gap between measured and wanted loudness
 * into one gain, caps it by a peak limit, and refuses when even that would lift the peak above
 * kLevelledPeak.
 */
#include "tools/soundgen/Loudness.h"

extern "C" {
#include <libavfilter/avfilter.h>
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavutil/channel_layout.h>
#include <libavutil/dict.h>
#include <libavutil/frame.h>
#include <libavutil/log.h>
#include <libavutil/samplefmt.h>
}

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/sound/ffmpeg/FfmpegSupport.h"

namespace soundgen {

namespace {

using platform::ffmpeg::ErrorText;
using platform::ffmpeg::FramePtr;

// avfilter_graph_free frees the graph and every filter context made in it, so m_source and m_sink
// are only valid while m_graph holds the same graph.
struct GraphFreer {
    void operator()(AVFilterGraph* graph) const { avfilter_graph_free(&graph); }
};
using GraphPtr = std::unique_ptr<AVFilterGraph, GraphFreer>;

// The meter's gating block; a shorter sound is padded with silence to this length, e.g. ceil(0.4 *
// 22050) = 8820 samples at 22050 Hz.
constexpr double kBlockSeconds = 0.4;
// Samples handed to the meter at a time.
constexpr int kChunk = 4096;
// What the meter answers for a sound it hears nothing of.
constexpr double kSilentLufs = -70.0;

// The meter's source, the meter and the sink that takes its frames, with the
// integrated loudness it last wrote on a frame.
class Meter {
public:
    // Each step runs only if every earlier one succeeded, so the first negative code is the one
    // reported. The source takes mono float samples, matching the frames Send builds. "metadata=1"
    // makes ebur128 put its lavfi.r128 figures on the frames it passes on, which Drain reads.
    std::string Open(int sampleRate)
    {
        // The meter tells its summary at the end of every sound, unasked.
        av_log_set_level(std::min(av_log_get_level(), AV_LOG_WARNING));
        // reset frees any earlier graph and the contexts in it before the new one is built.
        m_graph.reset(avfilter_graph_alloc());
        if (!m_graph)
            return ErrorText(AVERROR(ENOMEM));
        const std::string source = "sample_rate=" + std::to_string(sampleRate) + ":sample_fmt=flt:channel_layout=mono";
        AVFilterContext* meter = nullptr;
        int code = avfilter_graph_create_filter(&m_source, avfilter_get_by_name("abuffer"), "sound", source.c_str(),
                                                nullptr, m_graph.get());
        if (code >= 0)
            code = avfilter_graph_create_filter(&meter, avfilter_get_by_name("ebur128"), "meter", "metadata=1", nullptr,
                                                m_graph.get());
        if (code >= 0)
            code = avfilter_graph_create_filter(&m_sink, avfilter_get_by_name("abuffersink"), "heard", nullptr, nullptr,
                                                m_graph.get());
        if (code >= 0)
            code = avfilter_link(m_source, 0, meter, 0);
        if (code >= 0)
            code = avfilter_link(meter, 0, m_sink, 0);
        if (code >= 0)
            code = avfilter_graph_config(m_graph.get(), nullptr);
        return code < 0 ? "the loudness meter: " + ErrorText(code) : std::string();
    }

    // Wraps count samples in one mono float frame whose pts is the index of its first sample in
    // the sound, hands it to the source, and drains the sink at once so frames never pile up
    // there.
    std::string Send(const float* samples, int count, int sampleRate, std::int64_t at)
    {
        FramePtr frame(av_frame_alloc());
        if (!frame)
            return ErrorText(AVERROR(ENOMEM));
        frame->format = AV_SAMPLE_FMT_FLT;
        frame->sample_rate = sampleRate;
        frame->nb_samples = count;
        frame->pts = at;
        const AVChannelLayout mono = AV_CHANNEL_LAYOUT_MONO;
        int code = av_channel_layout_copy(&frame->ch_layout, &mono);
        if (code >= 0)
            code = av_frame_get_buffer(frame.get(), 0);
        if (code < 0)
            return ErrorText(code);
        // One plane holds all samples of a packed mono float frame, and av_frame_get_buffer sized
        // it for nb_samples, so count floats fit.
        std::memcpy(frame->data[0], samples, static_cast<std::size_t>(count) * sizeof(float));
        // av_buffersrc_add_frame takes the frame's data references and leaves the frame blank, so
        // FramePtr then frees only an empty frame.
        if ((code = av_buffersrc_add_frame(m_source, frame.get())) < 0)
            return ErrorText(code);
        return Drain();
    }

    // A null frame tells the graph the sound has ended, so the meter flushes what it still holds;
    // call once, after the last Send.
    std::string Finish()
    {
        if (int code = av_buffersrc_add_frame(m_source, nullptr); code < 0)
            return ErrorText(code);
        return Drain();
    }

    std::optional<double> Integrated() const { return m_integrated; }

private:
    // Pulls every frame the sink has ready; EAGAIN (more input needed) and EOF (after Finish) both
    // end normally. Each frame carrying lavfi.r128.I overwrites m_integrated, so after Finish it
    // holds the figure for the whole sound.
    std::string Drain()
    {
        FramePtr frame(av_frame_alloc());
        if (!frame)
            return ErrorText(AVERROR(ENOMEM));
        for (;;) {
            const int code = av_buffersink_get_frame(m_sink, frame.get());
            if (code == AVERROR(EAGAIN) || code == AVERROR_EOF)
                return {};
            if (code < 0)
                return ErrorText(code);
            if (const AVDictionaryEntry* entry = av_dict_get(frame->metadata, "lavfi.r128.I", nullptr, 0))
                m_integrated = std::strtod(entry->value, nullptr);
            av_frame_unref(frame.get());
        }
    }

    GraphPtr m_graph;
    AVFilterContext* m_source = nullptr;
    AVFilterContext* m_sink = nullptr;
    std::optional<double> m_integrated;
};

// One decimal for messages: -23.04 gives "-23.0".
std::string Decibels(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

}  // namespace

// Works on a copy so the padding never reaches the caller's sound. Samples go to the meter in
// chunks of kChunk: 10000 samples are sent as 4096, 4096 and 1808 at 0, 4096 and 8192.
std::optional<double> MeasureLoudness(const Samples& sound, std::string& error)
{
    if (sound.channels != 1 || sound.sampleRate <= 0) {
        error = "only mono sound at a positive rate can be measured";
        return std::nullopt;
    }
    std::vector<float> samples = sound.data;
    const auto block = static_cast<std::size_t>(std::ceil(kBlockSeconds * sound.sampleRate));
    if (samples.size() < block)
        samples.resize(block, 0.0f);
    Meter meter;
    if ((error = meter.Open(sound.sampleRate)); !error.empty())
        return std::nullopt;
    for (std::size_t at = 0; at < samples.size(); at += kChunk) {
        const int count = static_cast<int>(std::min<std::size_t>(kChunk, samples.size() - at));
        if ((error = meter.Send(samples.data() + at, count, sound.sampleRate, static_cast<std::int64_t>(at)));
            !error.empty())
            return std::nullopt;
    }
    if ((error = meter.Finish()); !error.empty())
        return std::nullopt;
    const std::optional<double> lufs = meter.Integrated();
    // The meter answers kSilentLufs for silence, so a figure at or below it, or none at all, or a
    // non-finite one, is treated as nothing heard.
    if (!lufs || !std::isfinite(*lufs) || *lufs <= kSilentLufs) {
        error = "the loudness meter hears nothing of it";
        return std::nullopt;
    }
    return lufs;
}

std::string SetLoudness(Samples& sound, double lufs) { return SetLoudnessUnderPeak(sound, lufs, kLevelledPeak); }

// The loudness gap in dB becomes an amplitude ratio: measured -29 and wanted -23 give 10^(6/20),
// about 2.0, so a peak of 0.3 would rise to 0.6. With highestPeak 0.5 the gain is cut to 0.5 /
// 0.3, about 1.67, and the sound is heard quieter. The cap applies only below kLevelledPeak; at or
// above it, an overshoot past kLevelledPeak is an error instead. The samples are scaled only as
// the last step, so every error leaves the sound unchanged.
std::string SetLoudnessUnderPeak(Samples& sound, double lufs, double highestPeak)
{
    std::string error;
    const std::optional<double> measured = MeasureLoudness(sound, error);
    if (!measured)
        return error;
    double gain = std::pow(10.0, (lufs - *measured) / 20.0);
    float peak = 0.0f;
    for (float value : sound.data)
        peak = std::max(peak, std::abs(value));
    if (highestPeak < kLevelledPeak && peak * gain > highestPeak)
        gain = highestPeak / peak;
    // kLevelledPeak 0.8 is reported as 20 * log10(0.8), about -1.9 dB.
    if (peak * gain > kLevelledPeak)
        return "its peaks stand too high above its loudness to reach " + Decibels(lufs) + " LUFS below a peak of " +
               Decibels(20 * std::log10(kLevelledPeak)) + " dB: it measures " + Decibels(*measured) +
               " LUFS at a peak of " + Decibels(20 * std::log10(peak)) + " dB";
    for (float& value : sound.data)
        value = static_cast<float>(value * gain);
    return {};
}

}  // namespace soundgen
