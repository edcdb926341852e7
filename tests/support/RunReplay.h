#pragma once
// Runs tumblewick-replay as a program, the way a player's machine would.

#include <sys/wait.h>

#include <cstdlib>
#include <string>

// Plays the script file on the game folder, writing the trace file and
// sending standard error to errorFile; answers the exit status, or -1 when
// the harness did not exit (a signal ended it).
inline int RunReplay(const std::string& game, const std::string& script, const std::string& trace,
                     const std::string& errorFile = "/dev/null")
{
    const std::string command = std::string("'") + TW_REPLAY_EXE + "' --game '" + game + "' --script '" + script +
                                "' --trace '" + trace + "' 2>'" + errorFile + "'";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
