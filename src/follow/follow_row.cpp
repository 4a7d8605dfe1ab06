/*
 * Turns a judged run into one table row: the batch table's fields first, then those that following
 * adds. The header list and the row are built apart, so a column added to kFollowColumns needs its
 * push at the same place in FollowRow.
 */
#include "follow/follow_row.h"

#include "platform/path_text.h"
#include "text/fixed_number.h"

namespace kolvari::follow {
namespace {

// true or false: a JSON literal, written as it stands in both tables.
TableField BooleanField(bool value) { return NumberField(value ? "true" : "false"); }

}  // namespace

const std::vector<std::string_view>& FollowTableColumns() {
    static const std::vector<std::string_view> columns = [] {
        std::vector<std::string_view> all(batch::kTableColumns.begin(), batch::kTableColumns.end());
        all.insert(all.end(), kFollowColumns.begin(), kFollowColumns.end());
        return all;
    }();
    return columns;
}

std::vector<TableField> FollowRow(const JudgedRun& run) {
    const batch::TableRow base = batch::MakeTableRow(run.path, run.outcome, run.summary);
    std::vector<TableField> row(base.begin(), base.end());
    row.push_back(TextField(std::string(league::VerdictKey(run.verdict.verdict))));
    // An empty value is no value: an empty CSV field, null in JSON.
    const std::string reasons = league::ReasonKeys(run.verdict.reasons);
    row.push_back(reasons.empty() ? TableField {} : TextField(reasons));
    row.push_back(TextField(run.runId));
    row.push_back(run.archiveFile.empty() ? TableField {} : TextField(PathAsUtf8(run.archiveFile)));
    // A failed load has no time to compare and a first run has no earlier best. Both still push
    // two empty fields, so new_best stays in its column.
    if (run.Loaded() && run.bestBefore) {
        row.push_back(NumberField(HundredthsText(*run.bestBefore)));
        // Widened first, so the difference of two 32-bit values cannot overflow. A faster run
        // gives a negative gap: 5900 against 6000 ticks is -100.
        row.push_back(NumberField(HundredthsText(static_cast<std::int64_t>(run.displayedTicks) - *run.bestBefore)));
    } else {
        row.push_back(TableField {});
        row.push_back(TableField {});
    }
    row.push_back(BooleanField(run.newBest));
    return row;
}

}  // namespace kolvari::follow
