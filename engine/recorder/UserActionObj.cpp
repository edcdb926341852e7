/*
 * Turns a mouse action into its seven-line record and back. Type and action words go through one
 * shared table: "mousemove" and "mouseclick" shorten to two-letter codes on write and expand again
 * on read. Matching ignores case, and text not in the table passes through unchanged either way.
 */
#include "engine/recorder/UserActionObj.h"

#include "engine/globals/Numbers.h"
#include "engine/globals/Text.h"
#include "platform/files/Files.h"

namespace {

struct ActionCode {
    std::string_view word;
    std::string_view code;
};

constexpr ActionCode kActionCodes[] = {
    {"mousemove", "mm"},
    {"mouseclick", "mc"},
};

// A word differing only in case still maps, so "MouseClick" is written as "mc" and reads back as
// "mouseclick".
std::string Encode(std::string_view word)
{
    for (const ActionCode& entry : kActionCodes)
        if (Text::EqualsNoCase(word, entry.word))
            return std::string(entry.code);
    return std::string(word);
}

std::string Decode(std::string_view code)
{
    for (const ActionCode& entry : kActionCodes)
        if (Text::EqualsNoCase(code, entry.code))
            return std::string(entry.word);
    return std::string(code);
}

}  // namespace

std::string UserActionObj::EncodeType(std::string_view type) { return Encode(type); }
std::string UserActionObj::DecodeType(std::string_view code) { return Decode(code); }
std::string UserActionObj::EncodeAction(std::string_view action) { return Encode(action); }
std::string UserActionObj::DecodeAction(std::string_view code) { return Decode(code); }

void UserActionObj::Save(platform::TextStream& file) const
{
    file.WriteLine("B");
    file.WriteLine(EncodeType(m_strType));
    file.WriteLine(EncodeAction(m_strAction));
    file.WriteLine(std::to_string(m_nCounter));
    file.WriteLine(std::to_string(m_nX));
    file.WriteLine(std::to_string(m_nY));
    file.WriteLine("E");
}

bool UserActionObj::Load(platform::TextStream& file)
{
    constexpr int kRecordLines = 7;
    std::string lines[kRecordLines];
    int read = 0;
    // Stops early at end of stream. Unread slots stay empty strings and are still decoded and
    // parsed below, so a short record fills the fields anyway.
    for (; read < kRecordLines && !file.AtEndOfStream(); ++read)
        lines[read] = file.ReadLine();
    // Lines 1 and 7 are the record's frame and carry nothing.
    m_strType = DecodeType(lines[1]);
    m_strAction = DecodeAction(lines[2]);
    m_nCounter = Numbers::ParseInt16(lines[3]);
    m_nX = Numbers::ParseInt16(lines[4]);
    m_nY = Numbers::ParseInt16(lines[5]);
    return read == kRecordLines;
}
