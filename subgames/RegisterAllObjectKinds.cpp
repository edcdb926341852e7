#include "subgames/RegisterAllObjectKinds.h"

#include "objects/RegisterObjectKinds.h"

namespace {

// Each layer of object kinds registers its own type words; a new layer adds
// its registration here.
constexpr void (*kRegistrations[])() = {
    RegisterObjectKinds,
};

}  // namespace

void RegisterAllObjectKinds()
{
    for (const auto registerKinds : kRegistrations)
        registerKinds();
}
