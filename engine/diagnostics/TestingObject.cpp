#include "engine/diagnostics/TestingObject.h"

#include "engine/globals/FileUtilities.h"
#include "engine/globals/GlobalVariables.h"
#include "platform/files/Files.h"
#include "platform/ProgramExit.h"

TestingObject::TestingObject()
{
    // The engine may end the program at once (a fatal error); the lines
    // logged so far must reach the disk all the same.
    m_nExitFlusherId = platform::AddExitFlusher([this] { CloseEventFiles(); });
}

TestingObject::~TestingObject()
{
    platform::RemoveExitFlusher(m_nExitFlusherId);
    CloseEventFiles();
    m_cEventFiles.Clear();
    m_cSeverityThresholds.Clear();
}

void TestingObject::Initialize(const std::string& EventID, const std::string& eventFile,
                               EventLogWindow* /*eventWindow*/, std::int16_t severityThreshold)
{
    Register(EventID, CreateEventFile(eventFile), severityThreshold);
}

void TestingObject::RegisterNewEventFile(const std::string& EventID, const std::string& fileName,
                                         std::int16_t severityThreshold)
{
    auto file = CreateEventFile(fileName);
    file->WriteLine("Initializing the Event Log");
    Register(EventID, std::move(file), severityThreshold);
}

void TestingObject::LogEvent(const std::string& message, std::int16_t severity, const std::string& EventID)
{
    const std::int16_t* threshold = m_cSeverityThresholds.Find(EventID);
    if (!threshold || severity < *threshold || !m_bFileOutput)
        return;
    if (auto* file = m_cEventFiles.Find(EventID))
        (*file)->WriteLine(message);
}

std::shared_ptr<platform::TextStream> TestingObject::CreateEventFile(const std::string& fileName)
{
    const std::string path = GlobalVariables::g_strAppPath + "\\" + fileName;
    // The log of the previous run goes now, not when the stream is closed:
    // a run that is killed must not leave the old lines behind as its own.
    if (GlobalVariables::DoesFileExist(path))
        platform::ReplaceFileContents(path, "");
    return GlobalVariables::OpenTextStream(path, GlobalVariables::OpenMode::ForWriting, GlobalVariables::Create::Yes);
}

void TestingObject::Register(const std::string& EventID, std::shared_ptr<platform::TextStream> file,
                             std::int16_t severityThreshold)
{
    m_cEventFiles.Add(std::move(file), EventID);
    m_cSeverityThresholds.Add(severityThreshold, EventID);
}

void TestingObject::CloseEventFiles()
{
    for (auto& file : m_cEventFiles)
        file->Close();
}
