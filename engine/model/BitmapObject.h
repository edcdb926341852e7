#pragma once
// A copy of one animation frame cut out of an object's picture into a bitmap
// of its own, with pixel access. Works on GDI device contexts (an object's
// window-mode picture). Nothing in the game makes one; GameObject offers it.

#include <cstdint>

#include "engine/model/GameObject.h"

class BitmapObject {
public:
    BitmapObject() = default;
    ~BitmapObject();
    BitmapObject(const BitmapObject&) = delete;
    BitmapObject& operator=(const BitmapObject&) = delete;

    // Copies the width by height rectangle at (textureX, textureY) of the
    // picture into a new memory context compatible with the picture's. A
    // second call drops the first copy.
    void GenerateBitmap(GdiHandle pictureHandle, std::int16_t width, std::int16_t height, std::int16_t textureX,
                        std::int16_t textureY);

    std::int16_t Getwidth() const { return m_nWidth; }
    std::int16_t Getheight() const { return m_nHeight; }
    // The colour value of the copy at (x, y); the invalid colour outside it
    // or before GenerateBitmap.
    std::int32_t GetPixelRGB(std::int16_t x, std::int16_t y) const;
    // The memory device context holding the copy (0 before GenerateBitmap).
    GdiHandle GetHandle() const { return m_hMemoryDC; }
    // The colour channels were never implemented: always 0.
    std::int32_t GetRed(std::int16_t x, std::int16_t y) const;
    std::int32_t GetGreen(std::int16_t x, std::int16_t y) const;
    std::int32_t GetBlue(std::int16_t x, std::int16_t y) const;

private:
    void Free();

    std::int16_t m_nWidth = 0;
    std::int16_t m_nHeight = 0;
    GdiHandle m_hMemoryDC = 0;
    GdiHandle m_hBitmap = 0;
};
