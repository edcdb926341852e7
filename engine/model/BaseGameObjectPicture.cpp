// The picture of a base object: in GDI window mode a bitmap in a memory
// device context, in DirectDraw mode an offscreen surface with the sprite
// colour key. An object whose picture cannot be loaded draws nothing and is
// never hit; it is reported once, when it is loaded.
#include <string>

#include "engine/model/BaseGameObject.h"
#include "engine/model/GlobalTables.h"
#include "engine/globals/GlobalVariables.h"
#include "engine/globals/Module1.h"
#include "engine/globals/Text.h"
#include "platform/graphics/DirectDraw.h"
#include "platform/graphics/Gdi.h"
#include "platform/Trace.h"

using namespace GlobalVariables;

namespace {

constexpr const char* kUnloadablePicture = "cannot be loaded; the object draws nothing and is never hit";

void SetSpriteColorKey(platform::DirectDrawSurface7& surface)
{
    const platform::DDColorKey key{g_nTransparentColor, g_nTransparentColor};
    surface.SetColorKey(platform::DDCKEY_SRCBLT, key);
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
        platform::DrawnStateChanged();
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
    if (!restore) {
        // Straight from the file into a surface of the display's format: the
        // same pixels as through a bitmap and its device context, with two
        // whole copies fewer (building a screen is mostly this).
        platform::DDSurfaceDesc2 desc;
        m_ptrDirectDrawingSurface = g_ptrDirectDraw ? g_ptrDirectDraw->CreateSurfaceFromFile(path, desc) : nullptr;
        platform::DrawnStateChanged();
        if (!m_ptrDirectDrawingSurface)
            platform::Report(path, kUnloadablePicture);
        return;
    }
    m_hPictureBitmap = platform::LoadImage(path);
    m_hPictureHandle = platform::CreateCompatibleDC(m_hDrawingSurface);
    platform::SelectObject(m_hPictureHandle, m_hPictureBitmap);
    platform::BitmapInfo size;
    bool made = m_hPictureBitmap != 0 && m_hPictureHandle != 0 && platform::GetObject(m_hPictureBitmap, size);
    if (made)
        made = m_ptrDirectDrawingSurface && m_ptrDirectDrawingSurface->Restore() == platform::DDResult::Ok;
    if (made)
        made = CopyIntoSurface(*m_ptrDirectDrawingSurface, m_hPictureHandle, size.width, size.height);
    // In DirectDraw mode the object keeps its picture only in its surface.
    FreePictureHandles();
    if (made)
        return;
    // A surface that cannot be restored is made anew, with its colour key.
    CreateSurfaceFromPicture(false);
    if (m_ptrDirectDrawingSurface)
        SetSpriteColorKey(*m_ptrDirectDrawingSurface);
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
