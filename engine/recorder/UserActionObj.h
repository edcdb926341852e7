#pragma once
// One mouse action of the user-action recorder, and its seven-line record in
// an action file: "B", type code, action code, counter, x, y, "E". The codes
// shorten "mouseclick" to "mc" and "mousemove" to "mm"; any other text is
// written as it stands.

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {
class TextStream;
}

class UserActionObj {
public:
    // "mouseclick" or "mousemove" for a recorded action.
    std::string m_strType;
    // The first word of the message played for the action.
    std::string m_strAction;
    // Tester ticks between the previous action and this one.
    std::int16_t m_nCounter = 0;
    std::int16_t m_nX = 0;
    std::int16_t m_nY = 0;

    void Save(platform::TextStream& file) const;
    // Reads one record. Answers false when the stream ended before its seven
    // lines were read; the action then holds what was read.
    bool Load(platform::TextStream& file);

private:
    static std::string EncodeType(std::string_view type);
    static std::string DecodeType(std::string_view code);
    static std::string EncodeAction(std::string_view action);
    static std::string DecodeAction(std::string_view code);
};
