// The recorder's action files, read record by record as the player reads
// them; every action read is written again and read back the same.
#include <string>

#include "engine/globals/Text.h"
#include "engine/recorder/UserActionObj.h"
#include "fuzz/FuzzSupport.h"
#include "platform/files/GatheringTextStream.h"

namespace {

// The words may come back in the case of the code table ("MouseClick" is
// written as "mc", read as "mouseclick").
bool SameAction(const UserActionObj& a, const UserActionObj& b)
{
    return Text::EqualsNoCase(a.m_strType, b.m_strType) && Text::EqualsNoCase(a.m_strAction, b.m_strAction) &&
           a.m_nCounter == b.m_nCounter && a.m_nX == b.m_nX && a.m_nY == b.m_nY;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static fuzz::QuietEngine engine;
    engine.Reset();

    auto file = platform::MemoryTextStream(std::string(fuzz::AsText(data, size)));
    while (!file->AtEndOfStream()) {
        UserActionObj action;
        if (!action.Load(*file))
            continue;
        platform::GatheringTextStream saved;
        action.Save(saved);
        auto reread = platform::MemoryTextStream(saved.Text());
        UserActionObj again;
        fuzz::Check(again.Load(*reread), "a saved action does not read back whole");
        fuzz::Check(SameAction(again, action), "a saved action reads back different");
    }
    return 0;
}
