// What the Qt view of a front-end window shows and how it takes input, on
// the offscreen platform: the marks of option buttons and check boxes, a
// caption wrapped inside its box, lines kept inside their clip, scroll bars
// that move one unit, the pointer over a link, a window that comes back
// normal after it was minimised, and the title of a window without a caption.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QFileDialog>
#include <QGuiApplication>
#include <QFontInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QWheelEvent>
#include <QWidget>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/Desktop.h"
#include "platform/forms/Forms.h"
#include "platform/qt/QtDesktop.h"
#include "platform/qt/QtFormWindow.h"
#include "platform/qt/QtForms.h"
#include "tests/platform/TempFolder.h"

namespace platform {
namespace {

constexpr std::uint32_t kPaleOrange = 0x00FFE0C0u;
constexpr std::uint32_t kWhite = 0x00FFFFFFu;

int Luminance(std::uint32_t xrgb)
{
    return (299 * static_cast<int>((xrgb >> 16) & 0xFFu) + 587 * static_cast<int>((xrgb >> 8) & 0xFFu) +
            114 * static_cast<int>(xrgb & 0xFFu)) /
           1000;
}

ControlSpec Spec(ControlKind kind, const char* name, ControlRect rect, std::string caption = {},
                 std::uint32_t xrgb = kWhite)
{
    ControlSpec spec;
    spec.kind = kind;
    spec.name = name;
    spec.rect = rect;
    spec.caption = std::move(caption);
    spec.look.points = 9.75;
    spec.look.xrgb = xrgb;
    return spec;
}

class QtFormsTest : public ::testing::Test {
protected:
    Image Grabbed(const Form& form)
    {
        QApplication::processEvents();
        const auto image = form.Grab();
        EXPECT_TRUE(image);
        return image ? *image : Image{};
    }

    OffscreenFormBackend backend;
};

// The largest difference of brightness between the two pictures inside rect.
int LargestDifference(const Image& a, const Image& b, ControlRect rect)
{
    int largest = 0;
    for (int y = rect.top; y < rect.top + rect.height; ++y)
        for (int x = rect.left; x < rect.left + rect.width; ++x)
            largest = std::max(largest, std::abs(Luminance(a.At(x, y)) - Luminance(b.At(x, y))));
    return largest;
}

// The same control chosen and not chosen, side by side: the mark shows, in a
// colour far from its fill, and the caption keeps the caption's colour.
TEST_F(QtFormsTest, AChosenButtonAndATickedBoxShowTheirMark)
{
    for (const ControlKind kind : {ControlKind::OptionButton, ControlKind::CheckBox}) {
        Form form("frmChoices", 300, 60);
        const ControlId chosen = form.Add(Spec(kind, "chosen", {10, 10, 120, 25}, "Normal", kPaleOrange));
        form.Add(Spec(kind, "unchosen", {150, 10, 120, 25}, "Normal", kPaleOrange));
        form.SetChecked(chosen, true);
        form.Show();
        const Image shown = Grabbed(form);
        ASSERT_EQ(shown.width, 300);

        // The second control's pixels moved onto the first's place.
        Image unchosen = shown;
        for (int y = 10; y < 35; ++y)
            for (int x = 10; x < 130; ++x)
                unchosen.pixels[static_cast<std::size_t>(y) * 300 + x] = shown.At(x + 140, y);
        const ControlRect mark{10, 10, 25, 25};
        EXPECT_GT(LargestDifference(shown, unchosen, mark), 150) << static_cast<int>(kind);

        bool captionInItsColour = false;
        for (int y = 10; y < 35; ++y)
            for (int x = 40; x < 130; ++x)
                captionInItsColour = captionInItsColour || shown.At(x, y) == kPaleOrange;
        EXPECT_TRUE(captionInItsColour) << static_cast<int>(kind);
    }
}

// The reset box's caption is longer than its box is wide: its last word
// shows on a second line instead of being cut.
TEST_F(QtFormsTest, ACaptionTooLongForOneLineWrapsInsideItsBox)
{
    const ControlRect box{10, 10, 225, 33};
    Form whole("frmWhole", 260, 60);
    whole.Add(Spec(ControlKind::CheckBox, "chkResetGame", box, "Yes, I Want To Cure All The Animals Again"));
    whole.Show();
    Form cut("frmCut", 260, 60);
    cut.Add(Spec(ControlKind::CheckBox, "chkResetGame", box, "Yes, I Want To Cure All The Animals"));
    cut.Show();

    const Image withAgain = Grabbed(whole);
    const Image withoutAgain = Grabbed(cut);
    EXPECT_GT(LargestDifference(withAgain, withoutAgain, box), 150);
    // Nothing is drawn outside the box.
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 260; ++x)
            if (!box.Contains(x, y)) {
                ASSERT_EQ(withAgain.At(x, y), 0u) << x << "," << y;
            }
}

TEST_F(QtFormsTest, ALineShowsOnlyInsideItsClip)
{
    Form form("frmLine", 100, 40);
    const ControlId line = form.Add(Spec(ControlKind::Line, "Line1(1)", {}));
    form.SetClip(line, ControlRect{20, 0, 50, 40});
    form.SetLine(line, {0, 20, 100, 20}, kWhite, 2);
    form.Show();
    const Image shown = Grabbed(form);
    for (int x = 0; x < 100; ++x)
        EXPECT_EQ(shown.At(x, 20), x >= 20 && x < 70 ? kWhite : 0u) << x;
}

QScrollBar* ScrollBarOf(const Form& form)
{
    QWidget* window = FormWindowOf(form);
    return window ? window->findChild<QScrollBar*>() : nullptr;
}

void Press(QWidget* widget, QPoint at)
{
    QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

QPoint Centre(QScrollBar* bar, QStyle::SubControl part)
{
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    option.upsideDown = bar->invertedAppearance();
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, part, bar).center();
}

// A click on the track, on an arrow, and a turn of the wheel each move the
// bar one unit, and the window's owner hears the new value.
TEST_F(QtFormsTest, EachWayOfMovingAScrollBarMovesItOneUnit)
{
    struct Case {
        const char* what;
        ControlKind kind;
    };
    const Case cases[] = {
        {"track", ControlKind::HorizontalScrollBar}, {"arrow", ControlKind::HorizontalScrollBar},
        {"wheel", ControlKind::HorizontalScrollBar}, {"track", ControlKind::VerticalScrollBar},
        {"arrow", ControlKind::VerticalScrollBar},   {"wheel", ControlKind::VerticalScrollBar},
    };
    for (const Case& c : cases) {
        Form form("frmBars", 300, 300);
        const bool across = c.kind == ControlKind::HorizontalScrollBar;
        const ControlId id =
            form.Add(Spec(c.kind, "Bar", across ? ControlRect{0, 280, 280, 17} : ControlRect{280, 0, 17, 280}));
        form.SetScrollRange(id, 0, 30);
        form.Show();
        QApplication::processEvents();
        QScrollBar* bar = ScrollBarOf(form);
        ASSERT_NE(bar, nullptr);
        const std::string what = c.what;
        if (what == "track") {
            Press(bar, Centre(bar, QStyle::SC_ScrollBarAddPage));
        } else if (what == "arrow") {
            Press(bar, Centre(bar, QStyle::SC_ScrollBarAddLine));
        } else {
            const QPoint at = bar->rect().center();
            QWheelEvent wheel(at, bar->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(bar, &wheel);
        }
        EXPECT_EQ(form.Control(id).value, 1) << c.what << (across ? " across" : " down");
    }
}

// The thumb drags; the owner hears where it was let go, once.
TEST_F(QtFormsTest, AScrollBarsThumbDragsAndTellsWhereItWasLetGo)
{
    Form form("frmBars", 300, 300);
    const ControlId id = form.Add(Spec(ControlKind::HorizontalScrollBar, "HScroll1", {0, 280, 280, 17}));
    form.SetScrollRange(id, 0, 100);
    int changes = 0;
    class Changes final : public FormEvents {
    public:
        explicit Changes(int& count) : m_count(count) {}
        void Changed(ControlId) override { ++m_count; }

    private:
        int& m_count;
    } events(changes);
    form.SetEvents(&events);
    form.Show();
    QApplication::processEvents();
    QScrollBar* bar = ScrollBarOf(form);
    ASSERT_NE(bar, nullptr);
    const QPoint from = Centre(bar, QStyle::SC_ScrollBarSlider);
    const QPoint to = from + QPoint(bar->width() / 2, 0);
    const auto send = [bar](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent event(type, at, bar->mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(bar, &event);
    };
    send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, from + QPoint(10, 0), Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(form.Control(id).value, 0);
    send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    EXPECT_GT(form.Control(id).value, 30);
    EXPECT_EQ(changes, 1);
}

TEST_F(QtFormsTest, TheWindowTakesThePointerOfTheControlUnderIt)
{
    Form form("frmLinks", 200, 50);
    const ControlId link = form.Add(Spec(ControlKind::Label, "Label2", {10, 10, 80, 20}, "www.example.org"));
    form.SetPointer(link, PointerShape::ArrowQuestion);
    form.Show();
    QWidget* window = FormWindowOf(form);
    ASSERT_NE(window, nullptr);
    const auto moveTo = [window](QPoint at) {
        QMouseEvent move(QEvent::MouseMove, at, window->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(window, &move);
        return window->cursor().shape();
    };
    EXPECT_EQ(moveTo({20, 20}), Qt::WhatsThisCursor);
    EXPECT_EQ(moveTo({150, 20}), Qt::ArrowCursor);
}

class CountingEvents final : public FormEvents {
public:
    void MouseDown(ControlId, MouseButton, float, float) override { ++presses; }
    int presses = 0;
};

// The launcher minimised, restored by the window manager, left for another
// window and shown again, three times over: it comes back shown and not
// minimised each time, and takes input. A window manager may restore a
// window without telling Qt so (it only gives it the focus); that window is
// restored all the same.
TEST_F(QtFormsTest, AWindowMinimisedAndRestoredComesBackNormal)
{
    for (const bool toldOfTheRestore : {true, false}) {
        Form launcher("QuorrinPrompt", 200, 200);
        CountingEvents events;
        launcher.SetEvents(&events);
        launcher.Add(Spec(ControlKind::PictureBox, "Picture1(5)", {10, 10, 50, 50}));
        Form options("frmOptionsMenu", 200, 200);
        launcher.Show();
        QApplication::processEvents();
        QWidget* window = FormWindowOf(launcher);
        ASSERT_NE(window, nullptr);
        for (int round = 1; round <= 3; ++round) {
            launcher.Minimise();
            QApplication::processEvents();
            ASSERT_TRUE(window->isMinimized());
            // The focus goes elsewhere meanwhile; the restore brings it back.
            QWidget elsewhere;
            elsewhere.show();
            elsewhere.activateWindow();
            QApplication::processEvents();
            if (toldOfTheRestore)
                window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
            window->activateWindow();
            QApplication::processEvents();
            EXPECT_EQ(launcher.Window().show, WindowShow::Shown) << toldOfTheRestore << " round " << round;

            launcher.Hide();
            options.Show();
            options.Hide();
            launcher.Show();
            QApplication::processEvents();
            EXPECT_TRUE(window->isVisible()) << toldOfTheRestore << " round " << round;
            EXPECT_FALSE(window->isMinimized()) << toldOfTheRestore << " round " << round;
            EXPECT_FALSE(window->windowHandle()->windowStates() & Qt::WindowMinimized);
            const int before = events.presses;
            launcher.PointerDown(MouseButton::Left, 20, 20);
            EXPECT_EQ(events.presses, before + 1) << toldOfTheRestore << " round " << round;
        }
    }
}

// The safe-mode window has no caption: the window system is given the
// program's name, in the old title (WM_NAME) too, as for every other window.
TEST_F(QtFormsTest, AWindowWithoutACaptionIsTitledWithTheProgramsName)
{
    Form safeMode("frmSafeMode", 100, 100);
    Form options("frmOptionsMenu", 100, 100);
    options.SetCaption("Options Menu -- Tumblewick");
    safeMode.Show();
    options.Show();
    QApplication::processEvents();
    ASSERT_NE(FormWindowOf(safeMode), nullptr);
    ASSERT_NE(FormWindowOf(options), nullptr);
    EXPECT_FALSE(QGuiApplication::applicationDisplayName().isEmpty());
    EXPECT_EQ(FormWindowOf(safeMode)->windowTitle(), QGuiApplication::applicationDisplayName());
    EXPECT_EQ(FormWindowOf(options)->windowTitle(), "Options Menu -- Tumblewick");
}

class KeyEvents final : public FormEvents {
public:
    void KeyDown(FormKey key, KeyShift shift) override { heard.push_back(Word("down", key, shift)); }
    void KeyUp(FormKey key, KeyShift shift) override { heard.push_back(Word("up", key, shift)); }
    void WheelTurned(ControlId control, WheelAxis axis, int lines) override
    {
        heard.push_back("wheel " + std::to_string(control) + (axis == WheelAxis::Across ? " across " : " down ") +
                        std::to_string(lines));
    }
    std::vector<std::string> heard;

private:
    static std::string Word(const char* what, FormKey key, KeyShift shift)
    {
        const char* const names[] = {"esc", "enter", "tab", "space", "left", "right", "up", "down"};
        return std::string(what) + " " + names[static_cast<int>(key)] + (shift == KeyShift::Held ? " shift" : "");
    }
};

// The window takes the keys the front end uses (Tab and Shift+Tab too,
// which Qt would spend on its own focus), each held key repeating but
// Escape, Enter and Space, and none with Control or Alt held.
TEST_F(QtFormsTest, TheWindowHearsItsKeysOnce)
{
    Form form("frmKeys", 100, 100);
    KeyEvents events;
    form.SetEvents(&events);
    form.Show();
    QWidget* window = FormWindowOf(form);
    ASSERT_NE(window, nullptr);
    const auto send = [window](QEvent::Type type, int key, Qt::KeyboardModifiers modifiers, bool repeat = false) {
        QKeyEvent event(type, key, modifiers, QString(), repeat);
        QApplication::sendEvent(window, &event);
    };
    send(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    send(QEvent::KeyPress, Qt::Key_Backtab, Qt::ShiftModifier);
    send(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
    send(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, true);
    send(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier);
    send(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    send(QEvent::KeyPress, Qt::Key_Escape, Qt::ControlModifier);
    send(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    send(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier, true);
    send(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
    EXPECT_EQ(events.heard, (std::vector<std::string>{"down tab", "down tab shift", "down space", "up space",
                                                      "down enter", "down down", "down down"}));
}

// A notch away from the user turns the content up by the desktop's lines;
// Shift turns it across; parts of a notch add up.
TEST_F(QtFormsTest, TheWheelTurnsByNotchesOverTheControlUnderIt)
{
    Form form("frmWheel", 200, 100);
    const ControlId photo = form.Add(Spec(ControlKind::PictureDisplay, "Image1", {0, 0, 100, 100}));
    KeyEvents events;
    form.SetEvents(&events);
    form.Show();
    QWidget* window = FormWindowOf(form);
    ASSERT_NE(window, nullptr);
    const auto turn = [window](QPoint at, QPoint delta, Qt::KeyboardModifiers modifiers) {
        QWheelEvent wheel(at, window->mapToGlobal(at), QPoint(), delta, Qt::NoButton, modifiers, Qt::NoScrollPhase,
                          false);
        QApplication::sendEvent(window, &wheel);
    };
    const int lines = QApplication::wheelScrollLines();
    turn({50, 50}, {0, 120}, Qt::NoModifier);
    turn({50, 50}, {0, -240}, Qt::ShiftModifier);
    turn({150, 50}, {-120, 0}, Qt::NoModifier);
    turn({50, 50}, {0, -60}, Qt::NoModifier);
    turn({50, 50}, {0, -60}, Qt::NoModifier);
    const std::string over = std::to_string(photo);
    EXPECT_EQ(events.heard, (std::vector<std::string>{"wheel " + over + " down " + std::to_string(-lines),
                                                      "wheel " + over + " across " + std::to_string(2 * lines),
                                                      "wheel -1 across " + std::to_string(lines),
                                                      "wheel " + over + " down " + std::to_string(lines)}));
}

// The focus mark shows over the controls as dots of its colour with black
// between them, and goes when the form takes it away.
TEST_F(QtFormsTest, TheFocusMarkIsDrawnOverTheControls)
{
    Form form("frmFocus", 100, 60);
    const ControlId box = form.Add(Spec(ControlKind::PictureBox, "Picture1(1)", {10, 10, 60, 30}));
    form.SetBackColour(box, 0x00404040u);
    form.Show();
    const Image before = Grabbed(form);
    const ControlRect mark{13, 13, 54, 24};
    form.SetFocusMark(FocusMark{mark, kPaleOrange});
    const Image marked = Grabbed(form);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 100; ++x) {
            const bool edge =
                mark.Contains(x, y) &&
                (x == mark.left || y == mark.top || x == mark.left + mark.width - 1 || y == mark.top + mark.height - 1);
            const std::uint32_t dot = (x - mark.left + y - mark.top) % 2 == 0 ? kPaleOrange : 0u;
            ASSERT_EQ(marked.At(x, y), edge ? dot : before.At(x, y)) << x << "," << y;
        }
    form.SetFocusMark(std::nullopt);
    EXPECT_EQ(Grabbed(form).pixels, before.pixels);
}

// How thick the strokes of the text in the picture are: the mean length of
// its runs of light pixels along the rows.
double MeanStroke(const Image& image)
{
    long light = 0;
    long runs = 0;
    for (int y = 0; y < image.height; ++y) {
        bool was = false;
        for (int x = 0; x < image.width; ++x) {
            const bool on = Luminance(image.At(x, y)) > 128;
            light += on;
            runs += on && !was;
            was = on;
        }
    }
    return runs == 0 ? 0.0 : static_cast<double>(light) / static_cast<double>(runs);
}

// The wizard's titles ask for "Arial Black", which this system has not: the
// black face installed with the front end's fonts stands in (no bold one
// does), its strokes clearly thicker than Arial bold's.
TEST_F(QtFormsTest, ABlackFaceStandsInForArialBlack)
{
    struct Shown {
        QString family;
        QString style;
        double stroke;
    };
    const auto show = [this](const char* face) {
        Form form("frmTitle", 400, 60);
        ControlSpec spec = Spec(ControlKind::Label, "Label1", {0, 0, 400, 60}, "Stage 1 of 4");
        spec.look = {face, 20.25, true, kWhite, false};
        form.Add(spec);
        form.Show();
        const double stroke = MeanStroke(Grabbed(form));
        const auto* label = FormWindowOf(form)->findChild<QLabel*>();
        const QFontInfo info(label->font());
        return Shown{info.family(), info.styleName(), stroke};
    };
    const Shown bold = show("Arial");
    const Shown black = show("Arial Black");
    EXPECT_TRUE(black.family == "Arial Black" || black.style == "Black")
        << black.family.toStdString() << " " << black.style.toStdString();
    EXPECT_GT(black.stroke, bold.stroke * 1.08) << "bold " << bold.stroke << ", black " << black.stroke;
}

// What an open-file dialog showed, and the file it then chose (none: it
// was cancelled).
struct DialogSeen {
    QWidget* owner = nullptr;
    QString folder;
    QStringList filterLabels;
};

DialogSeen ChooseOnce(QtDesktop& desktop, const OpenFileRequest& request, const QString& choice)
{
    DialogSeen seen;
    QTimer::singleShot(0, [&seen, &choice] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        seen.owner = dialog->parentWidget();
        seen.folder = dialog->directory().absolutePath();
        if (const auto* types = dialog->findChild<QComboBox*>("fileTypeCombo"))
            for (int i = 0; i < types->count(); ++i)
                seen.filterLabels << types->itemText(i);
        if (choice.isEmpty()) {
            dialog->reject();
        } else {
            dialog->selectFile(choice);
            QMetaObject::invokeMethod(dialog, "accept");
        }
    });
    desktop.ChooseFileToOpen(request);
    return seen;
}

// The dialog belongs to the window that asks, reads its types as given, and
// opens in the pictures folder (or home) first, then where the last file
// was chosen.
TEST_F(QtFormsTest, TheOpenFileDialogBelongsToItsWindowAndStartsInThePictures)
{
    testing::TempFolder home;
    home.Put("photos/child.bmp", "BM");
    const std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    ::setenv("HOME", home.Path().c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (home.Path() + "/.config").c_str(), 1);

    Form stage1("frmSelectPicture", 100, 100);
    stage1.Show();
    const OpenFileRequest request{"Personalize Tumblewick",
                                  {{"All Image Files (*.jpg, *.jpeg, *.bmp, *.gif)", "*.jpg;*.jpeg;*.bmp;*.gif"},
                                   {"JPEG Files (*.jpg, *.jpeg)", "*.jp*g"}},
                                  &stage1};
    const QString homeFolder = QString::fromStdString(home.Path());
    {
        QtDesktop withoutPictures;
        const DialogSeen seen = ChooseOnce(withoutPictures, request, {});
        EXPECT_EQ(seen.owner, FormWindowOf(stage1));
        EXPECT_EQ(seen.folder, homeFolder);
        EXPECT_EQ(seen.filterLabels,
                  (QStringList{"All Image Files (*.jpg, *.jpeg, *.bmp, *.gif)", "JPEG Files (*.jpg, *.jpeg)"}));
    }
    std::filesystem::create_directories(home.Path() + "/Pictures");
    QtDesktop desktop;
    EXPECT_EQ(ChooseOnce(desktop, request, homeFolder + "/photos/child.bmp").folder, homeFolder + "/Pictures");
    EXPECT_EQ(ChooseOnce(desktop, request, {}).folder, homeFolder + "/photos");

    ::setenv("HOME", oldHome.c_str(), 1);
    ::unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
}  // namespace platform
