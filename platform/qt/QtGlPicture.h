#pragma once
// The picture scaled by the graphics processor: an OpenGL widget over the
// whole game window that keeps the 800 by 600 picture as a texture, uploads
// only the rows that changed, and draws it into the fitted rectangle with
// linear filtering, black around it. The game window uses it in full screen
// when the machine has OpenGL on a graphics processor; a software renderer
// would only move the processor's work elsewhere, so it does not count.

#include <QOpenGLFunctions>
#include <QOpenGLWidget>
#include <cstdint>
#include <memory>
#include <span>

#include "platform/graphics/Surface.h"

class QOpenGLShaderProgram;

namespace platform {

class QtGlPicture final : public QOpenGLWidget, protected QOpenGLFunctions {
public:
    explicit QtGlPicture(QWidget* parent);
    ~QtGlPicture() override;

    // Whether an OpenGL context can be made here on a graphics processor
    // (found out once); tests may let a software renderer count.
    static bool Available();
    static void CountSoftwareRenderers(bool count);

    // The picture is 800 by 600 rows of 32-bit pixels, blue, green, red and
    // an ignored byte, pitchBytes apart; it must stay readable until the next
    // call, as the rows are uploaded when the widget repaints.
    void ShowPicture(const std::uint8_t* rows, int pitchBytes, std::span<const SurfaceRect> changed);

protected:
    void initializeGL() override;
    void paintGL() override;

private:
    void Upload();

    const std::uint8_t* m_rows = nullptr;
    int m_pitchBytes = 0;
    // The band of rows to upload before the next draw.
    int m_firstRow = 0;
    int m_endRow = 0;
    unsigned m_texture = 0;
    std::unique_ptr<QOpenGLShaderProgram> m_program;
};

}  // namespace platform
