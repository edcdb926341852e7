/*
 * Builds the peer's command line on a game copy: the intro backdrop, the launcher's size, and an
 * optional self-click delay.
 */
#include "bench/play/Peer.h"

namespace bench {

std::vector<std::string> PeerCommand(const std::string& gameCopy, int clickAfterMs)
{
    std::vector<std::string> command{TW_PEER_EXE, gameCopy + "/Info/screens/introscreen/picture.bmp",
                                     std::to_string(kLauncherWidth), std::to_string(kLauncherHeight)};
    // At zero or below, no flag is added, so the peer waits for a real click.
    if (clickAfterMs > 0)
        command.insert(command.end(), {"--click-after", std::to_string(clickAfterMs)});
    return command;
}

}  // namespace bench
