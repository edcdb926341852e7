/*
 * Builds the photo wizard's four stage windows up front. WizardStage gives them the shared look
 * setup, the way back to the launcher and the message boxes. Each stage keeps a reference to the
 * wizard, so the stages can reach one another through its accessors.
 */
#include "frontend/wizard/PhotoWizard.h"

#include "engine/globals/GlobalVariables.h"
#include "frontend/QuorrinPrompt.h"
#include "frontend/Settings.h"
#include "frontend/WindowLook.h"
#include "frontend/wizard/frmDone.h"
#include "frontend/wizard/frmEditDoctorCursor.h"
#include "frontend/wizard/frmPartitionPicture.h"
#include "frontend/wizard/frmSelectPicture.h"
#include "platform/forms/Dialogs.h"

namespace frontend {

// All four windows exist for the wizard's whole life; only their showing changes.
PhotoWizard::PhotoWizard(FrontEnd& frontEnd)
    : m_select(std::make_unique<frmSelectPicture>(*this, frontEnd)),
      m_partition(std::make_unique<frmPartitionPicture>(*this, frontEnd)),
      m_edit(std::make_unique<frmEditDoctorCursor>(*this, frontEnd)),
      m_done(std::make_unique<frmDone>(*this, frontEnd))
{
}

PhotoWizard::~PhotoWizard() = default;

void PhotoWizard::ShowFirstStage()
{
    // The window is shown first and enabled after it.
    m_select->Show();
    m_select->Enable();
}

WizardStage::WizardStage(PhotoWizard& wizard, FrontEnd& frontEnd, std::string name, int widthTwips, int heightTwips,
                         std::int16_t pictureCount)
    : FrontEndForm(frontEnd, std::move(name), widthTwips, heightTwips, pictureCount), m_wizard(wizard)
{
}

void WizardStage::LoadLook(int firstTitle)
{
    LoadBorders();
    // The title buttons are every second picture from firstTitle, the ones between being their
    // pressed twins.
    GlobalVariables::PlaceTitleButtons(*this, Picture1(firstTitle), Picture1(firstTitle + 2), Picture1(firstTitle + 4));
    // Every picture from 1 to PictureCount is paired, so pressed twins sit one pixel right of and
    // below their normals.
    GlobalVariables::OffsetPressedImages(*this, 1, PictureCount());
    HighlightButton(-1);
}

void WizardStage::ShowLauncher()
{
    App().Launcher().Show();
    App().Launcher().Enable();
}

void WizardStage::LeaveForLauncher()
{
    Hide();
    Disable();
    ShowLauncher();
}

void WizardStage::Tell(const std::string& text)
{
    platform::GetDialogs().MessageBox(text, GlobalVariables::g_strAppTitle, platform::MessageBoxButtons::Ok);
}

std::string WizardStage::ProgramPath(std::string_view fileName) { return ProgramFile(App().ProgramFolder(), fileName); }

std::string FileNameOf(std::string_view path)
{
    // Only '/' counts as a separator. "a/b/c.bmp" gives "c.bmp"; a path without '/' comes back
    // whole.
    const std::size_t slash = path.find_last_of('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace frontend
