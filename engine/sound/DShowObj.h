#pragma once
// DShowObj: one sound player, a thin wrapper around a platform media player
// that stands in for a filter graph. It holds at most one file at a time;
// every operation on a player without a graph does nothing (getters answer
// 0), and the end is learnt only by polling StillPlaying.

#include <cstdint>
#include <memory>
#include <string>

namespace platform {
class MediaPlayer;
}

class DShowObj {
public:
    DShowObj();
    ~DShowObj();
    DShowObj(const DShowObj&) = delete;
    DShowObj& operator=(const DShowObj&) = delete;

    // Builds a graph that plays the file; nothing happens when the file is
    // the one already given (in any case), also when it failed to render.
    // A file that fails shows its box, and its graph is kept: it plays
    // nothing and counts as playing until another file replaces it. So does
    // a file found not to play only when its sound is decoded, later: the
    // poll, play or stop that finds it out shows the box.
    void Initialize(const std::string& fileName);
    // Stops the graph and drops it.
    void Remove();

    // From the beginning.
    void Play();
    void Pause();
    // Stops and rewinds.
    void StopSound();
    // False once the file played to its end, and without a graph.
    bool StillPlaying(std::int32_t msTimeout);
    // Whether something is heard now: run from Play, neither paused nor
    // stopped since, and not yet at the end of a file that rendered.
    bool IsSounding();

    void SeekSound(double Amount);
    double GetPosition();
    double GetDuration();
    double GetRate();
    // The clamping setters write the value they set back to the caller.
    void SetPosition(double& newPosition);
    void SetRate(double& newRate);
    std::int32_t GetVolume();
    std::int32_t GetBalance();
    void SetVolume(std::int32_t& newVolume);
    void SetBalance(std::int32_t& newBalance);

    // The file last given to Initialize; kept by Remove.
    const std::string& GetFileName() const { return m_strFileName; }
    // Whether the player holds a graph, also one whose file failed to render.
    bool HasGraph() const { return m_ptrGraph != nullptr; }

private:
    void TellLateFailure();

    std::string m_strFileName;
    std::unique_ptr<platform::MediaPlayer> m_ptrGraph;
    bool m_bRunning = false;
};
