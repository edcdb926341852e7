#include "subgames/clickgame/PlayAreaObject_Bob.h"

void PlayAreaObject_Bob::LoadCells(const std::string&) {}

void PlayAreaObject_Bob::PlayTick() {}
