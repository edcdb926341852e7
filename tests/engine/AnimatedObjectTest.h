#pragma once
// A fixture for objects with states, sounds and animations filled in by
// hand: the headless backend with its virtual clock, the table of animated
// objects, headless sound with a decoder of scripted lengths, and builders
// for frames and animations.

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/model/AnimationFrame.h"
#include "engine/model/AnimationState.h"
#include "engine/model/BaseGameObject.h"
#include "engine/sound/DShowObj.h"
#include "engine/globals/GlobalVariables.h"
#include "engine/sound/SoundState.h"
#include "platform/sound/Media.h"
#include "platform/headless/HeadlessMedia.h"
#include "support/SoundFixtures.h"
#include "tests/support/BaseGameObjectTestAccess.h"
#include "tests/engine/EngineTestSupport.h"

namespace enginetest {

using Access = BaseGameObjectTestAccess;
using Names = std::vector<std::string>;

// A parent that writes down the messages that reach it.
class RecordingParent final : public ParentObject {
public:
    void HandleMessage(const std::string& message, const GameObjectPtr&, bool, bool&) override
    {
        messages.push_back(message);
    }
    Names messages;
};

class AnimatedObjectTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        GlobalVariables::g_cAnimatedObjects = std::make_unique<GameObjectCollection>();
        GlobalVariables::g_bAppActive = true;
        GlobalVariables::g_strAppPath = folder.Path();
        platform::SetSoundDecoder(&decoder);
        platform::SetMedia(media.get());
    }
    void TearDown() override
    {
        // Animated objects hold players; they go before the media service.
        GlobalVariables::g_cAnimatedObjects.reset();
        EngineTest::TearDown();
        platform::SetMedia(nullptr);
        platform::SetSoundDecoder(nullptr);
    }

    static std::shared_ptr<BaseGameObject> MakeObject(const std::string& name, const std::string& type = "button")
    {
        auto object = std::make_shared<BaseGameObject>();
        object->LetObjectName(name);
        object->LetObjectType(type);
        return object;
    }

    // A frame at the object's own position unless codes are given.
    static std::shared_ptr<AnimationFrame> Frame(const std::string& name, std::int32_t screenX = -1,
                                                 std::int32_t screenY = -1, std::int32_t width = 10,
                                                 std::int32_t height = 10)
    {
        auto frame = std::make_shared<AnimationFrame>();
        frame->Name = name;
        frame->RegionName = "nothing";
        frame->ScreenX = screenX;
        frame->ScreenY = screenY;
        frame->width = width;
        frame->height = height;
        return frame;
    }

    // An animation as the animation file gives it; every frame it names that
    // the object lacks is added at the object's own position.
    static std::shared_ptr<AnimationState> AddAnimation(BaseGameObject& object, const std::string& name,
                                                        std::int16_t interval, const std::string& loopWord,
                                                        std::initializer_list<Names> sets,
                                                        const std::string& directive = "nothing")
    {
        auto animation = std::make_shared<AnimationState>();
        animation->LetName(name);
        animation->LetInterval(interval);
        animation->SetLoopState(loopWord);
        animation->LoadFileDirective(directive);
        for (const Names& set : sets) {
            animation->AddFrameSet(std::make_shared<FrameSet>(set));
            for (const std::string& frameName : set)
                if (!object.QueryFrameState(frameName))
                    Access::AddFrame(object, Frame(frameName));
        }
        object.AddAnimationState(animation, name);
        return animation;
    }

    // An object sound on the object's one player; the file lasts seconds,
    // or is missing when seconds is below 0.
    std::shared_ptr<SoundState> AddSound(const std::shared_ptr<BaseGameObject>& object, const std::string& name,
                                         double seconds)
    {
        if (seconds >= 0)
            decoder.Lasts(name + ".wma", seconds);
        return AddSoundFile(object, name, seconds >= 0);
    }
    // An object sound whose file is there and cannot be decoded.
    std::shared_ptr<SoundState> AddUnplayableSound(const std::shared_ptr<BaseGameObject>& object,
                                                   const std::string& name)
    {
        return AddSoundFile(object, name, true);
    }
    std::shared_ptr<SoundState> AddSoundFile(const std::shared_ptr<BaseGameObject>& object, const std::string& name,
                                             bool fileExists)
    {
        if (!object->GetDShowObj())
            Access::SetPlayer(*object, std::make_shared<DShowObj>());
        if (fileExists)
            folder.Put("info/" + name + ".wma", "x");
        auto sound = std::make_shared<SoundState>();
        sound->LetName(name);
        sound->SetParent(object);
        std::string path = GlobalVariables::g_strAppPath + "\\info\\" + name + ".wav";
        sound->Initialize(path, SoundScope::Local);
        Access::AddSound(*object, sound);
        return sound;
    }

    soundtest::ScriptedDecoder decoder;
    std::unique_ptr<platform::Media> media = platform::MakeHeadlessMedia();
};

}  // namespace enginetest
