#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "batch/table_row.h"
#include "follow/judged_run.h"
#include "text/table_field.h"

namespace kolvari::follow {

// The columns a followed run adds after the batch table's, in order.
inline constexpr std::array<std::string_view, 7> kFollowColumns = {
    "verdict", "reasons", "run_id", "archive_file", "best_before_s", "gap_s", "new_best",
};

// The batch table's columns and then kFollowColumns: the CSV header, JSON's keys.
const std::vector<std::string_view>& FollowTableColumns();

// The row of a judged run, one field per FollowTableColumns entry.
std::vector<TableField> FollowRow(const JudgedRun& run);

}  // namespace kolvari::follow
