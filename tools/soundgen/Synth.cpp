/*
 * Builds and joins float sample buffers. FrameCount turns seconds into a rounded frame count, and
 * Fade gives a linear rise and fall at both ends. Sweep is a phase-accumulating sine that Tone and
 * Chirp share, each passing its own frequency-over-time function. Silence makes zero-filled
 * buffers, ToStereo duplicates mono onto two channels, and Append concatenates buffers after
 * matching their rate and channel count.
 */
#include "tools/soundgen/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace soundgen {

namespace {

std::size_t FrameCount(double seconds, int sampleRate)
{
    // The negated test also rejects NaN seconds. For example, 0.25 s at 44100 Hz rounds to 11025
    // frames.
    if (!(seconds >= 0.0) || sampleRate <= 0)
        throw std::invalid_argument("a sound needs a length of 0 or more seconds and a positive rate");
    return static_cast<std::size_t>(std::llround(seconds * sampleRate));
}

double Fade(std::size_t frame, std::size_t frames, const Envelope& envelope, int sampleRate)
{
    // The gain is the distance to the nearer end divided by the fade length, capped at 1. With the
    // default 0.01 s at 44100 Hz the fade spans 441 frames: frame 0 and the last frame are silent,
    // and frame 220 is at about half level. A fade shorter than one frame is skipped.
    const double fadeFrames = envelope.fadeSeconds * sampleRate;
    if (fadeFrames < 1.0)
        return 1.0;
    const double fromEnd = static_cast<double>(frames - 1 - frame);
    return std::clamp(std::min(static_cast<double>(frame), fromEnd) / fadeFrames, 0.0, 1.0);
}

// A sine whose instantaneous frequency is given per frame.
template <class FrequencyAt>
Samples Sweep(FrequencyAt frequencyAt, double seconds, double amplitude, int sampleRate, Envelope envelope)
{
    Samples out{sampleRate, 1, {}};
    const std::size_t frames = FrameCount(seconds, sampleRate);
    out.data.resize(frames);
    double phase = 0.0;
    for (std::size_t i = 0; i < frames; ++i) {
        out.data[i] = static_cast<float>(amplitude * std::sin(phase) * Fade(i, frames, envelope, sampleRate));
        // Phase accumulates the frequency at each frame's time, so a changing frequency glides
        // without jumps. Because phase advances after the sample is written, frame 0 always starts
        // at phase 0.
        phase += 2.0 * std::numbers::pi * frequencyAt(static_cast<double>(i) / sampleRate) / sampleRate;
    }
    return out;
}

}  // namespace

double Samples::DurationSeconds() const
{
    if (sampleRate <= 0 || channels <= 0)
        return 0.0;
    // Counts whole frames by dividing the data size by the channel count, so a stray trailing
    // sample of a stereo buffer is dropped.
    return static_cast<double>(data.size() / static_cast<std::size_t>(channels)) / sampleRate;
}

Samples Tone(double frequencyHz, double seconds, double amplitude, int sampleRate, Envelope envelope)
{
    return Sweep([frequencyHz](double) { return frequencyHz; }, seconds, amplitude, sampleRate, envelope);
}

Samples Chirp(double fromHz, double toHz, double seconds, double amplitude, int sampleRate, Envelope envelope)
{
    // A zero-length chirp stays at fromHz instead of dividing by zero.
    auto frequencyAt = [=](double t) { return seconds > 0.0 ? fromHz + (toHz - fromHz) * t / seconds : fromHz; };
    return Sweep(frequencyAt, seconds, amplitude, sampleRate, envelope);
}

Samples Silence(double seconds, int sampleRate)
{
    return Samples{sampleRate, 1, std::vector<float>(FrameCount(seconds, sampleRate), 0.0f)};
}

Samples ToStereo(const Samples& mono)
{
    // Anything that is not mono, stereo included, is returned unchanged.
    if (mono.channels != 1)
        return mono;
    Samples out{mono.sampleRate, 2, {}};
    out.data.reserve(mono.data.size() * 2);
    for (float value : mono.data) {
        out.data.push_back(value);
        out.data.push_back(value);
    }
    return out;
}

void Append(Samples& a, const Samples& b)
{
    if (a.sampleRate != b.sampleRate)
        throw std::invalid_argument("sounds of different rates cannot be joined");
    // A mono b joined to a stereo a is duplicated onto both channels first. Every other channel
    // mismatch throws, as does a rate mismatch, and a is unchanged whenever a check fails.
    const Samples matched = a.channels == 2 && b.channels == 1 ? ToStereo(b) : b;
    if (matched.channels != a.channels)
        throw std::invalid_argument("a stereo sound cannot be joined to a mono one");
    a.data.insert(a.data.end(), matched.data.begin(), matched.data.end());
}

}  // namespace soundgen
