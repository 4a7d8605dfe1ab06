/*
 * Writes the whole league page as one HTML string, with its style sheet and script inside.
 * LeaguePageHtml builds or takes the track boards, and PageWriter appends the head, the summary,
 * the track sections and the racer sections to one buffer, in that order. Boards and racer records
 * refer to runs by index, so they must be built from the same vector the writer holds. Raw takes
 * finished markup; text that comes from files goes through Text, Attribute or MarkedNameMarkup.
 */
#include "league/league_page.h"

#include <string_view>

#include "league/marked_name.h"
#include "league/page_assets.h"
#include "league/racer_record.h"
#include "league/track_board.h"
#include "text/decimal_digits.h"
#include "text/escaped_path.h"
#include "text/fixed_number.h"
#include "text/markup_text.h"
#include "text/path_name.h"

namespace kolvari::league {
namespace {

constexpr std::string_view kTitle = "League results";

// The Content-Security-Policy: nothing may be fetched; only the page's own
// style sheet and script run.
constexpr std::string_view kPolicy =
    "default-src 'none'; style-src 'unsafe-inline'; script-src 'unsafe-inline'; base-uri 'none'; "
    "form-action 'none'";

std::string Number(std::size_t value) { return DecimalDigits(value); }

// The index is raised by one, so the first run's pictures carry the number 1.
std::string PictureName(std::size_t runIndex, std::string_view kind) {
    return "run-" + DecimalDigits(runIndex + 1, 5) + "-" + std::string(kind) + ".svg";
}

// Holds the runs and facts by reference, so both must outlive it; LeaguePageHtml makes one writer
// for a single Write. The private base keeps the append functions out of callers' reach.
class PageWriter : private MarkupWriter {
public:
    PageWriter(const std::vector<LeagueRun>& runs, const PageFacts& facts) : runs_(runs), facts_(facts) {}

    std::string Write(const std::vector<TrackBoard>& boards) {
        const std::vector<RacerRecord> racers = BuildRacerRecords(runs_);
        // A rough guess of the page's size, to spare regrowing the buffer: 100 runs reserve 94096
        // bytes. A wrong guess does not change the page.
        Reserve(4096 + runs_.size() * 900);
        Raw("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
            "<meta http-equiv=\"Content-Security-Policy\" content=\"");
        Raw(kPolicy);
        Raw("\">\n<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
            "<meta name=\"generator\" content=\"");
        Text(facts_.program);
        Raw("\">\n<title>");
        Raw(kTitle);
        Raw("</title>\n<style>");
        // Style and script go in unescaped, because HTML does not decode character references
        // inside these two elements.
        Raw(kPageStyle);
        Raw("</style>\n</head>\n<body>\n<main>\n<h1>");
        Raw(kTitle);
        Raw("</h1>\n");
        Summary(boards, racers);
        Raw("<p class=\"filter hidden\"><label>Show racer: <input type=\"search\" id=\"racer-filter\" "
            "autocomplete=\"off\" placeholder=\"part of a name\"></label></p>\n");
        // The position goes along because the section's id is made from it. Navigation links by
        // the same positions, so both must walk the same vectors in the same order.
        for (std::size_t i = 0; i < boards.size(); ++i) {
            Track(boards[i], i);
        }
        for (std::size_t i = 0; i < racers.size(); ++i) {
            Racer(racers[i], i);
        }
        Raw("</main>\n<script>");
        Raw(kPageScript);
        Raw("</script>\n</body>\n</html>\n");
        return Take();
    }

private:
    void Summary(const std::vector<TrackBoard>& boards, const std::vector<RacerRecord>& racers) {
        std::size_t failed = 0;
        for (const LeagueRun& run : runs_) {
            failed += run.loaded ? 0 : 1;
        }
        // The board of runs without a recognised track is not a track, so only identified boards
        // are counted.
        std::size_t tracks = 0;
        for (const TrackBoard& board : boards) {
            tracks += board.identified ? 1 : 0;
        }
        Raw("<section id=\"summary\">\n<dl class=\"facts\">");
        const auto fact = [this](std::string_view name, const std::string& value) {
            Raw("<dt>");
            Raw(name);
            Raw("</dt><dd>");
            Text(value);
            Raw("</dd>");
        };
        fact("Files read", Number(runs_.size()));
        fact("Loaded", Number(runs_.size() - failed));
        fact("Failed", Number(failed));
        fact("Tracks", Number(tracks));
        fact("Racers", Number(racers.size()));
        // Written out here because fact takes plain text, while this value holds a time element.
        Raw("<dt>Made</dt><dd><time id=\"made-at\" datetime=\"");
        Text(facts_.madeAtMachine);
        Raw("\">");
        Text(facts_.madeAt);
        Raw("</time> by ");
        Text(facts_.program);
        Raw("</dd></dl>\n");
        Repeated();
        Rules();
        if (failed > 0) {
            Raw("<h2 class=\"sub\">Files that failed to load</h2>\n<table class=\"failed\"><thead><tr><th>File</th><th>Reason</th>"
                "<th>Verdict</th></tr></thead><tbody>\n");
            for (const LeagueRun& run : runs_) {
                if (!run.loaded) {
                    // A file that failed to load has no place on a board, so its rank attribute
                    // stays empty.
                    RunRowStart(run, nullptr);
                    Raw("<td>");
                    Text(run.Field(column::kFile));
                    Raw("</td><td>");
                    Text(run.Field(column::kStatus));
                    Raw("</td>");
                    VerdictCell(run);
                    Raw("</tr>\n");
                }
            }
            Raw("</tbody></table>\n");
        }
        Navigation(boards, racers);
        Raw("</section>\n");
    }

    // One line naming the files given more than once.
    void Repeated() {
        if (facts_.repeated.empty()) {
            return;
        }
        Raw("<p class=\"repeated\">Given more than once, read and counted once: ");
        for (std::size_t i = 0; i < facts_.repeated.size(); ++i) {
            const RepeatedFile& file = facts_.repeated[i];
            // The separator goes before every entry but the first, so nothing has to be trimmed at
            // the end: a (also as b, c); d (also as e).
            Raw(i > 0 ? "; " : "");
            Raw("<span class=\"file\">");
            Text(file.path);
            Raw("</span> (also as ");
            for (std::size_t j = 0; j < file.alsoAs.size(); ++j) {
                Raw(j > 0 ? ", " : "");
                Raw("<span class=\"file\">");
                Text(file.alsoAs[j]);
                Raw("</span>");
            }
            Raw(")");
        }
        Raw(".</p>\n");
    }

    // Fixed text: its numbers are not read from the rules, so a changed limit, such as the 30 m or
    // the factor 0.7, must be changed here by hand.
    void Rules() {
        Raw("<p class=\"rules\">Every run gets a verdict: <span class=\"b ok\">ok</span>, "
            "<span class=\"b review\">review</span> or <span class=\"b failed\">failed</span>. A run needs review "
            "when its recording shows position jumps before the finish (distance-break), speed jumps before the "
            "finish (speed-break), ends before the finish tick, by its stated length or by the frames it holds "
            "(no-finish), has impossible ticks: a displayed time of zero or less, a start before the first frame "
            "or a checkpoint not between the start and the finish (bad-ticks), or starts where no known track "
            "starts (unknown-track); breaks after the finish do not count. On a track with at least three runs "
            "free of these reasons, those runs set the norm (the lower median of each value) and every run of "
            "the track needs review when its route up to the finish is less than half the norm's "
            "(short-route), its position at the finish tick is more than 30 m from the norm's finish place "
            "(off-finish), or its displayed time is less than 0.7 times the norm's (too-fast). A file that cannot be read is failed (cannot-open, empty, wrong-file). Only ok runs are "
            "ranked: each racer's best ok run on a track (the lowest displayed time, finish tick minus start "
            "tick; on a tie the first file in path order) stands on the leaderboard, equal times share a rank. "
            "All other runs stay listed under the leaderboard with their badges. Consistency is the mean of a "
            "racer's other ok runs on the track minus the best.</p>\n");
    }

    void Navigation(const std::vector<TrackBoard>& boards, const std::vector<RacerRecord>& racers) {
        Raw("<nav><h2 class=\"sub\">Tracks</h2><ul>");
        // Links count from 1, as the ids written by Track and Racer do: the board at index 0 is
        // #track-1. Numbers keep the ids unique and free of characters that a track or racer name
        // could bring in.
        for (std::size_t i = 0; i < boards.size(); ++i) {
            Raw("<li><a href=\"#track-");
            Raw(Number(i + 1));
            Raw("\">");
            Text(boards[i].identified ? boards[i].track : std::string("Track not identified"));
            Raw("</a></li>");
        }
        Raw("</ul><h2 class=\"sub\">Racers</h2><ul>");
        for (std::size_t i = 0; i < racers.size(); ++i) {
            Raw("<li><a href=\"#racer-");
            Raw(Number(i + 1));
            Raw("\">");
            // Goes through RacerName so that an empty name still leaves something to click.
            RacerName(racers[i].racer);
            Raw("</a></li>");
        }
        Raw("</ul></nav>\n");
    }

    // Opens the row and leaves it open: the caller writes the cells and the closing tag. A null
    // place means the run is not ranked, and data-rank is then empty.
    void RunRowStart(const LeagueRun& run, const BoardPlace* place) {
        Raw("<tr class=\"run\"");
        Attribute("data-file", run.Field(column::kFile));
        // The racer and run rows and the racer sections all write data-racer in this escaped form,
        // so their values can be compared with one another.
        Attribute("data-racer", EscapedForMarkup(run.racer));
        Attribute("data-track", run.track);
        Raw(" data-displayed-ticks=\"");
        // Left empty for a file that did not load, since a 0 would read as a time.
        if (run.loaded) {
            Raw(std::to_string(run.displayedTicks));
        }
        Raw("\" data-rank=\"");
        if (place != nullptr) {
            Raw(Number(place->rank));
        }
        Raw("\" data-verdict=\"");
        Raw(VerdictKey(run.verdict.verdict));
        Raw("\" data-reasons=\"");
        Raw(ReasonKeys(run.verdict.reasons));
        Raw("\">");
    }

    void VerdictCell(const LeagueRun& run) {
        // The key is both the badge's text and its class, so a renamed key needs the matching
        // class in the style sheet and in the text of Rules.
        const std::string_view verdict = VerdictKey(run.verdict.verdict);
        Raw("<td><span class=\"b ");
        Raw(verdict);
        Raw("\">");
        Raw(verdict);
        Raw("</span>");
        if (!run.verdict.reasons.empty()) {
            Raw("<span class=\"why\">");
            // The cell gives the reasons in words; the row's data-reasons holds their keys.
            for (std::size_t i = 0; i < run.verdict.reasons.size(); ++i) {
                Raw(i > 0 ? "; " : "");
                Raw(ReasonWords(run.verdict.reasons[i]));
            }
            Raw("</span>");
        }
        Raw("</td>");
    }

    void FileCell(const LeagueRun& run, bool ranked) {
        Raw("<td>");
        Text(run.Field(column::kFile));
        // A run with an undrawn note shows the note in place of links. With neither a note nor a
        // pictures link, the cell holds the file alone.
        if (!run.undrawn.empty()) {
            Raw(" <span class=\"undrawn\">(");
            Text(run.undrawn);
            Raw(")</span>");
        } else if (!facts_.picturesLink.empty()) {
            // Pictures are named by run.index, not by the row's position, so the links stay the
            // same in whichever table the run is listed.
            const auto link = [this, &run](std::string_view kind, std::string_view label) {
                Raw(" <a href=\"");
                Text(facts_.picturesLink);
                Raw("/");
                Raw(PictureName(run.index, kind));
                Raw("\">");
                Raw(label);
                Raw("</a>");
            };
            link("graph", "speed");
            link("map", "route");
            // An unranked run gets the speed and route links only.
            if (ranked) {
                link("delta", "delta");
            }
        }
        Raw("</td>");
    }

    // A cell; numbers are aligned by the style sheet's column rules, not by a class on each.
    // A racer's name as the page shows it: an empty or all-space name as a
    // visible "(no name)", set apart from a racer who is named that; in any
    // other name each character a reader cannot see is marked.
    void RacerName(const std::string& racer) {
        // The search finds nothing both in an empty name and in one made of spaces, so one test
        // covers the two. A name of tabs is not caught here and goes to the marked form.
        if (racer.find_first_not_of(' ') == std::string::npos) {
            Raw("<span class=\"no-name\">(no name)</span>");
        } else {
            Raw(MarkedNameMarkup(racer));
        }
    }

    void Cell(const std::string& text) {
        Raw("<td>");
        Text(text);
        Raw("</td>");
    }

    static std::string Speed(float kmh) { return FixedText(kmh, {1}); }

    // One row for both of a track's tables. Without a place the rank and the gap are empty and the
    // delta link is left out. The cells must keep the number and order of BoardHead's headings.
    void BoardRow(const LeagueRun& run, const BoardPlace* place, std::size_t racerRuns) {
        RunRowStart(run, place);
        Cell(place != nullptr ? Number(place->rank) : std::string());
        const std::string shown = MarkedNameMarkup(run.racer);
        Raw("<td");
        // A separate sort key is written only when marks changed the shown text. A name of spaces
        // alone gets none, as it is shown as "(no name)".
        if (shown != MarkupText(run.racer) && run.racer.find_first_not_of(' ') != std::string::npos) {
            // Sorted by the name as data-racer holds it, not by the marks' digits.
            Attribute("data-sort", EscapedForMarkup(run.racer));
        }
        Raw(">");
        RacerName(run.racer);
        Raw("</td>");
        Cell(run.Field(column::kDisplayedTime));
        // Empty for rank 1, including runs that share it. From rank 2 the gap has a plus sign: 150
        // ticks is +1.50.
        Cell(place != nullptr && place->rank > 1 ? HundredthsText(place->gapTicks, {2, '.', Halves::ToEven, true})
                                                      : std::string());
        Cell(run.Field(column::kCheckpointTime));
        Cell(Speed(run.averageSpeed));
        Cell(Speed(run.maxSpeed));
        // Distance breaks, then speed breaks, before the finish: 2/0 is two position jumps and no
        // speed jump.
        Cell(run.Field(column::kDistanceBreaksBefore) + "/" + run.Field(column::kSpeedBreaksBefore));
        Cell(Number(racerRuns));
        FileCell(run, place != nullptr);
        VerdictCell(run);
        Raw("</tr>\n");
    }

    // Opens the table body too; Track closes it together with the table.
    void BoardHead() {
        Raw("<thead><tr><th class=\"n\">Rank</th><th>Racer</th><th class=\"n\">Time (s)</th><th class=\"n\">Gap</th>"
            "<th class=\"n\">Checkpoint</th><th class=\"n\">Avg km/h</th><th class=\"n\">Max km/h</th>"
            "<th class=\"n\">Breaks</th><th class=\"n\">Runs</th><th>File</th><th>Verdict</th></tr></thead><tbody>\n");
    }

    void Track(const TrackBoard& board, std::size_t number) {
        Raw("<section class=\"track\"");
        Attribute("data-track", board.track);
        Raw(" id=\"track-");
        Raw(Number(number + 1));
        Raw("\">\n<h2>");
        Text(board.identified ? board.track : std::string("Track not identified"));
        Raw("</h2>\n");
        if (board.identified) {
            Raw("<h3>Leaderboard</h3>\n");
            // A track without a ranked run gets a sentence in place of an empty table.
            if (board.places.empty()) {
                Raw("<p>No run on this track is ranked.</p>\n");
            } else {
                Raw("<table class=\"board sortable\">");
                BoardHead();
                for (const BoardPlace& place : board.places) {
                    // place.run is used as an index without a check, so boards built from another
                    // vector would read the wrong run or past the end.
                    BoardRow(runs_[place.run], &place, place.racerRuns);
                }
                Raw("</tbody></table>\n");
            }
        }
        if (!board.others.empty()) {
            // Folded under the leaderboard: a page of thousands of runs then lays
            // out only what is open; a click opens it, with or without the script.
            Raw(board.identified ? "<details class=\"fold\"><summary>Other runs (unranked): "
                                 : "<details class=\"fold\" open><summary>Runs (unranked): ");
            Raw(Number(board.others.size()));
            Raw("</summary>\n<table class=\"others sortable\">");
            BoardHead();
            // Two lists side by side: entry i of racerRuns belongs to entry i of others, so they
            // must have the same length and order.
            for (std::size_t i = 0; i < board.others.size(); ++i) {
                BoardRow(runs_[board.others[i]], nullptr, board.racerRuns[i]);
            }
            Raw("</tbody></table>\n</details>\n");
        }
        Raw("</section>\n");
    }

    // Two tables for one racer: a line per track with the best and the consistency, then the runs
    // in the order runsByDate gives, which is not sorted again here.
    void Racer(const RacerRecord& record, std::size_t number) {
        Raw("<section class=\"racer\"");
        Attribute("data-racer", EscapedForMarkup(record.racer));
        Raw(" id=\"racer-");
        Raw(Number(number + 1));
        Raw("\">\n<h2>");
        RacerName(record.racer);
        Raw("</h2>\n<table class=\"bests sortable\"><thead><tr><th>Track</th><th class=\"n\">Best (s)</th>"
            "<th class=\"n\">Runs</th><th class=\"n\">Consistency (s)</th><th class=\"n\">Consistency (%)</th>"
            "</tr></thead><tbody>\n");
        for (const RacerTrack& track : record.tracks) {
            Raw("<tr>");
            Cell(track.track);
            // The test asks whether there is a best at all; index 0 is a valid run. Without one
            // the cell is empty.
            Cell(track.best ? runs_[*track.best].Field(column::kDisplayedTime) : std::string());
            Cell(Number(track.runs));
            // There are 100 ticks to a second, so a mean gap of 45 is written as 0.45. Dividing by
            // 100.0 keeps the fraction.
            Cell(track.consistency ? FixedText(track.consistency->meanGapTicks / 100.0, {2}) : std::string());
            Cell(track.consistency ? FixedText(track.consistency->percentOfBest, {1}) : std::string());
            Raw("</tr>\n");
        }
        Raw("</tbody></table>\n<table class=\"runs sortable\"><thead><tr><th>Date</th><th>Track</th>"
            "<th class=\"n\">Time (s)</th><th>File</th><th>Verdict</th></tr></thead><tbody>\n");
        for (const std::size_t i : record.runsByDate) {
            const LeagueRun& run = runs_[i];
            // A class of its own tells these rows from the "run" rows that RunRowStart writes, so
            // a run listed in both places is not taken for two.
            Raw("<tr class=\"racer-run\"");
            Attribute("data-racer", EscapedForMarkup(run.racer));
            Raw(">");
            Cell(run.Field(column::kDate));
            Cell(run.track);
            Cell(run.Field(column::kDisplayedTime));
            // The name without its folders; the board row shows the file field in full.
            Cell(std::string(FileNameOf(run.Field(column::kFile))));
            VerdictCell(run);
            Raw("</tr>\n");
        }
        Raw("</tbody></table>\n</section>\n");
    }

    const std::vector<LeagueRun>& runs_;
    const PageFacts& facts_;
};

}  // namespace

std::string LeaguePageHtml(const std::vector<LeagueRun>& runs, const PageFacts& facts) {
    // Boards built here fit the runs by construction; a caller of the other overload has to see to
    // that itself.
    return LeaguePageHtml(runs, BuildTrackBoards(runs), facts);
}

std::string LeaguePageHtml(const std::vector<LeagueRun>& runs, const std::vector<TrackBoard>& boards,
                           const PageFacts& facts) {
    return PageWriter(runs, facts).Write(boards);
}

// These three fix the kind words that FileCell also uses for its links. A word changed on one side
// only would leave links that lead to no picture.
std::string GraphPictureName(std::size_t runIndex) { return PictureName(runIndex, "graph"); }
std::string MapPictureName(std::size_t runIndex) { return PictureName(runIndex, "map"); }
std::string DeltaPictureName(std::size_t runIndex) { return PictureName(runIndex, "delta"); }

}  // namespace kolvari::league
