// The memento record; its file format is read and written here.
#include "engine/GameObjectMemento.h"

#include "platform/Files.h"

// FIXME: read name, state, x, y, visible flag and the child records up to "end".
void GameObjectMemento::LoadFromFile(platform::TextStream&) {}

// FIXME: write "begin", the fields, the child records and "end".
void GameObjectMemento::SaveToFile(platform::TextStream&) const {}
