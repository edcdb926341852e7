#include "engine/GraphicsStartup.h"

namespace GlobalVariables {

// FIXME: filled when graphics start-up, display modes and colour conversion
// are built.
std::shared_ptr<platform::DirectX7> CreateDirectX7() { return nullptr; }
void InitializeDirectX(platform::GameWindow* /*window*/) {}
void ReleaseDirectX() {}
void RestoreDisplaySettings() {}

}  // namespace GlobalVariables
