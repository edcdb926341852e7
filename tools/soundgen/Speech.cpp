#include "tools/soundgen/Speech.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "tools/soundgen/Synths.h"

extern char** environ;

namespace soundgen {

namespace {

// A friendly voice, slower than the synthesiser's own 175 words a minute
// for young children, a little higher than its own pitch of 50.
constexpr const char* kVoiceArguments[] = {"-v", "en-us", "-s", "140", "-p", "58", "--stdout"};

// The synthesiser keeps state from one text to the next within a process
// (its voice's flutter goes on), so the same words would not give the same
// sound twice: every text is spoken by a process of its own.
bool RunSynthesiser(const std::string& words, std::string& wav, std::string& error)
{
    int input[2];
    int output[2];
    if (::pipe2(input, O_CLOEXEC) != 0)
        return error = std::string("cannot make a pipe: ") + std::strerror(errno), false;
    if (::pipe2(output, O_CLOEXEC) != 0) {
        ::close(input[0]);
        ::close(input[1]);
        return error = std::string("cannot make a pipe: ") + std::strerror(errno), false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    std::vector<char*> argv{const_cast<char*>(TW_ESPEAK_NG)};
    for (const char* argument : kVoiceArguments)
        argv.push_back(const_cast<char*>(argument));
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, TW_ESPEAK_NG, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(input[0]);
    ::close(output[1]);
    if (spawned != 0) {
        ::close(input[1]);
        ::close(output[0]);
        return error = std::string("cannot start " TW_ESPEAK_NG ": ") + std::strerror(spawned), false;
    }
    // A line of words fits in the pipe, so it is written whole before
    // anything is read.
    const std::string line = words + "\n";
    const bool written = ::write(input[1], line.data(), line.size()) == static_cast<ssize_t>(line.size());
    ::close(input[1]);
    char buffer[1 << 14];
    for (ssize_t got; (got = ::read(output[0], buffer, sizeof buffer)) != 0;) {
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            break;
        wav.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(output[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!written || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return error = TW_ESPEAK_NG " failed on \"" + words + "\"", false;
    return true;
}

std::uint32_t Le(const std::string& bytes, std::size_t at, int width)
{
    std::uint32_t value = 0;
    for (int i = width - 1; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

struct Spoken {
    int sampleRate = 0;
    std::vector<std::int16_t> samples;
};

// The synthesiser's WAV: 16-bit mono. It writes while it speaks, so the
// data chunk's size is a placeholder and the samples run to the end.
bool ReadWav(const std::string& wav, Spoken& spoken)
{
    if (wav.size() < 12 || wav.compare(0, 4, "RIFF") != 0 || wav.compare(8, 4, "WAVE") != 0)
        return false;
    for (std::size_t at = 12; at + 8 <= wav.size();) {
        const std::string id = wav.substr(at, 4);
        const std::uint32_t size = Le(wav, at + 4, 4);
        if (id == "fmt " && at + 24 <= wav.size()) {
            if (Le(wav, at + 8, 2) != 1 || Le(wav, at + 10, 2) != 1 || Le(wav, at + 22, 2) != 16)
                return false;
            spoken.sampleRate = static_cast<int>(Le(wav, at + 12, 4));
        } else if (id == "data") {
            for (std::size_t i = at + 8; i + 2 <= wav.size(); i += 2)
                spoken.samples.push_back(static_cast<std::int16_t>(Le(wav, i, 2)));
            return spoken.sampleRate > 0;
        }
        at += 8 + size + (size & 1);
    }
    return false;
}

// Linear interpolation onto the recipe's rate; the length is a whole number
// worked out in integers, so that it is the same on every machine.
Samples Resampled(const Spoken& spoken, int toRate)
{
    Samples sound{toRate, 1, {}};
    const std::int64_t fromRate = spoken.sampleRate;
    const auto length =
        static_cast<std::size_t>((static_cast<std::int64_t>(spoken.samples.size()) * toRate + fromRate / 2) / fromRate);
    sound.data.resize(length);
    for (std::size_t i = 0; i < length; ++i) {
        const double at = static_cast<double>(i) * static_cast<double>(fromRate) / toRate;
        const auto before = std::min(static_cast<std::size_t>(at), spoken.samples.size() - 1);
        const std::size_t after = std::min(before + 1, spoken.samples.size() - 1);
        const double weight = at - static_cast<double>(before);
        sound.data[i] =
            static_cast<float>((spoken.samples[before] * (1.0 - weight) + spoken.samples[after] * weight) / 32768.0);
    }
    return sound;
}

}  // namespace

std::optional<Samples> Speak(std::string_view words, int sampleRate, std::string& error)
{
    std::string wav;
    if (!RunSynthesiser(std::string(words), wav, error))
        return std::nullopt;
    Spoken spoken;
    if (!ReadWav(wav, spoken) || spoken.samples.empty()) {
        error = TW_ESPEAK_NG " said nothing for \"" + std::string(words) + "\"";
        return std::nullopt;
    }
    Samples sound = Resampled(spoken, sampleRate);
    float peak = 0.0f;
    for (float value : sound.data)
        peak = std::max(peak, std::abs(value));
    if (peak > 0.0f)
        for (float& value : sound.data)
            value *= static_cast<float>(kVoicePeak) / peak;
    return sound;
}

}  // namespace soundgen
