#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "compare/comparison_labels.h"
#include "compare/run_comparison.h"
#include "text/decimal_separator_text.h"

namespace kolvari {

// The comparison as text for people: the split table, then the figures side
// by side, in aligned columns, numbers with two decimals and
// `decimalSeparator`, deltas with their sign. Lines end in "\n". The words
// are `labels`; a column grows past its usual width for a longer word, whose
// characters `lengthOf` counts (by default the characters of UTF-8).
using TextLength = std::size_t (*)(std::string_view text);
std::string ComparisonText(const RunComparison& comparison, DecimalSeparator decimalSeparator,
                           const ComparisonLabels& labels = {}, TextLength lengthOf = nullptr);

// The comparison as CSV (RFC 4180, lines ending in CR LF) under the header
// "item,reference,run,delta,segment_delta": times with two decimals from the
// exact ticks, float32 figures as the shortest decimal that reads back to the
// same float32, their deltas as the shortest decimal of the double
// difference, counts as integers; segment_delta only on the time rows. Always
// ".", whatever the locale.
std::string ComparisonCsv(const RunComparison& comparison);

// The same rows as JSON Lines: one object per row with the same keys; an
// absent segment delta, an infinity or a not-a-number is null.
std::string ComparisonJsonLines(const RunComparison& comparison);

}  // namespace kolvari
