#include "compare/comparison_table.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <system_error>
#include <vector>

namespace kolvari {
namespace {

// Hundredths as "-12.34": exact, from the integer.
std::string Hundredths(std::int64_t hundredths, char separator, bool plusSign = false) {
    const bool negative = hundredths < 0;
    const std::uint64_t magnitude =
        negative ? 0u - static_cast<std::uint64_t>(hundredths) : static_cast<std::uint64_t>(hundredths);
    std::string text = negative ? "-" : (plusSign && magnitude != 0 ? "+" : "");
    text += std::to_string(magnitude / 100);
    text.push_back(separator);
    text.push_back(static_cast<char>('0' + magnitude % 100 / 10));
    text.push_back(static_cast<char>('0' + magnitude % 10));
    return text;
}

template <typename Number>
std::string Shortest(Number value) {
    char buffer[64];
    const std::to_chars_result result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// A figure for the CSV: infinities and not-a-number by name.
template <typename Number>
std::string CsvNumber(Number value) {
    if (std::isnan(value)) {
        return "nan";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-inf" : "inf";
    }
    return Shortest(value);
}

// A figure for JSON: a number, or null where JSON has none.
template <typename Number>
std::string JsonNumber(Number value) {
    return std::isfinite(value) ? Shortest(value) : "null";
}

// A float or double with two decimals for people, rounded to nearest.
std::string TwoDecimals(double value, char separator, bool plusSign) {
    if (std::isnan(value)) {
        return "NAN";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-INF" : (plusSign ? "+INF" : "INF");
    }
    char buffer[400];
    const std::to_chars_result result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
    std::string text(buffer, result.ptr);
    if (text == "-0.00") {
        text = "0.00";
    }
    if (plusSign && text != "0.00" && text.front() != '-') {
        text = '+' + text;
    }
    for (char& c : text) {
        if (c == '.') {
            c = separator;
        }
    }
    return text;
}

std::string Signed(std::int64_t value) {
    std::string text = value > 0 ? "+" : "";
    text += std::to_string(value);
    return text;
}

// The text's row names, in the order of the rows.
const char* Label(const char* item) {
    static const struct {
        const char* item;
        const char* label;
    } kLabels[] = {
        {"checkpoint_time_s", "Checkpoint 1 time, s"},
        {"finish_time_s", "Finish time, s"},
        {"route_length_m", "Length of the route, m"},
        {"average_speed_kmh", "Average speed, km/h"},
        {"max_speed_kmh", "Maximum speed, km/h"},
        {"distance_breaks_before_finish", "Distance breaks before finish"},
        {"distance_breaks_after_finish", "Distance breaks after finish"},
        {"speed_breaks_before_finish", "Speed breaks before finish"},
        {"speed_breaks_after_finish", "Speed breaks after finish"},
    };
    for (const auto& entry : kLabels) {
        if (std::string(entry.item) == item) {
            return entry.label;
        }
    }
    return item;
}

// One row of any kind, its cells already written.
struct Cells {
    const char* item;
    std::string reference;
    std::string run;
    std::string delta;
    std::optional<std::string> segmentDelta;
};

std::string Padded(const std::string& text, std::size_t width, bool right) {
    if (text.size() >= width) {
        return text;
    }
    const std::string fill(width - text.size(), ' ');
    return right ? fill + text : text + fill;
}

}  // namespace

std::string ComparisonText(const RunComparison& comparison, char separator) {
    constexpr std::size_t kLabelWidth = 30;
    constexpr std::size_t kColumnWidth = 11;
    std::vector<Cells> splits;
    for (const SplitRow& row : comparison.splits) {
        splits.push_back({row.item, Hundredths(row.reference, separator), Hundredths(row.run, separator),
                          Hundredths(row.delta, separator, true), Hundredths(row.segmentDelta, separator, true)});
    }
    std::vector<Cells> figures;
    for (const FigureRow& row : comparison.figures) {
        figures.push_back({row.item, TwoDecimals(row.reference, separator, false),
                           TwoDecimals(row.run, separator, false), TwoDecimals(row.delta, separator, true),
                           std::nullopt});
    }
    for (const CountRow& row : comparison.counts) {
        figures.push_back({row.item, std::to_string(row.reference), std::to_string(row.run), Signed(row.delta),
                           std::nullopt});
    }
    const auto line = [&](const std::string& label, const std::vector<std::string>& columns) {
        std::string text = Padded(label, kLabelWidth, false);
        for (const std::string& column : columns) {
            text.push_back(' ');
            text += Padded(column, kColumnWidth - 1, true);
        }
        text.push_back('\n');
        return text;
    };
    std::string text = line("Split", {"Reference", "Run", "Delta", "Segment"});
    for (const Cells& cells : splits) {
        text += line(Label(cells.item), {cells.reference, cells.run, cells.delta, *cells.segmentDelta});
    }
    text += '\n';
    text += line("Figure", {"Reference", "Run", "Delta"});
    for (const Cells& cells : figures) {
        text += line(Label(cells.item), {cells.reference, cells.run, cells.delta});
    }
    return text;
}

namespace {

std::vector<Cells> DataRows(const RunComparison& comparison, bool json) {
    std::vector<Cells> rows;
    for (const SplitRow& row : comparison.splits) {
        rows.push_back({row.item, Hundredths(row.reference, '.'), Hundredths(row.run, '.'), Hundredths(row.delta, '.'),
                        Hundredths(row.segmentDelta, '.')});
    }
    for (const FigureRow& row : comparison.figures) {
        if (json) {
            rows.push_back({row.item, JsonNumber(row.reference), JsonNumber(row.run), JsonNumber(row.delta),
                            std::nullopt});
        } else {
            rows.push_back({row.item, CsvNumber(row.reference), CsvNumber(row.run), CsvNumber(row.delta),
                            std::nullopt});
        }
    }
    for (const CountRow& row : comparison.counts) {
        rows.push_back({row.item, std::to_string(row.reference), std::to_string(row.run), std::to_string(row.delta),
                        std::nullopt});
    }
    return rows;
}

}  // namespace

std::string ComparisonCsv(const RunComparison& comparison) {
    // No field needs quoting: items are fixed names, the rest numbers.
    std::string text = "item,reference,run,delta,segment_delta\r\n";
    for (const Cells& row : DataRows(comparison, false)) {
        text += std::string(row.item) + ',' + row.reference + ',' + row.run + ',' + row.delta + ',' +
                row.segmentDelta.value_or("") + "\r\n";
    }
    return text;
}

std::string ComparisonJsonLines(const RunComparison& comparison) {
    // Items are fixed ASCII names and every other value a number or null, so
    // nothing needs escaping.
    std::string text;
    for (const Cells& row : DataRows(comparison, true)) {
        text += std::string("{\"item\":\"") + row.item + "\",\"reference\":" + row.reference + ",\"run\":" +
                row.run + ",\"delta\":" + row.delta + ",\"segment_delta\":" + row.segmentDelta.value_or("null") +
                "}\n";
    }
    return text;
}

}  // namespace kolvari
