// The picture of a base object: in GDI window mode a bitmap in a memory
// device context, in DirectDraw mode an offscreen surface with the sprite
// colour key. An object whose picture cannot be loaded draws nothing and is
// never hit; it is reported once, when it is loaded.
#include <string>

#include "engine/BaseGameObject.h"
#include "engine/GlobalTables.h"
#include "engine/GlobalVariables.h"
#include "engine/Module1.h"
#include "engine/Text.h"
#include "platform/DirectDraw.h"
#include "platform/Gdi.h"
#include "platform/Trace.h"

using namespace GlobalVariables;

namespace {

constexpr const char* kUnloadablePicture = "cannot be loaded; the object draws nothing and is never hit";

void SetSpriteColorKey(platform::DirectDrawSurface7& surface)
{
    const platform::DDColorKey key{g_nTransparentColor, g_nTransparentColor};
    surface.SetColorKey(platform::DDCKEY_SRCBLT, key);
}

std::shared_ptr<platform::DirectDrawSurface7> NewOffscreenSurface(int width, int height)
{
    if (!g_ptrDirectDraw)
        return nullptr;
    platform::DDSurfaceDesc2 desc;
    desc.flags = platform::DDSD_CAPS | platform::DDSD_HEIGHT | platform::DDSD_WIDTH;
    desc.caps = platform::DDSCAPS_OFFSCREENPLAIN;
    desc.width = width;
    desc.height = height;
    return g_ptrDirectDraw->CreateSurface(desc);
}

// Copies the whole bitmap held by pictureDC into the surface.
bool CopyIntoSurface(platform::DirectDrawSurface7& surface, GdiHandle pictureDC, int width, int height)
{
    GdiHandle surfaceDC = 0;
    if (surface.GetDC(surfaceDC) != platform::DDResult::Ok)
        return false;
    const bool copied = platform::BitBlt(surfaceDC, 0, 0, width, height, pictureDC, 0, 0, platform::SRCCOPY);
    surface.ReleaseDC(surfaceDC);
    return copied;
}

}  // namespace

void BaseGameObject::LoadPicture()
{
    const std::string path = g_strAppPath + m_strPictureName;
    if (!g_bUseDirectX) {
        m_hPictureBitmap = platform::LoadImage(path);
        if (m_hPictureBitmap == 0) {
            platform::Report(path, kUnloadablePicture);
            return;
        }
        m_hPictureHandle = platform::CreateCompatibleDC(m_hDrawingSurface);
        platform::SelectObject(m_hPictureHandle, m_hPictureBitmap);
        return;
    }
    if (Text::ContainsNoCase(m_strPictureName, "globalpicture_")) {
        // The global picture table is never filled: such an object has no surface.
        m_ptrDirectDrawingSurface = GetGlobalPicture(Module1::RemoveFirst(m_strPictureName, "globalpicture_"));
        return;
    }
    CreateSurfaceFromPicture(false);
    if (m_ptrDirectDrawingSurface)
        SetSpriteColorKey(*m_ptrDirectDrawingSurface);
}

void BaseGameObject::CreateSurfaceFromPicture(bool restore)
{
    if (Text::IsNothing(m_strPictureName))
        return;
    FreePictureHandles();
    const std::string path = g_strAppPath + m_strPictureName;
    m_hPictureBitmap = platform::LoadImage(path);
    m_hPictureHandle = platform::CreateCompatibleDC(m_hDrawingSurface);
    platform::SelectObject(m_hPictureHandle, m_hPictureBitmap);
    platform::BitmapInfo size;
    bool made = m_hPictureBitmap != 0 && m_hPictureHandle != 0 && platform::GetObject(m_hPictureBitmap, size);
    if (made) {
        if (restore) {
            made = m_ptrDirectDrawingSurface &&
                   m_ptrDirectDrawingSurface->Restore() == platform::DDResult::Ok;
        } else {
            m_ptrDirectDrawingSurface = NewOffscreenSurface(size.width, size.height);
            made = m_ptrDirectDrawingSurface != nullptr;
        }
    }
    if (made)
        made = CopyIntoSurface(*m_ptrDirectDrawingSurface, m_hPictureHandle, size.width, size.height);
    // In DirectDraw mode the object keeps its picture only in its surface.
    FreePictureHandles();
    if (made)
        return;
    if (restore) {
        // A surface that cannot be restored is made anew, with its colour key.
        CreateSurfaceFromPicture(false);
        if (m_ptrDirectDrawingSurface)
            SetSpriteColorKey(*m_ptrDirectDrawingSurface);
        return;
    }
    m_ptrDirectDrawingSurface.reset();
    platform::Report(path, kUnloadablePicture);
}

void BaseGameObject::CheckPicture()
{
    if (Text::IsNothing(m_strPictureName))
        m_hPictureHandle = 0;
}

void BaseGameObject::FreePictureHandles()
{
    if (m_hPictureHandle != 0)
        platform::DeleteDC(m_hPictureHandle);
    m_hPictureHandle = 0;
    if (m_hPictureBitmap != 0)
        platform::DeleteObject(m_hPictureBitmap);
    m_hPictureBitmap = 0;
}
