#pragma once
// Test doubles for sound playback: a clock moved by hand, a dialog service
// that records boxes, a decoder with scripted lengths, wave files and a game
// folder in a temporary directory.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/time/Clock.h"
#include "platform/forms/Dialogs.h"
#include "platform/sound/SoundDecoder.h"

namespace soundtest {

class ManualClock final : public platform::Clock {
public:
    std::int64_t NowMs() const override { return m_nowMs; }
    platform::LocalDateTime LocalTime() const override { return {}; }
    void Advance(std::int64_t ms) { m_nowMs += ms; }

private:
    std::int64_t m_nowMs = 1000;
};

class RecordingDialogs final : public platform::Dialogs {
public:
    struct Box {
        std::string text;
        std::string title;
    };
    platform::MessageBoxResult MessageBox(const std::string& text, const std::string& title,
                                          platform::MessageBoxButtons) override
    {
        boxes.push_back({text, title});
        return platform::MessageBoxResult::Ok;
    }
    std::optional<std::string> InputBox(const std::string&, const std::string&, const std::string&) override
    {
        return std::nullopt;
    }
    std::vector<Box> boxes;
};

// Knows files by their name: a length in seconds, or a failure. Told to
// check headers, it lets every header pass, so that a failure is found
// only when the sound is decoded, later.
class ScriptedDecoder final : public platform::SoundDecoder {
public:
    void Lasts(const std::string& fileName, double seconds) { m_seconds[fileName] = seconds; }
    void PassEveryHeader() { m_passEveryHeader = true; }
    std::optional<platform::SoundCheck> Check(const std::string&) override
    {
        if (!m_passEveryHeader)
            return std::nullopt;
        return platform::SoundCheck{true, {}};
    }
    platform::DecodeResult Decode(const std::string& hostPath, int sampleRate, platform::KeepSamples) override
    {
        const std::string name = std::filesystem::path(hostPath).filename().string();
        ++decodes[name];
        platform::DecodeResult result;
        auto found = m_seconds.find(name);
        if (found == m_seconds.end()) {
            result.errorText = "Invalid data found when processing input";
            return result;
        }
        result.ok = true;
        result.sound.sampleRate = sampleRate;
        result.sound.frameCount = static_cast<std::int64_t>(found->second * sampleRate);
        return result;
    }
    std::map<std::string, int> decodes;

private:
    std::map<std::string, double> m_seconds;
    bool m_passEveryHeader = false;
};

// value as so many bytes, least significant first.
std::string LittleEndian(std::uint64_t value, int bytes);
// A PCM wave file of 16-bit mono samples declaring the given rate.
std::string WaveFile(std::uint32_t rate, std::uint32_t dataBytes, char sampleByte = '\0');

// A fresh directory under the system's temporary folder, removed at the end.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& Path() const { return m_path; }
    // Writes a file (the parent folders made) and answers its path.
    std::filesystem::path Write(const std::string& relative, const std::string& contents = "x");

private:
    std::filesystem::path m_path;
};

}  // namespace soundtest
