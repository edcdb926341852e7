/*
 * Tests of ParseScript and NeedsFrontEnd. Each test hands a script text to ParseScript and checks
 * one of two outcomes: the typed commands it returns, in order and with their source line numbers,
 * or the single error that names the first bad line and leaves the command list empty. Actions are
 * variants read back with std::get, so a wrong alternative throws and fails the test. Two tests
 * also check which parsed actions NeedsFrontEnd marks.
 */
#include "tools/replay/ReplayScript.h"

#include <gtest/gtest.h>

#include <csignal>

using namespace replay;

namespace {

TEST(ReplayScript, ReadsEveryCommand)
{
    const Script script = ParseScript(
        "# a comment\r\n"
        "\r\n"
        "wait 250\r\n"
        "move 10.7 -3.25\n"
        "click 5 6\n"
        "  CLICK 1.5 2 Right  \n"
        "click 1 2 middle\n"
        "answer  Dr. Pip  \n"
        "answer\n"
        "key esc\n"
        "key 13\n"
        "deactivate\n"
        "activate\n"
        "snapshot intro.BMP\n"
        "close");
    ASSERT_FALSE(script.error) << script.error->message;
    // Fifteen lines give thirteen commands, because the first two carry none.
    ASSERT_EQ(script.commands.size(), 13u);
    EXPECT_EQ(script.commands[0].line, 3);
    EXPECT_EQ(std::get<Wait>(script.commands[0].action).ms, 250);
    const auto move = std::get<Move>(script.commands[1].action);
    EXPECT_FLOAT_EQ(move.x, 10.7f);
    EXPECT_FLOAT_EQ(move.y, -3.25f);
    // A click with no button word is a left click; button words match in any case (Right, middle).
    EXPECT_EQ(std::get<Click>(script.commands[2].action).button, platform::MouseButton::Left);
    EXPECT_EQ(std::get<Click>(script.commands[3].action).button, platform::MouseButton::Right);
    EXPECT_FLOAT_EQ(std::get<Click>(script.commands[3].action).x, 1.5f);
    EXPECT_EQ(std::get<Click>(script.commands[4].action).button, platform::MouseButton::Middle);
    // Answer keeps the spaces inside its text but trims those around it; with no text it answers
    // an empty string.
    EXPECT_EQ(std::get<Answer>(script.commands[5].action).text, "Dr. Pip");
    EXPECT_EQ(std::get<Answer>(script.commands[6].action).text, "");
    // The name esc is read as character code 27, and a plain number is taken as the code itself.
    EXPECT_EQ(std::get<Key>(script.commands[7].action).code, 27);
    EXPECT_EQ(std::get<Key>(script.commands[8].action).code, 13);
    EXPECT_TRUE(std::holds_alternative<Deactivate>(script.commands[9].action));
    EXPECT_TRUE(std::holds_alternative<Activate>(script.commands[10].action));
    EXPECT_EQ(std::get<Snapshot>(script.commands[11].action).fileName, "intro.BMP");
    EXPECT_TRUE(std::holds_alternative<Close>(script.commands[12].action));
    EXPECT_EQ(script.commands[12].line, 15);
}

TEST(ReplayScript, TheFirstBadLineStopsEverything)
{
    struct Case {
        const char* text;
        int line;
        const char* inMessage;
    };
    // Each case gives a bad text, the line the error must name and a piece of its message; nan and
    // inf are refused although they parse as floats, and snapshot takes only a plain .bmp name
    // with a stem and no folder.
    const Case cases[] = {
        {"wait 10\njump 3", 2, "unknown command 'jump'"},
        {"wait -1", 1, "out of range"},
        {"wait 1.5", 1, "not milliseconds"},
        {"wait 999999999999", 1, "out of range"},
        {"wait", 1, "expected: wait MS"},
        {"move 1", 1, "expected: move X Y"},
        {"move 1 y", 1, "not a coordinate: 'y'"},
        {"move nan 1", 1, "not a coordinate"},
        {"move inf 1", 1, "not a coordinate"},
        {"click 1 2 thumb", 1, "not a button"},
        {"click 1 2 left extra", 1, "expected: click"},
        {"key 40000", 1, "out of range"},
        {"key f1", 1, "not a key"},
        {"key tab ctrl", 1, "not shift"},
        {"close a b", 1, "expected: close"},
        {"signal kill", 1, "not a signal"},
        {"wheel Image1", 1, "expected: wheel"},
        {"wheel Image1 1.5", 1, "not notches"},
        {"wheel Image1 1 alt", 1, "not shift"},
        {"snapshot ../up.bmp", 1, "plain file name"},
        {"snapshot sub/a.bmp", 1, "plain file name"},
        {"snapshot a.png", 1, "plain file name"},
        {"snapshot .bmp", 1, "plain file name"},
        {"reply maybe", 1, "not a reply"},
        {"reply", 1, "expected: reply"},
        {"press", 1, "expected: press"},
        {"press optHard twice", 1, "not a button"},
        {"press a b c", 1, "expected: press"},
        {"hover", 1, "expected: hover"},
        {"scroll HScroll1", 1, "expected: scroll"},
        {"scroll HScroll1 1.5", 1, "not a value"},
        {"scroll HScroll1 9999999999", 1, "out of range"},
        {"pick", 1, "expected: pick"},
        {"inspect all", 1, "expected: inspect"},
    };
    for (const Case& c : cases) {
        const Script script = ParseScript(c.text);
        ASSERT_TRUE(script.error) << c.text;
        EXPECT_EQ(script.error->line, c.line) << c.text;
        EXPECT_NE(script.error->message.find(c.inMessage), std::string::npos)
            << c.text << ": " << script.error->message;
        // A failed parse returns no commands at all, not the ones before the bad line.
        EXPECT_TRUE(script.commands.empty()) << c.text;
    }
}

TEST(ReplayScript, ReadsTheFrontEndCommands)
{
    // Reply matches in any case, press takes an optional double or button word, pick keeps the
    // spaces inside its path, and pick Cancel gives no path.
    const Script script = ParseScript(
        "reply NO\n"
        "press Picture1(5)\n"
        "press Label2 double\n"
        "press optHard right\n"
        "hover window\n"
        "scroll VScroll1 -2\n"
        "pick  photos/my child.jpg \n"
        "pick Cancel\n"
        "inspect\n"
        "wait 5\n");
    ASSERT_FALSE(script.error) << script.error->message;
    ASSERT_EQ(script.commands.size(), 10u);
    EXPECT_EQ(std::get<Reply>(script.commands[0].action).answer, platform::MessageBoxResult::No);
    const auto press = std::get<Press>(script.commands[1].action);
    EXPECT_EQ(press.control, "Picture1(5)");
    // A press with no word is a single left press.
    EXPECT_EQ(press.button, platform::MouseButton::Left);
    EXPECT_FALSE(press.doubleClick);
    EXPECT_TRUE(std::get<Press>(script.commands[2].action).doubleClick);
    EXPECT_EQ(std::get<Press>(script.commands[3].action).button, platform::MouseButton::Right);
    // The word window is read as kHoverWindow rather than as a control name.
    EXPECT_EQ(std::get<Hover>(script.commands[4].action).control, kHoverWindow);
    EXPECT_EQ(std::get<Scroll>(script.commands[5].action).value, -2);
    EXPECT_EQ(std::get<Pick>(script.commands[6].action).path, "photos/my child.jpg");
    // Pick Cancel leaves the path optional empty.
    EXPECT_FALSE(std::get<Pick>(script.commands[7].action).path);
    EXPECT_TRUE(std::holds_alternative<Inspect>(script.commands[8].action));

    // Only these need the front end; reply works in both modes.
    std::vector<bool> needs;
    for (const Command& command : script.commands)
        needs.push_back(NeedsFrontEnd(command.action));
    // The two false entries are the reply at the start and the wait at the end.
    EXPECT_EQ(needs, (std::vector<bool>{false, true, true, true, true, true, true, true, true, false}));
}

// Named keys reach the game window as their characters (the arrows have
// none) and a front-end window as keys; a character code that names a key
// is that key for a front-end window too.
TEST(ReplayScript, ReadsTheKeysTheSignalsAndTheWheel)
{
    // Key names match in any case, signal names are taken with or without the SIG prefix, and
    // wheel takes a control or window, signed notches and an optional shift.
    const Script script = ParseScript(
        "key Tab shift\n"
        "key left\n"
        "key 32\n"
        "key 65\n"
        "signal TERM\n"
        "signal sighup\n"
        "wheel Image1 -2 shift\n"
        "wheel window 3\n"
        "close QuorrinPrompt\n");
    ASSERT_FALSE(script.error) << script.error->message;
    ASSERT_EQ(script.commands.size(), 9u);
    const auto tab = std::get<Key>(script.commands[0].action);
    // Tab has both a character code and a front-end key, and the shift word marks it held.
    EXPECT_EQ(tab.code, 9);
    EXPECT_EQ(tab.formKey, platform::FormKey::Tab);
    EXPECT_EQ(tab.shift, platform::KeyShift::Held);
    const auto left = std::get<Key>(script.commands[1].action);
    // The left arrow has no character code, only a front-end key.
    EXPECT_FALSE(left.code);
    EXPECT_EQ(left.formKey, platform::FormKey::Left);
    // Code 32 is also the space key for a front-end window, while code 65 names no key.
    EXPECT_EQ(std::get<Key>(script.commands[2].action).formKey, platform::FormKey::Space);
    EXPECT_FALSE(std::get<Key>(script.commands[3].action).formKey);
    EXPECT_EQ(std::get<Signal>(script.commands[4].action).number, SIGTERM);
    EXPECT_EQ(std::get<Signal>(script.commands[5].action).number, SIGHUP);
    const auto across = std::get<Wheel>(script.commands[6].action);
    EXPECT_EQ(across.control, "Image1");
    EXPECT_EQ(across.notches, -2);
    // Shift turns the wheel across; without it the wheel turns down.
    EXPECT_EQ(across.axis, platform::WheelAxis::Across);
    EXPECT_EQ(std::get<Wheel>(script.commands[7].action).axis, platform::WheelAxis::Down);
    EXPECT_EQ(std::get<Close>(script.commands[8].action).window, "QuorrinPrompt");

    std::vector<bool> needs;
    for (const Command& command : script.commands)
        needs.push_back(NeedsFrontEnd(command.action));
    // The wheels and the close with a window name need the front end; keys and signals do not.
    EXPECT_EQ(needs, (std::vector<bool>{false, false, false, false, false, false, true, true, true}));
}

TEST(ReplayScript, AnEmptyScriptHasNoCommands)
{
    // Comment, blank and whitespace-only lines give no error and no commands.
    const Script script = ParseScript("# nothing to do\n\n   \n");
    EXPECT_FALSE(script.error);
    EXPECT_TRUE(script.commands.empty());
}

}  // namespace
