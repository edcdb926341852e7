/*
 * Decides at Initialize whether a sound's file can be played, then routes each later call to one
 * player. That player is either the parent object's shared DShowObj, looked up afresh through a
 * weak reference at each use, or the sound's own, made at Initialize. m_bLoaded marks that an own
 * player already holds the file. A parent's player gets the file loaded before each play, since
 * another sound of the object may be in it. A missing file is reported only when media can play at
 * all, and it makes the load, play, stop and poll calls do nothing.
 */
#include "engine/sound/SoundState.h"

#include "engine/sound/DShowObj.h"
#include "engine/globals/PathUtilities.h"
#include "engine/globals/Text.h"
#include "platform/files/Files.h"
#include "platform/sound/Media.h"
#include "platform/Trace.h"

SoundState::SoundState() = default;

SoundState::~SoundState()
{
    // Only a parentless sound that was loaded removes its own player; a parent's player is left to
    // its object.
    if (!m_bHasParent && m_bFileExists && m_bLoaded && m_ptrPlayer)
        m_ptrPlayer->Remove();
}

void SoundState::SetParent(const std::shared_ptr<SoundParent>& parent)
{
    m_ptrParentObject = parent;
    m_bHasParent = parent != nullptr;
}

void SoundState::Initialize(std::string& soundfile, SoundScope scope)
{
    soundfile = GlobalVariables::UseWmaExtension(soundfile);
    m_strSound = soundfile;
    // Without a way to play sounds, every sound counts as missing; only a
    // game that could be heard is told of a file it lacks.
    const bool canPlay = platform::GetMedia().Available();
    const bool exists = canPlay && platform::FileExists(soundfile);
    if (canPlay && !exists)
        platform::Report(soundfile, m_strName.empty() ? std::string("is missing; it stays silent")
                                                      : "is missing; the sound \"" + m_strName + "\" stays silent");
    m_bFileExists = exists;
    // A sound with a parent never gets a player of its own, and a missing file gets none at all.
    if (m_bHasParent || !exists)
        return;
    m_ptrPlayer = std::make_shared<DShowObj>();
    // A local sound's own player stays empty until the first LoadIntoPlayer loads it.
    if (scope == SoundScope::Global) {
        m_bLoaded = true;
        m_ptrPlayer->Initialize(soundfile);
    }
}

void SoundState::SetLoopState(const std::string& word) { m_bDoWeLoop = Text::EqualsNoCase(word, "loop"); }

std::shared_ptr<DShowObj> SoundState::PlayerUsed() const
{
    if (!m_bHasParent)
        return m_ptrPlayer;
    const std::shared_ptr<SoundParent> parent = m_ptrParentObject.lock();
    return parent ? parent->GetDShowObj() : nullptr;
}

std::shared_ptr<DShowObj> SoundState::LoadIntoPlayer()
{
    std::shared_ptr<DShowObj> player = PlayerUsed();
    if (!player)
        return nullptr;
    // A shared player may hold another sound of the object: always load.
    if (m_bHasParent || !m_bLoaded) {
        m_bLoaded = true;
        player->Initialize(m_strSound);
    }
    return player;
}

void SoundState::LoadSound()
{
    if (m_bFileExists)
        LoadIntoPlayer();
}

void SoundState::PlaySound()
{
    if (!m_bFileExists)
        return;
    if (std::shared_ptr<DShowObj> player = LoadIntoPlayer())
        player->Play();
}

void SoundState::StopSound()
{
    if (!m_bFileExists)
        return;
    if (std::shared_ptr<DShowObj> player = PlayerUsed())
        player->StopSound();
}

void SoundState::Pause()
{
    if (std::shared_ptr<DShowObj> player = PlayerUsed())
        player->Pause();
}

bool SoundState::IsPlaying()
{
    if (!m_bFileExists)
        return false;
    const std::shared_ptr<DShowObj> player = PlayerUsed();
    return player && player->StillPlaying(0);
}

void SoundState::SetVolume(std::int32_t volume)
{
    // The clamped value DShowObj writes back lands in this copy and goes no further; the same
    // holds for the rate and the position below.
    if (std::shared_ptr<DShowObj> player = PlayerUsed())
        player->SetVolume(volume);
}

void SoundState::SetRate(double rate)
{
    if (std::shared_ptr<DShowObj> player = PlayerUsed())
        player->SetRate(rate);
}

void SoundState::SetPosition(double seconds)
{
    if (m_ptrPlayer)
        m_ptrPlayer->SetPosition(seconds);
}
