/*
 * Stage 3's window lays the cut face over the suit picture and lets the user move it one pixel per
 * arrow click. LoadPictures must succeed before CompositePicture, which resets both offsets to 0
 * and draws. Each arrow changes one offset through Nudged and redraws through ComposeDoctor into
 * m_canvasImage, which is also the canvas's picture. NextStage saves that same image as
 * doctor.bmp, so the file holds exactly what was last shown. PreviousStage returns to stage 2 with
 * its outline cleared.
 */
#include "frontend/wizard/frmEditDoctorCursor.h"

#include <algorithm>
#include <limits>

#include "frontend/wizard/DoctorComposite.h"
#include "frontend/wizard/FaceCut.h"
#include "frontend/wizard/frmDone.h"
#include "frontend/wizard/frmPartitionPicture.h"

namespace frontend {

frmEditDoctorCursor::frmEditDoctorCursor(PhotoWizard& wizard, FrontEnd& frontEnd)
    : WizardStage(wizard, frontEnd, "frmEditDoctorCursor", 5280, 6090, 18)
{
}

void frmEditDoctorCursor::Design()
{
    // The title inside the bevel, clear of its 4 pixels.
    AddLabel("Label1", {120, 60, 5100, 675}, "Stage 3 of 4", kStageTitleLook);
    AddLabel("Label2", {120, 600, 4695, 375}, "Move the face so that it aligns with the doctor's coat. ", kStepLook);
    // The canvas's drawing area, inside its 1-pixel border at (136, 112).
    platform::ControlSpec canvas;
    canvas.kind = platform::ControlKind::PictureBox;
    canvas.name = "Picture1(0)";
    canvas.rect = {137, 113, kDoctorWidth, kDoctorHeight};
    m_canvas = AddControl(canvas);
    form().SetBackColour(m_canvas, kFaceGreyXrgb);
    const PictureButton<frmEditDoctorCursor> buttons[] = {
        {5, "up", {1920, 960, 1335, 735}, &frmEditDoctorCursor::MoveFaceUp},
        {13, "left", {720, 2280, 1215, 735}, &frmEditDoctorCursor::MoveFaceLeft},
        {15, "right", {3120, 2280, 1335, 735}, &frmEditDoctorCursor::MoveFaceRight},
        {17, "down", {1920, 3720, 1335, 735}, &frmEditDoctorCursor::MoveFaceDown},
        {1, "previous3", {480, 4920, 2055, 975}, &frmEditDoctorCursor::PreviousStage},
        {3, "next3", {3000, 4920, 1935, 975}, &frmEditDoctorCursor::NextStage, KeyRole::DefaultButton},
        {7, "minimise", kTitleButton, &frmEditDoctorCursor::Minimise, KeyRole::TitleButton},
        {9, "maximise", kTitleButton, &frmEditDoctorCursor::Maximise, KeyRole::TitleButton},
        {11, "close", kTitleButton, &frmEditDoctorCursor::Form_Unload, KeyRole::CloseButton},
    };
    AddPictureButtons(buttons);
    AddLineTemplate();
}

void frmEditDoctorCursor::Form_Load()
{
    form().SetCaption("Move the Head Onto the Doctor's Suit");
    LoadLook(7);
}

bool frmEditDoctorCursor::LoadPictures()
{
    m_face = platform::LoadImageFile(ProgramPath(kFaceFile));
    // Only the part the picture shows is kept, however large the file.
    m_suit = platform::LoadImagePart(ProgramPath(kSuitFile), kSuitWidth, kSuitHeight);
    if (!m_face || !m_suit) {
        // m_face is checked to name the file at fault. If the face was read, the suit is the one
        // that failed; if both failed, only face.bmp is named.
        Tell(std::string("The picture ") + (m_face ? "doctorsuit.bmp" : "face.bmp") + " could not be read.");
        return false;
    }
    return true;
}

void frmEditDoctorCursor::CompositePicture()
{
    m_nFaceOffsetX = 0;
    m_nFaceOffsetY = 0;
    Show();
    Enable();
    DrawComposite();
}

void frmEditDoctorCursor::DrawComposite()
{
    // Without both pictures nothing is drawn, and the canvas keeps whatever image it had before.
    if (!m_face || !m_suit)
        return;
    m_canvasImage = ComposeDoctor(*m_face, *m_suit, m_nFaceOffsetX, m_nFaceOffsetY);
    form().SetPicture(m_canvas, std::make_shared<const platform::Image>(m_canvasImage));
}

std::int16_t frmEditDoctorCursor::Nudged(std::int16_t offset, int by)
{
    // The sum is taken in int and clamped to the int16 range before narrowing. For example, 32767
    // + 1 stays 32767 instead of wrapping to -32768.
    return static_cast<std::int16_t>(std::clamp<int>(offset + by, std::numeric_limits<std::int16_t>::min(),
                                                     std::numeric_limits<std::int16_t>::max()));
}

void frmEditDoctorCursor::MoveFaceUp()
{
    m_nFaceOffsetY = Nudged(m_nFaceOffsetY, -1);
    DrawComposite();
}

void frmEditDoctorCursor::MoveFaceDown()
{
    m_nFaceOffsetY = Nudged(m_nFaceOffsetY, 1);
    DrawComposite();
}

void frmEditDoctorCursor::MoveFaceLeft()
{
    m_nFaceOffsetX = Nudged(m_nFaceOffsetX, -1);
    DrawComposite();
}

void frmEditDoctorCursor::MoveFaceRight()
{
    m_nFaceOffsetX = Nudged(m_nFaceOffsetX, 1);
    DrawComposite();
}

void frmEditDoctorCursor::NextStage()
{
    // A failed write leaves this window shown so the user can try again. Stage 4 opens only after
    // doctor.bmp has been written.
    if (!platform::SaveBmp24(m_canvasImage, ProgramPath(kDoctorFile))) {
        Tell("The file doctor.bmp could not be written.");
        return;
    }
    Hide();
    Wizard().Done().Show();
    Wizard().Done().Enable();
}

void frmEditDoctorCursor::PreviousStage()
{
    Hide();
    frmPartitionPicture& stage2 = Wizard().PartitionPicture();
    stage2.Show();
    stage2.Enable();
    // ResetLines runs after stage 2 is shown. It removes the earlier outline and its preview, so
    // the face has to be outlined afresh.
    stage2.ResetLines();
}

void frmEditDoctorCursor::Form_Unload() { LeaveForLauncher(); }

// A lit button goes dark when its window loses the focus.
void frmEditDoctorCursor::Picture1_LostFocus() { HighlightButton(-1); }

std::vector<std::pair<std::string, std::string>> frmEditDoctorCursor::Fields() const
{
    // Each offset is reported as a name and its decimal text.
    return {{"m_nFaceOffsetX", std::to_string(m_nFaceOffsetX)}, {"m_nFaceOffsetY", std::to_string(m_nFaceOffsetY)}};
}

}  // namespace frontend
