/*
 * Stage 1's window lets the user pick a photo file and shows it stretched into a 160-by-120
 * preview. The file is read through the event loop's RunAside, which hands the reader a stop flag.
 * A refused or unreadable file leaves the earlier choice in place and says why. Next hands the
 * last good photo to stage 2 after clearing stage 2's outline, and Previous returns to the
 * launcher.
 */
#include "frontend/wizard/frmSelectPicture.h"

#include "engine/globals/GlobalVariables.h"
#include "frontend/wizard/frmPartitionPicture.h"
#include "platform/forms/Desktop.h"
#include "platform/graphics/PhotoFile.h"
#include "platform/time/EventLoop.h"

namespace frontend {

namespace {

platform::OpenFileRequest PhotoRequest(const platform::Form& owner)
{
    // There are four filters, and the first joins all three kinds. The JPEG pattern *.jp*g matches
    // both .jpg and .jpeg.
    return {"Personalize " + GlobalVariables::g_strAppTitle,
            {{"All Image Files (*.jpg, *.jpeg, *.bmp, *.gif)", "*.jpg;*.jpeg;*.bmp;*.gif"},
             {"JPEG Files (*.jpg, *.jpeg)", "*.jp*g"},
             {"Bitmap Files (*.bmp)", "*.bmp"},
             {"GIF Files (*.gif)", "*.gif"}},
            &owner};
}

// Why a file chosen cannot be read, in the player's words.
const char* WhyUnreadable(platform::FileTrouble trouble)
{
    // None, Failed and any value not listed fall through to the general wording after the switch.
    switch (trouble) {
    case platform::FileTrouble::Missing:
        return "it does not exist";
    case platform::FileTrouble::NoPermission:
        return "you do not have permission to read it";
    case platform::FileTrouble::Folder:
        return "it is a folder";
    case platform::FileTrouble::NotAFile:
        return "it is not an ordinary file";
    case platform::FileTrouble::None:
    case platform::FileTrouble::Failed:
        break;
    }
    return "the system could not read it";
}

// The message for a photo that cannot be used; none when it can.
std::string PhotoRefusal(const platform::PhotoRead& photo, const std::string& path)
{
    // None and Abandoned give an empty string; ChoosePicture returns in both cases before it asks
    // for a message.
    switch (photo.problem) {
    case platform::PhotoProblem::None:
    case platform::PhotoProblem::Abandoned:
        return {};
    case platform::PhotoProblem::CannotRead:
        return "The file " + FileNameOf(path) + " cannot be read: " + WhyUnreadable(photo.trouble) +
               ". Please choose another file.";
    case platform::PhotoProblem::TooLarge:
        return "The picture " + FileNameOf(path) +
               " is too large. Please choose one of at most 64 MB and 40 megapixels.";
    case platform::PhotoProblem::NotAPicture:
        // NotAPicture, and any value not listed, get the message after the switch.
        break;
    }
    return "The file " + FileNameOf(path) +
           " is not a picture that can be used. Please choose a JPEG, bitmap or GIF file.";
}

}  // namespace

frmSelectPicture::frmSelectPicture(PhotoWizard& wizard, FrontEnd& frontEnd)
    : WizardStage(wizard, frontEnd, "frmSelectPicture", 5670, 5295, 12)
{
}

void frmSelectPicture::Design()
{
    // The title inside the bevel, clear of its 4 pixels.
    AddLabel("Label1", {120, 60, 5490, 675}, "Stage 1 of 4", kStageTitleLook);
    AddLabel("Label4", {120, 600, 5655, 255}, "Select a Picture", kStepLook);
    const PictureButton<frmSelectPicture> select[] = {
        {5, "select", {840, 960, 4095, 1575}, &frmSelectPicture::ChoosePicture},
    };
    AddPictureButtons(select);
    platform::ControlSpec preview;
    preview.kind = platform::ControlKind::PictureDisplay;
    preview.name = "Image1";
    preview.rect = {112, 160, 160, 120};
    m_image1 = AddControl(preview);
    const PictureButton<frmSelectPicture> buttons[] = {
        {1, "previous1", {600, 4200, 2295, 975}, &frmSelectPicture::PreviousStage},
        {3, "next1", {3240, 4200, 2055, 975}, &frmSelectPicture::NextStage, KeyRole::DefaultButton},
        {7, "minimise", kTitleButton, &frmSelectPicture::Minimise, KeyRole::TitleButton},
        {9, "maximise", kTitleButton, &frmSelectPicture::Maximise, KeyRole::TitleButton},
        {11, "close", kTitleButton, &frmSelectPicture::Form_Unload, KeyRole::CloseButton},
    };
    AddPictureButtons(buttons);
    platform::ControlSpec edge;
    edge.kind = platform::ControlKind::Line;
    edge.name = "Line2";
    const platform::ControlId line2 = AddControl(edge);
    form().SetLine(line2, {377, 0, 377, 353}, 0x00404040u);
    AddLineTemplate();
}

void frmSelectPicture::Form_Load()
{
    form().SetCaption("Personalize " + GlobalVariables::g_strAppTitle);
    LoadLook(7);
    // This window shows its template line.
    if (const auto lines50 = form().Find("Lines(50)")) {
        form().SetVisible(*lines50, true);
        form().SetLine(*lines50, {0, 0, 33, 1}, 0x00808080u);
    }
}

void frmSelectPicture::ChoosePicture()
{
    const std::optional<std::string> chosen = platform::GetDesktop().ChooseFileToOpen(PhotoRequest(form()));
    // A cancelled dialog changes nothing.
    if (!chosen)
        return;
    platform::PhotoRead photo;
    // photo and chosen are captured by reference. The code reads photo as soon as RunAside
    // returns, so it relies on the read having finished by then.
    platform::GetEventLoop().RunAside(
        [&photo, &chosen](const std::atomic<bool>& stop) { photo = platform::ReadPhotoFile(*chosen, &stop); });
    if (photo.problem == platform::PhotoProblem::Abandoned)
        return;  // the program is ending
    if (photo.problem != platform::PhotoProblem::None) {
        Tell(PhotoRefusal(photo, *chosen));
        return;
    }
    // Only a photo read without a problem replaces the file name and the picture; every failure
    // keeps the earlier choice.
    m_strPictureFile = *chosen;
    m_photo = std::move(photo.image);
    // Stretch fits a photo of any size into the preview's fixed rectangle.
    form().SetPicture(m_image1, m_photo, platform::PictureFit::Stretch);
}

void frmSelectPicture::NextStage()
{
    // Next does nothing further until a photo has been read successfully.
    if (!m_photo) {
        Tell("Please select a picture first.");
        return;
    }
    Hide();
    frmPartitionPicture& stage2 = Wizard().PartitionPicture();
    // ResetLines comes before LoadImage, so the old outline and preview are gone before the new
    // photo is placed. LoadImage also puts both scroll offsets back to 0.
    stage2.ResetLines();
    stage2.Show();
    stage2.Enable();
    stage2.LoadImage(m_photo);
}

void frmSelectPicture::PreviousStage()
{
    Hide();
    ShowLauncher();
}

void frmSelectPicture::Form_Unload() { LeaveForLauncher(); }

std::vector<std::pair<std::string, std::string>> frmSelectPicture::Fields() const
{
    // "none" stands in for an empty path, that is, when no file has been chosen yet.
    return {{"m_strPictureFile", m_strPictureFile.empty() ? "none" : m_strPictureFile}};
}

}  // namespace frontend
