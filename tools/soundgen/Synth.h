#pragma once
// Synthesised sounds for the game's data: tones, chirps and silence, joined
// one after another, as mono or stereo float samples in [-1, 1].

#include <string>
#include <vector>

namespace soundgen {

struct Samples {
    int sampleRate = 44100;
    int channels = 1;
    std::vector<float> data;  // interleaved

    double DurationSeconds() const;
};

struct Envelope {
    // Rise and fall at the ends, so that a sound starts and stops without a click.
    double fadeSeconds = 0.01;
};

// A sine tone.
Samples Tone(double frequencyHz, double seconds, double amplitude, int sampleRate, Envelope envelope = {});
// A sine whose frequency glides linearly from one value to another.
Samples Chirp(double fromHz, double toHz, double seconds, double amplitude, int sampleRate, Envelope envelope = {});
Samples Silence(double seconds, int sampleRate);

// Appends b to a (same rate and channel count; b is converted from mono).
void Append(Samples& a, const Samples& b);
// Duplicates a mono sound on two channels.
Samples ToStereo(const Samples& mono);

}  // namespace soundgen
