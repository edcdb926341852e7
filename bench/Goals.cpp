#include "bench/Goals.h"

namespace bench {

namespace {

constexpr double kCrowd = 1000;  // the extra doors of the crowded hall (LiveTicks_bench.cpp)

// What the machine charges for a tick that does nothing: a Qt window woken
// by its timer.
Figure EmptyTick() { return Counter("Tick/still_peer", "cpu_per_tick_us"); }

#ifdef TW_WITH_FFMPEG
constexpr const char* kReplayStart = "headless replay start (wait 50, close), whole process, demo, FFmpeg";
#else
constexpr const char* kReplayStart = "headless replay start (wait 50, close), whole process, demo, no sound";
#endif

}  // namespace

const std::vector<GoalRow>& GoalRows()
{
    static const std::vector<GoalRow> rows = {
        // Where a player waits: the launcher's Play to the game, and the launcher itself.
        {"Play to the first game frame, seen on the X screen, vs a minimal Qt program",
         Counter("Program/play_seen", "play_ms"), Counter("Peer/play_seen", "play_ms"), 1.5, GoalUnit::Milliseconds},
        {"Play to the first game frame, offscreen, vs a minimal Qt program", Counter("Program/play", "play_ms"),
         Counter("Peer/play", "play_ms"), 1.5, GoalUnit::Milliseconds},
        {"the launcher: start to its first pixels on the X screen, vs a Qt widgets program",
         Counter("Program/play_seen", "launcher_ms"), Counter("Peer/play_seen", "launcher_ms"), 1.3,
         GoalUnit::Milliseconds},
        {"the launcher: start to its first paint, offscreen, vs a Qt widgets program",
         Counter("Program/play", "launcher_ms"), Counter("Peer/play", "launcher_ms"), 1.3, GoalUnit::Milliseconds},
        {"first build of a patient room from its files, fresh program", Counter("Program/play", "first_build_ms"),
         std::nullopt, 20, GoalUnit::Milliseconds},
        {"photo wizard, 12 MP JPEG: pick to stage 2 shown", Counter("Program/photo_wizard", "wizard_ms"), std::nullopt,
         700, GoalUnit::Milliseconds},

        // Drawing and presenting a frame.
        {"whole full-screen frame, CPU of all threads, vs a plain bilinear AVX2 loop",
         CpuTime("Present/full_screen/32"), CpuTime("Scale/anchor_plain_avx2"), 1.5, GoalUnit::Microseconds},
        {"Frame/draw/32 (drawn in full) vs SDL2 RLE of the same sprites", CpuTime("Frame/draw/32"),
         CpuTime("Sprites/sdl_rle/32"), 1.0, GoalUnit::Microseconds},
        {"Frame/draw/32 (drawn in full) vs one 800x600 memcpy", CpuTime("Frame/draw/32"), CpuTime("Sprites/copy/32"),
         3.0, GoalUnit::Microseconds},
        {"Frame/draw/16 (drawn in full) vs SDL2 RLE", CpuTime("Frame/draw/16"), CpuTime("Sprites/sdl_rle/16"), 1.0,
         GoalUnit::Microseconds},
        {"keyed sprite blits of the busiest screen, 32 bits, vs SDL2 RLE", CpuTime("Sprites/ours/32"),
         CpuTime("Sprites/sdl_rle/32"), 1.05, GoalUnit::Microseconds},
        {"keyed sprite blits of the busiest screen, 16 bits, vs SDL2 RLE", CpuTime("Sprites/ours/16"),
         CpuTime("Sprites/sdl_rle/16"), 0.95, GoalUnit::Microseconds},

        // The live game.
        {"live tick on the hall, mouse moving, all threads, full screen",
         Counter("Live/hall_mouse_moving", "cpu_per_tick_ms"), std::nullopt, 0.2, GoalUnit::Milliseconds},
        {"live game idle on the still hall, CPU of a core", Counter("Live/hall_still", "cpu_percent"), std::nullopt,
         0.3, GoalUnit::Percent},

        // A live draw tick, the whole process's CPU, against what it should cost.
        {"still hall: a tick vs a full-screen Qt window whose 50 ms timer does nothing",
         Counter("Tick/still_hall/32", "cpu_per_tick_ms"), Counter("Tick/still_peer", "cpu_per_tick_ms"), 1.2,
         GoalUnit::Milliseconds},
        {"still hall: the same, the tick only the check that nothing changed",
         Counter("Tick/still_hall/32", "cpu_per_tick_ms"), Counter("Tick/still_peer", "cpu_per_tick_ms"), 1.0,
         GoalUnit::Milliseconds},
        // A crowd's cost as what its objects add to a tick, each: a ratio to the plain hall's tick
        // would carry the machine's price of a wake-up, which differs far more between machines.
        {"hall with 1000 extra doors, mouse moving: what the doors add to a tick, a door",
         Counter("Tick/crowd_mouse_moving/32", "cpu_per_tick_us"),
         Counter("Tick/hall_mouse_moving/32", "cpu_per_tick_us"), 0.5, GoalUnit::Microseconds, Against::AddedPerObject,
         kCrowd, EmptyTick()},
        {"hall with 1000 extra doors, still: what the doors add to a tick, a door",
         Counter("Tick/crowd_still/32", "cpu_per_tick_us"), Counter("Tick/still_hall/32", "cpu_per_tick_us"), 0.02,
         GoalUnit::Microseconds, Against::AddedPerObject, kCrowd, EmptyTick()},
        {"hall built with 1000 extra doors vs with 250 (linear: at most 4x and a tenth)",
         CpuTime("Crowd/hall_built/shared_picture/1000"), CpuTime("Crowd/hall_built/shared_picture/250"), 4.4,
         GoalUnit::Milliseconds},
        {"16 bits: a tick on the hall, mouse moving, vs 32 bits",
         Counter("Tick/hall_mouse_moving/16", "cpu_per_tick_ms"),
         Counter("Tick/hall_mouse_moving/32", "cpu_per_tick_ms"), 1.0, GoalUnit::Milliseconds},
        {"16 bits: a tick on the intro (animating), vs 32 bits", Counter("Tick/intro/16", "cpu_per_tick_ms"),
         Counter("Tick/intro/32", "cpu_per_tick_ms"), 1.0, GoalUnit::Milliseconds},
        {"16 bits: a tick on the still hall, vs 32 bits", Counter("Tick/still_hall/16", "cpu_per_tick_ms"),
         Counter("Tick/still_hall/32", "cpu_per_tick_ms"), 1.0, GoalUnit::Milliseconds},

        // Memory, after a player's clicks: the tool room, the patient room, the puppy treated, its click game.
        {"resident memory in the click game reached by clicks, no sound device", Counter("Program/clicked", "rss_mb"),
         std::nullopt, 75, GoalUnit::Megabytes},
        {"resident memory in the click game reached by clicks, sounds heard",
         Counter("Program/clicked_heard", "rss_mb"), std::nullopt, 90, GoalUnit::Megabytes},
        {"photo wizard, 12 MP JPEG: peak resident memory", Counter("Program/photo_wizard", "peak_mb"), std::nullopt,
         120, GoalUnit::Megabytes},

        // Start-up.
        {"StartUp/first_frame (CPU)", CpuTime("StartUp/first_frame"), std::nullopt, 50, GoalUnit::Milliseconds},
        {kReplayStart, Counter("Process/replay_start/demo", "wall_ms"), std::nullopt, 150, GoalUnit::Milliseconds},
    };
    return rows;
}

}  // namespace bench
