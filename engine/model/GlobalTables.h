#pragma once
// The global tables of module GlobalVariables: global sounds, scripts and
// game objects read once at start-up from the folder "\Info\", and the two
// sets of patient scripts installed before any script is read.

#include <memory>
#include <string>
#include <string_view>

#include "engine/scripts/Command.h"
#include "engine/model/GameObject.h"

class SoundState;
class ScriptState;
namespace platform {
class DirectDrawSurface7;
class TextStream;
}  // namespace platform

namespace GlobalVariables {

// Whether the normal-mode or the safe-mode variants are copied. A variant
// that is missing is reported and its active script stays as it was.
void InstallFirstPatientScriptSet(bool normalModeScripts);
void InstallSecondPatientScriptSet(bool normalModeScripts);

// The list of the global objects' description files, after the program folder.
inline constexpr const char* kGlobalObjectsList = "\\Info\\globalgameobjects.txt";

void LoadGlobalSoundStates();
void LoadGlobalScriptStates();
// Reads a global script list (a full path) into g_cGlobalScriptStates.
void LoadScriptStatesFile(const std::string& fileName);
// The include file named on an include line of a global script (its macros
// expanded against its own text), for reading.
std::unique_ptr<platform::TextStream> OpenGlobalSubscript(const std::string& fileName);
// surface: the game window's device context, handed to every object made;
// parent: what their messages climb to (the game logic layer).
void LoadGlobalGameObjects(GdiHandle surface, const std::shared_ptr<ParentObject>& parent);

// False while shutdown releases the global objects or before the table
// exists; otherwise whether a global object bears the name (any case).
bool DoesGlobalObjectExist(std::string_view name);

// The first entry of the table whose name equals name (any case), or none.
GameObjectPtr GetGlobalObject(std::string_view name);
std::shared_ptr<SoundState> GetGlobalSoundState(std::string_view name);
std::shared_ptr<ScriptState> GetGlobalScriptState(std::string_view name);
// The global picture table is never filled, so this answers none.
std::shared_ptr<platform::DirectDrawSurface7> GetGlobalPicture(std::string_view name);

}  // namespace GlobalVariables
