// An object's data files, read as the object factory reads them: the input
// holds the files of one object folder one after another, each ended by a
// NUL byte, in the order of kFiles; a file whose part is missing is not
// there. The description file is made into an object of the kind it names,
// which loads its data, state, animation, frames, region, sound and script
// files and its children; the object is then released.

#include <array>
#include <filesystem>
#include <string>

#include "engine/globals/GlobalVariables.h"
#include "engine/model/ObjectFactory.h"
#include "fuzz/FuzzSupport.h"
#include "subgames/RegisterAllObjectKinds.h"

namespace {

constexpr std::array<const char*, 10> kFiles = {"desc.txt",     "data.txt",   "states.txt",  "anim.txt",
                                                "frames.txt",   "sounds.txt", "scripts.txt", "script.txt",
                                                "children.txt", "regions.txt"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static fuzz::QuietEngine engine;
    static const fuzz::ScratchFolder folder("objects");
    static const bool registered = (RegisterAllObjectKinds(), true);
    (void)registered;
    engine.Reset();
    fuzz::MakeGlobalTables(folder.Path());
    folder.WriteParts(std::filesystem::path("Info") / "obj", kFiles, fuzz::AsText(data, size));

    try {
        const GameObjectPtr object =
            GlobalVariables::CreateGameObject(folder.Path() + "\\Info\\obj\\desc.txt", 0, nullptr);
        if (object)
            object->Release(true);
    } catch (const fuzz::ProgramEnded&) {
        // A reader that ends the program on bad data has done its part.
    }
    engine.ForgetDialogs();
    return 0;
}
