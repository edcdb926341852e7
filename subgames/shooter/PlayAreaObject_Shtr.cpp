#include "subgames/shooter/PlayAreaObject_Shtr.h"

void PlayAreaObject_Shtr::LoadCells(const std::string&) {}

void PlayAreaObject_Shtr::PlayTick() {}
