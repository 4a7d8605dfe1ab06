#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kolvari {

// The program's raw command-line arguments, read afresh at every use and
// never kept. (The window takes its start-up options out of them and the
// names of the files to open and save.)
class ProgramArguments {
public:
    virtual ~ProgramArguments() = default;

    // The arguments after the program itself, argument 1 first.
    virtual std::vector<std::string> Arguments() const = 0;
};

// Splits a whole command line as Windows hands it to a program, program name
// included: runs of characters with codes 1 to 32 separate the words; a
// stretch in double quotes may hold such characters and its quotes are
// dropped; an empty pair of double quotes at the start of a word counts as a
// separator, so it never makes an empty word, and neither does a quote opened
// at the very end of the line. A zero byte ends the line.
std::vector<std::string> SplitCommandLine(std::string_view line);

// A raw command line (the program's name first), read through `read` at
// every use and split by SplitCommandLine. The Windows binding passes the
// process's command line.
class CommandLineArguments final : public ProgramArguments {
public:
    explicit CommandLineArguments(std::function<std::string()> read) : read_(std::move(read)) {}
    std::vector<std::string> Arguments() const override;

private:
    std::function<std::string()> read_;
};

// The arguments a POSIX program receives, already split by the shell: each
// element after the program is one argument, its bytes unchanged (blanks and
// quote characters included). An empty element is not an argument, as an
// empty "" on a Windows command line is only a separator: the same command
// typed on either system gives the same arguments.
class ArgvArguments final : public ProgramArguments {
public:
    // `argc` is read at every use: the toolkit may take its own options out
    // of argv after the start.
    ArgvArguments(const int& argc, char* const* argv) : argc_(argc), argv_(argv) {}
    ArgvArguments(int&& argc, char* const* argv) = delete;
    std::vector<std::string> Arguments() const override;

private:
    const int& argc_;
    char* const* argv_;
};

}  // namespace kolvari
