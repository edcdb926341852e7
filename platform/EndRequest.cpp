#include "platform/EndRequest.h"

#include <utility>

namespace platform {

namespace {

EndRequestHandler& InstalledHandler()
{
    static EndRequestHandler handler;
    return handler;
}

}  // namespace

void SetEndRequestHandler(EndRequestHandler handler) { InstalledHandler() = std::move(handler); }

bool HandleEndRequest()
{
    // A copy: the handler may end the front end, which takes itself back.
    const EndRequestHandler handler = InstalledHandler();
    return handler && handler();
}

}  // namespace platform
