#pragma once
// The servers the benchmarks of the program as a player runs it need beside
// it: an X server of 1920 by 1080 to watch the program on from outside, and
// a sound server with a sound device (a sink that plays into nothing), for
// the game as it runs where sounds are heard. Each is the one the caller
// named, or one the benchmark program starts for itself at the first use,
// on a free display or a socket in its scratch folder, and stops at its end.

#include <string>

namespace bench {

// The X display named on the command line (--x-display=:N); none by default.
void UseXDisplay(const std::string& display);

struct Server {
    std::string address;  // empty: none, and why not
    std::string why;
};

// ":N" of an X server whose screen is 1920 by 1080.
const Server& XServer();
// "unix:PATH" of a sound server that offers one sound device.
const Server& SoundServer();
// A sound server address where none answers: the game then has no sound
// device, whatever the machine has.
std::string NoSoundServer();

}  // namespace bench
