#include "compare/comparison_table.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "text/csv_line.h"
#include "text/fixed_number.h"
#include "text/json_line.h"
#include "text/table_field.h"

namespace kolvari {
namespace {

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
    // Times from the exact ticks, float32 figures and their double deltas
    // rounded to nearest; deltas with their sign.
    const FixedForm plain {.decimalSeparator = separator};
    const FixedForm withSign {.decimalSeparator = separator, .plusSign = true};
    std::vector<Cells> splits;
    for (const SplitRow& row : comparison.splits) {
        splits.push_back({row.item, HundredthsText(row.reference, plain), HundredthsText(row.run, plain),
                          HundredthsText(row.delta, withSign), HundredthsText(row.segmentDelta, withSign)});
    }
    std::vector<Cells> figures;
    for (const FigureRow& row : comparison.figures) {
        figures.push_back({row.item, FixedText(row.reference, plain), FixedText(row.run, plain),
                           FixedText(row.delta, withSign), std::nullopt});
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

// The columns of the data forms; CSV's header and JSON's keys.
constexpr std::array<std::string_view, 5> kDataColumns = {"item", "reference", "run", "delta", "segment_delta"};
using DataRow = std::array<TableField, kDataColumns.size()>;

// The rows of the data forms: times from the exact ticks, float32 figures
// and their double deltas as their shortest text, counts whole.
std::vector<DataRow> DataRows(const RunComparison& comparison) {
    std::vector<DataRow> rows;
    const auto time = [](std::int64_t hundredths) { return NumberField(HundredthsText(hundredths)); };
    for (const SplitRow& row : comparison.splits) {
        rows.push_back({TextField(row.item), time(row.reference), time(row.run), time(row.delta),
                        time(row.segmentDelta)});
    }
    for (const FigureRow& row : comparison.figures) {
        rows.push_back({TextField(row.item), ShortestField(row.reference), ShortestField(row.run),
                        ShortestField(row.delta), TableField {}});
    }
    for (const CountRow& row : comparison.counts) {
        rows.push_back({TextField(row.item), WholeField(row.reference), WholeField(row.run), WholeField(row.delta),
                        TableField {}});
    }
    return rows;
}

}  // namespace

std::string ComparisonCsv(const RunComparison& comparison) {
    std::string text = CsvHeaderLine(kDataColumns);
    for (const DataRow& row : DataRows(comparison)) {
        text += CsvLine(row);
    }
    return text;
}

std::string ComparisonJsonLines(const RunComparison& comparison) {
    std::string text;
    for (const DataRow& row : DataRows(comparison)) {
        text += JsonLine(kDataColumns, row);
    }
    return text;
}

}  // namespace kolvari
