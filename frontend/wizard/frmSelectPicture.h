#pragma once
// Stage 1 of the photo wizard: the player picks a photo, which is read at
// once (beside the event loop, so that a camera's photo does not freeze the
// window) and previewed; Next opens stage 2 with that same decoded photo,
// the one copy the wizard keeps.

#include <memory>
#include <string>

#include "frontend/wizard/PhotoWizard.h"
#include "platform/graphics/Images.h"

namespace frontend {

class frmSelectPicture final : public WizardStage {
public:
    frmSelectPicture(PhotoWizard& wizard, FrontEnd& frontEnd);

    void ChoosePicture();
    void NextStage();
    void PreviousStage();
    std::vector<std::pair<std::string, std::string>> Fields() const override;

private:
    void Design() override;
    void Form_Load() override;
    void Form_Unload() override;

    std::string m_strPictureFile;
    std::shared_ptr<const platform::Image> m_photo;
    platform::ControlId m_image1 = 0;
};

}  // namespace frontend
