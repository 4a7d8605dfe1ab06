#pragma once

namespace kolvari::batch {

// What a run over many race files writes for each file (see WorkFor).
enum class OutputFormat {
    Report,  // the statistics report of each file, each under a "==> PATH <==" line
    Csv,     // a table: RFC 4180, a header line, one row per file, CR LF line ends
    Json,    // JSON Lines: one object per file with the table's columns as keys
};

}  // namespace kolvari::batch
