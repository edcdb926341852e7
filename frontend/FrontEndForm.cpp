#include "frontend/FrontEndForm.h"

#include <cmath>

#include "frontend/FrontEnd.h"
#include "frontend/WindowLook.h"
#include "platform/forms/Desktop.h"

namespace frontend {

namespace {

std::string ElementName(std::string_view array, int index)
{
    return std::string(array) + "(" + std::to_string(index) + ")";
}

constexpr int kLineTemplateIndex = 50;

}  // namespace

FrontEndForm::FrontEndForm(FrontEnd& frontEnd, std::string name, int widthTwips, int heightTwips,
                           std::int16_t pictureCount)
    : m_frontEnd(frontEnd),
      m_name(std::move(name)),
      m_widthTwips(widthTwips),
      m_heightTwips(heightTwips),
      m_pictureCount(pictureCount)
{
    m_frontEnd.Register(*this);
}

FrontEndForm::~FrontEndForm() { m_frontEnd.Unregister(*this); }

void FrontEndForm::Load()
{
    if (m_loaded)
        return;
    m_loaded = true;
    m_pictures.clear();
    m_presses.clear();
    m_lineTemplate = 0;
    m_form = std::make_unique<platform::Form>(m_name, static_cast<int>(std::lround(WidthPixels())),
                                              static_cast<int>(std::lround(HeightPixels())));
    m_unloadedForm.reset();
    m_form->SetEvents(this);
    Design();
    Form_Load();
}

void FrontEndForm::Unload()
{
    if (!m_loaded)
        return;
    m_form->Hide();
    m_form->SetEvents(nullptr);
    m_unloadedForm = std::move(m_form);
    m_loaded = false;
}

platform::Form& FrontEndForm::Window()
{
    Load();
    return *m_form;
}

void FrontEndForm::Show() { Window().Show(); }
void FrontEndForm::Hide() { Window().Hide(); }
void FrontEndForm::Enable() { Window().SetEnabled(true); }
void FrontEndForm::Disable() { Window().SetEnabled(false); }
void FrontEndForm::Minimise() { Window().Minimise(); }

platform::ControlId FrontEndForm::Picture1(int index) const
{
    const auto found = m_pictures.find(index);
    return found == m_pictures.end() ? 0 : found->second;
}

std::vector<int> FrontEndForm::PictureIndexes() const
{
    std::vector<int> indexes;
    for (const auto& [index, control] : m_pictures)
        indexes.push_back(index);
    return indexes;
}

void FrontEndForm::HighlightButton(std::int16_t Index)
{
    Load();
    if (Index % 2 == 0)
        return;
    for (int i = 1; i <= m_pictureCount; ++i)
        if (const platform::ControlId picture = Picture1(i))
            m_form->SetVisible(picture, i % 2 == 1);
    if (Index > 0) {
        if (const platform::ControlId normal = Picture1(Index))
            m_form->SetVisible(normal, false);
        if (const platform::ControlId lit = Picture1(Index + 1))
            m_form->SetVisible(lit, true);
    }
}

void FrontEndForm::PressButton(std::int16_t Index)
{
    if (Index < 1)
        return;
    const int normal = Index % 2 == 1 ? Index : Index - 1;
    const auto found = m_presses.find(normal);
    if (found != m_presses.end() && found->second)
        found->second();
}

void FrontEndForm::Maximise() { platform::GetDesktop().Beep(); }

platform::ControlId FrontEndForm::AddControl(platform::ControlSpec spec) { return m_form->Add(spec); }

platform::ControlId FrontEndForm::AddText(platform::ControlKind kind, std::string name, platform::ControlId container,
                                          TwipsRect where, std::string caption, platform::TextLook look)
{
    platform::ControlSpec spec;
    spec.kind = kind;
    spec.name = std::move(name);
    spec.container = container;
    spec.rect = where.InPixels();
    spec.caption = std::move(caption);
    spec.look = std::move(look);
    return AddControl(std::move(spec));
}

platform::ControlId FrontEndForm::AddLabel(std::string name, TwipsRect where, std::string caption,
                                           platform::TextLook look)
{
    return AddText(platform::ControlKind::Label, std::move(name), platform::kWindowItself, where, std::move(caption),
                   std::move(look));
}

platform::ControlId FrontEndForm::AddFrame(std::string name, TwipsRect where, std::string caption,
                                           platform::TextLook look)
{
    return AddText(platform::ControlKind::Frame, std::move(name), platform::kWindowItself, where, std::move(caption),
                   std::move(look));
}

platform::ControlId FrontEndForm::AddOption(std::string name, platform::ControlId frame, TwipsRect where,
                                            std::string caption, platform::TextLook look)
{
    return AddText(platform::ControlKind::OptionButton, std::move(name), frame, where, std::move(caption),
                   std::move(look));
}

platform::ControlId FrontEndForm::AddPicture(int index, std::string_view art, platform::ControlRect where)
{
    platform::ControlSpec spec;
    spec.kind = platform::ControlKind::PictureBox;
    spec.name = ElementName("Picture1", index);
    spec.rect = where;
    const platform::ControlId picture = AddControl(std::move(spec));
    m_form->SetPicture(picture, App().Art(art, where.width, where.height));
    m_pictures[index] = picture;
    return picture;
}

void FrontEndForm::AddPictureButton(int index, std::string_view art, TwipsRect where, std::function<void()> press)
{
    AddPicture(index, art, where.InPixels());
    AddPicture(index + 1, std::string(art) + "_lit", where.InPixels());
    m_presses[index] = std::move(press);
}

void FrontEndForm::AddLineTemplate()
{
    platform::ControlSpec spec;
    spec.kind = platform::ControlKind::Line;
    spec.name = ElementName("Lines", kLineTemplateIndex);
    spec.visible = false;
    m_lineTemplate = AddControl(std::move(spec));
}

void FrontEndForm::LoadBorders()
{
    // The new elements start hidden, as copies of the hidden template do.
    std::vector<platform::ControlId> lines;
    for (int i = 1; i <= 16; ++i) {
        platform::ControlSpec spec = m_form->Control(m_lineTemplate).spec;
        spec.name = ElementName("Lines", i);
        spec.visible = false;
        lines.push_back(AddControl(std::move(spec)));
    }
    const auto bevel = BevelLines(WidthPixels(), HeightPixels());
    for (std::size_t i = 0; i < bevel.size(); ++i) {
        m_form->SetVisible(lines[i], true);
        m_form->SetLine(lines[i], bevel[i].ends, m_form->Control(lines[i]).lineXrgb);
        m_form->BringToFront(lines[i]);
        m_form->SetLine(lines[i], bevel[i].ends, bevel[i].xrgb);
    }
}

int FrontEndForm::IndexOf(platform::ControlId control) const
{
    for (const auto& [index, picture] : m_pictures)
        if (picture == control)
            return index;
    return -1;
}

void FrontEndForm::MouseMove(platform::ControlId control, float, float)
{
    if (control == platform::kWindowItself) {
        Form_MouseMove();
        return;
    }
    const int index = IndexOf(control);
    if (index >= 0)
        HighlightButton(static_cast<std::int16_t>(index));
    else
        ControlMouseMove(control);
}

void FrontEndForm::MouseDown(platform::ControlId control, platform::MouseButton button, float x, float y)
{
    if (control == platform::kWindowItself)
        return;
    const int index = IndexOf(control);
    if (index >= 0)
        PressButton(static_cast<std::int16_t>(index));
    else
        ControlMouseDown(control, button, x, y);
}

void FrontEndForm::Click(platform::ControlId control)
{
    if (control != platform::kWindowItself)
        ControlClick(control);
}

void FrontEndForm::DoubleClick(platform::ControlId control)
{
    if (control != platform::kWindowItself)
        ControlDoubleClick(control);
}

void FrontEndForm::Changed(platform::ControlId control) { ControlChanged(control); }

void FrontEndForm::CloseRequested() { Form_Unload(); }

}  // namespace frontend
