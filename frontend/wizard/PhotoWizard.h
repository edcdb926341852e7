#pragma once
// The photo wizard: four windows shown one at a time while the launcher is
// hidden. Stage 1 picks the photo, stage 2 outlines the face and writes
// face.bmp, stage 3 places it on the suit and writes doctor.bmp, stage 4
// turns photo personalization on. Every way out shows the launcher again;
// files already written stay.

#include <memory>
#include <string>
#include <string_view>

#include "frontend/FrontEnd.h"
#include "frontend/FrontEndForm.h"

namespace frontend {

class frmSelectPicture;
class frmPartitionPicture;
class frmEditDoctorCursor;
class frmDone;

// The wizard's pictures below the program folder.
inline constexpr const char* kFaceFile = "Info\\GlobalReferences\\images\\person\\face.bmp";
inline constexpr const char* kSuitFile = "Info\\GlobalReferences\\images\\person\\doctorsuit.bmp";
inline constexpr const char* kDoctorFile = "Info\\GlobalReferences\\images\\person\\doctor.bmp";

class PhotoWizard final : public WizardEntry {
public:
    explicit PhotoWizard(FrontEnd& frontEnd);
    ~PhotoWizard() override;

    void ShowFirstStage() override;

    frmSelectPicture& SelectPicture() { return *m_select; }
    frmPartitionPicture& PartitionPicture() { return *m_partition; }
    frmEditDoctorCursor& EditDoctorCursor() { return *m_edit; }
    frmDone& Done() { return *m_done; }

private:
    std::unique_ptr<frmSelectPicture> m_select;
    std::unique_ptr<frmPartitionPicture> m_partition;
    std::unique_ptr<frmEditDoctorCursor> m_edit;
    std::unique_ptr<frmDone> m_done;
};

// What the four windows share: the look's load steps, the way back to the
// launcher and the wizard's message boxes.
class WizardStage : public FrontEndForm {
public:
    WizardStage(PhotoWizard& wizard, FrontEnd& frontEnd, std::string name, int widthTwips, int heightTwips,
                std::int16_t pictureCount);

protected:
    // LoadBorders, the title buttons from firstTitle, the pressed offsets,
    // every highlight off.
    void LoadLook(int firstTitle);
    void ShowLauncher();
    // The close: this window hidden and disabled, the launcher shown.
    void LeaveForLauncher();
    // A box titled with the application title.
    static void Tell(const std::string& text);
    // The game path of a file below the program folder.
    std::string ProgramPath(std::string_view fileName);
    PhotoWizard& Wizard() { return m_wizard; }

private:
    PhotoWizard& m_wizard;
};

// The stages' titles, "Stage N of 4", in a black face, heavier than the
// launcher's bold; and the look of each stage's line under its title.
inline const platform::TextLook kStageTitleLook{"Arial Black", 20.25, true, kPaleYellow, false};
inline const platform::TextLook kStepLook = Arial(9.0, Weight::Normal, kPaleYellow);

// The file's name without its folder, for the messages.
std::string FileNameOf(std::string_view path);

}  // namespace frontend
