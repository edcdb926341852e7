#pragma once
// The game logic layer: the single top of the object tree and the final
// handler of messages. Only what start-up, shutdown and the game window call
// is here so far.

#include <cstdint>
#include <string>

#include "engine/GameObject.h"

class GameLogicLayer : public ParentObject {
public:
    GameLogicLayer() = default;
    ~GameLogicLayer() override = default;

    // surface: the game window's device context.
    virtual void Initialize(GdiHandle surface);
    virtual void TurnOn();
    virtual void TurnOff();
    virtual void Release();

    void HandleMessage(const std::string& message, const GameObjectPtr& child, bool verifyMode,
                       bool& isValid) override;

    // x, y in whole picture pixels; gscreen is not used.
    virtual void MapMouseClick(std::int16_t x, std::int16_t y, GdiHandle gscreen);
    virtual void MapMouseCoords(std::int16_t x, std::int16_t y, GdiHandle gscreen);

    // The music on activation of the application: PlaySound starts it again
    // from its beginning.
    virtual void PlaySound();
    virtual void PauseSound();
};
