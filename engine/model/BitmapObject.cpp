/*
 * Copies one rectangle of a picture's device context into a memory context and bitmap of its own,
 * reads pixels back from that copy, and releases both handles when the copy is regenerated or
 * destroyed.
 */
#include "engine/model/BitmapObject.h"

#include "platform/graphics/Gdi.h"

BitmapObject::~BitmapObject() { Free(); }

void BitmapObject::GenerateBitmap(GdiHandle pictureHandle, std::int16_t width, std::int16_t height,
                                  std::int16_t textureX, std::int16_t textureY)
{
    // Releases any earlier copy first, so calling GenerateBitmap again does not leave the old
    // context and bitmap behind.
    Free();
    m_nWidth = width;
    m_nHeight = height;
    m_hMemoryDC = platform::CreateCompatibleDC(pictureHandle);
    m_hBitmap = platform::CreateCompatibleBitmap(pictureHandle, width, height);
    // The bitmap must be selected into the memory context before BitBlt, so that the copied pixels
    // land in it.
    platform::SelectObject(m_hMemoryDC, m_hBitmap);
    platform::BitBlt(m_hMemoryDC, 0, 0, width, height, pictureHandle, textureX, textureY, platform::SRCCOPY);
}

std::int32_t BitmapObject::GetPixelRGB(std::int16_t x, std::int16_t y) const
{
    return static_cast<std::int32_t>(platform::GetPixel(m_hMemoryDC, x, y));
}

std::int32_t BitmapObject::GetRed(std::int16_t, std::int16_t) const { return 0; }
std::int32_t BitmapObject::GetGreen(std::int16_t, std::int16_t) const { return 0; }
std::int32_t BitmapObject::GetBlue(std::int16_t, std::int16_t) const { return 0; }

void BitmapObject::Free()
{
    if (m_hBitmap != 0)
        platform::DeleteObject(m_hBitmap);
    if (m_hMemoryDC != 0)
        platform::DeleteDC(m_hMemoryDC);
    // Zeroing both handles lets Free run again, as the destructor does, without deleting them
    // twice.
    m_hBitmap = 0;
    m_hMemoryDC = 0;
}
