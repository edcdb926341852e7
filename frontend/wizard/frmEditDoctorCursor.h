#pragma once
// Stage 3 of the photo wizard: the face from face.bmp on the suit, nudged a
// pixel at a time with four arrows; Next writes the 64-by-128 canvas as
// doctor.bmp and opens stage 4.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "frontend/wizard/PhotoWizard.h"
#include "platform/graphics/Images.h"

namespace frontend {

class frmEditDoctorCursor final : public WizardStage {
public:
    frmEditDoctorCursor(PhotoWizard& wizard, FrontEnd& frontEnd);

    // Reads face.bmp and doctorsuit.bmp; tells which could not be read and
    // answers false.
    bool LoadPictures();
    // Shows this window with the face at its start place (after LoadPictures).
    void CompositePicture();
    void MoveFaceUp();
    void MoveFaceDown();
    void MoveFaceLeft();
    void MoveFaceRight();
    void NextStage();
    void PreviousStage();
    std::vector<std::pair<std::string, std::string>> Fields() const override;

private:
    void Design() override;
    void Form_Load() override;
    void Form_Unload() override;
    void Picture1_LostFocus() override;
    void DrawComposite();
    // The offsets stop at the 16-bit limits.
    static std::int16_t Nudged(std::int16_t offset, int by);

    std::int16_t m_nFaceOffsetX = 0;
    std::int16_t m_nFaceOffsetY = 0;
    std::optional<platform::Image> m_face;
    std::optional<platform::Image> m_suit;
    platform::Image m_canvasImage;
    platform::ControlId m_canvas = 0;
};

}  // namespace frontend
