/*
 * Turns the command-line arguments into one Options value in a single pass from left to right.
 * ParseOptions takes the paths, "--", help and version itself and hands any other argument to
 * Find, which looks it up in kOptions and splits off an attached value. The entry's apply function
 * then checks the value and stores it, or returns an error text that ends the parse. Help, version
 * and errors return a fresh Options, so nothing gathered before them reaches the caller. Whether
 * the options fit together is not checked here.
 */
#include "cli/options.h"

#include <string_view>
#include <utility>

namespace kolvari::cli {
namespace {

// ApplyJobs lets its running number pass this limit by one digit before it stops, so ten times the
// limit plus nine must fit in unsigned.
constexpr unsigned kMostJobs = 1024;

Options Failed(std::string error) {
    Options result;
    result.action = Options::Action::UsageError;
    result.error = std::move(error);
    return result;
}

Options Only(Options::Action action) {
    Options result;
    result.action = action;
    return result;
}

// Each applies an option's value to the options; an error text when the
// value is not right, empty otherwise.
using ApplyValue = std::string (*)(Options& command, const std::string& value);

// An empty reportPath means that -o has not been given yet. This works as the test for a second -o
// because an empty name is refused and so never stored.
std::string ApplyOutput(Options& command, const std::string& value) {
    if (!command.reportPath.empty()) {
        return "only one report file may be given";
    }
    if (value.empty()) {
        return "the report file name is empty";
    }
    command.reportPath = value;
    return {};
}

// Unlike -o, a repeated --format is accepted and the last one wins.
std::string ApplyFormat(Options& command, const std::string& value) {
    if (value == "report") {
        command.format = Format::Report;
    } else if (value == "csv") {
        command.format = Format::Csv;
    } else if (value == "json") {
        command.format = Format::Json;
    } else if (value == "html") {
        command.format = Format::Html;
    } else {
        return "unknown format '" + value + "' (report, csv, json or html)";
    }
    return {};
}

std::string ApplyJobs(Options& command, const std::string& value) {
    unsigned jobs = 0;
    for (const char c : value) {
        // The limit is tested before the next digit is added, so a long row of digits can't
        // overflow: "99999" stops at its fifth digit, when jobs is 9999. Both this and a character
        // that is no digit leave 0, which the range check below refuses.
        if (c < '0' || c > '9' || jobs > kMostJobs) {
            jobs = 0;
            break;
        }
        jobs = jobs * 10 + static_cast<unsigned>(c - '0');
    }
    // An empty value never enters the loop and is refused here as 0. Leading zeros do no harm:
    // "004" gives 4.
    if (jobs < 1 || jobs > kMostJobs) {
        return "the number of jobs must be a whole number from 1 to " + std::to_string(kMostJobs) + ", not '" +
               value + "'";
    }
    command.jobs = jobs;
    return {};
}

std::string ApplyQuiet(Options& command, const std::string&) {
    command.quiet = true;
    return {};
}

std::string ApplyPictures(Options& command, const std::string&) {
    command.pictures = true;
    return {};
}

std::string ApplyCompare(Options& command, const std::string&) {
    command.compare = true;
    return {};
}

std::string ApplyFollow(Options& command, const std::string&) {
    command.follow = true;
    return {};
}

std::string ApplyNoArchive(Options& command, const std::string&) {
    command.noArchive = true;
    return {};
}

std::string ApplyPoll(Options& command, const std::string&) {
    command.poll = true;
    return {};
}

// --archive and --overlay: one path each.
std::string ApplyPath(std::string& destination, const char* option, const char* what, const std::string& value) {
    // A filled destination stands for an option already given, so a second one is refused even
    // when it names the same path.
    if (!destination.empty()) {
        return std::string("only one ") + option + " may be given";
    }
    if (value.empty()) {
        return std::string("the ") + what + " name is empty";
    }
    destination = value;
    return {};
}

std::string ApplyArchive(Options& command, const std::string& value) {
    return ApplyPath(command.archivePath, "--archive", "archive folder", value);
}

std::string ApplyOverlay(Options& command, const std::string& value) {
    return ApplyPath(command.overlayPath, "--overlay", "overlay file", value);
}

// --graph and --map: one picture file each.
std::string ApplyPicture(std::string& destination, const char* option, const std::string& value) {
    if (!destination.empty()) {
        return std::string("only one ") + option + " file may be given";
    }
    if (value.empty()) {
        return std::string("the ") + option + " file name is empty";
    }
    destination = value;
    return {};
}

std::string ApplyGraph(Options& command, const std::string& value) {
    return ApplyPicture(command.graphPath, "--graph", value);
}

std::string ApplyMap(Options& command, const std::string& value) {
    return ApplyPicture(command.mapPath, "--map", value);
}

std::string ApplyDelta(Options& command, const std::string& value) {
    return ApplyPicture(command.deltaPath, "--delta", value);
}

// An option: its short name (0: none), long name without "--" (empty: none),
// what its value is called ("needs a ..."; empty for an option without one).
struct Option {
    char shortName;
    std::string_view longName;
    std::string_view valueName;
    ApplyValue apply;
};

// The order of the rows is free: Find accepts a long name only when it ends there or "=" follows,
// so one name that begins another can't take its place.
constexpr Option kOptions[] = {
    {'o', "output", "a report file name", ApplyOutput},
    {0, "format", "a format (report, csv, json or html)", ApplyFormat},
    {'j', "jobs", "a number of jobs", ApplyJobs},
    {'q', "quiet", "", ApplyQuiet},
    {0, "graph", "a picture file name", ApplyGraph},
    {0, "map", "a picture file name", ApplyMap},
    {0, "delta", "a picture file name", ApplyDelta},
    {0, "compare", "", ApplyCompare},
    {0, "pictures", "", ApplyPictures},
    {0, "follow", "", ApplyFollow},
    {0, "archive", "a folder name", ApplyArchive},
    {0, "no-archive", "", ApplyNoArchive},
    {0, "overlay", "a file name", ApplyOverlay},
    {0, "poll", "", ApplyPoll},
};

// The option `argument` names, and its value when attached to it.
struct Match {
    // Points into kOptions; null when no entry fits.
    const Option* option = nullptr;
    bool attached = false;
    std::string value;
};

// Separates the option from its value without judging either. "--output=a.txt" and "-oa.txt" both
// give "a.txt" as attached, while "--output" and "-o" give no value and leave ParseOptions to
// fetch the next argument.
Match Find(const std::string& argument) {
    for (const Option& option : kOptions) {
        const bool takesValue = !option.valueName.empty();
        if (!option.longName.empty() && argument.starts_with("--") &&
            std::string_view(argument).substr(2).starts_with(option.longName)) {
            const std::string rest = argument.substr(2 + option.longName.size());
            if (rest.empty()) {
                return {&option, false, {}};
            }
            // "--output=" counts as attached with an empty value, so the next argument is not
            // taken and ApplyOutput refuses the empty name. Any other character here means a
            // longer, different name, and the search goes on.
            if (rest.front() == '=') {
                return {&option, true, rest.substr(1)};
            }
        }
        if (option.shortName != 0 && argument.size() >= 2 && argument[0] == '-' && argument[1] == option.shortName) {
            if (argument.size() == 2) {
                return {&option, false, {}};
            }
            // Short options without a value can't be joined: "-qj4" matches no entry and ends as
            // an unknown option.
            if (takesValue) {
                return {&option, true, argument.substr(2)};
            }
        }
    }
    return {};
}

}  // namespace

Options ParseOptions(const std::vector<std::string>& arguments) {
    Options command;
    bool optionsEnded = false;

    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
#ifdef _WIN32
        // Windows' own way of asking a program for its help.
        if (!optionsEnded && argument == "/?") {
            return Only(Options::Action::Help);
        }
#endif
        // After "--" everything is a path, even a second "--" or a name such as "-q". An empty
        // argument is kept as a path too, and this test keeps argument[0] from being read on it.
        if (optionsEnded || argument == "-" || argument.empty() || argument[0] != '-') {
            command.paths.push_back(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        if (argument == "-h" || argument == "--help") {
            return Only(Options::Action::Help);
        }
        if (argument == "--version") {
            return Only(Options::Action::Version);
        }
        const Match match = Find(argument);
        if (match.option == nullptr) {
            return Failed("unknown option '" + argument + "'");
        }
        const bool takesValue = !match.option->valueName.empty();
        std::string value = match.value;
        // Only the "=" form gets here, as in "--quiet=1", because Find attaches a short option's
        // value only when the option takes one.
        if (!takesValue && match.attached) {
            return Failed("option '--" + std::string(match.option->longName) + "' takes no value");
        }
        if (takesValue && !match.attached) {
            if (i + 1 == arguments.size()) {
                return Failed("option '" + argument + "' needs " + std::string(match.option->valueName));
            }
            // Steps past the value so that the loop doesn't read it again as a path or an option.
            // It is taken whatever it looks like: "-o --help" names a report file "--help".
            value = arguments[++i];
        }
        if (std::string error = match.option->apply(command, value); !error.empty()) {
            return Failed(std::move(error));
        }
    }

    // Checked only after the whole pass, since paths may stand before, between or after the
    // options.
    if (command.paths.empty()) {
        return Failed("no race file given");
    }
    command.action = Options::Action::Run;
    return command;
}

}  // namespace kolvari::cli
