#pragma once
// Drawing and hit tests: a 20 by 10 sprite picture with two 10 by 10 frames
// holding key-coloured holes, made as a GDI memory context or a DirectDraw
// picture surface; an 800 by 600 back surface in either mode; and a model
// canvas on which the test stamps the frames it expects, pixel by pixel.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/model/AnimationFrame.h"
#include "engine/model/BaseGameObject.h"
#include "engine/globals/GlobalVariables.h"
#include "platform/graphics/DirectDraw.h"
#include "platform/graphics/Gdi.h"
#include "tests/support/BaseGameObjectTestAccess.h"

namespace drawingtest {

enum class Mode { DirectDraw32, DirectDraw16, Gdi };

inline constexpr std::uint32_t kKey = 0xC8C8C8;
inline constexpr std::uint32_t kRed = 0xFF0000;
inline constexpr std::uint32_t kBlue = 0x0000FF;
inline constexpr std::uint32_t kGreen = 0x00FF00;
inline constexpr int kFieldWidth = 800;
inline constexpr int kFieldHeight = 600;

// Frame A at (0, 0): red left half, blue right half, key on every third
// diagonal. Frame B at (10, 0): green with a key column at x 5.
struct Sprite {
    static constexpr int kWidth = 20;
    static constexpr int kHeight = 10;
    static std::uint32_t At(int x, int y)
    {
        if (x < 10)
            return (x + y) % 3 == 0 ? kKey : (x < 5 ? kRed : kBlue);
        return x == 15 ? kKey : kGreen;
    }
};

inline std::shared_ptr<AnimationFrame> Frame(int textureX, int screenX, int screenY, std::string name = "frame",
                                             std::string region = "nothing")
{
    auto frame = std::make_shared<AnimationFrame>();
    frame->Name = std::move(name);
    frame->RegionName = std::move(region);
    frame->textureX = textureX;
    frame->textureY = 0;
    frame->width = 10;
    frame->height = 10;
    frame->ScreenX = screenX;
    frame->ScreenY = screenY;
    return frame;
}
inline std::shared_ptr<AnimationFrame> FrameA(int screenX = -1, int screenY = -1)
{
    return Frame(0, screenX, screenY, "a");
}
inline std::shared_ptr<AnimationFrame> FrameB(int screenX = -1, int screenY = -1)
{
    return Frame(10, screenX, screenY, "b");
}

// What the back surface should show: xrgb pixels, black at first.
class Canvas {
public:
    Canvas() : m_pixels(static_cast<std::size_t>(kFieldWidth) * kFieldHeight, 0) {}
    // The frame's opaque pixels at (x, y), cut to the field.
    void Stamp(const AnimationFrame& frame, int x, int y)
    {
        for (int row = 0; row < frame.height; ++row)
            for (int column = 0; column < frame.width; ++column) {
                const int toX = x + column;
                const int toY = y + row;
                const std::uint32_t pixel = Sprite::At(frame.textureX + column, frame.textureY + row);
                if (pixel != kKey && toX >= 0 && toY >= 0 && toX < kFieldWidth && toY < kFieldHeight)
                    m_pixels[static_cast<std::size_t>(toY) * kFieldWidth + toX] = pixel;
            }
    }
    std::uint32_t At(int x, int y) const { return m_pixels[static_cast<std::size_t>(y) * kFieldWidth + x]; }

private:
    std::vector<std::uint32_t> m_pixels;
};

// The graphics of one mode: the sprite picture, the back surface, the globals.
class Painter {
public:
    explicit Painter(Mode mode) : m_mode(mode)
    {
        GlobalVariables::g_bUseDirectX = mode != Mode::Gdi;
        if (mode == Mode::Gdi)
            MakeGdi();
        else
            MakeDirectDraw(mode == Mode::DirectDraw32 ? 32 : 16);
    }
    ~Painter()
    {
        if (m_directDraw)
            m_directDraw->RestoreDisplayMode();
        platform::DeleteDC(m_pictureDC);
        platform::DeleteObject(m_pictureBitmap);
        platform::DeleteDC(m_backDC);
        platform::DeleteObject(m_backBitmap);
        GlobalVariables::g_ptrDirectDraw.reset();
    }
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    bool IsDirectDraw() const { return m_mode != Mode::Gdi; }

    // The object shows the sprite picture.
    void GivePicture(BaseGameObject& object)
    {
        object.LetPictureName("\\pictures\\sprite.bmp");
        if (IsDirectDraw())
            BaseGameObjectTestAccess::SetPictureSurface(object, m_pictureSurface);
        else
            object.LetPictureHandle(CopyOfPictureDC());
    }

    void Draw(GameObject& top, std::int16_t offsetX = 0, std::int16_t offsetY = 0)
    {
        if (IsDirectDraw())
            top.RefreshDirectX(m_backSurface, offsetX, offsetY);
        else
            top.Refresh(m_backDC, offsetX, offsetY);
    }

    void ClearBack()
    {
        if (IsDirectDraw())
            m_backSurface->Pixels().Fill(0);
        else
            platform::BitBlt(m_backDC, 0, 0, kFieldWidth, kFieldHeight, 0, 0, 0, platform::BLACKNESS);
    }

    std::uint32_t BackAt(int x, int y) const
    {
        const platform::Surface& pixels = IsDirectDraw() ? m_backSurface->Pixels() : *platform::SurfaceOfDC(m_backDC);
        return pixels.XrgbAt(x, y);
    }

    // "" when the back surface shows the canvas, else the first difference.
    std::string Differences(const Canvas& expected) const
    {
        int count = 0;
        std::string first;
        for (int y = 0; y < kFieldHeight; ++y)
            for (int x = 0; x < kFieldWidth; ++x)
                if (BackAt(x, y) != expected.At(x, y) && count++ == 0)
                    first = "at " + std::to_string(x) + "," + std::to_string(y) + ": " + std::to_string(BackAt(x, y)) +
                            " instead of " + std::to_string(expected.At(x, y));
        return count == 0 ? "" : std::to_string(count) + " pixels differ, first " + first;
    }

    platform::DirectDraw7* DirectDraw() { return m_directDraw.get(); }
    const std::shared_ptr<platform::DirectDrawSurface7>& PictureSurface() { return m_pictureSurface; }

private:
    // An object deletes its picture's context when it is released, so each
    // object gets a context of its own holding a copy of the sprite; its
    // bitmap is freed with the context.
    GdiHandle CopyOfPictureDC() const
    {
        const GdiHandle dc = platform::CreateCompatibleDC(0);
        const GdiHandle bitmap = platform::CreateCompatibleBitmap(m_pictureDC, Sprite::kWidth, Sprite::kHeight);
        platform::SelectObject(dc, bitmap);
        platform::DeleteObject(bitmap);
        platform::BitBlt(dc, 0, 0, Sprite::kWidth, Sprite::kHeight, m_pictureDC, 0, 0, platform::SRCCOPY);
        return dc;
    }

    void MakeGdi()
    {
        GlobalVariables::g_nTransparentColor = static_cast<std::int32_t>(platform::MakeColorRef(200, 200, 200));
        m_pictureBitmap = platform::CreateBitmap(Sprite::kWidth, Sprite::kHeight, 1, 32);
        m_pictureDC = platform::CreateCompatibleDC(0);
        platform::SelectObject(m_pictureDC, m_pictureBitmap);
        for (int y = 0; y < Sprite::kHeight; ++y)
            for (int x = 0; x < Sprite::kWidth; ++x)
                platform::SetPixel(m_pictureDC, x, y, platform::ColorRefFromXrgb(Sprite::At(x, y)));
        m_backBitmap = platform::CreateBitmap(kFieldWidth, kFieldHeight, 1, 32);
        m_backDC = platform::CreateCompatibleDC(0);
        platform::SelectObject(m_backDC, m_backBitmap);
    }

    void MakeDirectDraw(int bits)
    {
        m_directDraw = platform::DirectX7().DirectDrawCreate("");
        m_directDraw->SetDisplayMode(kFieldWidth, kFieldHeight, bits, 0, 0);
        GlobalVariables::g_ptrDirectDraw = m_directDraw;
        m_backSurface = Offscreen(kFieldWidth, kFieldHeight);
        m_pictureSurface = Offscreen(Sprite::kWidth, Sprite::kHeight);
        platform::Surface& pixels = m_pictureSurface->Pixels();
        for (int y = 0; y < Sprite::kHeight; ++y)
            for (int x = 0; x < Sprite::kWidth; ++x)
                pixels.SetXrgbAt(x, y, Sprite::At(x, y));
        const auto key = static_cast<std::int32_t>(platform::EncodeXrgb(pixels.Format(), kKey));
        GlobalVariables::g_nTransparentColor = key;
        m_pictureSurface->SetColorKey(platform::DDCKEY_SRCBLT, {key, key});
    }

    std::shared_ptr<platform::DirectDrawSurface7> Offscreen(int width, int height)
    {
        platform::DDSurfaceDesc2 desc;
        desc.flags = platform::DDSD_CAPS | platform::DDSD_WIDTH | platform::DDSD_HEIGHT;
        desc.caps = platform::DDSCAPS_OFFSCREENPLAIN;
        desc.width = width;
        desc.height = height;
        return m_directDraw->CreateSurface(desc);
    }

    Mode m_mode;
    std::shared_ptr<platform::DirectDraw7> m_directDraw;
    std::shared_ptr<platform::DirectDrawSurface7> m_backSurface;
    std::shared_ptr<platform::DirectDrawSurface7> m_pictureSurface;
    GdiHandle m_pictureDC = 0;
    GdiHandle m_pictureBitmap = 0;
    GdiHandle m_backDC = 0;
    GdiHandle m_backBitmap = 0;
};

// A base object at (x, y), 10 by 10, showing frames.
inline std::shared_ptr<BaseGameObject> MakeSprite(const std::string& name, std::int16_t x, std::int16_t y,
                                                  FrameList frames)
{
    auto object = std::make_shared<BaseGameObject>();
    object->LetObjectName(name);
    object->Letxpos(x);
    object->Letypos(y);
    object->Letwidth(10);
    object->Letheight(10);
    BaseGameObjectTestAccess::SetCurrentFrames(*object, std::move(frames));
    return object;
}

}  // namespace drawingtest
