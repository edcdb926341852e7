#include "frontend/FrontEnd.h"

#include <algorithm>

#include "engine/startup/StartPictures.h"
#include "engine/startup/StartupShutdown.h"
#include "frontend/FrontEndForm.h"
#include "frontend/QuorrinPrompt.h"
#include "frontend/Settings.h"
#include "frontend/frmDifficultyMenu.h"
#include "frontend/frmOptionsMenu.h"
#include "frontend/frmSafeMode.h"
#include "frontend/wizard/PhotoWizard.h"
#include "platform/EndRequest.h"
#include "platform/files/Files.h"
#include "platform/files/InstanceLock.h"
#include "platform/graphics/Display.h"
#include "platform/graphics/MemoryReuse.h"
#include "platform/graphics/PictureStore.h"
#include "platform/sound/Media.h"
#include "platform/time/EventLoop.h"
#include "platform/ProgramExit.h"
#include "platform/Trace.h"

namespace frontend {

namespace {

constexpr std::size_t kStartMemoryBytes = 16 << 20;
// Steps of the walk for the start's pictures in one turn of the idle loop;
// then the launcher answers whatever waits before the walk goes on.
constexpr int kWalkStepsATurn = 8;

}  // namespace

FrontEnd::FrontEnd(std::string programFolder, platform::GameWindow& gameWindow)
    : m_programFolder(std::move(programFolder)), m_gameWindow(gameWindow)
{
    m_launcher = std::make_unique<QuorrinPrompt>(*this);
    m_options = std::make_unique<frmOptionsMenu>(*this);
    m_difficulty = std::make_unique<frmDifficultyMenu>(*this);
    m_safeMode = std::make_unique<frmSafeMode>(*this);
    m_photoWizard = std::make_unique<PhotoWizard>(*this);
    m_wizard = m_photoWizard.get();
}

FrontEnd::~FrontEnd() { platform::SetEndRequestHandler(nullptr); }

void FrontEnd::Start()
{
    // The front end reads and writes the game folder as the game does, so
    // a link in it that leads elsewhere (the links file, the person folder
    // the wizard writes) is refused before the first file is touched.
    platform::ConfineFilesTo(m_programFolder);
    // Before anything shows or checks an address.
    m_links = ReadLinks(m_programFolder);
    // Once the game shows, its window's close runs its shutdown.
    platform::SetEndRequestHandler([this] {
        if (IsGameShown())
            return false;
        m_launcher->Form_Terminate();
    });
    m_launcher->Start();
    platform::GetEventLoop().WhenIdle([this] { PrepareGame(); });
}

// A turn of the readying at a time, each in an idle moment of its own, so
// that the launcher answers the player and the signals between any two,
// whatever the game's files make the walk read.
void FrontEnd::PrepareGame()
{
    if (m_gameScreen || m_preparation == Preparation::Stopped)
        return;
    if (PrepareTurn())
        platform::GetEventLoop().WhenIdle([this] { PrepareGame(); });
}

bool FrontEnd::PrepareTurn()
{
    switch (m_preparation) {
    case Preparation::NotStarted: {
        platform::GetMedia().Prepare();
        // About what the game's start takes from the heap besides its
        // pictures: the back surfaces, the scaled picture, a backing store.
        platform::FaultInMemoryForReuse(kStartMemoryBytes);
        const std::optional<platform::PixelFormat> format = platform::PixelFormatOfDepth(m_settings.nColorDepth);
        if (!format)
            return false;
        m_preparedFormat = *format;
        m_pictureWalk = std::make_unique<GlobalVariables::StartPictureWalk>(m_programFolder);
        m_preparation = Preparation::Walking;
        return true;
    }
    case Preparation::Walking:
        for (int step = 0; step < kWalkStepsATurn; ++step)
            if (!m_pictureWalk->Next()) {
                m_preparation = Preparation::Decoding;
                break;
            }
        return true;
    case Preparation::Decoding: {
        const std::vector<std::string>& pictures = m_pictureWalk->Pictures();
        if (m_nextPicture == pictures.size()) {
            ForgetPreparation(Preparation::Done);
            return false;
        }
        if (std::shared_ptr<const platform::Surface> picture =
                platform::SharedPicture(pictures[m_nextPicture++], m_preparedFormat))
            m_preparedPictures.push_back(std::move(picture));
        return true;
    }
    case Preparation::Done:
    case Preparation::Stopped:
        break;
    }
    return false;
}

void FrontEnd::ForgetPreparation(Preparation next)
{
    m_pictureWalk.reset();
    m_nextPicture = 0;
    m_preparation = next;
}

void FrontEnd::ForgetPreparedGame()
{
    m_preparedPictures.clear();
    if (m_preparation != Preparation::Done)
        ForgetPreparation(Preparation::Stopped);
}

void FrontEnd::ChangeSettings(const Settings& settings)
{
    m_settings = settings;
    ApplySettings(m_settings);
}

void FrontEnd::ShowGameWindow()
{
    // Pictures of another depth than the game's would only count against
    // the total the game's own pictures may take.
    if (platform::PixelFormatOfDepth(m_settings.nColorDepth) != m_preparedFormat)
        ForgetPreparedGame();
    m_gameScreen = StartGame(m_gameWindow, m_programFolder, m_settings);
    ForgetPreparedGame();
    platform::TraceWindow("Figmont_Game_Screen", "shown");
}

FrontEndForm* FrontEnd::TopWindow() const
{
    FrontEndForm* top = nullptr;
    std::uint64_t topOrder = 0;
    for (FrontEndForm* window : m_windows) {
        if (!window->IsLoaded())
            continue;
        const platform::Form& form = window->Window();
        if (form.Window().show != platform::WindowShow::Hidden && form.ShownOrder() > topOrder) {
            top = window;
            topOrder = form.ShownOrder();
        }
    }
    return top;
}

void FrontEnd::Register(FrontEndForm& window) { m_windows.push_back(&window); }

void FrontEnd::Unregister(FrontEndForm& window)
{
    m_windows.erase(std::remove(m_windows.begin(), m_windows.end(), &window), m_windows.end());
}

std::shared_ptr<const platform::Image> FrontEnd::Art(std::string_view name, int width, int height)
{
    const std::string path = ProgramFile(m_programFolder, "Info\\FrontEnd\\" + std::string(name) + ".bmp");
    auto image = platform::LoadImagePart(path, width, height);
    if (!image) {
        platform::Report(path, "cannot be loaded; the button stays black");
        return nullptr;
    }
    return std::make_shared<const platform::Image>(std::move(*image));
}

void FrontEnd::KeepInstanceLock(std::unique_ptr<platform::InstanceLock> lock) { m_instanceLock = std::move(lock); }

void FrontEnd::EndProgram()
{
    platform::TraceEnd();
    platform::EndProgramNow(GlobalVariables::kOrderlyExit);
}

}  // namespace frontend
