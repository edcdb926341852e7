#pragma once
// The game window's form: its five event handlers start the engine, end it,
// and pass the Esc key and the mouse to the game logic layer.

#include <cstdint>
#include <string>

#include "engine/model/GameObject.h"
#include "platform/forms/Window.h"

class Figmont_Game_Screen final : public platform::WindowEventHandler {
public:
    // applicationFolder is the program folder the game's files lie in.
    Figmont_Game_Screen(platform::GameWindow& window, std::string applicationFolder);

    // Caption, window handle, window procedure, then the whole start-up.
    void Form_Load();
    // Shutdown, which ends the program.
    void Form_Unload();
    // Esc asks the logic layer for the exit dialog; other keys do nothing.
    void Form_KeyPress(std::int16_t KeyAscii);
    // Any button is a click; x and y are taken down to whole pixels.
    void Form_MouseDown(platform::MouseButton Button, float X, float Y);
    void Form_MouseMove(float X, float Y);

    void OnLoad() override { Form_Load(); }
    void OnUnload() override { Form_Unload(); }
    void OnKeyPress(std::int16_t characterCode) override { Form_KeyPress(characterCode); }
    void OnMouseDown(platform::MouseButton button, float x, float y) override { Form_MouseDown(button, x, y); }
    void OnMouseMove(float x, float y) override { Form_MouseMove(x, y); }

private:
    platform::GameWindow& m_window;
    std::string m_strApplicationFolder;
    // The window's device context as the engine's drawing calls take it.
    GdiHandle m_hDC = 0;
};
