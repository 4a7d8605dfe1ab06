/*
 * Writes a RunComparison in three forms: an aligned text table for people, and CSV and JSON Lines
 * for programs. The text form first measures its labels and headings, then turns the rows into
 * ready cells and pads them line by line, with the splits in one block and the figures and counts
 * in a second. The data forms share DataRows, so their values and row order agree. They use the
 * rows' own item names and take neither labels nor a decimal separator.
 */
#include "compare/comparison_table.h"

#include <algorithm>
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

// std::to_string brings the minus itself, so only the plus is added: 3 gives "+3", 0 gives "0" and
// -3 gives "-3".
std::string Signed(std::int64_t value) {
    std::string text = value > 0 ? "+" : "";
    text += std::to_string(value);
    return text;
}

// The text's row names, in the order of the rows.
std::string Label(const char* item, const ComparisonLabels& labels) {
    // Ties the item names of the comparison's rows to the labels; the names here must match those
    // rows exactly.
    const struct {
        const char* item;
        const std::string& label;
    } kLabels[] = {
        {"checkpoint_time_s", labels.checkpointTime},
        {"finish_time_s", labels.finishTime},
        {"route_length_m", labels.routeLength},
        {"average_speed_kmh", labels.averageSpeed},
        {"max_speed_kmh", labels.maxSpeed},
        {"distance_breaks_before_finish", labels.distanceBreaksBeforeFinish},
        {"distance_breaks_after_finish", labels.distanceBreaksAfterFinish},
        {"speed_breaks_before_finish", labels.speedBreaksBeforeFinish},
        {"speed_breaks_after_finish", labels.speedBreaksAfterFinish},
    };
    for (const auto& entry : kLabels) {
        // One side is made a std::string so that the texts are compared and not the two pointers.
        if (std::string(entry.item) == item) {
            return entry.label;
        }
    }
    // An item without an entry appears under its own name, so a new row still shows in the table,
    // though untranslated.
    return item;
}

// Characters of UTF-8 text (a separator such as U+066B is one), bytes for
// ASCII.
std::size_t CharactersOf(std::string_view text) {
    // Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx). U+066B is the bytes D9
    // AB: D9 counts and AB doesn't, which makes one character.
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// One row of any kind, its cells already written.
struct Cells {
    const char* item;
    std::string reference;
    std::string run;
    std::string delta;
    std::optional<std::string> segmentDelta;
};

// Measures with lengthOf and not in bytes, or text beyond ASCII would get too few blanks. Text as
// long as the width or longer is kept whole, never cut, and then pushes the rest of its line to
// the right.
std::string Padded(const std::string& text, std::size_t width, bool right, TextLength lengthOf) {
    const std::size_t length = lengthOf(text);
    if (length >= width) {
        return text;
    }
    const std::string fill(width - length, ' ');
    return right ? fill + text : text + fill;
}

}  // namespace

// A caller whose text is not measured in characters can pass its own lengthOf; null chooses
// CharactersOf. Widths and padding must use the same measure, or the columns would not line up.
std::string ComparisonText(const RunComparison& comparison, DecimalSeparator separator, const ComparisonLabels& labels,
                           TextLength lengthOf) {
    if (lengthOf == nullptr) {
        lengthOf = CharactersOf;
    }
    // Each label column at least one blank wider than its longest word.
    std::size_t labelWidth = 30;
    // All three kinds of rows are measured before any line is written, because both blocks share
    // one label width.
    for (const SplitRow& row : comparison.splits) {
        labelWidth = std::max(labelWidth, lengthOf(Label(row.item, labels)) + 1);
    }
    for (const FigureRow& row : comparison.figures) {
        labelWidth = std::max(labelWidth, lengthOf(Label(row.item, labels)) + 1);
    }
    for (const CountRow& row : comparison.counts) {
        labelWidth = std::max(labelWidth, lengthOf(Label(row.item, labels)) + 1);
    }
    labelWidth = std::max({labelWidth, lengthOf(labels.split) + 1, lengthOf(labels.figure) + 1});
    // The width includes the blank before each column: 11 leaves 10 for the cell. A heading of 14
    // characters makes it 15, a blank and a cell of 14.
    std::size_t columnWidth = 11;
    for (const std::string* heading : {&labels.reference, &labels.run, &labels.delta, &labels.segment}) {
        columnWidth = std::max(columnWidth, lengthOf(*heading) + 1);
    }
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
    // Counts join the figures' block, after the figures. They are whole numbers, so they need no
    // rounding and no decimal separator.
    for (const CountRow& row : comparison.counts) {
        figures.push_back({row.item, std::to_string(row.reference), std::to_string(row.run), Signed(row.delta),
                           std::nullopt});
    }
    // Labels are padded on the right and columns on the left, so numbers end at the same place.
    // The number of columns is free, which lets the second block leave out the segment.
    const auto line = [&](const std::string& label, const std::vector<std::string>& columns) {
        std::string text = Padded(label, labelWidth, false, lengthOf);
        for (const std::string& column : columns) {
            text.push_back(' ');
            text += Padded(column, columnWidth - 1, true, lengthOf);
        }
        text.push_back('\n');
        return text;
    };
    std::string text = line(labels.split, {labels.reference, labels.run, labels.delta, labels.segment});
    for (const Cells& cells : splits) {
        // The segment delta may be read without a test because the loop that filled splits sets it
        // in each row.
        text += line(Label(cells.item, labels), {cells.reference, cells.run, cells.delta, *cells.segmentDelta});
    }
    text += '\n';
    text += line(labels.figure, {labels.reference, labels.run, labels.delta});
    for (const Cells& cells : figures) {
        text += line(Label(cells.item, labels), {cells.reference, cells.run, cells.delta});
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
    // No form is passed, so the times don't follow the separator chosen for the text table.
    const auto time = [](std::int64_t hundredths) { return NumberField(HundredthsText(hundredths)); };
    for (const SplitRow& row : comparison.splits) {
        rows.push_back({TextField(row.item), time(row.reference), time(row.run), time(row.delta),
                        time(row.segmentDelta)});
    }
    for (const FigureRow& row : comparison.figures) {
        // Only splits have a segment delta. The empty field keeps the row at five, in step with
        // kDataColumns.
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

// The header is written even when the comparison has no rows.
std::string ComparisonCsv(const RunComparison& comparison) {
    std::string text = CsvHeaderLine(kDataColumns);
    for (const DataRow& row : DataRows(comparison)) {
        text += CsvLine(row);
    }
    return text;
}

// There is no header, as each line is given the column names for its keys; without rows the text
// is empty.
std::string ComparisonJsonLines(const RunComparison& comparison) {
    std::string text;
    for (const DataRow& row : DataRows(comparison)) {
        text += JsonLine(kDataColumns, row);
    }
    return text;
}

}  // namespace kolvari
