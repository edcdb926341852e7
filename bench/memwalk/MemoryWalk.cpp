// tumblewick-memwalk: walks the demo headless for a stretch of virtual time
// (10 minutes unless told otherwise) along a fixed round of every screen,
// picking up tools and using them on the patients, and reports the peak
// resident memory and how the resident memory grew over the walk.
//
//   tumblewick-memwalk [--minutes N] [--depth 32|16]

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "bench/engine/DemoSession.h"
#include "engine/logic/GameLogicLayer.h"

namespace {

// kB of a line of /proc/self/status ("VmRSS", "VmHWM"), 0 when not there.
long StatusKb(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.compare(0, field.size() + 1, field + ":") == 0)
            return std::strtol(line.c_str() + field.size() + 1, nullptr, 10);
    }
    return 0;
}

struct Step {
    enum Kind { Click, ClickTool, Move, Wait } kind;
    int x = 0;
    int y = 0;
    int ms = 0;
    const char* tool = nullptr;
};

Step ClickAt(int x, int y) { return {Step::Click, x, y, 0, nullptr}; }
Step MoveTo(int x, int y) { return {Step::Move, x, y, 0, nullptr}; }
Step WaitMs(int ms) { return {Step::Wait, 0, 0, ms, nullptr}; }
Step PickTool(const char* name) { return {Step::ClickTool, 0, 0, 0, name}; }

// One round, from the first floor's hall back to it: the doors, shelf
// items, patients and lift buttons at the places the demo's files give them.
std::vector<Step> Round()
{
    std::vector<Step> steps;
    const auto go = [&steps](int x, int y, int settleMs) {
        steps.push_back(MoveTo(400, 300));
        steps.push_back(MoveTo(x, y));
        steps.push_back(WaitMs(300));
        steps.push_back(ClickAt(x, y));
        steps.push_back(WaitMs(settleMs));
    };
    go(280, 300, 1500);  // the tool room door
    for (const int y : {192, 342})
        for (const int x : {220, 312, 404, 496, 588})
            go(x, y, 600);  // every shelf item
    go(80, 310, 1500);      // back to the hall
    go(110, 300, 1500);     // the patient room
    steps.push_back(PickTool("antiseptanttool"));
    go(290, 350, 2500);  // the puppy
    steps.push_back(PickTool("thermometertool"));
    go(530, 350, 2500);  // the kitten
    steps.push_back(PickTool("handtool"));
    go(80, 310, 1500);   // the hall
    go(460, 300, 1500);  // the lift
    go(400, 365, 1500);  // second floor
    go(110, 300, 1500);  // its patient room
    steps.push_back(PickTool("bandagetool"));
    go(290, 350, 2500);  // the calf
    steps.push_back(PickTool("grapestool"));
    go(530, 350, 2500);  // the monkey
    steps.push_back(PickTool("handtool"));
    go(80, 310, 1500);   // its hall
    go(460, 300, 1500);  // the lift
    go(400, 235, 1500);  // first floor
    return steps;
}

bool ToolCentre(GameLogicLayer& layer, const std::string& name, int& x, int& y)
{
    if (!layer.ToolsScreen())
        return false;
    for (const GameObjectPtr& tool : layer.ToolsScreen()->GetChildren()->Snapshot()) {
        if (tool && tool->GetObjectName() == name && tool->GetVisible()) {
            x = tool->Getxpos() + tool->Getwidth() / 2;
            y = tool->Getypos() + tool->Getheight() / 2;
            return true;
        }
    }
    return false;
}

int Usage()
{
    std::fprintf(stderr, "usage: tumblewick-memwalk [--minutes N] [--depth 32|16]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    int minutes = 10;
    int depth = 32;
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        if (i + 1 >= argc)
            return Usage();
        const int value = std::atoi(argv[++i]);
        if (name == "--minutes" && value > 0)
            minutes = value;
        else if (name == "--depth" && (value == 32 || value == 16))
            depth = value;
        else
            return Usage();
    }

    const long beforeKb = StatusKb("VmRSS");
    bench::DemoSession session(depth);
    if (!session.StartUntilFirstFrame()) {
        std::fprintf(stderr, "tumblewick-memwalk: the demo showed no frame\n");
        return 1;
    }
    const long startedKb = StatusKb("VmRSS");
    session.Click(400, 300);  // past the intro screen
    session.Advance(2000);

    const std::int64_t endMs = static_cast<std::int64_t>(minutes) * 60000;
    const std::vector<Step> round = Round();
    std::vector<long> rssEachMinute;
    std::map<std::string, int> screenVisits;
    int clicks = 0, rounds = 0, toolsMissing = 0;
    std::int64_t nowMs = 2000;
    bool quit = false;
    while (!quit && nowMs < endMs) {
        for (const Step& step : round) {
            switch (step.kind) {
            case Step::Click:
                session.Click(step.x, step.y);
                ++clicks;
                if (const GameObjectPtr screen = session.Layer().CurrentScreen())
                    ++screenVisits[screen->GetObjectName()];
                break;
            case Step::ClickTool: {
                int x = 0, y = 0;
                if (ToolCentre(session.Layer(), step.tool, x, y)) {
                    session.Click(x, y);
                    ++clicks;
                } else {
                    ++toolsMissing;
                }
                break;
            }
            case Step::Move:
                session.Move(step.x, step.y);
                break;
            case Step::Wait:
                for (int waited = 0; waited < step.ms && !quit; waited += 50) {
                    quit = !session.Advance(50);
                    nowMs += 50;
                    if (nowMs % 60000 == 0)
                        rssEachMinute.push_back(StatusKb("VmRSS"));
                }
                break;
            }
            if (quit || nowMs >= endMs)
                break;
        }
        ++rounds;
    }

    std::printf("Memory walkthrough: %d virtual minutes at %d bits, %d rounds, %d clicks, %d frames shown\n", minutes,
                depth, rounds, clicks, session.Headless().Window().PresentCount());
    std::printf("  screens clicked on:");
    for (const auto& [name, count] : screenVisits)
        std::printf(" %s %d", name.c_str(), count);
    std::printf("\n");
    if (toolsMissing > 0)
        std::printf("  tool bar clicks left out (tool not on the bar): %d\n", toolsMissing);
    std::printf("  resident before start      %7ld kB\n", beforeKb);
    std::printf("  resident at the first frame %6ld kB\n", startedKb);
    std::printf("  resident each minute       ");
    for (const long kb : rssEachMinute)
        std::printf(" %ld", kb);
    std::printf(" kB\n");
    const long firstMinuteKb = rssEachMinute.empty() ? startedKb : rssEachMinute.front();
    const long lastKb = StatusKb("VmRSS");
    std::printf("  peak resident (VmHWM)      %7ld kB\n", StatusKb("VmHWM"));
    std::printf("  growth after minute 1      %+7ld kB (%ld kB at the end)\n", lastKb - firstMinuteKb, lastKb);
    if (quit)
        std::printf("  the game asked to quit before the end\n");
    return 0;
}
