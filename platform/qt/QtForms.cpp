#include "platform/qt/QtForms.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QFontMetrics>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWheelEvent>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>

#include "platform/qt/QtConversions.h"
#include "platform/qt/QtFormWindow.h"

namespace platform {

namespace {

using qtconvert::ButtonOf;
using qtconvert::FromGame;

// Frames take "&" as the mark of a shortcut; the game's captions mean the
// character itself.
QString Literal(const std::string& caption) { return FromGame(caption).replace('&', "&&"); }

QColor ColourOf(std::uint32_t xrgb)
{
    return QColor(static_cast<int>((xrgb >> 16) & 0xFFu), static_cast<int>((xrgb >> 8) & 0xFFu),
                  static_cast<int>(xrgb & 0xFFu));
}

// The part of a picture in rect (picture pixels), opaque as a window's
// picture must be.
QImage OpaquePart(const Image& image, const QRect& rect)
{
    QImage out(rect.size(), QImage::Format_RGB32);
    for (int y = 0; y < rect.height(); ++y) {
        const std::uint32_t* in =
            image.pixels.data() + static_cast<std::size_t>(rect.top() + y) * image.width + rect.left();
        auto* row = reinterpret_cast<std::uint32_t*>(out.scanLine(y));
        for (int x = 0; x < rect.width(); ++x)
            row[x] = 0xFF000000u | in[x];
    }
    return out;
}

// A picture box (on its back colour) or a picture display (nothing drawn
// where it has no picture). It keeps the form's picture itself, never a
// copy of it (a photo may hold forty megapixels): each paint makes opaque
// only the part it shows, and a stretched picture is scaled once for the
// widget's size.
class PictureWidget final : public QWidget {
public:
    PictureWidget(QWidget* parent, bool windowed) : QWidget(parent), m_windowed(windowed) {}

    void SetPicture(const ControlState& state)
    {
        if (state.picture != m_picture) {
            m_picture = state.picture;
            m_stretched = QImage();
        }
        m_fit = state.fit;
        m_back = ColourOf(state.backXrgb);
        m_clipped = state.clip.has_value();
        m_corner = QPoint(state.spec.rect.left, state.spec.rect.top);
        update();
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        if (m_windowed)
            painter.fillRect(rect(), m_back);
        if (!m_picture || m_picture->width <= 0 || m_picture->height <= 0)
            return;
        if (m_fit == PictureFit::Stretch) {
            painter.drawImage(0, 0, Stretched());
            return;
        }
        // Clipped, the widget lies at the shown part; the picture's corner
        // is the control's.
        const QPoint corner = m_clipped ? m_corner - pos() : QPoint(0, 0);
        const QRect shown = event->rect() & QRect(corner, QSize(m_picture->width, m_picture->height));
        if (!shown.isEmpty())
            painter.drawImage(shown.topLeft(), OpaquePart(*m_picture, shown.translated(-corner)));
    }

private:
    // The picture scaled to the widget as the painter scales it.
    const QImage& Stretched()
    {
        if (m_stretched.size() == size())
            return m_stretched;
        const QImage view(reinterpret_cast<const uchar*>(m_picture->pixels.data()), m_picture->width, m_picture->height,
                          static_cast<qsizetype>(m_picture->width) * 4, QImage::Format_RGB32);
        m_stretched = QImage(size(), QImage::Format_RGB32);
        {
            QPainter scaler(&m_stretched);
            scaler.drawImage(m_stretched.rect(), view);
        }
        for (int y = 0; y < m_stretched.height(); ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(m_stretched.scanLine(y));
            for (int x = 0; x < m_stretched.width(); ++x)
                row[x] |= 0xFF000000u;
        }
        return m_stretched;
    }

    bool m_windowed;
    std::shared_ptr<const Image> m_picture;
    QImage m_stretched;
    PictureFit m_fit = PictureFit::TopLeft;
    QColor m_back = Qt::black;
    bool m_clipped = false;
    QPoint m_corner;  // the control's corner in the container
};

// The faces the front end names that this system has under other names,
// tried in turn, at the weight the name stands for.
struct FaceStandIn {
    const char* face;
    const char* families[2];
    QFont::Weight weight;
};

constexpr FaceStandIn kFaceStandIns[] = {
    // A black weight, heavier than any bold.
    {"Arial Black", {"Arial Black", "Lato"}, QFont::Black},
};

QFont FontOf(const ControlState& state)
{
    const TextLook& look = state.spec.look;
    QFont font(FromGame(look.font));
    font.setPointSizeF(look.points);
    font.setBold(look.bold);
    for (const FaceStandIn& standIn : kFaceStandIns) {
        if (look.font == standIn.face) {
            font.setFamilies({QString::fromLatin1(standIn.families[0]), QString::fromLatin1(standIn.families[1])});
            font.setWeight(standIn.weight);
        }
    }
    font.setUnderline(state.underline);
    font.setItalic(state.italic);
    return font;
}

// An option button or a check box: the mark drawn as the style draws a
// standard control's, on the standard colours, so that a chosen button and
// a ticked box show; the caption alone in the control's colour, on as many
// lines as the box holds when one line is too short for it.
class ChoiceWidget final : public QWidget {
public:
    ChoiceWidget(QWidget* parent, ControlKind kind) : QWidget(parent), m_radio(kind == ControlKind::OptionButton) {}

    void SetState(const ControlState& state)
    {
        m_checked = state.checked;
        m_caption = FromGame(state.spec.caption);
        m_colour = ColourOf(state.spec.look.xrgb);
        setFont(FontOf(state));
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::black);
        QStyleOptionButton option;
        option.initFrom(this);
        // The frame's colours reach its controls; the mark keeps the
        // application's own.
        option.palette = QApplication::palette(this);
        option.state |= m_checked ? QStyle::State_On : QStyle::State_Off;
        option.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver);
        option.rect = style()->subElementRect(m_radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator,
                                              &option, this);
        style()->drawPrimitive(m_radio ? QStyle::PE_IndicatorRadioButton : QStyle::PE_IndicatorCheckBox, &option,
                               &painter, this);
        const int spacing = style()->pixelMetric(
            m_radio ? QStyle::PM_RadioButtonLabelSpacing : QStyle::PM_CheckBoxLabelSpacing, &option, this);
        const QRect caption = rect().adjusted(option.rect.right() + 1 + spacing, 0, 0, 0);
        painter.setPen(m_colour);
        painter.drawText(caption, Qt::AlignLeft | Qt::AlignVCenter | WrapIfItFits(caption), m_caption);
    }

private:
    int WrapIfItFits(const QRect& caption) const
    {
        const QFontMetrics metrics(font());
        const QRect wrapped = metrics.boundingRect(caption, Qt::TextWordWrap, m_caption);
        return wrapped.height() <= caption.height() ? Qt::TextWordWrap : 0;
    }

    bool m_radio;
    bool m_checked = false;
    QString m_caption;
    QColor m_colour;
};

// A line drawn pixel by pixel, so that what is shown is exactly what the
// form's line covers (within its clip).
class LineWidget final : public QWidget {
public:
    using QWidget::QWidget;

    void SetLine(const ControlState& state)
    {
        m_runs.clear();
        for (SurfaceRect run : LinePixels(state.ends, state.lineWidth)) {
            if (state.clip) {
                run.left = std::max(run.left, state.clip->left);
                run.top = std::max(run.top, state.clip->top);
                run.right = std::min(run.right, state.clip->left + state.clip->width);
                run.bottom = std::min(run.bottom, state.clip->top + state.clip->height);
                if (run.left >= run.right || run.top >= run.bottom)
                    continue;
            }
            m_runs.push_back(run);
        }
        m_colour = ColourOf(state.lineXrgb);
        int left = 0, top = 0, right = 0, bottom = 0;
        for (std::size_t i = 0; i < m_runs.size(); ++i) {
            const SurfaceRect& run = m_runs[i];
            left = i == 0 ? run.left : std::min(left, run.left);
            top = i == 0 ? run.top : std::min(top, run.top);
            right = i == 0 ? run.right : std::max(right, run.right);
            bottom = i == 0 ? run.bottom : std::max(bottom, run.bottom);
        }
        m_origin = QPoint(left, top);
        setGeometry(left, top, right - left, bottom - top);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        for (const SurfaceRect& run : m_runs)
            painter.fillRect(run.left - m_origin.x(), run.top - m_origin.y(), run.Width(), run.Height(), m_colour);
    }

private:
    std::vector<SurfaceRect> m_runs;
    QColor m_colour;
    QPoint m_origin;
};

// The keyboard focus's mark over every control: a rectangle of dots of its
// colour with black between them, so that it shows on any picture.
class FocusMarkWidget final : public QWidget {
public:
    explicit FocusMarkWidget(QWidget* window) : QWidget(window)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        hide();
    }

    void SetMark(const std::optional<FocusMark>& mark)
    {
        if (!mark) {
            hide();
            return;
        }
        m_colour = ColourOf(mark->xrgb);
        setGeometry(mark->rect.left, mark->rect.top, mark->rect.width, mark->rect.height);
        show();
        raise();
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const int right = width() - 1;
        const int bottom = height() - 1;
        const auto dot = [&](int x, int y) { painter.fillRect(x, y, 1, 1, (x + y) % 2 == 0 ? m_colour : Qt::black); };
        for (int x = 0; x <= right; ++x) {
            dot(x, 0);
            dot(x, bottom);
        }
        for (int y = 1; y < bottom; ++y) {
            dot(0, y);
            dot(right, y);
        }
    }

private:
    QColor m_colour;
};

std::optional<FormKey> FormKeyOf(int key)
{
    switch (key) {
    case Qt::Key_Escape:
        return FormKey::Escape;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return FormKey::Enter;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return FormKey::Tab;
    case Qt::Key_Space:
        return FormKey::Space;
    case Qt::Key_Left:
        return FormKey::Left;
    case Qt::Key_Right:
        return FormKey::Right;
    case Qt::Key_Up:
        return FormKey::Up;
    case Qt::Key_Down:
        return FormKey::Down;
    default:
        return std::nullopt;
    }
}

// A key the window takes: none with Control, Alt or the logo key held,
// which belong to the desktop.
std::optional<FormKey> TakenKey(const QKeyEvent* event)
{
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return std::nullopt;
    return FormKeyOf(event->key());
}

KeyShift ShiftOf(const QKeyEvent* event)
{
    return event->key() == Qt::Key_Backtab || (event->modifiers() & Qt::ShiftModifier) ? KeyShift::Held
                                                                                       : KeyShift::None;
}

// The window: every pointer event goes to the form, which picks the control.
class FormWidget final : public QWidget {
public:
    explicit FormWidget(Form& form) : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), m_form(form)
    {
        setMouseTracking(true);
        // The window holds the keyboard itself; its controls take none.
        setFocusPolicy(Qt::StrongFocus);
        setAutoFillBackground(true);
        QPalette palette = this->palette();
        palette.setColor(QPalette::Window, Qt::black);
        setPalette(palette);
    }

    const Form& ShownForm() const { return m_form; }

    bool shownOnce = false;

protected:
    void mouseMoveEvent(QMouseEvent* event) override
    {
        m_form.PointerMove(X(event), Y(event));
        FollowPointerShape(event);
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        m_form.PointerDown(ButtonOf(event->button()), X(event), Y(event));
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        m_form.PointerUp(ButtonOf(event->button()), X(event), Y(event));
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        m_form.PointerDoubleClick(ButtonOf(event->button()), X(event), Y(event));
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        const std::optional<FormKey> key = TakenKey(event);
        if (!key) {
            QWidget::keyPressEvent(event);
            return;
        }
        // A key held down presses Escape, Enter and Space once.
        const bool once = *key == FormKey::Escape || *key == FormKey::Enter || *key == FormKey::Space;
        if (!(event->isAutoRepeat() && once))
            m_form.KeyDown(*key, ShiftOf(event));
    }
    void keyReleaseEvent(QKeyEvent* event) override
    {
        const std::optional<FormKey> key = TakenKey(event);
        if (!key) {
            QWidget::keyReleaseEvent(event);
            return;
        }
        if (!event->isAutoRepeat())
            m_form.KeyUp(*key, ShiftOf(event));
    }
    // Tab and Shift+Tab reach the form, which moves the focus itself.
    bool focusNextPrevChild(bool) override { return false; }
    void wheelEvent(QWheelEvent* event) override
    {
        // A plain wheel held with Shift turns across.
        const QPoint delta = event->angleDelta();
        const bool across = delta.y() == 0 || (event->modifiers() & Qt::ShiftModifier);
        const int eighths = delta.y() != 0 ? delta.y() : delta.x();
        // Fine wheels and touch pads turn in parts of a notch (120 eighths
        // of a degree), which add up; away from the user is up.
        m_wheelEighths = across == m_wheelAcross ? m_wheelEighths + eighths : eighths;
        m_wheelAcross = across;
        const int notches = m_wheelEighths / kEighthsPerNotch;
        m_wheelEighths -= notches * kEighthsPerNotch;
        if (notches != 0)
            m_form.TurnWheel(static_cast<float>(event->position().x()), static_cast<float>(event->position().y()),
                             across ? WheelAxis::Across : WheelAxis::Down, -notches * QApplication::wheelScrollLines());
        event->accept();
    }
    void closeEvent(QCloseEvent* event) override
    {
        // The owner decides what a close means; the window stays until then.
        event->ignore();
        m_form.RequestClose();
    }
    void changeEvent(QEvent* event) override
    {
        if (event->type() == QEvent::WindowStateChange && !isMinimized())
            m_form.Restore();
        // A window manager that restores a window may not say so; a window
        // that is on the screen again and has the focus is restored all the
        // same (a minimised one is not exposed).
        if (event->type() == QEvent::ActivationChange && isActiveWindow() && windowHandle() &&
            windowHandle()->isExposed() && m_form.Window().show == WindowShow::Minimised) {
            setWindowState(windowState() & ~Qt::WindowMinimized);
            m_form.Restore();
        }
        if (event->type() == QEvent::ActivationChange && !isActiveWindow())
            m_form.LoseFocus();
        QWidget::changeEvent(event);
    }

private:
    static float X(const QMouseEvent* event) { return static_cast<float>(event->position().x()); }
    static float Y(const QMouseEvent* event) { return static_cast<float>(event->position().y()); }

    // The widgets of the controls let the pointer through, so the window
    // itself takes the look of the control under the pointer.
    void FollowPointerShape(const QMouseEvent* event)
    {
        const QPoint at = event->position().toPoint();
        const Qt::CursorShape shape =
            m_form.PointerAt(at.x(), at.y()) == PointerShape::ArrowQuestion ? Qt::WhatsThisCursor : Qt::ArrowCursor;
        if (cursor().shape() != shape)
            setCursor(shape);
    }

    static constexpr int kEighthsPerNotch = 120;

    Form& m_form;
    int m_wheelEighths = 0;
    bool m_wheelAcross = false;
};

class QtFormView final : public FormView {
public:
    explicit QtFormView(Form& form)
        : m_form(form), m_window(std::make_unique<FormWidget>(form)), m_focusMark(new FocusMarkWidget(m_window.get()))
    {
    }

    ~QtFormView() override
    {
        // Children go with the window.
        m_widgets.clear();
    }

    void WindowChanged(const WindowState& window) override
    {
        // A window without a caption (the safe-mode window has none) is
        // titled with the program's name. Qt does that for the title the
        // desktop shows, but not for the older one (WM_NAME) that some
        // window managers and tools still read, which it would leave empty.
        m_window->setWindowTitle(window.caption.empty() ? QGuiApplication::applicationDisplayName()
                                                        : FromGame(window.caption));
        m_window->setFixedSize(window.width, window.height);
        m_window->setEnabled(window.enabled);
        switch (window.show) {
        case WindowShow::Hidden:
            m_window->hide();
            break;
        case WindowShow::Shown:
            if (!m_window->shownOnce)
                CentreOnScreen();
            m_window->shownOnce = true;
            ShowNormal();
            break;
        case WindowShow::Minimised:
            m_minimisedBefore = true;
            m_window->showMinimized();
            break;
        }
    }

    void ControlAdded(ControlId control, const ControlState& state) override
    {
        QWidget* parent = state.spec.container == kWindowItself ? m_window.get() : m_widgets.at(state.spec.container);
        QWidget* widget = Make(control, state, parent);
        if (!IsScrollBar(state.spec.kind))
            widget->setAttribute(Qt::WA_TransparentForMouseEvents);
        widget->setFocusPolicy(Qt::NoFocus);
        m_widgets[control] = widget;
        Apply(widget, state);
        m_focusMark->raise();
    }

    void ControlChanged(ControlId control, const ControlState& state) override { Apply(m_widgets.at(control), state); }

    void ControlRemoved(ControlId control) override
    {
        const auto found = m_widgets.find(control);
        if (found == m_widgets.end())
            return;
        QWidget* widget = found->second;
        m_widgets.erase(found);
        // Whatever it held was removed first.
        delete widget;
    }

    void OrderChanged(ControlId, const std::vector<ControlId>& bottomFirst) override
    {
        for (const ControlId control : bottomFirst)
            m_widgets.at(control)->raise();
        m_focusMark->raise();
    }

    void FocusMarkChanged(const std::optional<FocusMark>& mark) override { m_focusMark->SetMark(mark); }

    std::optional<FormPoint> PointerPosition() override
    {
        // The offscreen platform has no pointer of its own to follow.
        if (QGuiApplication::platformName() == QLatin1String("offscreen"))
            return std::nullopt;
        const QPoint at = m_window->mapFromGlobal(QCursor::pos());
        return FormPoint{at.x(), at.y()};
    }

    std::optional<Image> Grab() override
    {
        QCoreApplication::sendPostedEvents();
        const QImage grabbed = m_window->grab().toImage().convertToFormat(QImage::Format_RGB32);
        if (grabbed.isNull())
            return std::nullopt;
        Image image;
        image.width = grabbed.width();
        image.height = grabbed.height();
        image.pixels.resize(static_cast<std::size_t>(image.width) * image.height);
        for (int y = 0; y < image.height; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(grabbed.constScanLine(y));
            for (int x = 0; x < image.width; ++x)
                image.pixels[static_cast<std::size_t>(y) * image.width + x] = row[x] & 0x00FFFFFFu;
        }
        return image;
    }

private:
    static bool IsScrollBar(ControlKind kind)
    {
        return kind == ControlKind::HorizontalScrollBar || kind == ControlKind::VerticalScrollBar;
    }

    QWidget* Make(ControlId control, const ControlState& state, QWidget* parent)
    {
        switch (state.spec.kind) {
        case ControlKind::PictureBox:
            return new PictureWidget(parent, true);
        case ControlKind::PictureDisplay:
            return new PictureWidget(parent, false);
        case ControlKind::Label: {
            auto* label = new QLabel(parent);
            label->setTextFormat(Qt::PlainText);
            label->setWordWrap(true);
            return label;
        }
        case ControlKind::Frame:
            return new QGroupBox(parent);
        case ControlKind::OptionButton:
        case ControlKind::CheckBox:
            return new ChoiceWidget(parent, state.spec.kind);
        case ControlKind::HorizontalScrollBar:
        case ControlKind::VerticalScrollBar: {
            auto* bar = new QScrollBar(
                state.spec.kind == ControlKind::HorizontalScrollBar ? Qt::Horizontal : Qt::Vertical, parent);
            // As a thumb that reports where it was let go.
            bar->setTracking(false);
            // An arrow, a click on the track and a turn of the wheel each
            // move the bar one unit.
            bar->setSingleStep(1);
            bar->setPageStep(1);
            QObject::connect(bar, &QScrollBar::valueChanged, bar,
                             [this, control](int value) { m_form.ScrollTo(control, value); });
            return bar;
        }
        case ControlKind::Line:
            return new LineWidget(parent);
        }
        return new QWidget(parent);
    }

    static void ApplyText(QWidget* widget, const ControlState& state)
    {
        widget->setFont(FontOf(state));
        QPalette palette = widget->palette();
        const QColor text = ColourOf(state.spec.look.xrgb);
        palette.setColor(QPalette::WindowText, text);
        // A frame's title takes the Text colour.
        palette.setColor(QPalette::Text, text);
        palette.setColor(QPalette::Window, Qt::black);
        widget->setPalette(palette);
    }

    void Apply(QWidget* widget, const ControlState& state)
    {
        const QSignalBlocker quiet(widget);
        const ControlRect& rect = state.spec.rect;
        if (state.spec.kind != ControlKind::Line)
            widget->setGeometry(rect.left, rect.top, rect.width, rect.height);
        if (state.clip) {
            // The widget covers only the shown part; the picture keeps its
            // place by drawing from the control's own corner.
            const QRect shown = widget->geometry().intersected(
                QRect(state.clip->left, state.clip->top, state.clip->width, state.clip->height));
            widget->setGeometry(shown.isEmpty() ? QRect(rect.left, rect.top, 0, 0) : shown);
        }
        widget->setEnabled(state.enabled);
        switch (state.spec.kind) {
        case ControlKind::PictureBox:
        case ControlKind::PictureDisplay:
            static_cast<PictureWidget*>(widget)->SetPicture(state);
            break;
        case ControlKind::Label: {
            auto* label = static_cast<QLabel*>(widget);
            ApplyText(label, state);
            label->setText(FromGame(state.spec.caption));
            label->setAlignment((state.spec.look.centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
            break;
        }
        case ControlKind::Frame:
            ApplyText(widget, state);
            static_cast<QGroupBox*>(widget)->setTitle(Literal(state.spec.caption));
            break;
        case ControlKind::OptionButton:
        case ControlKind::CheckBox:
            static_cast<ChoiceWidget*>(widget)->SetState(state);
            break;
        case ControlKind::HorizontalScrollBar:
        case ControlKind::VerticalScrollBar: {
            auto* bar = static_cast<QScrollBar*>(widget);
            bar->setRange(state.minimum, state.maximum);
            bar->setValue(state.value);
            break;
        }
        case ControlKind::Line:
            static_cast<LineWidget*>(widget)->SetLine(state);
            break;
        }
        widget->setVisible(state.visible);
    }

    // Shown normal and at the front. Once a window has been minimised, Qt on
    // X11 keeps the hint to map it minimised even after the window manager
    // has restored it, so that its next show would bring it back minimised;
    // taking the hidden window through minimised and back to normal makes
    // Qt write the hint anew.
    void ShowNormal()
    {
        m_window->setWindowState(m_window->windowState() & ~Qt::WindowMinimized);
        if (QWindow* handle = m_window->windowHandle(); handle && m_minimisedBefore && !m_window->isVisible()) {
            handle->setWindowStates(Qt::WindowMinimized);
            handle->setWindowStates(Qt::WindowNoState);
        }
        m_window->show();
        m_window->raise();
        m_window->activateWindow();
    }

    void CentreOnScreen()
    {
        const QScreen* screen = QGuiApplication::primaryScreen();
        if (!screen)
            return;
        QRect frame(QPoint(0, 0), m_window->size());
        frame.moveCenter(screen->availableGeometry().center());
        m_window->move(frame.topLeft());
    }

    Form& m_form;
    std::unique_ptr<FormWidget> m_window;
    FocusMarkWidget* m_focusMark;  // owned by the window
    bool m_minimisedBefore = false;
    std::map<ControlId, QWidget*> m_widgets;  // owned by their parents
};

}  // namespace

std::unique_ptr<FormView> QtFormBackend::MakeView(Form& form) { return std::make_unique<QtFormView>(form); }

QWidget* FormWindowOf(const Form& form)
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = dynamic_cast<FormWidget*>(widget); window && &window->ShownForm() == &form)
            return window;
    return nullptr;
}

namespace {

// The offscreen platform warns of every window operation it cannot carry
// out (raising, activating); such notes would bury the program's own
// reports, so only Qt's critical and fatal messages get through.
void KeepSeriousMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

}  // namespace

struct OffscreenFormBackend::Parts {
    static QApplication* MakeApplication()
    {
        qInstallMessageHandler(KeepSeriousMessages);
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        static int argc = 1;
        static char name[] = "tumblewick";
        static char* argv[] = {name, nullptr};
        return new QApplication(argc, argv);
    }

    Parts() : application(QApplication::instance() ? nullptr : MakeApplication()) {}
    ~Parts() { delete application; }

    QApplication* application;  // none when the program made its own
    QtFormBackend backend;
};

OffscreenFormBackend::OffscreenFormBackend() : m_parts(std::make_unique<Parts>()) { SetFormBackend(&m_parts->backend); }

OffscreenFormBackend::~OffscreenFormBackend()
{
    if (GetFormBackend() == &m_parts->backend)
        SetFormBackend(nullptr);
}

}  // namespace platform
