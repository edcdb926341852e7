/*
 * Writes a random soak script for the replay tool from a seed. Writer draws weighted steps from a
 * splitmix64 generator until the virtual time asked for is used up, then ends with the end
 * snapshot and a close. Every step's waits go through Wait, which cuts them so that they add up to
 * exactly virtualMs and a marker snapshot falls on each markEveryMs boundary. The same options
 * always give the same text.
 */
#include "tools/soak/SoakScript.h"

#include <algorithm>
#include <sstream>

namespace soak {

namespace {

// splitmix64: small, fast and the same everywhere, unlike the standard
// library's distributions.
class Random {
public:
    explicit Random(std::uint64_t seed) : m_state(seed) {}

    std::uint64_t Next()
    {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // A whole number in [low, high].
    std::int64_t Between(std::int64_t low, std::int64_t high)
    {
        // Needs low <= high. The result is low plus Next() modulo the span. Example: Between(10,
        // 120) gives 10 + Next() % 111.
        return low + static_cast<std::int64_t>(Next() % static_cast<std::uint64_t>(high - low + 1));
    }

private:
    std::uint64_t m_state;
};

// What one step does, with its weight out of the total below.
enum class Step { Move, Click, RightClick, Pause, LongPause, Focus, AskExit };

struct StepWeight {
    Step step;
    int weight;
};

// The weights add up to 97, so a Move comes about 40 times in 97.
constexpr StepWeight kSteps[] = {
    {Step::Move, 40},     {Step::Click, 30}, {Step::RightClick, 2}, {Step::Pause, 20},
    {Step::LongPause, 2}, {Step::Focus, 2},  {Step::AskExit, 1},
};

Step PickStep(Random& random)
{
    int total = 0;
    for (const StepWeight& entry : kSteps)
        total += entry.weight;
    // Walks down the table, taking away each weight until the pick falls inside one. Example: 75
    // minus 40 leaves 35, minus 30 leaves 5, minus 2 leaves 3, which is below 20, so the step is
    // Pause. The last return is never reached, because the pick is always below the total.
    std::int64_t pick = random.Between(0, total - 1);
    for (const StepWeight& entry : kSteps) {
        if (pick < entry.weight)
            return entry.step;
        pick -= entry.weight;
    }
    return Step::Move;
}

class Writer {
public:
    explicit Writer(const ScriptOptions& options) : m_options(options), m_random(options.seed) {}

    std::string Write()
    {
        m_text << "# soak script: seed " << m_options.seed << ", " << m_options.virtualMs << " ms\n";
        while (m_leftMs > 0)
            WriteStep(PickStep(m_random));
        m_text << "snapshot " << kEndSnapshot << "\nclose\n";
        return m_text.str();
    }

private:
    void WriteStep(Step step)
    {
        switch (step) {
        case Step::Move:
            m_text << "move " << X() << ' ' << Y() << '\n';
            Wait(m_random.Between(10, 120));
            break;
        case Step::Click:
            m_text << "click " << X() << ' ' << Y() << '\n';
            Wait(m_random.Between(50, 600));
            break;
        case Step::RightClick:
            m_text << "click " << X() << ' ' << Y() << " right\n";
            Wait(m_random.Between(50, 600));
            break;
        case Step::Pause:
            Wait(m_random.Between(500, 3000));
            break;
        case Step::LongPause:
            Wait(m_random.Between(3000, 15000));
            break;
        case Step::Focus:
            m_text << "deactivate\n";
            Wait(m_random.Between(100, 5000));
            m_text << "activate\n";
            Wait(m_random.Between(50, 500));
            break;
        case Step::AskExit:
            m_text << "key esc\n";
            Wait(m_random.Between(200, 2000));
            m_text << "click " << m_options.exitNoX << ' ' << m_options.exitNoY << '\n';
            Wait(m_random.Between(100, 500));
            break;
        }
    }
    // Waits never run past the length asked for, so that the total is
    // exact, nor past the next marker, so that each marker is on time.
    void Wait(std::int64_t ms)
    {
        while (ms > 0 && m_leftMs > 0) {
            // Example: with markEveryMs 60000, 59,950 ms waited and a wait of 120, UntilMarker
            // gives 50. That writes "wait 50" and then soak-minute-1.bmp, and the next turn writes
            // "wait 70".
            const std::int64_t part = std::min({ms, m_leftMs, UntilMarker()});
            m_text << "wait " << part << '\n';
            ms -= part;
            m_leftMs -= part;
            // None at the very end: the end snapshot is there, and the
            // process ends before a watcher could read its memory.
            if (m_options.markEveryMs > 0 && m_leftMs > 0 && Waited() % m_options.markEveryMs == 0)
                m_text << "snapshot " << MarkerSnapshot(Waited() / 60000) << '\n';
        }
    }
    std::int64_t Waited() const { return m_options.virtualMs - m_leftMs; }
    std::int64_t UntilMarker() const
    {
        // Without markers, only the time left bounds a wait.
        if (m_options.markEveryMs <= 0)
            return m_leftMs;
        return m_options.markEveryMs - Waited() % m_options.markEveryMs;
    }
    // Coordinates range over 0..width-1 and 0..height-1 of the options.
    std::int64_t X() { return m_random.Between(0, m_options.width - 1); }
    std::int64_t Y() { return m_random.Between(0, m_options.height - 1); }

    // Holds a reference, so the options must outlive the Writer; MakeScript keeps the Writer
    // inside one expression. m_leftMs is declared after m_options, so it is set from options that
    // are already bound.
    const ScriptOptions& m_options;
    Random m_random;
    std::int64_t m_leftMs = m_options.virtualMs;
    std::ostringstream m_text;
};

}  // namespace

// Names the marker after its minute of virtual time. Example: minute 2 gives "soak-minute-2.bmp".
std::string MarkerSnapshot(std::int64_t minute) { return "soak-minute-" + std::to_string(minute) + ".bmp"; }

std::string MakeScript(const ScriptOptions& options) { return Writer(options).Write(); }

}  // namespace soak
