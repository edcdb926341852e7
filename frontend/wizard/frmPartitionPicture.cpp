/*
 * Stage 2's window shows the chosen photo at full size inside a fixed area and collects outline
 * points clicked on it. Whenever a scroll offset changes, the photo control moves to (-m_nScrollX,
 * 131 - m_nScrollY) and every outline line shifts by the same amount. The lines therefore stay
 * over the points they mark, while the stored points stay in photo pixels. m_ptrOutline is used
 * from index 1 to m_nNextPoint - 1; each entry holds a point and the Line control joining it to
 * the point before. Next gathers those points, cuts the face with CutFace, previews and saves it,
 * then opens stage 3.
 */
#include "frontend/wizard/frmPartitionPicture.h"

#include <algorithm>
#include <cmath>

#include "frontend/wizard/frmEditDoctorCursor.h"
#include "frontend/wizard/frmSelectPicture.h"
#include "platform/forms/Desktop.h"

namespace frontend {

namespace {

// The window's inner size and the area the photo shows in: below the
// labels (41 + 17 + 73 pixels) and left of and above the scroll bars.
constexpr int kWindowWidth = 795;
constexpr int kWindowHeight = 620;
constexpr int kBarThickness = 17;
constexpr int kPhotoHomeTop = 131;
constexpr int kShownWidth = kWindowWidth - kBarThickness - 4;                    // 774
constexpr int kShownHeight = kWindowHeight - kBarThickness - 4 - kPhotoHomeTop;  // 468
// The photo's view: what of the photo shows (its left 4 columns under the
// bevel), and the part of it the outline's lines show in, clear of the
// bevel, the scroll bars and the band of buttons.
constexpr platform::ControlRect kPhotoView{0, kPhotoHomeTop, kShownWidth, kShownHeight};
constexpr int kBevel = 4;
constexpr platform::ControlRect kOutlineView{kBevel, kPhotoHomeTop, kShownWidth - kBevel, kShownHeight};
// Line elements 1 to 99 lie below the template's index.
constexpr int kLineTemplateIndex = 100;
// The cut's 32-by-32 face, drawn on the window itself.
constexpr platform::ControlRect kPreviewPlace{0, 75, kFaceSide, kFaceSide};

// The least number of steps that brings the last column (or row) into the
// shown area; none when everything shows.
int ScrollMaximum(int photoSide, int shownSide, int step)
{
    const int excess = photoSide - shownSide;
    // The division rounds up. A 1000-pixel-wide photo in 774 pixels leaves 226 over, and with a
    // step of 20 it needs (226 + 19) / 20 = 12 steps. Eleven steps (220 pixels) would leave the
    // last 6 columns hidden.
    return excess > 0 ? (excess + step - 1) / step : 0;
}

}  // namespace

// The window's size is given in twips, kTwipsPerPixel per pixel of the inner sizes above.
frmPartitionPicture::frmPartitionPicture(PhotoWizard& wizard, FrontEnd& frontEnd)
    : WizardStage(wizard, frontEnd, "frmPartitionPicture", kWindowWidth * kTwipsPerPixel,
                  kWindowHeight * kTwipsPerPixel, 14)
{
}

void frmPartitionPicture::Design()
{
    platform::ControlSpec photo;
    photo.kind = platform::ControlKind::PictureDisplay;
    photo.name = "Image1";
    // The size starts at 0 by 0; PlacePhoto sizes the control to the photo once one is loaded.
    photo.rect = {0, kPhotoHomeTop, 0, 0};
    m_image1 = AddControl(photo);
    // Clipping keeps a photo larger than the shown area from drawing over the scroll bars and the
    // window's edges.
    form().SetClip(m_image1, kPhotoView);
    // The title inside the bevel, clear of its 4 pixels.
    AddLabel("Label3", {60, 60, 11805, 555}, " Stage 2 of 4", kStageTitleLook);
    AddLabel("Label4", {0, 600, 11895, 255},
             "    Locate the face in the picture and click around the edges to form an outline. ", kStepLook);
    AddLabel("Label1", {0, 840, 11895, 1095}, "", kStepLook);
    const PictureButton<frmPartitionPicture> buttons[] = {
        {1, "previous2", {120, 840, 2295, 975}, &frmPartitionPicture::DoPrevious},
        {5, "undo", {3480, 840, 2295, 975}, &frmPartitionPicture::DoUndoLine},
        {13, "clear", {5880, 840, 2295, 975}, &frmPartitionPicture::DoResetLines},
        {3, "next2", {9360, 840, 2295, 975}, &frmPartitionPicture::DoNext, KeyRole::DefaultButton},
        {7, "minimise", kTitleButton, &frmPartitionPicture::Minimise, KeyRole::TitleButton},
        {9, "maximise", kTitleButton, &frmPartitionPicture::Maximise, KeyRole::TitleButton},
        {11, "close", kTitleButton, &frmPartitionPicture::Form_Unload, KeyRole::CloseButton},
    };
    AddPictureButtons(buttons);
    platform::ControlSpec bar;
    bar.kind = platform::ControlKind::HorizontalScrollBar;
    bar.name = "HScroll1";
    m_hScroll = AddControl(bar);
    bar.kind = platform::ControlKind::VerticalScrollBar;
    bar.name = "VScroll1";
    m_vScroll = AddControl(bar);
    // This is only the starting state; Form_Resize enables each bar according to the photo's size.
    form().SetEnabled(m_vScroll, false);
    platform::ControlSpec line;
    line.kind = platform::ControlKind::Line;
    // The template's index is 100, above the 1 to 99 that AddPoint gives its copies, so a copy's
    // name never matches the template's.
    line.name = "Line1(" + std::to_string(kLineTemplateIndex) + ")";
    line.visible = false;
    m_lineTemplate = AddControl(line);
    AddLineTemplate();
}

void frmPartitionPicture::Form_Load()
{
    form().SetCaption("Draw Points Around the Face");
    LoadLook(7);
    // The offsets go to 0 before PlacePhoto, so the photo returns to its home place under the
    // labels.
    m_nScrollX = 0;
    m_nScrollY = 0;
    PlacePhoto();
    m_nNextPoint = 1;
    m_ptrOutline.assign(1, PolygonLine{});
    Form_Resize();
}

void frmPartitionPicture::LoadImage(std::shared_ptr<const platform::Image> photo)
{
    Load();
    m_photo = std::move(photo);
    form().SetPicture(m_image1, m_photo);
    // Form_Resize then sets the bars' ranges for this photo and places it at offset 0.
    Form_Resize();
}

void frmPartitionPicture::Form_Resize()
{
    // Every layout puts the view back at the photo's top-left corner, and both bars' values are
    // set to 0 to match.
    m_nScrollX = 0;
    m_nScrollY = 0;
    const int photoWidth = m_photo ? m_photo->width : 0;
    const int photoHeight = m_photo ? m_photo->height : 0;
    const int hTop = kWindowHeight - kBarThickness - 4;
    form().Move(m_hScroll, {4, hTop, kWindowWidth - kBarThickness - 8, kBarThickness});
    form().Move(m_vScroll, {kWindowWidth - kBarThickness - 4, kPhotoHomeTop, kBarThickness, hTop - kPhotoHomeTop - 4});
    const int hMaximum = ScrollMaximum(photoWidth, kShownWidth, m_nScrollStep);
    const int vMaximum = ScrollMaximum(photoHeight, kShownHeight, m_nScrollStep);
    // The values go to 0 before the ranges change, so each value is within any new range,
    // including a maximum of 0.
    form().SetScrollValue(m_hScroll, 0);
    form().SetScrollValue(m_vScroll, 0);
    form().SetScrollRange(m_hScroll, 0, hMaximum);
    form().SetScrollRange(m_vScroll, 0, vMaximum);
    // A bar is disabled when its side of the photo fits, and ScrollBy then ignores it.
    form().SetEnabled(m_hScroll, hMaximum > 0);
    form().SetEnabled(m_vScroll, vMaximum > 0);
    PlacePhoto();
}

void frmPartitionPicture::PlacePhoto()
{
    // The old place is read first so the lines can be moved by exactly the photo's change.
    // Scrolling from 0 to 40 moves the photo's left from 0 to -40, and every line by dx = -40.
    const platform::ControlRect was = form().Control(m_image1).spec.rect;
    platform::ControlRect place{-m_nScrollX, kPhotoHomeTop - m_nScrollY, m_photo ? m_photo->width : 0,
                                m_photo ? m_photo->height : 0};
    form().Move(m_image1, place);
    ShiftLines(place.left - was.left, place.top - was.top);
}

void frmPartitionPicture::ShiftLines(int dx, int dy)
{
    if (dx == 0 && dy == 0)
        return;
    // Only indices 1 to m_nNextPoint - 1 have lines. Both ends of each line move together, and its
    // colour and width are kept.
    for (int i = 1; i < m_nNextPoint; ++i) {
        const platform::ControlState& line = form().Control(m_ptrOutline[i].PolygonLine);
        platform::LineEnds ends = line.ends;
        ends.x1 += dx;
        ends.x2 += dx;
        ends.y1 += dy;
        ends.y2 += dy;
        form().SetLine(m_ptrOutline[i].PolygonLine, ends, line.lineXrgb, line.lineWidth);
    }
}

void frmPartitionPicture::ControlChanged(platform::ControlId control)
{
    // A bar's value counts steps. The offset in pixels is the value times the 20-pixel step, so a
    // value of 3 scrolls 60 pixels.
    if (control == m_hScroll)
        m_nScrollX = form().Control(m_hScroll).value * m_nScrollStep;
    else if (control == m_vScroll)
        m_nScrollY = form().Control(m_vScroll).value * m_nScrollStep;
    else
        return;
    PlacePhoto();
}

void frmPartitionPicture::ArrowKey(platform::FormKey key)
{
    switch (key) {
    case platform::FormKey::Up:
        ScrollBy(m_vScroll, -1);
        break;
    case platform::FormKey::Down:
        ScrollBy(m_vScroll, 1);
        break;
    case platform::FormKey::Left:
        ScrollBy(m_hScroll, -1);
        break;
    case platform::FormKey::Right:
        ScrollBy(m_hScroll, 1);
        break;
    default:
        break;
    }
}

void frmPartitionPicture::ControlWheel(platform::ControlId control, platform::WheelAxis axis, int lines)
{
    // The wheel scrolls only while it is over the photo.
    if (control == m_image1)
        ScrollBy(axis == platform::WheelAxis::Across ? m_hScroll : m_vScroll, lines);
}

void frmPartitionPicture::ScrollBy(platform::ControlId bar, int steps)
{
    const platform::ControlState& state = form().Control(bar);
    if (state.enabled)
        form().ScrollTo(bar, static_cast<int>(std::clamp<std::int64_t>(std::int64_t{state.value} + steps, state.minimum,
                                                                       state.maximum)));
}

void frmPartitionPicture::ControlMouseDown(platform::ControlId control, platform::MouseButton, float x, float y)
{
    // x and y are in the photo's own pixels; AddPoint adds the photo's place to them to draw the
    // line.
    if (control == m_image1)
        AddPoint(x, y);
}

void frmPartitionPicture::AddPoint(float x, float y)
{
    const int n = m_nNextPoint;
    if (n >= kLineTemplateIndex) {
        // No line element is left for a hundredth point.
        platform::GetDesktop().Beep();
        return;
    }
    // The vector grows when needed to hold index n. An entry past m_nNextPoint can still hold an
    // undone point, and it is overwritten here.
    if (static_cast<int>(m_ptrOutline.size()) <= n)
        m_ptrOutline.resize(static_cast<std::size_t>(n) + 1);
    // Rounded to the nearest pixel with halves to even under the default rounding mode, so a click
    // at 10.5 gives 10.
    const OutlinePoint point{static_cast<std::int32_t>(std::lrint(x)), static_cast<std::int32_t>(std::lrint(y))};
    const platform::ControlRect photo = form().Control(m_image1).spec.rect;
    // The line's first end is the new point in window coordinates. A click at (50, 20) with the
    // photo at (-40, 131) lands at (10, 151).
    platform::LineEnds ends{photo.left + point.x, photo.top + point.y, 0, 0};
    // The first point draws a zero-length line at itself. Each later point's line runs back to the
    // first end of the line before it, which is that earlier point.
    if (n == 1) {
        ends.x2 = ends.x1;
        ends.y2 = ends.y1;
    } else {
        const platform::LineEnds& before = form().Control(m_ptrOutline[n - 1].PolygonLine).ends;
        ends.x2 = before.x1;
        ends.y2 = before.y1;
    }
    // Each line copies the hidden template's spec, then takes its own index in its name and is
    // made visible.
    platform::ControlSpec spec = form().Control(m_lineTemplate).spec;
    spec.name = "Line1(" + std::to_string(n) + ")";
    spec.visible = true;
    const platform::ControlId line = AddControl(spec);
    // The line is clipped to the outline view, drawn with colour 0 and width 2, and raised while
    // the photo is sent back, so it draws over the photo.
    form().SetClip(line, kOutlineView);
    form().SetLine(line, ends, 0, 2);
    form().BringToFront(line);
    form().SendToBack(m_image1);
    m_ptrOutline[n] = {line, point};
    // n is below 100 here, so narrowing to int16 loses nothing.
    m_nNextPoint = static_cast<std::int16_t>(n + 1);
}

void frmPartitionPicture::RemoveLine(int index)
{
    // A line whose id is 0, or that is no longer on the form, is skipped. The id is cleared either
    // way, so a second call for the same index removes nothing.
    platform::ControlId& line = m_ptrOutline[index].PolygonLine;
    if (line && form().Has(line))
        form().Remove(line);
    line = 0;
}

void frmPartitionPicture::UndoLine()
{
    // Two points go together, as the wizard always did.
    if (m_nNextPoint == 1)
        return;
    // With one or two points (m_nNextPoint 2 or 3), undo empties the outline at once. From three
    // points up it removes only the last: 4 points (m_nNextPoint 5) become 3.
    if (m_nNextPoint == 2 || m_nNextPoint == 3) {
        for (int i = 1; i < m_nNextPoint; ++i)
            RemoveLine(i);
        m_nNextPoint = 1;
        return;
    }
    m_nNextPoint = static_cast<std::int16_t>(m_nNextPoint - 1);
    RemoveLine(m_nNextPoint);
}

void frmPartitionPicture::ResetLines()
{
    Load();
    for (int i = 1; i < m_nNextPoint; ++i)
        RemoveLine(i);
    m_nNextPoint = 1;
    // The preview goes with the outline, so any preview shown comes from the outline currently
    // drawn.
    RemovePreview();
}

void frmPartitionPicture::ShowPreview(const platform::Image& face)
{
    // The preview control is made once and reused, and it is rebuilt if it has been removed from
    // the form.
    if (!m_preview || !form().Has(m_preview)) {
        platform::ControlSpec preview;
        preview.kind = platform::ControlKind::PictureDisplay;
        preview.name = "Preview";
        preview.rect = kPreviewPlace;
        m_preview = AddControl(preview);
        // Drawn on the window: it takes no input, and the buttons lie over it.
        form().SetEnabled(m_preview, false);
    }
    form().SetPicture(m_preview, std::make_shared<const platform::Image>(face));
    form().BringToFront(m_preview);
}

void frmPartitionPicture::RemovePreview()
{
    if (m_preview && form().Has(m_preview))
        form().Remove(m_preview);
    m_preview = 0;
}

void frmPartitionPicture::Cut()
{
    // The points are passed to CutFace in the order they were clicked.
    std::vector<OutlinePoint> outline;
    for (int i = 1; i < m_nNextPoint; ++i)
        outline.push_back(m_ptrOutline[i].point);
    // With no photo, face stays empty and the same message is shown as when CutFace returns none.
    const std::optional<platform::Image> face = m_photo ? CutFace(*m_photo, outline) : std::nullopt;
    if (!face) {
        Tell("Click at least three points around the face first.");
        return;
    }
    // The preview is shown before saving, so it stays on screen even if the write fails.
    ShowPreview(*face);
    if (!platform::SaveBmp24(*face, ProgramPath(kFaceFile))) {
        Tell("The file face.bmp could not be written.");
        return;
    }
    frmEditDoctorCursor& stage3 = Wizard().EditDoctorCursor();
    // If stage 3 cannot read its pictures, it has already told the user, and this window stays
    // shown.
    if (!stage3.LoadPictures())
        return;
    Hide();
    // CompositePicture shows stage 3 with the face at offset 0.
    stage3.CompositePicture();
}

void frmPartitionPicture::ProcessCommand(const std::string& command)
{
    // Commands are matched by exact text, and any other text does nothing. The Do buttons all
    // route through here.
    if (command == "UndoLine") {
        UndoLine();
    } else if (command == "ResetLines") {
        ResetLines();
    } else if (command == "Previous") {
        // Going back leaves the outline and photo in place; stage 1's NextStage clears the lines
        // when it returns here.
        Hide();
        Wizard().SelectPicture().Show();
        Wizard().SelectPicture().Enable();
    } else if (command == "Next") {
        Cut();
    }
}

void frmPartitionPicture::Form_Unload() { LeaveForLauncher(); }

void frmPartitionPicture::DoNext() { ProcessCommand("Next"); }
void frmPartitionPicture::DoPrevious() { ProcessCommand("Previous"); }
void frmPartitionPicture::DoResetLines() { ProcessCommand("ResetLines"); }
void frmPartitionPicture::DoUndoLine() { ProcessCommand("UndoLine"); }

std::vector<std::pair<std::string, std::string>> frmPartitionPicture::Fields() const
{
    std::string outline;
    // Points are written as x,y and separated by single spaces, for example "10,20 30,40", with
    // none for an empty outline.
    for (int i = 1; i < m_nNextPoint; ++i) {
        if (!outline.empty())
            outline += ' ';
        outline += std::to_string(m_ptrOutline[i].point.x) + "," + std::to_string(m_ptrOutline[i].point.y);
    }
    return {{"m_nNextPoint", std::to_string(m_nNextPoint)}, {"outline", outline}};
}

}  // namespace frontend
