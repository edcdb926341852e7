#pragma once
// Stage 2 of the photo wizard: the photo at its natural size, scrolled in a
// 774-by-468 area under the button band (by the bars, the arrow keys and
// the wheel); each click on it adds an outline point and a line from the
// point before. Next cuts the face out, writes face.bmp and opens stage 3.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "frontend/wizard/FaceCut.h"
#include "frontend/wizard/PhotoWizard.h"
#include "platform/graphics/Images.h"

namespace frontend {

// One outline point: where it was clicked, in photo pixels (32-bit, so a
// photo of any allowed size can be outlined), and its line element.
struct PolygonLine {
    platform::ControlId PolygonLine = 0;
    OutlinePoint point;
};

class frmPartitionPicture final : public WizardStage {
public:
    frmPartitionPicture(PhotoWizard& wizard, FrontEnd& frontEnd);

    void ResetLines();
    void LoadImage(std::shared_ptr<const platform::Image> photo);
    void ProcessCommand(const std::string& command);
    void DoNext();
    void DoPrevious();
    void DoResetLines();
    void DoUndoLine();
    std::vector<std::pair<std::string, std::string>> Fields() const override;

private:
    void Design() override;
    void Form_Load() override;
    void Form_Unload() override;
    void ControlMouseDown(platform::ControlId control, platform::MouseButton button, float x, float y) override;
    void ControlChanged(platform::ControlId control) override;
    // The arrow keys move a bar one step; the wheel over the photo moves the
    // vertical bar (across: the horizontal one) a step a line.
    void ArrowKey(platform::FormKey key) override;
    void ControlWheel(platform::ControlId control, platform::WheelAxis axis, int lines) override;
    // As the user moving the bar by steps (none when it is disabled).
    void ScrollBy(platform::ControlId bar, int steps);
    // The layout: the scroll bars for the photo's size, both offsets 0.
    // It also runs when the window is restored from minimised.
    void Form_Resize() override;
    void AddPoint(float x, float y);
    void UndoLine();
    void Cut();
    // Moves the photo to its place for the scroll offsets, the lines with it.
    void PlacePhoto();
    void ShiftLines(int dx, int dy);
    void RemoveLine(int index);
    // The cut's face at (0, 75) until the outline is next emptied.
    void ShowPreview(const platform::Image& face);
    void RemovePreview();

    const std::int32_t m_nScrollStep = 20;
    std::int32_t m_nScrollX = 0;
    std::int32_t m_nScrollY = 0;
    std::int16_t m_nNextPoint = 1;
    std::vector<PolygonLine> m_ptrOutline;  // entry 0 unused
    std::shared_ptr<const platform::Image> m_photo;
    platform::ControlId m_image1 = 0;
    platform::ControlId m_hScroll = 0;
    platform::ControlId m_vScroll = 0;
    platform::ControlId m_lineTemplate = 0;
    platform::ControlId m_preview = 0;
};

}  // namespace frontend
