#include "ui/start_up_message.h"

#include "program_version.h"

namespace kolvari {
namespace {

constexpr const char* kProgram = "kolvari-dat-analyzer";

// The option names as the system's users write them.
struct Spelled {
    const char* open;
    const char* help;
};

Spelled SpelledFor(OptionSpelling spelling) {
    if (spelling == OptionSpelling::Windows) {
        return {"/open", "/?"};
    }
    return {"--open", "--help"};
}

std::string UsageLine(const Spelled& options) {
    return std::string("Usage: ") + kProgram + " [" + options.open + " RACE.dat] [NAME.dat [REPORT.txt]]\n";
}

// Each option on a line of its own and its meaning indented below it, so
// the text reads the same in a message box's proportional font.
std::string Help(OptionSpelling spelling) {
    const Spelled options = SpelledFor(spelling);
    const std::string alsoOpen = spelling == OptionSpelling::Windows ? ", --open RACE.dat" : "";
    const std::string alsoHelp = spelling == OptionSpelling::Windows ? ", --help" : "";
    return UsageLine(options) +
           "Shows the statistics of Kolvari race files (.dat) in a window.\n"
           "\n" +
           options.open + " RACE.dat" + alsoOpen + "\n"
           "    Shows the report of RACE.dat at start, as Open file... does.\n"
           "    Without a file name after it, the window starts empty.\n"
           "NAME.dat\n"
           "    The Open dialog's file name at every Open.\n"
           "REPORT.txt\n"
           "    The Save dialog's file name at every Save.\n" +
           options.help + alsoHelp + ", --version\n"
           "    Shows this help or the version, without the window.\n"
           "--\n"
           "    Ends the options: what follows is NAME.dat and REPORT.txt.\n";
}

}  // namespace

std::string ProgramVersion() { return kProgramVersion; }

std::optional<StartUpMessage> StartUpMessageFor(const StartUpOptions& options, OptionSpelling spelling) {
    switch (options.action) {
    case StartUpOptions::Action::Window:
        return std::nullopt;
    case StartUpOptions::Action::Help:
        return StartUpMessage {Help(spelling), false, 0};
    case StartUpOptions::Action::Version:
        return StartUpMessage {std::string(kProgram) + " (Kolvari DAT Analyzer) " + ProgramVersion() + "\n",
                               false, 0};
    case StartUpOptions::Action::UsageError:
        break;
    }
    const Spelled spelled = SpelledFor(spelling);
    return StartUpMessage {std::string(kProgram) + ": " + options.error + "\n" + UsageLine(spelled) + "Try '" +
                               kProgram + " " + spelled.help + "' for more information.\n",
                           true, 2};
}

}  // namespace kolvari
