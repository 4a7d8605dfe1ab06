#pragma once

#include <streambuf>
#include <string>

namespace kolvari::cli {

// Standard output on a terminal: what is written goes through TerminalLines
// a line at a time (the rest when flushed), so that a racer name or a path
// in a report or a table can neither set the window's title, write the
// clipboard nor clear the screen. Redirected output is never given one: a
// report or a table in a file stays byte for byte as it was made.
class TerminalOutput : public std::streambuf {
public:
    explicit TerminalOutput(std::streambuf& terminal) : terminal_(terminal) {}
    TerminalOutput(const TerminalOutput&) = delete;
    TerminalOutput& operator=(const TerminalOutput&) = delete;
    ~TerminalOutput() override { sync(); }

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* bytes, std::streamsize count) override;
    int sync() override;

private:
    // Passes on the complete lines held, or everything when `all`.
    bool PassOn(bool all);

    std::streambuf& terminal_;
    std::string held_;
    bool failed_ = false;
};

}  // namespace kolvari::cli
