// tumblewick-soakgen: writes a seeded random replay script for a soak run;
// plants the crafted objects into the run's game folder; sorts the run's
// standard error into the reports on those objects and everything else.
#include <cstdint>
#include <fstream>
#include <iostream>
#include <limits>
#include <string>
#include <string_view>

#include "tools/common/CommandLine.h"
#include "tools/soak/CraftedObjects.h"
#include "tools/soak/SoakScript.h"

namespace {

constexpr const char* kUsage =
    "usage: tumblewick-soakgen [--seed N] [--minutes M] [--mark-every MINUTES] [--plant GAME_FOLDER]\n"
    "         (the script goes to stdout; --plant also puts the crafted objects into the game folder)\n"
    "       tumblewick-soakgen --unexpected STDERR_FILE\n"
    "         (prints the lines that are not reports on the crafted objects; exit status 1 when there are any)";

constexpr std::int64_t kMostMinutes = 7 * 24 * 60;

// An option that stores a whole number from least to most.
template <class Integer>
tools::Option Number(std::string_view name, Integer least, Integer most, Integer& target)
{
    return {name, tools::Takes::Value, [=, &target](const std::string& value) -> std::optional<std::string> {
                const auto number = tools::WholeNumber(value, least, most);
                if (!number)
                    return "bad argument '" + std::string(name) + "'";
                target = *number;
                return std::nullopt;
            }};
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
    if (argc == 3 && std::string_view(argv[1]) == "--unexpected")
        return PrintUnexpected(argv[2]);
    soak::ScriptOptions options;
    std::int64_t minutes = 5;
    std::int64_t markMinutes = 0;
    std::string plantInto;
    const tools::Option table[] = {
        Number<std::uint64_t>("--seed", 0, std::numeric_limits<std::uint64_t>::max(), options.seed),
        Number<std::int64_t>("--minutes", 1, kMostMinutes, minutes),
        Number<std::int64_t>("--mark-every", 0, kMostMinutes, markMinutes),
        tools::StoreText("--plant", plantInto),
    };
    const tools::Parsed parsed = tools::Parse(tools::WordsOf(argc, argv), table, tools::OtherWords::Refused);
    if (!parsed.ok()) {
        std::cerr << "tumblewick-soakgen: " << parsed.error << '\n' << kUsage << '\n';
        return 2;
    }
    if (!plantInto.empty()) {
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
