#include "tools/soundgen/Synths.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <span>
#include <stdexcept>
#include <string>

#include "platform/CaseFolding.h"
#include "tools/soundgen/Notes.h"

namespace soundgen {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// How one synth sounds: its overtones (additive, so that no partial lies
// above the highest frequency it allows and nothing aliases) and its
// envelope. Every note rises over attackMs, then decays at decayPerSecond,
// and falls to silence over its last releaseMs.
struct Timbre {
    double (*partial)(int n, double hertz);  // amplitude of harmonic n, signed
    double highestPartialHz;
    double attackMs;
    double releaseMs;
    double decayPerSecond;
    double vibratoDepth;  // relative frequency swing
};

double ChimePartial(int n, double)
{
    constexpr std::array<double, 3> kPartials = {1.0, 0.3, 0.1};
    return n <= static_cast<int>(kPartials.size()) ? kPartials[static_cast<std::size_t>(n - 1)] : 0.0;
}

// Odd harmonics of a square wave, rounded off above a few kilohertz so that
// it buzzes gently rather than rasps.
double SoftSquarePartial(int n, double hertz)
{
    if (n % 2 == 0)
        return 0.0;
    const double ratio = n * hertz / 2500.0;
    return 1.0 / n / (1.0 + ratio * ratio);
}

double TrianglePartial(int n, double)
{
    if (n % 2 == 0)
        return 0.0;
    return ((n / 2) % 2 == 0 ? 1.0 : -1.0) / (static_cast<double>(n) * n);
}

// A sawtooth through the formants of an open "ah", with a floor so that
// the pitch stays clear between them.
double VowelPartial(int n, double hertz)
{
    struct Formant {
        double hertz, width, gain;
    };
    constexpr std::array<Formant, 3> kFormants = {{{750.0, 150.0, 1.0}, {1200.0, 180.0, 0.6}, {2600.0, 250.0, 0.25}}};
    const double f = n * hertz;
    double gain = 0.15;
    for (const Formant& formant : kFormants) {
        const double offset = (f - formant.hertz) / formant.width;
        gain += formant.gain / (1.0 + offset * offset);
    }
    return gain / n;
}

const Timbre& TimbreOf(SynthKind synth)
{
    static const Timbre kChime{ChimePartial, 8000.0, 4.0, 25.0, 6.0, 0.0};
    static const Timbre kBlip{SoftSquarePartial, 6000.0, 2.0, 12.0, 18.0, 0.0};
    static const Timbre kVoice{VowelPartial, 4000.0, 15.0, 35.0, 1.5, 0.012};
    static const Timbre kLead{SoftSquarePartial, 5000.0, 10.0, 40.0, 1.2, 0.0};
    static const Timbre kBass{TrianglePartial, 2000.0, 10.0, 40.0, 1.0, 0.0};
    switch (synth) {
    case SynthKind::Chime:
        return kChime;
    case SynthKind::Blip:
        return kBlip;
    case SynthKind::Voice:
        return kVoice;
    case SynthKind::Lead:
        return kLead;
    case SynthKind::Bass:
        return kBass;
    case SynthKind::Noise:
        break;
    }
    throw std::logic_error("the noise synth has no timbre");
}

struct SynthName {
    std::string_view name;
    SynthKind synth;
};
constexpr std::array<SynthName, 6> kSynthNames = {{{"chime", SynthKind::Chime},
                                                   {"blip", SynthKind::Blip},
                                                   {"voice", SynthKind::Voice},
                                                   {"noise", SynthKind::Noise},
                                                   {"lead", SynthKind::Lead},
                                                   {"bass", SynthKind::Bass}}};

// Rises from silence, decays, and falls back to exactly silence on the
// note's last frame; raised-cosine ramps keep the ends smooth.
class NoteEnvelope {
public:
    NoteEnvelope(std::size_t frames, double attackMs, double releaseMs, double decayPerSecond, int sampleRate)
        : m_frames(frames), m_decayPerFrame(decayPerSecond / sampleRate)
    {
        const double attack = attackMs * sampleRate / 1000.0;
        const double release = releaseMs * sampleRate / 1000.0;
        // A note shorter than its ramps shares its length between them.
        const double scale = std::min(1.0, static_cast<double>(frames) / std::max(1.0, attack + release));
        m_attack = attack * scale;
        m_release = release * scale;
    }

    double At(std::size_t frame) const
    {
        const double i = static_cast<double>(frame);
        const double fromEnd = static_cast<double>(m_frames - 1 - frame);
        double level = std::exp(-m_decayPerFrame * i);
        if (i < m_attack)
            level *= Ramp(i / m_attack);
        if (fromEnd < m_release)
            level *= Ramp(fromEnd / m_release);
        return level;
    }

private:
    static double Ramp(double x) { return 0.5 - 0.5 * std::cos(std::numbers::pi * x); }

    std::size_t m_frames;
    double m_decayPerFrame;
    double m_attack = 0.0;
    double m_release = 0.0;
};

void RenderTone(const Timbre& timbre, double hertz, std::span<float> out, int sampleRate)
{
    // Overtones stop at the synth's highest partial; the fundamental always
    // sounds unless the rate cannot carry it.
    const double limit = 0.45 * sampleRate;
    const double highest = std::min(timbre.highestPartialHz, limit);
    const double swing = 1.0 + timbre.vibratoDepth;
    std::vector<double> partials;
    double total = 0.0;
    for (int n = 1; n * hertz * swing <= (n == 1 ? limit : highest); ++n) {
        partials.push_back(timbre.partial(n, hertz));
        total += std::abs(partials.back());
    }
    if (total <= 0.0)
        return;
    // The sum of the partials' sizes bounds the wave, so it never exceeds the peak.
    const double gain = kVoicePeak / total;
    const NoteEnvelope envelope(out.size(), timbre.attackMs, timbre.releaseMs, timbre.decayPerSecond, sampleRate);
    constexpr double kVibratoHz = 5.5;
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        double wave = 0.0;
        for (std::size_t k = 0; k < partials.size(); ++k)
            wave += partials[k] * std::sin(static_cast<double>(k + 1) * phase);
        out[i] = static_cast<float>(gain * wave * envelope.At(i));
        const double vibrato =
            timbre.vibratoDepth * std::sin(kTwoPi * kVibratoHz * static_cast<double>(i) / sampleRate);
        phase = std::fmod(phase + kTwoPi * hertz * (1.0 + vibrato) / sampleRate, kTwoPi);
    }
}

// White noise from a fixed seed (the build makes the same file every time),
// smoothed by a one-pole low-pass and faded out over the note's length.
void RenderNoise(std::span<float> out, int sampleRate, std::uint32_t& seed)
{
    const double seconds = static_cast<double>(out.size()) / sampleRate;
    const NoteEnvelope envelope(out.size(), 5.0, 10.0, 4.0 / std::max(seconds, 0.001), sampleRate);
    const double smoothing = 1.0 - std::exp(-kTwoPi * 3000.0 / sampleRate);
    double filtered = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        seed = seed * 1664525u + 1013904223u;
        const double white = static_cast<double>(seed >> 8) / static_cast<double>(1u << 23) - 1.0;
        filtered += smoothing * (white - filtered);
        out[i] = static_cast<float>(kVoicePeak * filtered * envelope.At(i));
    }
}

}  // namespace

std::optional<SynthKind> FindSynth(std::string_view name)
{
    for (const SynthName& entry : kSynthNames)
        if (platform::EqualsNoCase(entry.name, name))
            return entry.synth;
    return std::nullopt;
}

Samples RenderVoice(SynthKind synth, const std::vector<Note>& notes, int sampleRate)
{
    if (sampleRate <= 0)
        throw std::invalid_argument("a sound needs a positive rate");
    std::int64_t totalMs = 0;
    for (const Note& note : notes) {
        if (note.milliseconds < 0)
            throw std::invalid_argument("a note needs a length of 0 or more milliseconds");
        totalMs += note.milliseconds;
    }
    auto frameAt = [sampleRate](std::int64_t ms) { return static_cast<std::size_t>((ms * sampleRate + 500) / 1000); };
    Samples out{sampleRate, 1, std::vector<float>(frameAt(totalMs), 0.0f)};
    // Notes start at the frame nearest their start time, so that rounding never adds up.
    std::int64_t startMs = 0;
    std::uint32_t seed = 0x5eed;
    for (const Note& note : notes) {
        const std::size_t from = frameAt(startMs);
        startMs += note.milliseconds;
        const std::span<float> frames(out.data.data() + from, frameAt(startMs) - from);
        if (note.hertz == kRestHz || frames.empty())
            continue;
        if (synth == SynthKind::Noise)
            RenderNoise(frames, sampleRate, seed);
        else
            RenderTone(TimbreOf(synth), note.hertz, frames, sampleRate);
    }
    return out;
}

}  // namespace soundgen
