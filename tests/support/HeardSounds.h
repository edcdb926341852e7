#pragma once
// A media service that listens: it hands out the players of another media
// service and writes down how long each sound was heard, from its Run to its
// end, or to what cut it: the sound replaced on its player (played again from
// the start, or another file), or stopped (a stop, a pause, the player
// destroyed). Time is the platform clock's.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/time/Clock.h"
#include "platform/sound/Media.h"

namespace soundtest {

enum class Cut { Replaced, Stopped };

struct HeardSound {
    std::string file;  // the file name alone
    std::int64_t startMs = 0;
    std::int64_t lengthMs = 0;
    std::optional<std::int64_t> cutMs;
    Cut cutBy = Cut::Stopped;

    // How much of the sound has been heard by nowMs.
    std::int64_t HeardMs(std::int64_t nowMs) const
    {
        const std::int64_t until = cutMs ? *cutMs : nowMs;
        return std::min(until - startMs, lengthMs);
    }
};

class ListeningMedia final : public platform::Media {
public:
    explicit ListeningMedia(platform::Media& heard) : m_heard(heard) {}

    bool Available() const override { return m_heard.Available(); }
    std::unique_ptr<platform::MediaPlayer> CreatePlayer() override;

    // Every sound run so far, in the order they started.
    const std::vector<std::shared_ptr<HeardSound>>& Sounds() const { return m_sounds; }
    // The last sound run of that file name, or none.
    std::shared_ptr<const HeardSound> Last(std::string_view file) const
    {
        for (auto sound = m_sounds.rbegin(); sound != m_sounds.rend(); ++sound)
            if ((*sound)->file == file)
                return *sound;
        return nullptr;
    }

private:
    class Player;

    platform::Media& m_heard;
    std::vector<std::shared_ptr<HeardSound>> m_sounds;
};

class ListeningMedia::Player final : public platform::MediaPlayer {
public:
    Player(ListeningMedia& owner, std::unique_ptr<platform::MediaPlayer> inner)
        : m_owner(owner), m_inner(std::move(inner))
    {
    }
    ~Player() override { CutHere(Cut::Stopped); }

    platform::MediaOpenResult Open(std::string_view gamePath) override
    {
        CutHere(Cut::Replaced);
        const std::size_t slash = gamePath.find_last_of("\\/");
        m_file = std::string(slash == std::string_view::npos ? gamePath : gamePath.substr(slash + 1));
        return m_inner->Open(gamePath);
    }
    void Run() override
    {
        m_inner->Run();
        if (m_playing)
            return;
        m_playing = std::make_shared<HeardSound>();
        m_playing->file = m_file;
        m_playing->startMs = Now();
        m_playing->lengthMs =
            static_cast<std::int64_t>((m_inner->GetDuration() - m_inner->GetPosition()) * 1000.0 + 0.5);
        m_owner.m_sounds.push_back(m_playing);
    }
    void Pause() override
    {
        CutHere(Cut::Stopped);
        m_inner->Pause();
    }
    void Stop() override
    {
        CutHere(Cut::Stopped);
        m_inner->Stop();
    }
    double GetPosition() override { return m_inner->GetPosition(); }
    void SetPosition(double seconds) override
    {
        CutHere(Cut::Replaced);
        m_inner->SetPosition(seconds);
    }
    double GetDuration() override { return m_inner->GetDuration(); }
    double GetRate() override { return m_inner->GetRate(); }
    void SetRate(double rate) override { m_inner->SetRate(rate); }
    std::int32_t GetVolume() override { return m_inner->GetVolume(); }
    void SetVolume(std::int32_t volume) override { m_inner->SetVolume(volume); }
    std::int32_t GetBalance() override { return m_inner->GetBalance(); }
    void SetBalance(std::int32_t balance) override { m_inner->SetBalance(balance); }
    bool HasEnded() override { return m_inner->HasEnded(); }

private:
    static std::int64_t Now() { return platform::GetClock().NowMs(); }
    // A sound still running when something else happens to its player is
    // cut there; one that came to its end was heard whole.
    void CutHere(Cut by)
    {
        if (m_playing && !m_inner->HasEnded() && Now() - m_playing->startMs < m_playing->lengthMs) {
            m_playing->cutMs = Now();
            m_playing->cutBy = by;
        }
        m_playing.reset();
    }

    ListeningMedia& m_owner;
    std::unique_ptr<platform::MediaPlayer> m_inner;
    std::string m_file;
    std::shared_ptr<HeardSound> m_playing;
};

inline std::unique_ptr<platform::MediaPlayer> ListeningMedia::CreatePlayer()
{
    return std::make_unique<Player>(*this, m_heard.CreatePlayer());
}

}  // namespace soundtest
