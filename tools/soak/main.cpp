// tumblewick-soakgen: writes a seeded random replay script for a soak run;
// plants the crafted objects into the run's game folder; sorts the run's
// standard error into the reports on those objects and everything else.
#include <charconv>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

#include "tools/soak/CraftedObjects.h"
#include "tools/soak/SoakScript.h"

namespace {

constexpr const char* kUsage =
    "usage: tumblewick-soakgen [--seed N] [--minutes M] [--mark-every MINUTES] [--plant GAME_FOLDER]\n"
    "         (the script goes to stdout; --plant also puts the crafted objects into the game folder)\n"
    "       tumblewick-soakgen --unexpected STDERR_FILE\n"
    "         (prints the lines that are not reports on the crafted objects; exit status 1 when there are any)";

template <typename Number>
bool ParseNumber(std::string_view text, Number& value)
{
    const auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), value);
    return problem == std::errc() && end == text.data() + text.size();
}

// The lines of the file that the crafted objects do not account for.
int PrintUnexpected(const char* path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        std::cerr << "tumblewick-soakgen: cannot read " << path << '\n';
        return 2;
    }
    int unexpected = 0;
    for (std::string line; std::getline(file, line);) {
        if (soak::IsReportOnCraftedObjects(line))
            continue;
        std::cout << line << '\n';
        ++unexpected;
    }
    return unexpected == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    soak::ScriptOptions options;
    std::int64_t minutes = 5;
    std::int64_t markMinutes = 0;
    const char* plantInto = nullptr;
    if (argc == 3 && std::string_view(argv[1]) == "--unexpected")
        return PrintUnexpected(argv[2]);
    for (int i = 1; i < argc; ++i) {
        const std::string_view name = argv[i];
        const bool hasValue = i + 1 < argc;
        bool good = false;
        if (name == "--seed" && hasValue)
            good = ParseNumber(argv[++i], options.seed);
        else if (name == "--minutes" && hasValue)
            good = ParseNumber(argv[++i], minutes) && minutes > 0 && minutes <= 7 * 24 * 60;
        else if (name == "--mark-every" && hasValue)
            good = ParseNumber(argv[++i], markMinutes) && markMinutes >= 0 && markMinutes <= 7 * 24 * 60;
        else if (name == "--plant" && hasValue) {
            plantInto = argv[++i];
            good = true;
        }
        if (!good) {
            std::cerr << "tumblewick-soakgen: bad argument '" << name << "'\n" << kUsage << '\n';
            return 2;
        }
    }
    if (plantInto) {
        if (const std::string problem = soak::PlantCraftedObjects(plantInto); !problem.empty()) {
            std::cerr << "tumblewick-soakgen: " << problem << '\n';
            return 1;
        }
    }
    options.virtualMs = minutes * 60 * 1000;
    options.markEveryMs = markMinutes * 60 * 1000;
    std::cout << soak::MakeScript(options);
    return std::cout.good() ? 0 : 1;
}
