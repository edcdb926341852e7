#include "subgames/bricks/PlayAreaObject_Bkr.h"

void PlayAreaObject_Bkr::LoadCells(const std::string&) {}

void PlayAreaObject_Bkr::PlayTick() {}
