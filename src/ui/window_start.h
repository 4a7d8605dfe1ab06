#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ui/start_up_message.h"
#include "ui/start_up_options.h"

namespace kolvari {

// What both window programs do first, before any toolkit starts: put the
// windows' language in use (that of --lang, else the first of the system's
// user interface languages `systemLanguages` that is shipped, else English),
// then give what to show instead of the window (--help, --version, a usage
// error) in that language; nothing when the window is to open.
std::optional<StartUpMessage> BeginWindowStart(const std::vector<std::string>& arguments,
                                               const std::vector<std::string>& systemLanguages,
                                               OptionSpelling spelling = kNativeOptionSpelling);

}  // namespace kolvari
