#pragma once
// SoundState: a named sound file with its loop word, played through a
// DShowObj. A sound with a parent object plays through that object's one
// player (so an object plays one of its own sounds at a time); a sound
// without parent (a global sound, the music) has a player of its own. A
// sound whose file does not exist is silent and never playing, and nothing
// reports it.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/sound/SoundParent.h"

class DShowObj;

// Where a sound comes from: a sound of the global sound table is loaded into
// its player at once; the others on first play.
enum class SoundScope { Local, Global };

class SoundState {
public:
    SoundState();
    ~SoundState();
    SoundState(const SoundState&) = delete;
    SoundState& operator=(const SoundState&) = delete;

    const std::string& GetName() const { return m_strName; }
    void LetName(const std::string& value) { m_strName = value; }
    const std::string& GetSound() const { return m_strSound; }
    void LetSound(const std::string& value) { m_strSound = value; }
    bool GetDoWeLoop() const { return m_bDoWeLoop; }
    void LetDoWeLoop(bool value) { m_bDoWeLoop = value; }
    // Whether the file existed when the sound was initialised.
    bool GetFileExists() const { return m_bFileExists; }

    // The object whose player the sound uses; kept as a weak back reference.
    void SetParent(const std::shared_ptr<SoundParent>& parent);
    // Decides once whether the sound is usable. The caller's soundfile is
    // rewritten with the ".wma" name that is played.
    void Initialize(std::string& soundfile, SoundScope scope);
    // The loop word is stored; no sound repeats by itself.
    void SetLoopState(const std::string& word);

    void LoadSound();
    // From the beginning.
    void PlaySound();
    // Stops and rewinds the player used, whatever sound it plays.
    void StopSound();
    void Pause();
    // False once the player's sound came to its end, for a missing file and
    // for a player without a graph; a stopped or paused sound still counts.
    bool IsPlaying();
    void SetVolume(std::int32_t volume);
    void SetRate(double rate);
    // Moves only a player of the sound's own.
    void SetPosition(double seconds);

private:
    // The parent's player when the sound has a parent, else its own; none
    // when the parent is gone or has no player.
    std::shared_ptr<DShowObj> PlayerUsed() const;
    // Loads the file into the player used (unless an own player has it).
    std::shared_ptr<DShowObj> LoadIntoPlayer();

    std::string m_strName;
    std::string m_strSound;
    bool m_bDoWeLoop = false;
    bool m_bFileExists = false;
    bool m_bLoaded = false;
    std::shared_ptr<DShowObj> m_ptrPlayer;
    std::weak_ptr<SoundParent> m_ptrParentObject;
    bool m_bHasParent = false;
};
