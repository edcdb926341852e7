#pragma once
// The event log: messages whose severity reaches the threshold of their
// event id are written, one line each, to that id's file in the program
// folder. The engine registers one id, "general", on "general.txt".

#include <cstdint>
#include <memory>
#include <string>

#include "engine/globals/KeyedCollection.h"

namespace platform {
class TextStream;
}

// A window that would show the log; the engine never gives one.
class EventLogWindow;

class TestingObject {
public:
    TestingObject();
    ~TestingObject();
    TestingObject(const TestingObject&) = delete;
    TestingObject& operator=(const TestingObject&) = delete;

    // Registers an event id on a file (relative to g_strAppPath) made anew.
    // The window is not kept: nothing would ever write to it.
    void Initialize(const std::string& EventID, const std::string& eventFile, EventLogWindow* eventWindow,
                    std::int16_t severityThreshold);
    // As Initialize without a window, and the new file starts with a line.
    void RegisterNewEventFile(const std::string& EventID, const std::string& fileName, std::int16_t severityThreshold);
    // Writes message as one line when severity reaches the id's threshold.
    // An id that was never registered logs nothing.
    void LogEvent(const std::string& message, std::int16_t severity, const std::string& EventID);

    // Neither switch changes after creation.
    bool m_bFileOutput = true;
    bool m_bWindowOutput = false;

private:
    std::shared_ptr<platform::TextStream> CreateEventFile(const std::string& fileName);
    void Register(const std::string& EventID, std::shared_ptr<platform::TextStream> file,
                  std::int16_t severityThreshold);
    void CloseEventFiles();

    KeyedCollection<std::int16_t> m_cSeverityThresholds;
    KeyedCollection<std::shared_ptr<platform::TextStream>> m_cEventFiles;
    int m_nExitFlusherId = 0;
};
