// tumblewick-soakgen: writes a seeded random replay script for a soak run.
#include <charconv>
#include <iostream>
#include <string>
#include <string_view>

#include "tools/soak/SoakScript.h"

namespace {

constexpr const char* kUsage = "usage: tumblewick-soakgen [--seed N] [--minutes M] [--mark-every MINUTES]  (the script goes to stdout)";

template <typename Number>
bool ParseNumber(std::string_view text, Number& value)
{
    const auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), value);
    return problem == std::errc() && end == text.data() + text.size();
}

}  // namespace

int main(int argc, char** argv)
{
    soak::ScriptOptions options;
    std::int64_t minutes = 5;
    std::int64_t markMinutes = 0;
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
        if (!good) {
            std::cerr << "tumblewick-soakgen: bad argument '" << name << "'\n" << kUsage << '\n';
            return 2;
        }
    }
    options.virtualMs = minutes * 60 * 1000;
    options.markEveryMs = markMinutes * 60 * 1000;
    std::cout << soak::MakeScript(options);
    return std::cout.good() ? 0 : 1;
}
