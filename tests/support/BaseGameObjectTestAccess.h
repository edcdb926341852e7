/*
 * Static helpers that reach into a BaseGameObject. They fill its state, sound, frame, script and
 * region collections directly, without loading files. They call its own RunState,
 * IncrementStateName, GetCurrentRootState, FindCurrentRegion and verify checks, and read back the
 * current animation, sound, region and shown frames. The helpers that change the shown frames or
 * the picture surface also call platform::DrawnStateChanged. The two checks at the end report, one
 * line each, the states that fail verification and the frames that reach outside the loaded
 * bitmap.
 */
#pragma once
// Reaches the private fields of a base object, so that tests can give it
// states, scripts, frames, regions and pictures, and look at what loading
// and animation would otherwise fill.

#include <memory>
#include <string>
#include <vector>

#include "engine/model/AnimationFrame.h"
#include "engine/model/BaseGameObject.h"
#include "engine/sound/DShowObj.h"
#include "engine/model/ObjState.h"
#include "engine/model/Region.h"
#include "engine/scripts/ScriptState.h"
#include "engine/sound/SoundState.h"
#include "platform/graphics/Gdi.h"

class BaseGameObjectTestAccess {
public:
    static void AddState(BaseGameObject& object, const std::string& name)
    {
        // A bare state whose sound, animation and script are all "nothing", keyed by its name.
        auto state = std::make_shared<ObjState>();
        state->LetName(name);
        state->LetSoundState("nothing");
        state->LetAnimationState("nothing");
        state->LetScriptState("nothing");
        object.m_cObjStates.Add(state, name);
    }
    // Replaces the whole return list with this single name.
    static void SetReturnState(BaseGameObject& object, const std::string& name) { object.m_cReturnStates = {name}; }
    static std::size_t ReturnStateCount(const BaseGameObject& object) { return object.m_cReturnStates.size(); }
    static std::size_t ObjStateCount(const BaseGameObject& object) { return object.m_cObjStates.Count(); }
    static const std::string& PrevSoundState(const BaseGameObject& object) { return object.m_strPrevSoundState; }
    // Gives false both when no derived object was set and when it has already been destroyed,
    // because the reference is weak.
    static bool HasDerivedObject(const BaseGameObject& object) { return !object.m_ptrDerivedObject.expired(); }
    static std::shared_ptr<GameObject> DerivedObject(const BaseGameObject& object)
    {
        // Gives null once the derived object has expired.
        return object.m_ptrDerivedObject.lock();
    }

    // --- States, sounds and frames ---
    static void AddState(BaseGameObject& object, const std::string& name, const std::string& sound,
                         const std::string& animation)
    {
        auto state = std::make_shared<ObjState>();
        state->LetName(name);
        state->LetSoundState(sound);
        state->LetAnimationState(animation);
        state->LetScriptState("nothing");
        object.m_cObjStates.Add(state, name);
    }
    static void AddSound(BaseGameObject& object, const std::shared_ptr<SoundState>& sound)
    {
        object.m_cSoundStates.Add(sound, sound->GetName());
    }
    static void AddFrame(BaseGameObject& object, const std::shared_ptr<AnimationFrame>& frame)
    {
        // Keyed by the frame's name; AppendFrame adds a frame without a key.
        object.m_cAnimationFrames.Add(frame, frame->Name);
    }
    static void SetPlayer(BaseGameObject& object, std::shared_ptr<DShowObj> player)
    {
        object.m_ptrDShowObj = std::move(player);
    }
    static void RunState(BaseGameObject& object, const std::string& name) { object.RunState(name); }
    static const std::vector<std::string>& ReturnStates(const BaseGameObject& object) { return object.m_cReturnStates; }
    static const std::string& CurrentAnimation(const BaseGameObject& object) { return object.m_strCurrAnimationState; }
    static const std::string& CurrentSound(const BaseGameObject& object) { return object.m_strCurrSoundState; }
    // The names of the frames shown now, first frame first.
    static std::vector<std::string> ShownFrames(const BaseGameObject& object)
    {
        std::vector<std::string> names;
        // Keeps the order of the current frame set.
        for (const std::shared_ptr<AnimationFrame>& frame : object.m_cCurrentFrameSet)
            names.push_back(frame->Name);
        return names;
    }

    // --- Messages and scripts ---
    static void SetDerivedObject(BaseGameObject& object, const std::shared_ptr<GameObject>& kind)
    {
        // Only a weak reference is stored, so the caller must keep kind alive for as long as the
        // object uses it.
        object.m_ptrDerivedObject = kind;
    }
    static void AddStateWithScript(BaseGameObject& object, const std::string& name, const std::string& script)
    {
        auto state = std::make_shared<ObjState>();
        state->LetName(name);
        state->LetSoundState("nothing");
        state->LetAnimationState("nothing");
        state->LetScriptState(script);
        object.m_cObjStates.Add(state, name);
    }
    // Enters a state without running anything of it.
    static void SetCurrentState(BaseGameObject& object, const std::string& name)
    {
        // An unknown name leaves the current state as it was, and nothing of the state is run.
        if (auto* state = object.m_cObjStates.Find(name))
            object.m_ptrCurrObjState = *state;
    }
    static void AddScript(BaseGameObject& object, const std::string& name, const ScriptLines& lines)
    {
        auto script = std::make_shared<ScriptState>();
        script->LetName(name);
        // The lines are parsed before the script is added, and the script is added without a key.
        script->Parse(lines);
        object.m_cScriptStates.Add(script);
    }
    static std::string IncrementStateName(BaseGameObject& object, const std::string& name)
    {
        return object.IncrementStateName(name);
    }
    static std::string GetCurrentRootState(BaseGameObject& object) { return object.GetCurrentRootState(); }

    // --- Drawing and hit tests ---
    // A frame without a key, so that names may repeat as in a frames file.
    static void AppendFrame(BaseGameObject& object, const std::shared_ptr<AnimationFrame>& frame)
    {
        object.m_cAnimationFrames.Add(frame);
    }
    static void SetCurrentFrames(BaseGameObject& object, FrameList frames)
    {
        object.m_cCurrentFrameSet = std::move(frames);
        // The drawn state changes with the frame set, so it is reported as changed.
        platform::DrawnStateChanged();
    }
    static void SetRegions(BaseGameObject& object, const std::string& name, RegionList regions)
    {
        // The regions are wrapped in a shared list and keyed by name.
        object.m_cFrameRegions.Add(std::make_shared<RegionList>(std::move(regions)), name);
    }
    static void SetPictureSurface(BaseGameObject& object, std::shared_ptr<platform::DirectDrawSurface7> surface)
    {
        object.m_ptrDirectDrawingSurface = std::move(surface);
        platform::DrawnStateChanged();
    }
    static std::string FindCurrentRegion(BaseGameObject& object, std::int16_t x, std::int16_t y)
    {
        return object.FindCurrentRegion(x, y);
    }
    static const std::string& CurrentRegion(const BaseGameObject& object) { return object.m_strCurrentRegion; }
    static void SetCurrentRegion(BaseGameObject& object, const std::string& name) { object.m_strCurrentRegion = name; }

    // --- Self-check ---
    // The sound and animation checks of Verify that fail on the object's own
    // states, one line each: the state, the check and the name it was given.
    static std::vector<std::string> FailedStateChecks(BaseGameObject& object)
    {
        std::vector<std::string> failed;
        // Walks a snapshot of the states, so the verify calls work on a fixed list.
        for (const std::shared_ptr<ObjState>& state : object.m_cObjStates.Snapshot()) {
            const std::string& name = state->GetName();
            // Both checks run for each state, so one state can give two lines.
            if (!object.VerifySoundState(state->GetSoundState()))
                failed.push_back(name + ": sound " + state->GetSoundState());
            if (!object.VerifyAnimationState(state->GetAnimationState()))
                failed.push_back(name + ": animation " + state->GetAnimationState());
        }
        return failed;
    }
    // The frames whose rectangle reaches past the object's picture (window
    // mode, where the object keeps its bitmap), one line each.
    static std::vector<std::string> FramesOutsidePicture(const BaseGameObject& object)
    {
        std::vector<std::string> outside;
        platform::BitmapInfo picture;
        // No bitmap, or one whose size cannot be read, gives an empty list, the same answer as
        // when every frame fits.
        if (object.m_hPictureBitmap == 0 || !platform::GetObject(object.m_hPictureBitmap, picture))
            return outside;
        for (const std::shared_ptr<AnimationFrame>& frame : object.m_cAnimationFrames.Snapshot()) {
            // A frame fits when its corner is not negative and its far edges stay within the
            // bitmap. In a 40-wide picture, a frame at textureX 10 with width 31 ends at 41 and is
            // listed.
            if (frame->textureX >= 0 && frame->textureY >= 0 && frame->textureX + frame->width <= picture.width &&
                frame->textureY + frame->height <= picture.height)
                continue;
            outside.push_back(frame->Name + " at " + std::to_string(frame->textureX) + " " +
                              std::to_string(frame->textureY) + " size " + std::to_string(frame->width) + " " +
                              std::to_string(frame->height) + " in " + object.m_strPictureName + " of " +
                              std::to_string(picture.width) + " by " + std::to_string(picture.height));
        }
        return outside;
    }
};
