/*
 * Turns archived runs into lines of text and back, so that damage to the index costs just the
 * lines it touched. IndexLine writes thirteen fields split by tabs, the last a hash of the twelve
 * before it. ParseIndex checks the first line, cuts the rest at line ends and hands each piece to
 * ParseLine, which takes it whole or refuses it. HexOf and FromHex, like FloatBits and
 * FloatFromBits, are two halves of one encoding and must change together. No state is kept between
 * calls.
 */
#include "archive/archive_index.h"

#include <array>
#include <bit>
#include <charconv>
#include <cstdint>

#include <xxhash.h>

#include "text/ascii_case.h"
#include "text/hex_digits.h"

namespace kolvari::archive {
namespace {

// Hex keeps a tab or line end inside a name from splitting the line: a tab byte becomes "09". The
// cast below keeps bytes from 0x80 up from turning negative where char is signed.
std::string HexOf(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        AppendHexByte(text, static_cast<unsigned char>(c));
    }
    return text;
}

// Upper-case digits give -1 as well, so each value has a single accepted spelling.
int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

// On false, `bytes` may hold the part decoded so far. Empty text is valid and gives empty bytes.
bool FromHex(std::string_view text, std::string& bytes) {
    if (text.size() % 2 != 0) {
        return false;
    }
    bytes.clear();
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int high = HexValue(text[i]);
        const int low = HexValue(text[i + 1]);
        if (high < 0 || low < 0) {
            return false;
        }
        bytes.push_back(static_cast<char>(high * 16 + low));
    }
    return true;
}

std::string CheckOf(std::string_view text) {
    std::uint64_t hash = XXH3_64bits(text.data(), text.size());
    std::string digits(16, '0');
    // Filled from the right, since each shift brings down the next higher four bits; leading zeros
    // stay, so the width is fixed.
    for (int i = 15; i >= 0; --i) {
        digits[static_cast<std::size_t>(i)] = HexDigit(hash);
        hash >>= 4;
    }
    return digits;
}

std::string FloatBits(float value) {
    std::uint32_t bits = std::bit_cast<std::uint32_t>(value);
    std::string digits(8, '0');
    for (int i = 7; i >= 0; --i) {
        digits[static_cast<std::size_t>(i)] = HexDigit(bits);
        bits >>= 4;
    }
    return digits;
}

bool FloatFromBits(std::string_view text, float& value) {
    // Exactly eight digits fill the 32 bits, so the shift by 16 below never loses one: "3f800000"
    // gives 1.0f.
    if (text.size() != 8) {
        return false;
    }
    std::uint32_t bits = 0;
    for (const char c : text) {
        const int digit = HexValue(c);
        if (digit < 0) {
            return false;
        }
        bits = bits * 16 + static_cast<std::uint32_t>(digit);
    }
    value = std::bit_cast<float>(bits);
    return true;
}

bool FlagFrom(std::string_view text, bool& flag) {
    if (text != "0" && text != "1") {
        return false;
    }
    flag = text == "1";
    return true;
}

bool IsRunId(std::string_view text) {
    if (text.size() != 32) {
        return false;
    }
    for (const char c : text) {
        if (HexValue(c) < 0) {
            return false;
        }
    }
    return true;
}

// On false, `run` may be partly filled, so the caller must drop it.
bool ParseLine(std::string_view line, ArchivedRun& run) {
    std::array<std::string_view, 13> fields;
    std::size_t count = 0;
    std::size_t start = 0;
    // Runs one step past the last character so that the last field, which no tab follows, is
    // closed too. Empty fields count, and a fourteenth field is refused before it could be stored
    // outside the array.
    for (std::size_t i = 0; i <= line.size(); ++i) {
        if (i == line.size() || line[i] == '\t') {
            if (count == fields.size()) {
                return false;
            }
            fields[count++] = line.substr(start, i - start);
            start = i + 1;
        }
    }
    if (count != fields.size()) {
        return false;
    }
    // The length before the last tab: a line of 100 characters with a 16-digit check gives 100 -
    // 16 - 1 = 83.
    const std::size_t checked = line.size() - fields[12].size() - 1;
    if (CheckOf(line.substr(0, checked)) != fields[12]) {
        return false;
    }
    run.fileName = std::string(fields[0]);
    run.runId = std::string(fields[1]);
    if (!IsPlainRaceFileName(run.fileName) || (!run.runId.empty() && !IsRunId(run.runId)) || !FromHex(fields[2], run.racer) ||
        !FromHex(fields[3], run.track)) {
        return false;
    }
    const std::string_view ticks = fields[4];
    const auto [end, error] = std::from_chars(ticks.data(), ticks.data() + ticks.size(), run.displayedTicks);
    // from_chars stops at the first character it can't use, so "12x" parses as 12; the comparison
    // with the field's end refuses it.
    if (error != std::errc() || end != ticks.data() + ticks.size() || ticks.empty()) {
        return false;
    }
    return FlagFrom(fields[5], run.counts) && FlagFrom(fields[6], run.clean) &&
           FloatFromBits(fields[7], run.routeLength) && FlagFrom(fields[8], run.holdsFinishFrame) &&
           FloatFromBits(fields[9], run.finishX) && FloatFromBits(fields[10], run.finishY) &&
           FloatFromBits(fields[11], run.finishZ);
}

}  // namespace

std::string IndexLine(const ArchivedRun& run) {
    std::string line = run.fileName + '\t' + run.runId + '\t' + HexOf(run.racer) + '\t' + HexOf(run.track) + '\t' +
                       std::to_string(run.displayedTicks) + '\t' + (run.counts ? "1" : "0") + '\t' +
                       (run.clean ? "1" : "0") + '\t' + FloatBits(run.routeLength) + '\t' +
                       (run.holdsFinishFrame ? "1" : "0") + '\t' + FloatBits(run.finishX) + '\t' +
                       FloatBits(run.finishY) + '\t' + FloatBits(run.finishZ);
    // The hash is taken before the append, over the text without its last tab, which is just what
    // ParseLine hashes again.
    line += '\t' + CheckOf(line) + '\n';
    return line;
}

ParsedIndex ParseIndex(std::string_view text) {
    ParsedIndex parsed;
    if (text.substr(0, kIndexFirstLine.size()) != kIndexFirstLine) {
        // Set for whatever begins with the format's name but differs after it; empty text leaves
        // both flags false.
        parsed.otherFormat = text.substr(0, kIndexFormatName.size()) == kIndexFormatName;
        return parsed;
    }
    parsed.firstLineRight = true;
    text.remove_prefix(kIndexFirstLine.size());
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        if (end == std::string_view::npos) {
            ++parsed.badLines;  // cut short: no line end
            break;
        }
        // A new run for each line, so nothing of a refused line leaks into the next.
        ArchivedRun run;
        if (ParseLine(text.substr(0, end), run)) {
            parsed.runs.push_back(std::move(run));
        } else {
            ++parsed.badLines;
        }
        text.remove_prefix(end + 1);
    }
    return parsed;
}

bool IsPlainRaceFileName(std::string_view name) {
    // Five characters is the least that leaves one before ".dat".
    if (name.size() < 5 || name == "..") {
        return false;
    }
    for (const char c : name) {
        // Besides folders, this keeps out the tab and the line end, because IndexLine writes the
        // file name as it stands, not in hex.
        if (c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20) {
            return false;
        }
    }
    return EqualsIgnoringAsciiCase(name.substr(name.size() - 4), ".dat");
}

}  // namespace kolvari::archive
