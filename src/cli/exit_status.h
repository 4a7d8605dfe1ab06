#pragma once

namespace kolvari::cli {

// Exit statuses of kolvari-dat: a contract with the scripts that call it.
inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailure = 1;  // a race file, a folder or an output failed
inline constexpr int kExitUsage = 2;    // a bad command line

}  // namespace kolvari::cli
