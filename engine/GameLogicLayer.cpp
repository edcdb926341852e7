#include "engine/GameLogicLayer.h"

#include "platform/Trace.h"

// FIXME: filled when the game logic layer's life cycle, drawing and mouse
// mapping are built (screen keeper, music, draw timer, help flags).
void GameLogicLayer::Initialize(GdiHandle /*surface*/) {}
void GameLogicLayer::TurnOn() {}
void GameLogicLayer::TurnOff() {}
void GameLogicLayer::Release() {}

// FIXME: filled when the top-level messages are built; until then every
// message is taken and dropped.
void GameLogicLayer::HandleMessage(const std::string& message, const GameObjectPtr& /*child*/,
                                   bool /*verifyMode*/, bool& /*isValid*/)
{
    platform::TraceMessage(message);
}

void GameLogicLayer::MapMouseClick(std::int16_t /*x*/, std::int16_t /*y*/, GdiHandle /*gscreen*/) {}
void GameLogicLayer::MapMouseCoords(std::int16_t /*x*/, std::int16_t /*y*/, GdiHandle /*gscreen*/) {}
void GameLogicLayer::PlaySound() {}
void GameLogicLayer::PauseSound() {}
