/*
 * Keeps what is written in m_text while m_open holds. WriteLine passes the text and then kLineEnd
 * through Write, so after Close both are dropped.
 */
#include "platform/files/GatheringTextStream.h"

namespace platform {

void GatheringTextStream::Write(std::string_view text)
{
    if (m_open)
        m_text += text;
}

void GatheringTextStream::WriteLine(std::string_view text)
{
    Write(text);
    Write(kLineEnd);
}

bool GatheringTextStream::Close()
{
    m_open = false;
    return true;
}

}  // namespace platform
