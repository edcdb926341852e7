#pragma once
// Sound players. A player holds one file at a time and plays it as a filter
// graph would: it is stopped until Run, runs on after reaching the end (and
// then reports its end), pauses, and keeps its position when stopped.
// Positions and durations are in seconds; the volume is in hundredths of a
// decibel (0 loudest, -10000 silent); the balance goes from -10000 (left
// only) to 10000 (right only).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

// What opening a file answered.
struct MediaOpenResult {
    bool ok = false;
    // The reason in the backend's words when opening failed.
    std::string errorText;
};

class MediaPlayer {
public:
    virtual ~MediaPlayer() = default;
    // Loads a file (a game path) into the player, stopped at position 0.
    // After a failure the player holds nothing and plays nothing; every
    // operation on it is harmless, and it never reports an end.
    virtual MediaOpenResult Open(std::string_view gamePath) = 0;
    virtual void Run() = 0;
    virtual void Pause() = 0;
    // Stops where it is; the caller rewinds with SetPosition(0).
    virtual void Stop() = 0;
    virtual double GetPosition() = 0;
    // Clamped to [0, duration]; a new position clears a reached end.
    virtual void SetPosition(double seconds) = 0;
    virtual double GetDuration() = 0;
    virtual double GetRate() = 0;
    virtual void SetRate(double rate) = 0;
    virtual std::int32_t GetVolume() = 0;
    virtual void SetVolume(std::int32_t hundredthsOfDecibel) = 0;
    virtual std::int32_t GetBalance() = 0;
    virtual void SetBalance(std::int32_t balance) = 0;
    // The end poll: true only when the player ran to the end of its file
    // while running. Stopped, paused and never-run players have not ended.
    virtual bool HasEnded() = 0;
    // A file that opened may turn out not to play when its sound is decoded,
    // later: the player then holds nothing, as after a failed Open, and this
    // answers why, in Open's words, the first time it is asked after that.
    // Empty otherwise.
    virtual std::string TakeFailure() { return {}; }
};

class Media {
public:
    virtual ~Media() = default;
    // False when sounds cannot be played at all (no decoder built in): the
    // game then treats every sound file as missing.
    virtual bool Available() const = 0;
    virtual std::unique_ptr<MediaPlayer> CreatePlayer() = 0;
    // Readies what playing sounds needs (a decoder's libraries) while
    // nothing waits for it, so that none of it lies on the way from Play to
    // the game's first frame. The front end asks while its launcher is shown.
    virtual void Prepare() {}
};

// The media service of the running backend. With none installed it is a
// service that is not available.
Media& GetMedia();
void SetMedia(Media* media);

}  // namespace platform
