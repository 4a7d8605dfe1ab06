// The legend's name of a run.
#include <gtest/gtest.h>

#include "pictures/run_label.h"

namespace kolvari::pictures {
namespace {

TEST(RunLabel, NamesTheRacerAndTheFileWithoutItsFolders) {
    RaceSummary summary;
    summary.RacerName = "Zo\xEB";
    EXPECT_EQ(RunLabel(summary, "runs/best/zoe.dat"), "Zo\xC3\xAB (zoe.dat)");
    EXPECT_EQ(RunLabel(summary, "zoe.dat"), "Zo\xC3\xAB (zoe.dat)");
#ifdef _WIN32
    // A path in the ANSI code page, with either separator or a drive.
    EXPECT_EQ(RunLabel(summary, "C:\\runs\\zoe.dat"), "Zo\xC3\xAB (zoe.dat)");
    EXPECT_EQ(RunLabel(summary, "D:zoe.dat"), "Zo\xC3\xAB (zoe.dat)");
#else
    // A file name is bytes: those that are not UTF-8 cannot stand in an SVG
    // document and are written as in the tables, so two such runs differ.
    EXPECT_EQ(RunLabel(summary, "/tmp/r\xFFun\xC3.dat"), "Zo\xC3\xAB (r\\xffun\\xc3.dat)");
    EXPECT_EQ(RunLabel(summary, "/tmp/r\xFEun\xC3.dat"), "Zo\xC3\xAB (r\\xfeun\\xc3.dat)");
    EXPECT_EQ(RunLabel(summary, "/tmp/\xE2\x82\xAC.dat"), "Zo\xC3\xAB (\xE2\x82\xAC.dat)");
    EXPECT_EQ(RunLabel(summary, "runs\\zoe.dat"), "Zo\xC3\xAB (runs\\zoe.dat)");   // a backslash is part of a name
#endif
    summary.RacerName.clear();
    EXPECT_EQ(RunLabel(summary, "a/b.dat"), "(no name) (b.dat)");
}

}  // namespace
}  // namespace kolvari::pictures
