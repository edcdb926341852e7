#pragma once
// Spoken words for the sound recipes, from the speech synthesiser espeak-ng
// (the Debian package espeak-ng), run as a program for every text, in one
// voice for every line: a friendly, unhurried English voice. Built only with
// FFmpeg, like the .wma writer: the sounds are made only where they can be
// written.

#include <optional>
#include <string>
#include <string_view>

#include "tools/soundgen/Synth.h"

namespace soundgen {

// The words spoken, as a mono sound at sampleRate peaking at kVoicePeak;
// nothing, with the reason in error, when the synthesiser cannot be run or
// says nothing.
std::optional<Samples> Speak(std::string_view words, int sampleRate, std::string& error);

}  // namespace soundgen
