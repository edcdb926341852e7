/*
 * Shows the 800 by 600 picture through OpenGL, kept as one texture in the frame's own byte order.
 * ShowPicture records where the rows are and widens a single pending band of changed rows, asking
 * for a repaint only when that band is not empty. The next paintGL uploads that band with Upload
 * and then draws the texture into the fitted rectangle, clearing the rest to black. initializeGL
 * runs on each new context and marks every row for upload, so a recreated context is refilled in
 * full. Available probes the renderer once per process and caches the answer.
 */
#include "platform/qt/QtGlPicture.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLShaderProgram>

#include <algorithm>
#include <optional>
#include <string>

#include "platform/graphics/GraphicsDevice.h"
#include "platform/graphics/PictureFit.h"
#include "platform/forms/Window.h"

namespace platform {

namespace {

constexpr int kWidth = GameWindow::kPictureWidth;
constexpr int kHeight = GameWindow::kPictureHeight;

bool g_countSoftware = false;

// Matched by substring, so any renderer string that contains one of these names counts as
// software.
bool IsSoftwareRenderer(const std::string& renderer)
{
    for (const char* name : {"llvmpipe", "softpipe", "Software Rasterizer", "SwiftShader"})
        if (renderer.find(name) != std::string::npos)
            return true;
    return false;
}

// Where the context can be made, and whether a graphics processor draws.
struct Renderer {
    bool made = false;
    bool software = false;
};

// Makes a throwaway context on an offscreen surface only to read GL_RENDERER; a context that
// cannot be made or made current gives made false.
Renderer Probe()
{
    QOpenGLContext context;
    QOffscreenSurface surface;
    surface.create();
    if (!context.create() || !context.makeCurrent(&surface))
        return {};
    const auto* name = reinterpret_cast<const char*>(context.functions()->glGetString(GL_RENDERER));
    // A renderer that names itself as null is treated as software.
    const bool software = !name || IsSoftwareRenderer(name);
    context.doneCurrent();
    return {true, software};
}

// The frame's bytes are blue, green, red and an unused byte, uploaded as
// they are; the shader puts the channels in order and makes every pixel opaque.
constexpr const char* kVertexShader = R"(
attribute vec2 position;
attribute vec2 corner;
varying vec2 place;
void main()
{
    place = corner;
    gl_Position = vec4(position, 0.0, 1.0);
})";

constexpr const char* kFragmentShader = R"(
#ifdef GL_ES
precision mediump float;
#endif
uniform sampler2D picture;
varying vec2 place;
void main()
{
    gl_FragColor = vec4(texture2D(picture, place).bgr, 1.0);
})";

}  // namespace

QtGlPicture::QtGlPicture(QWidget* parent) : QOpenGLWidget(parent)
{
    // Clicks and pointer moves go through to the game window beneath, and keys stay with it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

QtGlPicture::~QtGlPicture()
{
    // Only a context that ran initializeGL has a texture, and the texture and program must be
    // freed with that context current.
    if (m_texture != 0 && context()) {
        makeCurrent();
        glDeleteTextures(1, &m_texture);
        m_program.reset();
        doneCurrent();
    }
}

bool QtGlPicture::Available()
{
    // Without a graphics device only a software renderer could answer, and
    // making its context (to refuse it) is what full screen must not cost.
    if (!g_countSoftware && !HasGraphicsDevice())
        return false;
    // The probe runs on the first call that gets past the device check, and its answer is kept;
    // g_countSoftware is still read on every call.
    static const Renderer renderer = Probe();
    return renderer.made && (!renderer.software || g_countSoftware);
}

void QtGlPicture::CountSoftwareRenderers(bool count) { g_countSoftware = count; }

void QtGlPicture::ShowPicture(const std::uint8_t* rows, int pitchBytes, std::span<const SurfaceRect> changed)
{
    // A new pointer or pitch means the old band may describe other memory, so the whole picture is
    // marked for upload.
    const bool samePicture = rows == m_rows && pitchBytes == m_pitchBytes;
    m_rows = rows;
    m_pitchBytes = pitchBytes;
    int first = samePicture ? m_firstRow : 0;
    int end = samePicture ? m_endRow : kHeight;
    if (samePicture) {
        for (const SurfaceRect& rect : changed) {
            if (rect.IsEmpty())
                continue;
            // An empty band (first equal to end, as Upload leaves it) starts afresh at the
            // rectangle. With an empty band at 0 to 0 and a rectangle over rows 100 to 150, first
            // becomes 100 and end becomes max(0, 150) = 150. Two rectangles at 10 to 20 and 500 to
            // 510 give one band from 10 to 510, and the rows between them are uploaded too.
            first = first < end ? std::min(first, rect.top) : rect.top;
            end = std::max(end, rect.bottom);
        }
    }
    m_firstRow = std::clamp(first, 0, kHeight);
    m_endRow = std::clamp(end, m_firstRow, kHeight);
    if (m_endRow > m_firstRow)
        update();
}

void QtGlPicture::initializeGL()
{
    initializeOpenGLFunctions();
    glGenTextures(1, &m_texture);
    glBindTexture(GL_TEXTURE_2D, m_texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Allocates storage only (no pixels); the rows come through glTexSubImage2D in Upload.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kWidth, kHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    m_program = std::make_unique<QOpenGLShaderProgram>();
    m_program->addShaderFromSourceCode(QOpenGLShader::Vertex, kVertexShader);
    m_program->addShaderFromSourceCode(QOpenGLShader::Fragment, kFragmentShader);
    m_program->bindAttributeLocation("position", 0);
    m_program->bindAttributeLocation("corner", 1);
    m_program->link();
    // The context is new: every row goes up again.
    m_firstRow = 0;
    m_endRow = kHeight;
}

void QtGlPicture::Upload()
{
    if (!m_rows || m_endRow <= m_firstRow)
        return;
    glBindTexture(GL_TEXTURE_2D, m_texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    const std::uint8_t* first = m_rows + static_cast<std::ptrdiff_t>(m_firstRow) * m_pitchBytes;
    // Rows packed end to end go up in one call; padded rows go up one by one, since the pitch is
    // not passed to OpenGL.
    if (m_pitchBytes == kWidth * 4) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, m_firstRow, kWidth, m_endRow - m_firstRow, GL_RGBA, GL_UNSIGNED_BYTE,
                        first);
    } else {
        for (int row = m_firstRow; row < m_endRow; ++row, first += m_pitchBytes)
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, row, kWidth, 1, GL_RGBA, GL_UNSIGNED_BYTE, first);
    }
    // The band is emptied so that the next draw uploads only what ShowPicture adds after this.
    m_firstRow = m_endRow = 0;
}

void QtGlPicture::paintGL()
{
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    Upload();
    // The clear still runs first, so without a picture or a linked program the widget shows black.
    if (!m_program || !m_program->isLinked() || !m_rows)
        return;
    const PictureRect fit = FitPicture(width(), height());
    const qreal ratio = devicePixelRatioF();
    // OpenGL counts rows from the bottom.
    glViewport(static_cast<GLint>(fit.x * ratio), static_cast<GLint>((height() - fit.y - fit.height) * ratio),
               static_cast<GLsizei>(fit.width * ratio), static_cast<GLsizei>(fit.height * ratio));
    static const GLfloat positions[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    // The texture's first row is the picture's top row, so v is 0 at the top corners and 1 at the
    // bottom ones, which keeps the picture upright.
    static const GLfloat corners[] = {0, 1, 1, 1, 0, 0, 1, 0};
    m_program->bind();
    m_program->setUniformValue("picture", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_texture);
    m_program->enableAttributeArray(0);
    m_program->enableAttributeArray(1);
    m_program->setAttributeArray(0, GL_FLOAT, positions, 2);
    m_program->setAttributeArray(1, GL_FLOAT, corners, 2);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    m_program->disableAttributeArray(0);
    m_program->disableAttributeArray(1);
    m_program->release();
}

}  // namespace platform
