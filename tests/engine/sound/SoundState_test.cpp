// Sound states and their players on the headless media service: positions
// and ends follow a hand-moved clock, files are known by a scripted decoder.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/sound/DShowObj.h"
#include "engine/globals/GlobalVariables.h"
#include "engine/sound/SoundState.h"
#include "platform/sound/Media.h"
#include "platform/Trace.h"
#include "platform/headless/HeadlessMedia.h"
#include "support/FakeGameObject.h"
#include "support/SoundFixtures.h"

namespace {

using soundtest::ManualClock;
using soundtest::RecordingDialogs;
using soundtest::ScriptedDecoder;
using soundtest::TempFolder;

// An object with a sound list: it owns the player its sounds share.
class SoundOwner final : public FakeGameObject {
public:
    // Every sound whose parent is this owner gets this one player, so all of them drive and report
    // the same playback.
    std::shared_ptr<DShowObj> GetDShowObj() override { return player; }
    std::shared_ptr<DShowObj> player = std::make_shared<DShowObj>();
};

class TraceRecorder final : public platform::TraceSink {
public:
    void Line(std::string_view kind, std::string_view text) override
    {
        // Kind and text are joined by a space, giving entries such as "sound <path>" or "warn
        // <message>".
        lines.push_back(std::string(kind) + " " + std::string(text));
    }
    std::vector<std::string> lines;
};

class SoundStateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Platform services are global. They are installed here in this order and cleared in
        // reverse in TearDown, before the fixture's own members are destroyed.
        GlobalVariables::ResetAllGlobals();
        GlobalVariables::g_strAppTitle = "Clinic";
        GlobalVariables::g_strAppPath = m_folder.Path().string();
        platform::SetClock(&m_clock);
        platform::SetDialogs(&m_dialogs);
        platform::SetSoundDecoder(&m_decoder);
        m_media = platform::MakeHeadlessMedia();
        // SetMedia gets a raw pointer; m_media keeps ownership, and TearDown clears the pointer
        // before m_media goes away.
        platform::SetMedia(m_media.get());
        platform::SetTraceSink(&m_trace);
        // All three files exist on disk. The decoder is told that bark lasts 2.5 s and purr 4.0 s,
        // while broken.wma is given no length.
        m_folder.Write("info/bark.wma");
        m_folder.Write("info/purr.wma");
        m_folder.Write("info/broken.wma");
        m_decoder.Lasts("bark.wma", 2.5);
        m_decoder.Lasts("purr.wma", 4.0);
    }
    void TearDown() override
    {
        platform::SetTraceSink(nullptr);
        platform::SetMedia(nullptr);
        platform::SetSoundDecoder(nullptr);
        platform::SetDialogs(nullptr);
        platform::SetClock(nullptr);
        GlobalVariables::ResetAllGlobals();
    }

    // Plain concatenation, so relative paths start with a backslash.
    std::string GamePath(const std::string& relative) const { return GlobalVariables::g_strAppPath + relative; }

    // A sound as the object loader makes it.
    std::shared_ptr<SoundState> ObjectSound(const std::shared_ptr<SoundOwner>& owner, const std::string& relative)
    {
        auto sound = std::make_shared<SoundState>();
        // The parent is set before Initialize, as the object loader does. path is a named variable
        // because Initialize may rewrite the caller's string.
        sound->SetParent(owner);
        std::string path = GamePath(relative);
        sound->Initialize(path, SoundScope::Local);
        return sound;
    }
    std::shared_ptr<SoundState> OwnSound(const std::string& relative, SoundScope scope)
    {
        auto sound = std::make_shared<SoundState>();
        std::string path = GamePath(relative);
        sound->Initialize(path, scope);
        return sound;
    }

    TempFolder m_folder;
    ManualClock m_clock;
    RecordingDialogs m_dialogs;
    ScriptedDecoder m_decoder;
    TraceRecorder m_trace;
    std::unique_ptr<platform::Media> m_media;
};

TEST_F(SoundStateTest, WavNameInDataPlaysWmaFileAndRewritesCallersName)
{
    auto sound = std::make_shared<SoundState>();
    std::string path = GamePath("\\info\\bark.WAV");
    sound->Initialize(path, SoundScope::Local);

    // Initialize rewrites the ".WAV" name in the caller's own string to the ".wma" file that is
    // actually played.
    EXPECT_EQ(path, GamePath("\\info\\bark.wma"));
    EXPECT_EQ(sound->GetSound(), path);
    EXPECT_TRUE(sound->GetFileExists());
    sound->PlaySound();
    EXPECT_TRUE(sound->IsPlaying());
    EXPECT_EQ(m_trace.lines, std::vector<std::string>{"sound " + path});
}

TEST_F(SoundStateTest, SoundEndsExactlyAtItsDurationOnTheClock)
{
    auto owner = std::make_shared<SoundOwner>();
    auto bark = ObjectSound(owner, "\\info\\bark.wav");
    bark->PlaySound();

    // The 2.5 s length is 2500 ms on the clock: at 2499 ms the sound plays, at 2500 ms it has
    // ended.
    m_clock.Advance(2499);
    EXPECT_TRUE(bark->IsPlaying());
    m_clock.Advance(1);
    EXPECT_FALSE(bark->IsPlaying());
    // A sound that played to its end stays ended (the loop word plays no part).
    bark->SetLoopState("loop");
    m_clock.Advance(10000);
    EXPECT_FALSE(bark->IsPlaying());
}

TEST_F(SoundStateTest, StoppedPausedAndLoadedSoundsStillCountAsPlaying)
{
    auto owner = std::make_shared<SoundOwner>();
    auto bark = ObjectSound(owner, "\\info\\bark.wav");
    // Loading builds the graph without starting it, and that alone counts as playing.
    bark->LoadSound();
    m_clock.Advance(5000);
    EXPECT_TRUE(bark->IsPlaying()) << "loaded, never run";

    bark->PlaySound();
    m_clock.Advance(1000);
    bark->Pause();
    m_clock.Advance(5000);
    EXPECT_TRUE(bark->IsPlaying()) << "paused";
    // Paused after 1000 ms of play, the position holds at 1.0 s although the clock moves on 5000
    // ms.
    EXPECT_DOUBLE_EQ(owner->player->GetPosition(), 1.0);

    bark->StopSound();
    m_clock.Advance(5000);
    EXPECT_TRUE(bark->IsPlaying()) << "stopped";
    EXPECT_DOUBLE_EQ(owner->player->GetPosition(), 0.0);
}

TEST_F(SoundStateTest, PlayingAgainRestartsFromTheBeginningWithoutDecodingAgain)
{
    auto owner = std::make_shared<SoundOwner>();
    auto bark = ObjectSound(owner, "\\info\\bark.wav");
    bark->PlaySound();
    m_clock.Advance(2000);
    // Playing again at 2000 ms restarts from 0. The end then comes 2500 ms after the restart, with
    // the file decoded only once.
    bark->PlaySound();
    EXPECT_DOUBLE_EQ(owner->player->GetPosition(), 0.0);

    m_clock.Advance(2499);
    EXPECT_TRUE(bark->IsPlaying());
    m_clock.Advance(1);
    EXPECT_FALSE(bark->IsPlaying());
    EXPECT_EQ(m_decoder.decodes["bark.wma"], 1);
}

TEST_F(SoundStateTest, SoundsOfOneObjectShareItsPlayer)
{
    auto owner = std::make_shared<SoundOwner>();
    auto bark = ObjectSound(owner, "\\info\\bark.wav");
    auto purr = ObjectSound(owner, "\\info\\purr.wav");

    bark->PlaySound();
    m_clock.Advance(1000);
    // purr starts at 1000 ms and takes over the owner's player, so the bark stops being what
    // plays.
    purr->PlaySound();  // replaces the bark
    EXPECT_EQ(owner->player->GetFileName(), GamePath("\\info\\purr.wma"));

    // Both report the shared player: after the bark's length the purr goes on.
    m_clock.Advance(2500);
    EXPECT_TRUE(bark->IsPlaying());
    m_clock.Advance(1500);
    EXPECT_FALSE(bark->IsPlaying());
    EXPECT_FALSE(purr->IsPlaying());

    // Stopping one stops whatever the object plays.
    purr->PlaySound();
    m_clock.Advance(1000);
    // Stopping through bark resets the shared player, so purr, stopped too, counts as playing from
    // then on.
    bark->StopSound();
    EXPECT_DOUBLE_EQ(owner->player->GetPosition(), 0.0);
    m_clock.Advance(10000);
    EXPECT_TRUE(purr->IsPlaying());
}

TEST_F(SoundStateTest, MissingFileIsSilentNeverPlayingAndShowsNoBox)
{
    auto owner = std::make_shared<SoundOwner>();
    auto object = ObjectSound(owner, "\\info\\gone.wav");
    auto global = OwnSound("\\info\\gone.wav", SoundScope::Global);
    // One sound of each scope; every operation on a missing file must be a harmless no-op.
    for (const auto& sound : {object, global}) {
        EXPECT_FALSE(sound->GetFileExists());
        sound->LoadSound();
        sound->PlaySound();
        sound->SetVolume(-400);
        sound->Pause();
        sound->StopSound();
        EXPECT_FALSE(sound->IsPlaying());
    }
    EXPECT_FALSE(owner->player->HasGraph());
    EXPECT_TRUE(m_dialogs.boxes.empty());
    EXPECT_TRUE(m_decoder.decodes.empty());
    // Each sound reports its missing file once, when it is set up; playing
    // it adds nothing.
    ASSERT_EQ(m_trace.lines.size(), 2u);
    for (const std::string& line : m_trace.lines)
        EXPECT_TRUE(line.starts_with("warn ") && line.ends_with("/info/gone.wma: is missing; it stays silent")) << line;
}

// A file that exists but cannot be played keeps its graph, which plays
// nothing and counts as playing; every Initialize that builds it again (the
// object played another sound in between) shows the box again.
TEST_F(SoundStateTest, UndecodableFileShowsABoxAtEachFailingInitializeAndCountsAsPlaying)
{
    auto owner = std::make_shared<SoundOwner>();
    auto broken = ObjectSound(owner, "\\info\\broken.wav");
    auto bark = ObjectSound(owner, "\\info\\bark.wav");

    // The broken file still gets a graph in the player, and building it shows the first box.
    broken->PlaySound();
    EXPECT_TRUE(owner->player->HasGraph());
    m_clock.Advance(60000);
    EXPECT_TRUE(broken->IsPlaying()) << "a state waiting for this sound runs on";
    EXPECT_EQ(m_dialogs.boxes.size(), 1u);
    broken->PlaySound();
    broken->LoadSound();
    EXPECT_EQ(m_dialogs.boxes.size(), 1u) << "the graph in the player is not built again";

    // Playing bark replaces the graph, so the next play of broken builds its graph again and shows
    // a second box.
    bark->PlaySound();
    EXPECT_TRUE(bark->IsPlaying());
    broken->PlaySound();
    EXPECT_TRUE(broken->IsPlaying());
    ASSERT_EQ(m_dialogs.boxes.size(), 2u);
    for (const RecordingDialogs::Box& box : m_dialogs.boxes) {
        EXPECT_EQ(box.title, "Clinic");
        EXPECT_NE(box.text.find("broken.wma"), std::string::npos);
        EXPECT_NE(box.text.find("Invalid data"), std::string::npos);
    }
    // Operations on the broken graph are harmless; stopped, it still counts.
    broken->SetVolume(-100);
    broken->SetRate(2.0);
    broken->Pause();
    broken->StopSound();
    EXPECT_TRUE(broken->IsPlaying());
    // The broken graph has no length to report.
    EXPECT_EQ(owner->player->GetDuration(), 0.0);
}

// A file whose header passes may turn out not to play only when its sound
// is decoded: the poll that finds it out shows the same box, once, and the
// graph counts as playing from then on as any that cannot play.
TEST_F(SoundStateTest, AFileFoundUndecodableAfterItsHeaderPassedShowsTheBoxOnceAndCountsAsPlaying)
{
    // The decoder lets the header pass, so the failure shows up only when the sound is first
    // decoded during a poll.
    m_decoder.PassEveryHeader();
    auto owner = std::make_shared<SoundOwner>();
    auto broken = ObjectSound(owner, "\\info\\broken.wav");
    broken->PlaySound();
    EXPECT_TRUE(m_dialogs.boxes.empty()) << "its header passed";
    // A poll 50 ms later finds the failure; this is when the box appears.
    m_clock.Advance(50);
    EXPECT_TRUE(broken->IsPlaying()) << "a state waiting for this sound runs on";
    ASSERT_EQ(m_dialogs.boxes.size(), 1u);
    EXPECT_EQ(m_dialogs.boxes[0].title, "Clinic");
    EXPECT_EQ(m_dialogs.boxes[0].text, "Cannot play the file " + (m_folder.Path() / "info/broken.wma").string() +
                                           ": Invalid data found when processing input");
    m_clock.Advance(60000);
    EXPECT_TRUE(broken->IsPlaying());
    broken->PlaySound();
    m_clock.Advance(50);
    EXPECT_TRUE(broken->IsPlaying());
    // Neither the wait nor playing again brings a second box for this player.
    EXPECT_EQ(m_dialogs.boxes.size(), 1u) << "once for the player";
}

TEST_F(SoundStateTest, GlobalSoundLoadsAtOnceAndLocalOnFirstPlay)
{
    auto global = OwnSound("\\info\\bark.wav", SoundScope::Global);
    // A global sound is decoded as soon as it is initialized; a local one waits for its first
    // play.
    EXPECT_EQ(m_decoder.decodes["bark.wma"], 1);
    auto music = OwnSound("\\info\\purr.wav", SoundScope::Local);
    EXPECT_EQ(m_decoder.decodes.count("purr.wma"), 0u);
    EXPECT_FALSE(music->IsPlaying()) << "no graph yet";

    music->PlaySound();
    music->SetVolume(-400);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_EQ(m_decoder.decodes["purr.wma"], 1);
    // Moved to 3.5 s in the 4.0 s purr, the sound ends after 500 ms of clock.
    music->SetPosition(3.5);
    m_clock.Advance(500);
    EXPECT_FALSE(music->IsPlaying());
}

TEST_F(SoundStateTest, SoundWhoseParentHasNoPlayerOrIsGoneDoesNothing)
{
    auto owner = std::make_shared<SoundOwner>();
    // This owner returns no player, so its sounds have nothing to play through.
    owner->player = nullptr;
    auto withoutPlayer = ObjectSound(owner, "\\info\\bark.wav");
    withoutPlayer->PlaySound();
    EXPECT_FALSE(withoutPlayer->IsPlaying());

    auto gone = std::make_shared<SoundOwner>();
    auto orphan = ObjectSound(gone, "\\info\\bark.wav");
    // The sound keeps only a back reference, so once the owner is released it finds no player.
    // Nothing is traced either way.
    gone.reset();  // the back reference does not keep the object alive
    orphan->PlaySound();
    orphan->SetVolume(-400);
    EXPECT_FALSE(orphan->IsPlaying());
    EXPECT_TRUE(m_trace.lines.empty());
}

TEST_F(SoundStateTest, WithoutDecoderEverySoundCountsAsMissing)
{
    // Without a decoder, a file that exists on disk still counts as missing, and no box is shown.
    platform::SetSoundDecoder(nullptr);
    auto global = OwnSound("\\info\\bark.wav", SoundScope::Global);
    EXPECT_FALSE(global->GetFileExists());
    global->PlaySound();
    EXPECT_FALSE(global->IsPlaying());
    EXPECT_TRUE(m_dialogs.boxes.empty());
}

TEST_F(SoundStateTest, LoopWordIsStoredWithoutRegardToCase)
{
    SoundState sound;
    // Only the exact word "loop", in any case, turns looping on; "loops" does not.
    sound.SetLoopState("LOOP");
    EXPECT_TRUE(sound.GetDoWeLoop());
    sound.SetLoopState("loops");
    EXPECT_FALSE(sound.GetDoWeLoop());
}

// The clamping setters of the player write the clamped value back.
TEST_F(SoundStateTest, PlayerClampsVolumeBalanceAndRate)
{
    DShowObj player;
    player.Initialize(GamePath("\\info\\bark.wma"));
    struct IntCase {
        std::int32_t given, expected;
    };
    // Volume clamps to the range -10000 to 0 and balance to -10000 to 10000. Each clamped value is
    // written back into the caller's variable.
    for (IntCase c : {IntCase{100, 0}, {-20000, -10000}, {-400, -400}}) {
        std::int32_t volume = c.given;
        player.SetVolume(volume);
        EXPECT_EQ(volume, c.expected);
        EXPECT_EQ(player.GetVolume(), c.expected);
    }
    for (IntCase c : {IntCase{20000, 10000}, {-20000, -10000}, {300, 300}}) {
        std::int32_t balance = c.given;
        player.SetBalance(balance);
        EXPECT_EQ(balance, c.expected);
        EXPECT_EQ(player.GetBalance(), c.expected);
    }
    struct RateCase {
        double given, expected;
    };
    // Rate cannot go below 0.1, whether it is given as zero or as a negative.
    for (RateCase c : {RateCase{0.0, 0.1}, {-2.0, 0.1}, {2.0, 2.0}}) {
        double rate = c.given;
        player.SetRate(rate);
        EXPECT_DOUBLE_EQ(rate, c.expected);
        EXPECT_DOUBLE_EQ(player.GetRate(), c.expected);
    }
    // Position clamps to between 0 and bark's 2.5 s length.
    for (RateCase c : {RateCase{-1.0, 0.0}, {9.0, 2.5}, {1.25, 1.25}}) {
        double position = c.given;
        player.SetPosition(position);
        EXPECT_DOUBLE_EQ(position, c.expected);
        EXPECT_DOUBLE_EQ(player.GetPosition(), c.expected);
    }
    double middle = 1.0;
    player.SetPosition(middle);
    // Seeking also stays inside 0 and the 2.5 s length.
    player.SeekSound(-5.0);
    EXPECT_DOUBLE_EQ(player.GetPosition(), 0.0);
    player.SeekSound(100.0);
    EXPECT_DOUBLE_EQ(player.GetPosition(), 2.5);
}

TEST_F(SoundStateTest, RateMovesThePositionFasterOnTheClock)
{
    DShowObj player;
    player.Initialize(GamePath("\\info\\bark.wma"));
    double rate = 2.0;
    // At rate 2 the 2.5 s sound ends after 1250 ms of clock: it still plays at 1249 ms and has
    // ended at 1250 ms.
    player.SetRate(rate);
    player.Play();
    m_clock.Advance(1249);
    EXPECT_TRUE(player.StillPlaying(0));
    m_clock.Advance(1);
    EXPECT_FALSE(player.StillPlaying(0));
}

TEST_F(SoundStateTest, PlayerWithoutGraphDoesNothing)
{
    DShowObj player;
    std::int32_t volume = 50;
    // Values are clamped even with no graph loaded, but playing does nothing, and duration and
    // rate read as 0.
    player.SetVolume(volume);
    EXPECT_EQ(volume, 0) << "clamped even without a graph";
    double position = 5.0;
    player.SetPosition(position);
    player.Play();
    EXPECT_FALSE(player.StillPlaying(0));
    EXPECT_EQ(player.GetDuration(), 0.0);
    EXPECT_EQ(player.GetRate(), 0.0);
    EXPECT_TRUE(m_trace.lines.empty());
}

TEST_F(SoundStateTest, SameFileInAnotherCaseIsNotRenderedAgain)
{
    DShowObj player;
    player.Initialize(GamePath("\\info\\bark.wma"));
    player.Play();
    m_clock.Advance(1000);
    // The same path in another case keeps the graph that is loaded, so playback stays at 1.0 s.
    player.Initialize(GamePath("\\INFO\\BARK.WMA"));
    EXPECT_DOUBLE_EQ(player.GetPosition(), 1.0);
    player.Remove();
    EXPECT_FALSE(player.HasGraph());
    // Remove drops the graph but keeps the file name as first given, in its original case.
    EXPECT_EQ(player.GetFileName(), GamePath("\\info\\bark.wma"));
}

}  // namespace
