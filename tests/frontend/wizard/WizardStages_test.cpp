// The four windows of the photo wizard as they are made: their captions,
// their titles in the black face inside the bevel, and stage 3's lit button
// going dark when the window loses the focus.
#include <string>

#include "frontend/wizard/PhotoWizard.h"
#include "frontend/wizard/frmDone.h"
#include "frontend/wizard/frmEditDoctorCursor.h"
#include "frontend/wizard/frmPartitionPicture.h"
#include "frontend/wizard/frmSelectPicture.h"
#include "tests/frontend/FrontEndTestSupport.h"

namespace {

class WizardStages : public frontendtest::FrontEndTest {
protected:
    frontend::PhotoWizard& Wizard()
    {
        // Casts the front end's wizard to PhotoWizard, the type that every stage accessor below
        // needs.
        auto* wizard = dynamic_cast<frontend::PhotoWizard*>(StartFrontEnd().Wizard());
        EXPECT_NE(wizard, nullptr);
        return *wizard;
    }
};

TEST_F(WizardStages, EachStageHasItsCaptionAndItsTitleInsideTheBevel)
{
    frontend::PhotoWizard& wizard = Wizard();
    struct Case {
        frontend::FrontEndForm& stage;
        const char* caption;
        const char* titleLabel;
        const char* title;
    };
    // Stage 2's title sits in Label3 and begins with a space, while the other stages use Label1.
    const Case cases[] = {
        {wizard.SelectPicture(), "Personalize Tumblewick", "Label1", "Stage 1 of 4"},
        {wizard.PartitionPicture(), "Draw Points Around the Face", "Label3", " Stage 2 of 4"},
        {wizard.EditDoctorCursor(), "Move the Head Onto the Doctor's Suit", "Label1", "Stage 3 of 4"},
        {wizard.Done(), "Thank You!", "Label1", "Stage 4 of 4"},
    };
    // The margin the title must keep from the window's left, top and right edges.
    constexpr int kBevel = 4;
    for (const Case& c : cases) {
        const platform::Form& window = c.stage.Window();
        EXPECT_EQ(window.Window().caption, c.caption);
        const platform::ControlState& title = window.Control(window.Find(c.titleLabel).value());
        EXPECT_EQ(title.spec.caption, c.title);
        EXPECT_EQ(title.spec.look.font, "Arial Black") << c.title;
        const platform::ControlRect place = title.spec.rect;
        EXPECT_GE(place.left, kBevel) << c.title;
        EXPECT_GE(place.top, kBevel) << c.title;
        EXPECT_LE(place.left + place.width, window.Window().width - kBevel) << c.title;
    }
}

TEST_F(WizardStages, AButtonLitOnStageThreeGoesDarkWhenTheWindowLosesTheFocus)
{
    frontend::frmEditDoctorCursor& stage3 = Wizard().EditDoctorCursor();
    stage3.Show();
    platform::Form& window = stage3.Window();
    // Lighting button 5 is expected to show picture 6, and losing the focus should hide it again
    // while picture 5 stays visible.
    stage3.HighlightButton(5);
    ASSERT_TRUE(window.Control(stage3.Picture1(6)).visible);
    window.LoseFocus();
    EXPECT_TRUE(window.Control(stage3.Picture1(5)).visible);
    EXPECT_FALSE(window.Control(stage3.Picture1(6)).visible);
}

}  // namespace
