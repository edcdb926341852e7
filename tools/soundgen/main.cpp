// tumblewick-soundgen: writes a synthesised sound as a .wma file.
//
//   tumblewick-soundgen [--rate N] [--bitrate N] [--stereo] OUT.wma PART...
//   PART: tone:HZ:SECONDS[:AMPLITUDE] | chirp:FROM:TO:SECONDS[:AMPLITUDE] | silence:SECONDS
//
// The parts follow one another; the amplitude defaults to 0.5.

#include <cstdlib>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/soundgen/WmaFile.h"

namespace {

constexpr double kDefaultAmplitude = 0.5;

std::vector<std::string> SplitColons(const std::string& text)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t colon; (colon = text.find(':', start)) != std::string::npos; start = colon + 1)
        parts.push_back(text.substr(start, colon - start));
    parts.push_back(text.substr(start));
    return parts;
}

double Number(const std::string& text)
{
    std::size_t used = 0;
    const double value = std::stod(text, &used);
    if (used != text.size())
        throw std::invalid_argument("not a number: " + text);
    return value;
}

soundgen::Samples Part(const std::string& spec, int rate)
{
    const std::vector<std::string> p = SplitColons(spec);
    auto amplitudeAt = [&](std::size_t i) { return p.size() > i ? Number(p[i]) : kDefaultAmplitude; };
    if (p[0] == "tone" && (p.size() == 3 || p.size() == 4))
        return soundgen::Tone(Number(p[1]), Number(p[2]), amplitudeAt(3), rate);
    if (p[0] == "chirp" && (p.size() == 4 || p.size() == 5))
        return soundgen::Chirp(Number(p[1]), Number(p[2]), Number(p[3]), amplitudeAt(4), rate);
    if (p[0] == "silence" && p.size() == 2)
        return soundgen::Silence(Number(p[1]), rate);
    throw std::invalid_argument("unknown part: " + spec);
}

int Usage()
{
    std::cerr << "usage: tumblewick-soundgen [--rate N] [--bitrate N] [--stereo] OUT.wma PART...\n"
                 "  PART: tone:HZ:SECONDS[:AMPLITUDE] | chirp:FROM:TO:SECONDS[:AMPLITUDE] | silence:SECONDS\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    int rate = 44100;
    int bitRate = soundgen::kDefaultBitRate;
    bool stereo = false;
    try {
        std::size_t i = 0;
        for (; i < args.size() && args[i].starts_with("--"); ++i) {
            if (args[i] == "--stereo")
                stereo = true;
            else if (args[i] == "--rate" && i + 1 < args.size())
                rate = static_cast<int>(Number(args[++i]));
            else if (args[i] == "--bitrate" && i + 1 < args.size())
                bitRate = static_cast<int>(Number(args[++i]));
            else
                return Usage();
        }
        if (args.size() < i + 2)
            return Usage();
        const std::string out = args[i++];
        soundgen::Samples sound{rate, stereo ? 2 : 1, {}};
        for (; i < args.size(); ++i)
            soundgen::Append(sound, Part(args[i], rate));
        if (std::string error = soundgen::WriteWma(out, sound, bitRate); !error.empty()) {
            std::cerr << "tumblewick-soundgen: " << out << ": " << error << "\n";
            return 1;
        }
    } catch (const std::exception& error) {
        std::cerr << "tumblewick-soundgen: " << error.what() << "\n";
        return Usage();
    }
    return EXIT_SUCCESS;
}
