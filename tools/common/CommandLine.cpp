#include "tools/common/CommandLine.h"

#include <algorithm>

namespace tools {

namespace {

const Option* Find(std::span<const Option> options, std::string_view name)
{
    const auto it = std::find_if(options.begin(), options.end(), [name](const Option& o) { return o.name == name; });
    return it == options.end() ? nullptr : &*it;
}

}  // namespace

Parsed Parse(const std::vector<std::string>& words, std::span<const Option> options, OtherWords others)
{
    Parsed parsed;
    std::size_t i = 0;
    for (; i < words.size() && words[i].starts_with("--"); ++i) {
        const std::string& name = words[i];
        const Option* option = Find(options, name);
        if (!option) {
            parsed.error = "unknown argument '" + name + "'";
            return parsed;
        }
        std::string value;
        if (option->takes == Takes::Value) {
            if (i + 1 >= words.size() || words[i + 1].empty()) {
                parsed.error = name + " needs a value";
                return parsed;
            }
            value = words[++i];
        }
        if (auto refusal = option->take(value)) {
            parsed.error = std::move(*refusal);
            return parsed;
        }
    }
    if (i < words.size() && others == OtherWords::Refused) {
        parsed.error = "unknown argument '" + words[i] + "'";
        return parsed;
    }
    parsed.rest.assign(words.begin() + static_cast<std::ptrdiff_t>(i), words.end());
    return parsed;
}

std::vector<std::string> WordsOf(int argc, char** argv)
{
    return argc > 1 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>{};
}

Option StoreText(std::string_view name, std::string& target)
{
    return {name, Takes::Value, [&target](const std::string& value) -> std::optional<std::string> {
                target = value;
                return std::nullopt;
            }};
}

Option SetFlag(std::string_view name, bool& target)
{
    return {name, Takes::Nothing, [&target](const std::string&) -> std::optional<std::string> {
                target = true;
                return std::nullopt;
            }};
}

}  // namespace tools
