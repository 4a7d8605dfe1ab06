/*
 * Runs scripted steps against a ResultBox and compares the whole text of the view beneath it with
 * what is expected. Added lines and clears go through the box, while typed text goes straight into
 * the view, as a user's would. The cases show that an added line begins on a row of its own
 * whatever the view already holds.
 */
#include "ui/result_box.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_window.h"

namespace kolvari {
namespace {

using testing::TextView;

// One step on the result box: a line added, text typed by the user, or a clear.
struct Step {
    enum Kind { Add, Type, Clear } kind;
    std::string text;
};

struct ResultBoxCase {
    const char* what;
    std::vector<Step> steps;
    std::string text;   // the box's text afterwards
};

TEST(ResultBox, EveryLineStartsAfterAllThereIs) {
    const std::vector<ResultBoxCase> cases = {
        {"lines in order", {{Step::Add, "a"}, {Step::Add, "b"}}, "a\nb\n"},
        {"an empty first line is a row", {{Step::Add, ""}, {Step::Add, "x"}}, "\nx\n"},
        {"empty lines between", {{Step::Add, "a"}, {Step::Add, ""}, {Step::Add, ""}, {Step::Add, "b"}},
         "a\n\n\nb\n"},
        {"typed without a line break", {{Step::Type, "note"}, {Step::Add, "a"}}, "note\na\n"},
        {"typed with a line break", {{Step::Type, "note\n"}, {Step::Add, "a"}}, "note\na\n"},
        {"typed between lines", {{Step::Add, "a"}, {Step::Type, "note"}, {Step::Add, "b"}},
         "a\nnote\nb\n"},
        {"typed empty rows stay", {{Step::Add, "a"}, {Step::Type, "\n"}, {Step::Add, "b"}}, "a\n\nb\n"},
        {"clear removes typed text too",
         {{Step::Add, "a"}, {Step::Type, "note"}, {Step::Clear, ""}, {Step::Add, "b"}}, "b\n"},
        {"bytes unchanged",
         {{Step::Add, "Times Saved\r"}, {Step::Add, "\xFF\xFE\tname\x01"}},
         "Times Saved\r\n\xFF\xFE\tname\x01\n"},
    };
    for (const ResultBoxCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new view and box for each case, so no text carries over.
        TextView view;
        ResultBox box(view);
        for (const Step& step : c.steps) {
            switch (step.kind) {
            case Step::Add:
                box.AddLine(step.text);
                break;
            case Step::Type:
                // Goes past the box, so the next AddLine has to cope with text it did not add:
                // after "a\n" and a typed "note", adding "b" must first end the typed row, giving
                // "a\nnote\nb\n".
                view.Type(step.text);
                break;
            case Step::Clear:
                box.ClearLines();
                break;
            }
        }
        EXPECT_EQ(view.text, c.text);
    }
}

}  // namespace
}  // namespace kolvari
