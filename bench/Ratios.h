#pragma once
// Side-by-side figures: a benchmark names the runs of the same program it is
// compared with, and the reporter prints the ratios once every run is done.

#include <string>

namespace bench {

// After the run, prints "<name>: ratio to copy X, ratio to peer Y" for the
// runs that ran; an empty name leaves that ratio out.
void Compare(const std::string& name, const std::string& copyName, const std::string& peerName);

}  // namespace bench
