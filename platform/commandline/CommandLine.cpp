#include "platform/commandline/CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <utility>
#include <vector>

#include "platform/ProgramVersion.h"

namespace platform {

namespace {

constexpr int kAnswered = 0;
constexpr int kRefused = 2;

// The words go to Qt and back byte for byte, whatever their encoding: a
// folder's name need not be valid in the locale's.
QString ToQt(const std::string& text) { return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())); }

std::string FromQt(const QString& text) { return text.toLatin1().toStdString(); }

// The name of an option word as Qt's parser takes it: the word without its
// first two dashes, or its one ("---" names the option "-", "--=x" the
// option "", neither of them an option of any program).
std::string WithoutDashes(const std::string& word)
{
    return word.substr(word.starts_with("--") ? 2 : word.starts_with('-') ? 1 : 0);
}

const QStringList kHelpNames{"h", "help"};
const QStringList kVersionNames{"v", "version"};

// Qt's parser set up for the form. One-dash words are long names too
// ("-game" is "--game"), so that a refused word is named as it was typed.
void SetUp(QCommandLineParser& parser, const CommandLineForm& form)
{
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    parser.setApplicationDescription(ToQt(form.summary));
    if (form.help == HelpOptions::Offered) {
        parser.addOption(QCommandLineOption(kHelpNames, "Shows this help and ends."));
        parser.addOption(QCommandLineOption(kVersionNames, "Shows the version and ends."));
    }
    for (const CommandLineOption& option : form.options) {
        QCommandLineOption qtOption(ToQt(WithoutDashes(option.name)), ToQt(option.help), ToQt(option.valueName));
        // Listed apart, by TestOptionsHelp.
        if (option.meantFor == OptionFor::Tests)
            qtOption.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(qtOption);
    }
    if (!form.otherWords.empty()) {
        // "[GAME_FOLDER]" in the usage line, "GAME_FOLDER" in the list below.
        QString name = ToQt(form.otherWords);
        name.remove('[').remove(']');
        parser.addPositionalArgument(name, ToQt(form.otherWordsHelp), ToQt(form.otherWords));
    }
}

// The options for tests, after the others, laid out as Qt lays those out.
std::string TestOptionsHelp(const CommandLineForm& form)
{
    std::vector<std::pair<std::string, std::string>> lines;
    std::size_t widest = 0;
    for (const CommandLineOption& option : form.options) {
        if (option.meantFor != OptionFor::Tests)
            continue;
        std::string name = option.name;
        if (!option.valueName.empty())
            name += " <" + option.valueName + ">";
        widest = std::max(widest, name.size());
        lines.emplace_back(std::move(name), option.help);
    }
    if (lines.empty())
        return {};
    // Qt's width: each help wrapped at word breaks to end by column 79.
    constexpr std::size_t kLineWidth = 79;
    const std::size_t indent = 2 + widest + 2;
    std::string text = "\nFor tests only (the run acts as on another system or on a failing disk):\n";
    for (const auto& [name, help] : lines) {
        std::string line = "  " + name + std::string(widest - name.size() + 2, ' ');
        std::istringstream words(help);
        std::string word;
        bool first = true;
        while (words >> word) {
            if (!first && line.size() + 1 + word.size() > kLineWidth) {
                text += line + "\n";
                line = std::string(indent, ' ');
                first = true;
            }
            line += (first ? "" : " ") + word;
            first = false;
        }
        text += line + "\n";
    }
    return text;
}

const CommandLineOption* Find(const CommandLineForm& form, const std::string& bareName)
{
    const auto it = std::find_if(form.options.begin(), form.options.end(),
                                 [&bareName](const CommandLineOption& o) { return WithoutDashes(o.name) == bareName; });
    return it == form.options.end() ? nullptr : &*it;
}

bool IsHelpOrVersion(const QString& bareName)
{
    return kHelpNames.contains(bareName) || kVersionNames.contains(bareName);
}

bool IsKnown(const CommandLineForm& form, const std::string& bareName)
{
    return Find(form, bareName) || (form.help == HelpOptions::Offered && IsHelpOrVersion(ToQt(bareName)));
}

// Why Qt's parser refused the words, in the program's own terms: the first
// option word that is unknown, lacks its value or has one it does not take.
std::string WhyRefused(const std::vector<std::string>& words, const CommandLineForm& form)
{
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        if (word == "--" || word.size() < 2 || word[0] != '-')
            break;
        const std::size_t equals = word.find('=');
        const std::string name = WithoutDashes(word.substr(0, equals));
        if (!IsKnown(form, name))
            return "unknown argument '" + word + "'";
        const CommandLineOption* option = Find(form, name);
        const bool takesValue = option && !option->valueName.empty();
        if (!takesValue && equals != std::string::npos)
            return "--" + name + " takes no value";
        if (takesValue && equals == std::string::npos && ++i == words.size())
            return "--" + name + " needs a value";
    }
    return "the command line cannot be read";
}

}  // namespace

CommandLineWords ReadCommandLineWords(const std::vector<std::string>& words, const CommandLineForm& form)
{
    QCommandLineParser parser;
    SetUp(parser, form);
    QStringList arguments{ToQt(form.program)};
    for (const std::string& word : words)
        arguments << ToQt(word);

    if (!parser.parse(arguments))
        return {CommandLineAsk::Run, {}, {}, WhyRefused(words, form)};
    CommandLineWords read;
    // Each name as often as it was given, with its values in their order.
    std::map<QString, qsizetype> taken;
    for (const QString& name : parser.optionNames()) {
        if (IsHelpOrVersion(name))
            continue;
        const std::string value = FromQt(parser.values(name).value(taken[name]++));
        const CommandLineOption* option = Find(form, FromQt(name));
        if (!option->valueName.empty() && value.empty())
            return {CommandLineAsk::Run, {}, {}, option->name + " needs a value"};
        read.options.emplace_back(option->name, value);
    }
    // The other words are the last ones, as they were typed.
    const auto others = static_cast<std::size_t>(parser.positionalArguments().size());
    if (others > form.mostOtherWords)
        return {CommandLineAsk::Run,
                {},
                {},
                "unknown argument '" + words[words.size() - others + form.mostOtherWords] + "'"};
    read.rest.assign(words.end() - static_cast<std::ptrdiff_t>(others), words.end());
    if (form.help == HelpOptions::None)
        return read;
    if (parser.isSet(kHelpNames.front()))
        read.ask = CommandLineAsk::Help;
    else if (parser.isSet(kVersionNames.front()))
        read.ask = CommandLineAsk::Version;
    return read;
}

std::string CommandLineHelp(const CommandLineForm& form)
{
    // Qt's usage line names the program as the application was started.
    static int argc = 1;
    static std::string name;
    static char* argv[] = {nullptr, nullptr};
    std::unique_ptr<QCoreApplication> application;
    if (!QCoreApplication::instance()) {
        name = form.program;
        argv[0] = name.data();
        application = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCommandLineParser parser;
    SetUp(parser, form);
    return parser.helpText().toStdString() + TestOptionsHelp(form);
}

std::string CommandLineVersion(const CommandLineForm& form)
{
    return form.program + " " + std::string(ProgramVersion()) + "\n";
}

ProgramCommandLine ReadProgramCommandLine(int argc, char** argv, const CommandLineForm& form)
{
    const std::vector<std::string> words =
        argc > 1 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>{};
    ProgramCommandLine line{ReadCommandLineWords(words, form), std::nullopt};
    if (!line.words.ok()) {
        line.endStatus = RefuseCommandLine(form, line.words.error);
    } else if (line.words.ask == CommandLineAsk::Help) {
        std::cout << CommandLineHelp(form) << std::flush;
        line.endStatus = kAnswered;
    } else if (line.words.ask == CommandLineAsk::Version) {
        std::cout << CommandLineVersion(form) << std::flush;
        line.endStatus = kAnswered;
    }
    return line;
}

int RefuseCommandLine(const CommandLineForm& form, const std::string& reason)
{
    std::cerr << form.program << ": " << reason << "\n" << CommandLineHelp(form) << std::flush;
    return kRefused;
}

}  // namespace platform
