#pragma once
// Graphics start-up and the display mode: DirectDraw in full screen at the
// chosen colour depth, or GDI window mode when DirectDraw cannot be used.

#include <memory>

namespace platform {
class DirectX7;
class GameWindow;
}  // namespace platform

namespace GlobalVariables {

// The DirectX root object that start-up keeps in g_ptrDirectX.
std::shared_ptr<platform::DirectX7> CreateDirectX7();
// Starts DirectDraw on the window; falls back to GDI window mode by itself.
void InitializeDirectX(platform::GameWindow* window);
void ReleaseDirectX();
void RestoreDisplaySettings();

}  // namespace GlobalVariables
