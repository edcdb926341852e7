#include "engine/startup/Figmont_Game_Screen.h"

#include <utility>

#include "engine/logic/GameLogicLayer.h"
#include "engine/globals/GlobalVariables.h"
#include "engine/model/MessageCalls.h"
#include "engine/globals/Numbers.h"
#include "engine/startup/StartupShutdown.h"
#include "platform/graphics/Gdi.h"

Figmont_Game_Screen::Figmont_Game_Screen(platform::GameWindow& window, std::string applicationFolder)
    : m_window(window), m_strApplicationFolder(std::move(applicationFolder))
{
}

void Figmont_Game_Screen::Form_Load()
{
    m_window.SetCaption(GlobalVariables::g_strAppTitle);
    GlobalVariables::g_hGameWindow = &m_window;
    // The engine draws on the window through its device context: the logic
    // layer's frame in window mode, and the objects' compatible bitmaps.
    m_hDC = platform::GetWindowDC(&m_window);
    GlobalVariables::HookGameWindow();
    GlobalVariables::InitializeGame(&m_window, m_hDC, m_strApplicationFolder);
}

void Figmont_Game_Screen::Form_Unload() { GlobalVariables::ShutdownGame(); }

void Figmont_Game_Screen::Form_KeyPress(std::int16_t KeyAscii)
{
    if (!GlobalVariables::g_ptrGameLogicLayer || KeyAscii != platform::WindowEventHandler::kEscapeKey)
        return;
    MessageCalls::Send(*GlobalVariables::g_ptrGameLogicLayer, "exitondemand", nullptr, VerifyMode::Off);
}

// The window may deliver mouse input before start-up has made the logic
// layer (a click while a start-up message box is open); such events are
// dropped instead of reaching an object that is not there.
void Figmont_Game_Screen::Form_MouseDown(platform::MouseButton /*Button*/, float X, float Y)
{
    if (auto& layer = GlobalVariables::g_ptrGameLogicLayer)
        layer->MapMouseClick(Numbers::FloorToInt16(X), Numbers::FloorToInt16(Y), m_hDC);
}

void Figmont_Game_Screen::Form_MouseMove(float X, float Y)
{
    if (auto& layer = GlobalVariables::g_ptrGameLogicLayer)
        layer->MapMouseCoords(Numbers::FloorToInt16(X), Numbers::FloorToInt16(Y), m_hDC);
}
