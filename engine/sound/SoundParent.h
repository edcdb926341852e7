#pragma once
// What a sound's parent object is to the sound: the owner of the one player
// that all of its own sounds share. The sound asks for the player at each
// use, so that a player its object has dropped is never used. GameObject is
// one; the sound knows no more of its object than this.

#include <memory>

class DShowObj;

class SoundParent {
public:
    virtual ~SoundParent() = default;
    // The parent's player, or none when it has no sound list.
    virtual std::shared_ptr<DShowObj> GetDShowObj() = 0;
};
