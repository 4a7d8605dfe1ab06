/*
 * Runs StripExtension over a table of names, from empty to almost 5000 characters, expecting a cut
 * at the last dot even when that dot is in a folder's name.
 */
#include "text/path_name.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kolvari {
namespace {

struct StripCase {
    std::string name;
    std::string stripped;
};

TEST(StripExtension, RemovesFromTheLastDotWherever) {
    // 3 + 247 + 1 characters; adding "r.da" makes 255 and "r.dat" 256, one name on each side of
    // that boundary.
    const std::string folder255 = std::string("C:\\").append(247, 'a').append("\\");   // 251 characters
    const std::string long5000 = std::string("/").append(4990, 'r').append("/run");    // 4995 characters
    const std::vector<StripCase> cases = {
        {"", ""},
        {"C:\\Games\\Replays\\Replay_0.dat", "C:\\Games\\Replays\\Replay_0"},
        {"C:\\runs\\run.old.dat", "C:\\runs\\run.old"},
        {"C:\\my.games\\Replay_0", "C:\\my"},
        {"C:\\games\\Replay_0", "C:\\games\\Replay_0"},
        {"/home/rider/races/Guide.dat", "/home/rider/races/Guide"},
        {"Replay_0.", "Replay_0"},
        {".dat", ""},
        {".", ""},
        {"a..b", "a."},
        {"\xE9t\xE9.dat", "\xE9t\xE9"},                        // bytes of any code pass through
        {folder255 + "r.da", folder255 + "r"},                 // 255 characters
        {folder255 + "r.dat", folder255 + "r"},                // 256 characters
        {folder255 + std::string(300, 'x'), folder255 + std::string(300, 'x')},
        {long5000 + ".dat", long5000},
    };
    // These positions are counted by hand in the table above: a row inserted before them shifts
    // other names into their place.
    ASSERT_EQ(cases[11].name.size(), 255u);
    ASSERT_EQ(cases[12].name.size(), 256u);
    for (const StripCase& c : cases) {
        // Cut to 60 characters so that a failure does not print thousands.
        SCOPED_TRACE("name of " + std::to_string(c.name.size()) + " characters: " + c.name.substr(0, 60));
        EXPECT_EQ(StripExtension(c.name), c.stripped);
    }
}

}  // namespace
}  // namespace kolvari
