/*
 * Turns parsed start-up options into the text, error flag and exit status shown in place of the
 * window, or into nothing when the window is to open. StartUpMessageFor picks the case; help and
 * usage errors share SpelledFor and UsageLine, so both name the options in the caller's spelling.
 * Texts are translated first and their placeholders filled afterwards, and the result is a
 * finished string that a later change of language does not touch.
 */
#include "ui/start_up_message.h"

#include <algorithm>
#include <string_view>

#include "program_version.h"
#include "text/filled_text.h"
#include "translation/translation.h"
#include "ui/start_up_texts.h"
#include "ui/window_language.h"

namespace kolvari {
namespace {

constexpr const char* kProgram = "kolvari-dat-analyzer";

// The option names as the system's users write them.
struct Spelled {
    const char* open;
    const char* help;
    const char* language;
};

Spelled SpelledFor(OptionSpelling spelling) {
    if (spelling == OptionSpelling::Windows) {
        return {"/open", "/?", "/lang"};
    }
    return {"--open", "--help", "--lang"};
}

std::string UsageLine(const Spelled& options) {
    return FilledText(Tr(start_up_text::kUsage), {kProgram, options.open}) + "\n";
}

// `text` below an option, each of its lines indented.
std::string Meaning(std::string_view text) {
    std::string indented;
    std::size_t start = 0;
    // `<=` lets a last line through even when it is empty: "a\nb" is read from 0 and from 2, then
    // 4 ends the loop, and an empty text still gives one indented line.
    while (start <= text.size()) {
        // The last line has no '\n', so find gives npos and min cuts that back to the text's end.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        indented += "    ";
        indented += text.substr(start, end - start);
        indented += '\n';
        start = end + 1;
    }
    return indented;
}

// Each option on a line of its own and its meaning indented below it, so
// the text reads the same in a message box's proportional font.
std::string Help(OptionSpelling spelling) {
    const Spelled options = SpelledFor(spelling);
    const std::string alsoOpen = spelling == OptionSpelling::Windows ? ", --open RACE.dat" : "";
    const std::string alsoHelp = spelling == OptionSpelling::Windows ? ", --help" : "";
    const std::string alsoLanguage = spelling == OptionSpelling::Windows ? ", --lang CODE" : "";
    // The chain must begin with UsageLine's std::string: the pieces after it are mostly plain char
    // pointers, which cannot be added to each other.
    return UsageLine(options) + Tr(start_up_text::kAbout) + "\n\n" +
           options.open + " RACE.dat" + alsoOpen + "\n" + Meaning(Tr(start_up_text::kOpenOption)) +
           "NAME.dat\n" + Meaning(Tr(start_up_text::kOpenName)) +
           "REPORT.txt\n" + Meaning(Tr(start_up_text::kSaveName)) +
           options.language + " CODE" + alsoLanguage + "\n" +
           Meaning(FilledText(Tr(start_up_text::kLanguageOption), {ShippedLanguageList()})) +
           options.help + alsoHelp + ", --version\n" + Meaning(Tr(start_up_text::kHelpOption)) +
           "--\n" + Meaning(Tr(start_up_text::kEndOfOptions));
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
        // Goes on to the error message below the switch; the other cases have returned.
        break;
    }
    const Spelled spelled = SpelledFor(spelling);
    return StartUpMessage {std::string(kProgram) + ": " + options.error + "\n" + UsageLine(spelled) +
                               FilledText(Tr(start_up_text::kTryHelp), {kProgram, spelled.help}) + "\n",
                           true, 2};
}

}  // namespace kolvari
