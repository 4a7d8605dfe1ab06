#!/usr/bin/python3
"""The league page in headless Chromium, driven by Selenium.

Usage: league_page_browser_test.py KOLVARI_DAT MAKE_LEAGUE_RACES CHECKERS

Makes a league and a folder of hostile names with our race builder, writes
the page and the CSV of the same files, opens the page from file:// and reads
it back; axe-core (CHECKERS/node_modules/axe-core) checks it in the light and
the dark scheme, the Nu HTML Checker (CHECKERS/node_modules/vnu-jar, under
Java) the page and its pictures. What is missing (Selenium, Chromium, a
checker, Java) fails the test when KOLVARI_BROWSER_TESTS_REQUIRED=1, as
./test sets it, since ./test installs them all; otherwise Selenium or
Chromium missing exits 77 (skipped) and a missing checker skips its case.
"""
import codecs
import csv
import io
import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

REQUIRED = os.environ.get("KOLVARI_BROWSER_TESTS_REQUIRED") == "1"


def missing(what):
    """Leaves the test: a failure where everything should be installed, a skip otherwise."""
    print(what + (" is not installed: failed (KOLVARI_BROWSER_TESTS_REQUIRED=1)" if REQUIRED
                  else " is not installed: skipped"))
    sys.exit(1 if REQUIRED else 77)


try:
    from selenium import webdriver
    from selenium.webdriver.chrome.options import Options
    from selenium.webdriver.chrome.service import Service
    from selenium.webdriver.common.by import By
except ImportError:
    missing("Selenium")

CHROMEDRIVER = shutil.which("chromedriver")
if CHROMEDRIVER is None or shutil.which("chromium") is None:
    missing("Chromium or its driver")

KOLVARI_DAT, MAKE_LEAGUE_RACES, CHECKERS = sys.argv[1], sys.argv[2], sys.argv[3]
del sys.argv[1:4]
AXE = os.path.join(CHECKERS, "node_modules", "axe-core", "axe.min.js")
VNU = os.path.join(CHECKERS, "node_modules", "vnu-jar", "build", "dist", "vnu.jar")


def need(test, path_or_none, what):
    """Skips or fails `test` when `path_or_none` names nothing that exists."""
    if path_or_none is None or not os.path.exists(path_or_none):
        message = what + " is not installed (scripts/install-checkers)"
        if REQUIRED:
            test.fail(message)
        test.skipTest(message)


def bytewise_replace(error):
    # Each byte outside a well-formed UTF-8 sequence on its own, as the page does.
    return ("\ufffd" * (error.end - error.start), error.end)


codecs.register_error("bytewise-replace", bytewise_replace)


def markup_text(text):
    """What the page shows of a CSV text: C0 controls but the tab, DEL, the C1
    controls, U+FFFE and U+FFFF replaced by U+FFFD (the bytes that are not
    UTF-8 were replaced when the CSV was decoded)."""
    return "".join("\ufffd" if (ord(c) < 0x20 and c != "\t") or 0x7F <= ord(c) <= 0x9F or c in "\ufffe\uffff"
                   else c for c in text)


def out_of_markup(c):
    return (ord(c) < 0x20 and c != "\t") or 0x7F <= ord(c) <= 0x9F or c in "\ufffe\uffff"


def attribute_text(text):
    """data-racer of a CSV racer: the text itself, or, when it holds "\\x" or
    a character markup cannot hold, the text escaped whole as the CSV escapes
    paths ("\\" for a backslash, "\\xHH" for each byte of such a character)."""
    if "\\x" not in text and not any(out_of_markup(c) for c in text):
        return text
    return "".join("\\\\" if c == "\\" else "".join("\\x%02x" % b for b in c.encode()) if out_of_markup(c) else c
                   for c in text)


UNSEEN = {0xA0, 0xAD, 0x200B, 0x200C, 0x200D, 0x2060, 0xFEFF}


def marked_name(text):
    """What the page shows of a CSV racer: "(no name)" for an empty or
    all-space name; otherwise each control, each invisible character and each
    space that leads, trails or stands beside another space as its four hex
    digits (the mark's text), the rest as markup_text."""
    if text.strip(" ") == "":
        return "(no name)"
    shown = []
    for i, c in enumerate(text):
        lone_space = c == " " and 0 < i < len(text) - 1 and text[i - 1] != " " and text[i + 1] != " "
        if (c == " " and not lone_space) or ord(c) < 0x20 or 0x7F <= ord(c) <= 0x9F or ord(c) in UNSEEN:
            shown.append("%04X" % ord(c))
        else:
            shown.append(markup_text(c))
    return "".join(shown)


def csv_rows(csv_bytes):
    text = csv_bytes.decode("utf-8", "bytewise-replace")
    return list(csv.DictReader(io.StringIO(text, newline="")))


def ticks(seconds_text):
    """"-0.05" as -5: the CSV's times have exactly two decimals."""
    return int(seconds_text.replace(".", ""))


STATUS_KEYS = {"Cannot open input file": "cannot-open", "Input file is empty": "empty", "Wrong file": "wrong-file"}


# The forged runs of the hostile folder and exactly their reasons: the rules
# that need the frames a file holds or the track's other runs, which the CSV
# does not show. Every other run's reasons follow from its CSV columns.
FORGED_REASONS = {
    "forged-finish-after-start.dat": "short-route off-finish too-fast",
    "forged-start-far-before.dat": "bad-ticks",
    "forged-frames-end-early.dat": "no-finish short-route",
    "forged-checkpoint-after-finish.dat": "bad-ticks",
    "forged-checkpoint-minimum.dat": "bad-ticks",
    "forged-recording-minimum.dat": "no-finish",
    "forged-moved-finish.dat": "off-finish too-fast",
    "forged-every-other-frame.dat": "too-fast",
    "forged-cut-in-the-middle.dat": "distance-break short-route too-fast",
}


def expected_verdict(row):
    """The verdict and reasons of a CSV row, worked out from its columns."""
    if row["status"] != "ok":
        return "failed", STATUS_KEYS[row["status"]]
    forged = FORGED_REASONS.get(os.path.basename(row["file"]))
    if forged is not None:
        return "review", forged
    reasons = []
    if int(row["distance_breaks_before_finish"]) > 0:
        reasons.append("distance-break")
    if int(row["speed_breaks_before_finish"]) > 0:
        reasons.append("speed-break")
    # The finish tick is the total time after tick 301; the frames run from tick 301.
    if ticks(row["lag_after_finish_s"]) < 0 or 300 + int(row["frames"]) < ticks(row["total_time_s"]) + 301:
        reasons.append("no-finish")
    if ticks(row["displayed_time_s"]) <= 0:
        reasons.append("bad-ticks")
    if row["track"] in ("", "not identified"):
        reasons.append("unknown-track")
    return ("review" if reasons else "ok"), " ".join(reasons)


def expected_ranks(rows):
    """file -> rank: each racer's best ok run per track, ranked by displayed
    time (the first in path order on a tie), equal times sharing a rank."""
    best = {}
    for order, row in enumerate(rows):
        if expected_verdict(row)[0] != "ok":
            continue
        key = (row["track"], row["racer"])
        if key not in best or ticks(row["displayed_time_s"]) < best[key][0]:
            best[key] = (ticks(row["displayed_time_s"]), order, row["file"])
    ranks = {}
    for track in {track for track, _ in best}:
        places = sorted(value for (t, _), value in best.items() if t == track)
        for place in places:
            ranks[place[2]] = 1 + sum(1 for other in places if other[0] < place[0])
    return ranks


ROWS_JS = """
return Array.from(document.querySelectorAll('tr.run')).map(function(r) {
  return {file: r.getAttribute('data-file'), racer: r.getAttribute('data-racer'),
          track: r.getAttribute('data-track'), ticks: r.getAttribute('data-displayed-ticks'),
          rank: r.getAttribute('data-rank'), verdict: r.getAttribute('data-verdict'),
          reasons: r.getAttribute('data-reasons'), cells: r.cells.length,
          shown: r.offsetParent !== null,
          racerCell: r.cells.length > 3 ? r.cells[1].textContent : null};
});
"""


def start_chromium():
    options = Options()
    for argument in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
                     "--window-size=1400,1000"):
        options.add_argument(argument)
    options.set_capability("goog:loggingPrefs", {"browser": "ALL", "performance": "ALL"})
    return webdriver.Chrome(service=Service(CHROMEDRIVER), options=options)


class LeaguePageInChromium(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix="kolvari-league-")
        league = os.path.join(cls.folder, "league")
        hostile = os.path.join(cls.folder, "hostile")
        subprocess.run([MAKE_LEAGUE_RACES, "league", league], check=True)
        subprocess.run([MAKE_LEAGUE_RACES, "hostile", hostile], check=True)
        cls.page = os.path.join(cls.folder, "results.html")
        environment = dict(os.environ, SOURCE_DATE_EPOCH="1700000000")
        paths = [league, hostile]
        made = subprocess.run([KOLVARI_DAT, "--format", "html", "-o", cls.page] + paths, env=environment,
                              capture_output=True)
        assert made.returncode == 1, made  # the league holds files that fail to load
        table = subprocess.run([KOLVARI_DAT, "--format", "csv"] + paths, capture_output=True)
        assert table.returncode == 1, table
        cls.rows = csv_rows(table.stdout)
        cls.browser = start_chromium()
        cls.browser.get("file://" + cls.page)
        cls.dom = cls.browser.execute_script(ROWS_JS)

    @classmethod
    def tearDownClass(cls):
        cls.browser.quit()
        shutil.rmtree(cls.folder, ignore_errors=True)

    def test_every_csv_row_is_one_dom_row_with_its_rank_time_verdict_and_reasons(self):
        self.assertEqual(len(self.dom), len(self.rows))
        by_file = {row["file"]: row for row in self.dom}
        self.assertEqual(len(by_file), len(self.dom), "one row per file")
        ranks = expected_ranks(self.rows)
        self.assertGreater(len(ranks), 30)
        self.assertIn("review", {row["verdict"] for row in self.dom})
        for row in self.rows:
            with self.subTest(file=row["file"]):
                dom = by_file[markup_text(row["file"])]
                verdict, reasons = expected_verdict(row)
                self.assertEqual((dom["verdict"], dom["reasons"]), (verdict, reasons))
                self.assertEqual(dom["rank"], str(ranks[row["file"]]) if row["file"] in ranks else "")
                self.assertEqual(dom["ticks"], str(ticks(row["displayed_time_s"])) if row["status"] == "ok" else "")
                self.assertEqual(dom["racer"], attribute_text(row["racer"]))
                self.assertEqual(dom["track"], markup_text(row["track"]))

    def test_a_column_sorts_and_a_racer_filters(self):
        browser = self.browser
        board = browser.find_element(By.CSS_SELECTOR, "section.track table.board")
        order_js = "return Array.from(arguments[0].tBodies[0].rows).map(r => [r.dataset.displayedTicks, r.dataset.racer, r.dataset.rank]);"
        before = browser.execute_script(order_js, board)
        self.assertGreater(len(before), 5, "the board sorted has rows")
        self.assertGreater(len({r[0] for r in before}), 1, "and times that differ")
        self.assertEqual([int(r[2]) for r in before], sorted(int(r[2]) for r in before))
        time_button = board.find_elements(By.CSS_SELECTOR, "thead th button")[2]
        time_button.click()
        self.assertEqual([int(r[0]) for r in browser.execute_script(order_js, board)],
                         sorted(int(r[0]) for r in before))
        time_button.click()
        self.assertEqual([int(r[0]) for r in browser.execute_script(order_js, board)],
                         sorted((int(r[0]) for r in before), reverse=True))
        board.find_elements(By.CSS_SELECTOR, "thead th button")[1].click()
        racers = [r[1] for r in browser.execute_script(order_js, board)]
        self.assertEqual(racers, sorted(racers, key=str.lower))

        box = browser.find_element(By.ID, "racer-filter")
        box.send_keys("elif")
        shown = [row for row in browser.execute_script(ROWS_JS) if row["shown"]]
        expected = [row for row in self.rows if "elif" in row["racer"].lower()]
        self.assertEqual(len(shown), len(expected))
        self.assertTrue(all("elif" in row["racer"].lower() for row in shown))
        sections = browser.execute_script(
            "return Array.from(document.querySelectorAll('section.racer')).filter(s => s.offsetParent !== null)"
            ".map(s => s.dataset.racer);")
        self.assertEqual(sections, ["Elif Kaya"])
        box.clear()
        browser.execute_script("arguments[0].dispatchEvent(new Event('input'));", box)
        self.assertEqual(sum(1 for row in browser.execute_script(ROWS_JS) if row["shown"]), len(self.rows))

    def test_the_breaks_sort_by_both_numbers(self):
        browser = self.browser
        board = browser.find_elements(By.CSS_SELECTOR, "section.track table.board")[-1]
        pairs = ["1/9", "10/0", "1/2", "0/5", "2/10", "2/3"]
        breaks_js = "return Array.from(arguments[0].tBodies[0].rows).map(r => r.cells[7].textContent);"
        self.assertEqual(board.find_elements(By.CSS_SELECTOR, "thead th")[7].text, "Breaks")
        # The board's own counts, crafted so that only the second number tells
        # some rows apart.
        browser.execute_script(
            "Array.from(arguments[0].tBodies[0].rows).forEach((r, i) => {"
            "r.cells[7].textContent = arguments[1][i % arguments[1].length];});", board, pairs)
        shown = browser.execute_script(breaks_js, board)
        self.assertGreaterEqual(len(shown), 3)
        as_pair = lambda text: tuple(int(n) for n in text.split("/"))
        button = board.find_elements(By.CSS_SELECTOR, "thead th button")[7]
        button.click()
        self.assertEqual(browser.execute_script(breaks_js, board), sorted(shown, key=as_pair))
        button.click()
        self.assertEqual(browser.execute_script(breaks_js, board), sorted(shown, key=as_pair, reverse=True))

    def test_nothing_is_requested_and_nothing_goes_wrong(self):
        errors = [entry for entry in self.browser.get_log("browser") if entry["level"] == "SEVERE"]
        self.assertEqual(errors, [])
        requests = []
        for entry in self.browser.get_log("performance"):
            message = json.loads(entry["message"])["message"]
            if message["method"] == "Network.requestWillBeSent":
                requests.append(message["params"]["request"]["url"])
        self.assertIn("file://" + self.page, requests)  # the log does see the page's own load
        self.assertEqual([url for url in requests if url != "file://" + self.page], [])

    def test_hostile_names_stay_text(self):
        browser = self.browser
        self.assertEqual(browser.title, "League results")
        counts = browser.execute_script(
            "return [document.querySelectorAll('img,svg,iframe,object,embed').length,"
            " document.scripts.length, document.querySelectorAll('h1').length,"
            " document.querySelectorAll('section.track').length, typeof window.owned];")
        self.assertEqual(counts, [0, 1, 1, 4, "undefined"])
        hostile = [row for row in self.dom if "<" in row["racer"] or "<" in row["file"] or "\\x" in row["racer"]]
        self.assertGreater(len(hostile), 8)
        csv_by_file = {markup_text(row["file"]): row for row in self.rows}
        for row in self.dom:
            with self.subTest(file=row["file"]):
                self.assertIn(row["cells"], (3, 11))
                if row["racerCell"] is not None:
                    self.assertEqual(row["racerCell"], marked_name(csv_by_file[row["file"]]["racer"]))
        every_byte = "".join(row["racer"] for row in self.dom)
        for c in range(0x20, 0x7F):
            self.assertIn(chr(c), every_byte)

    def test_names_that_only_look_alike_read_differently(self):
        # The racers "Look Alike" and the same with a no-break space, a soft
        # hyphen, a trailing, a leading or a doubled space: six racers, six
        # texts on the boards, in the headings and in the links.
        lookalikes = [row for row in self.rows if row["racer"].replace("\u00a0", " ").replace("\u00ad", " ")
                      .strip(" ").replace("  ", " ") == "Look Alike"]
        self.assertEqual(len({row["racer"] for row in lookalikes}), 6)
        by_file = {row["file"]: row for row in self.dom}
        cells = {by_file[row["file"]]["racerCell"] for row in lookalikes}
        self.assertEqual(len(cells), 6, cells)
        headings = self.browser.execute_script(
            "return Array.from(document.querySelectorAll('section.racer > h2')).map(h => h.textContent)"
            ".filter(t => t.startsWith('Look') || t.startsWith('0020Look'));")
        self.assertEqual(len(set(headings)), 6, headings)
        links = self.browser.execute_script(
            "return Array.from(document.querySelectorAll('nav a[href^=\"#racer-\"]')).map(a => a.textContent)"
            ".filter(t => t.startsWith('Look') || t.startsWith('0020Look'));")
        self.assertEqual(sorted(links), sorted(headings))
        marks = self.browser.execute_script(
            "return Array.from(document.querySelectorAll('tr.run .char-mark')).map(m => m.title + ' ' + m.textContent"
            " + ' ' + getComputedStyle(m).borderTopStyle);")
        for mark in ("U+00A0 00A0 dotted", "U+00AD 00AD dotted", "U+0020 0020 dotted"):
            self.assertIn(mark, marks)

    def test_the_tables_show_without_javascript(self):
        browser = start_chromium()
        try:
            # The page's script does not run; the driver's own commands still do.
            browser.execute_cdp_cmd("Emulation.setScriptExecutionDisabled", {"value": True})
            browser.get("file://" + self.page)
            self.assertEqual(len(browser.find_elements(By.CSS_SELECTOR, "tr.run")), len(self.rows))
            first = browser.find_elements(By.CSS_SELECTOR, "section.track")[0]
            ranked = first.find_elements(By.CSS_SELECTOR, "table.board tr.run")
            self.assertGreater(len(ranked), 5)
            self.assertTrue(all(row.is_displayed() for row in ranked))
            self.assertTrue(all(row.is_displayed() for row in browser.find_elements(By.CSS_SELECTOR, "table.failed tr.run")))
            # The other runs are folded; the browser opens them without any script.
            folded = first.find_elements(By.CSS_SELECTOR, "table.others tr.run")
            fold = first.find_element(By.CSS_SELECTOR, "details.fold")
            self.assertIsNone(fold.get_attribute("open"))
            fold.find_element(By.TAG_NAME, "summary").click()
            self.assertIsNotNone(fold.get_attribute("open"))
            self.assertTrue(all(row.is_displayed() and row.size["height"] > 0 for row in folded[:10]))
            self.assertEqual(browser.find_elements(By.CSS_SELECTOR, "th button"), [])
            self.assertFalse(browser.find_element(By.ID, "racer-filter").is_displayed())
        finally:
            browser.quit()


AXE_RUN_JS = """
var done = arguments[arguments.length - 1];
axe.run(document, {resultTypes: ["violations"]}).then(function(r) {
  done(r.violations.map(function(v) {
    return {id: v.id, impact: v.impact, nodes: v.nodes.length,
            first: v.nodes.length ? v.nodes[0].target.join(" ") + ": " + v.nodes[0].failureSummary : ""};
  }));
}, function(e) { done([{id: "axe did not run", first: String(e)}]); });
"""


class LeaguePageUnderCheckers(unittest.TestCase):
    """axe-core in the light and the dark scheme, and the Nu HTML Checker on
    the page and on the pictures of --pictures, report nothing at all."""

    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix="kolvari-league-checked-")
        league = os.path.join(cls.folder, "league")
        hostile = os.path.join(cls.folder, "hostile")
        subprocess.run([MAKE_LEAGUE_RACES, "league", league], check=True)
        subprocess.run([MAKE_LEAGUE_RACES, "hostile", hostile], check=True)
        environment = dict(os.environ, SOURCE_DATE_EPOCH="1700000000")
        # The league with its pictures; the same with hostile names beside it.
        cls.page = os.path.join(cls.folder, "league.html")
        made = subprocess.run([KOLVARI_DAT, "--format", "html", "--quiet", "--pictures", "-o", cls.page, league],
                              env=environment, capture_output=True)
        assert made.returncode == 1, made  # the league holds files that fail to load
        cls.pictures = sorted(os.path.join(cls.folder, "league_files", name)
                              for name in os.listdir(os.path.join(cls.folder, "league_files")))
        cls.hostile_page = os.path.join(cls.folder, "hostile.html")
        made = subprocess.run([KOLVARI_DAT, "--format", "html", "--quiet", "-o", cls.hostile_page, league, hostile],
                              env=environment, capture_output=True)
        assert made.returncode == 1, made

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.folder, ignore_errors=True)

    def test_axe_finds_no_violation_in_the_light_or_the_dark_scheme(self):
        need(self, AXE, "axe-core")
        with open(AXE, encoding="utf-8") as source:
            axe = source.read()
        browser = start_chromium()
        try:
            browser.set_script_timeout(120)
            for page in (self.page, self.hostile_page):
                for scheme in ("light", "dark"):
                    with self.subTest(page=os.path.basename(page), scheme=scheme):
                        browser.execute_cdp_cmd("Emulation.setEmulatedMedia", {
                            "media": "screen", "features": [{"name": "prefers-color-scheme", "value": scheme}]})
                        browser.get("file://" + page)
                        self.assertEqual(browser.execute_script(
                            "return matchMedia('(prefers-color-scheme: dark)').matches;"), scheme == "dark")
                        browser.execute_script(axe)
                        self.assertEqual(browser.execute_async_script(AXE_RUN_JS), [])
        finally:
            browser.quit()

    def test_the_nu_html_checker_finds_no_error_and_no_warning(self):
        need(self, VNU, "the Nu HTML Checker (vnu-jar)")
        need(self, shutil.which("java"), "Java")
        self.assertGreater(len(self.pictures), 30)
        self.assertTrue(any(name.endswith("-delta.svg") for name in self.pictures))
        # The page with hostile names too: what markup cannot hold is a mark
        # in its text and a "\\x" escape in its attributes.
        checked = subprocess.run(["java", "-jar", VNU, "--also-check-svg", "--format", "json", "--exit-zero-always",
                                  self.page, self.hostile_page] + self.pictures, capture_output=True, text=True)
        self.assertEqual(checked.returncode, 0, checked.stderr)
        messages = json.loads(checked.stderr or checked.stdout)["messages"]
        self.assertEqual(messages, [])


class LongTablesInChromium(unittest.TestCase):
    """A table of more than 250 rows shows its first 250 until "show all"; a
    sort, a racer filter, printing and a page without script see every row."""

    SHOWN_JS = """
return Array.from(arguments[0].tBodies[0].rows).filter(r => r.offsetParent !== null)
    .map(r => [Number(r.dataset.displayedTicks), r.dataset.racer]);
"""

    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix="kolvari-league-long-")
        races = os.path.join(cls.folder, "races")
        subprocess.run([MAKE_LEAGUE_RACES, "many", races, "900", "400"], check=True)
        cls.page = os.path.join(cls.folder, "results.html")
        subprocess.run([KOLVARI_DAT, "--format", "html", "--quiet", "-o", cls.page, races], check=True)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.folder, ignore_errors=True)

    @staticmethod
    def open_biggest(browser):
        table = browser.execute_script(
            "var t = Array.from(document.querySelectorAll('table.others'))"
            ".reduce((a, b) => a.tBodies[0].rows.length >= b.tBodies[0].rows.length ? a : b);"
            "t.closest('details').open = true; return t;")
        return table, browser.execute_script("return arguments[0].tBodies[0].rows.length;", table)

    def test_the_first_250_rows_show_in_the_current_order_until_show_all(self):
        browser = start_chromium()
        try:
            browser.get("file://" + self.page)
            table, total = self.open_biggest(browser)
            self.assertGreater(total, 250)
            self.assertEqual(len(browser.execute_script(self.SHOWN_JS, table)), 250)
            table.find_elements(By.CSS_SELECTOR, "thead th button")[2].click()  # by time
            every = browser.execute_script(
                "return Array.from(arguments[0].tBodies[0].rows).map(r => Number(r.dataset.displayedTicks));", table)
            shown = browser.execute_script(self.SHOWN_JS, table)
            self.assertEqual([ticks for ticks, _ in shown], sorted(every)[:250])
            buttons = len(browser.find_elements(By.CSS_SELECTOR, "button.more"))
            self.assertEqual(buttons, len(browser.find_elements(By.CSS_SELECTOR, "table.limited")))

            box = browser.find_element(By.ID, "racer-filter")
            box.send_keys("racer 7")
            shown = browser.execute_script(self.SHOWN_JS, table)
            self.assertTrue(shown and all(racer.lower().startswith("racer 7") for _, racer in shown))
            self.assertEqual(len(shown), browser.execute_script(
                "return Array.from(arguments[0].tBodies[0].rows).filter(r => r.dataset.racer.toLowerCase()"
                ".includes('racer 7')).length;", table))
            box.clear()
            browser.execute_script("arguments[0].dispatchEvent(new Event('input'));", box)
            self.assertEqual(len(browser.execute_script(self.SHOWN_JS, table)), 250)

            table.find_element(By.XPATH, "following-sibling::button[@class='more']").click()
            self.assertEqual(len(browser.execute_script(self.SHOWN_JS, table)), total)
            self.assertEqual(len(browser.find_elements(By.CSS_SELECTOR, "button.more")), buttons - 1)

            browser.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": "print"})
            other = browser.execute_script(
                "return Array.from(document.querySelectorAll('table.limited')).find(t => t !== arguments[0]);", table)
            browser.execute_script("arguments[0].closest('details').open = true;", other)
            self.assertGreater(len(browser.execute_script(self.SHOWN_JS, other)), 250)
        finally:
            browser.quit()

    def test_without_javascript_every_row_shows(self):
        browser = start_chromium()
        try:
            browser.execute_cdp_cmd("Emulation.setScriptExecutionDisabled", {"value": True})
            browser.get("file://" + self.page)
            table, total = self.open_biggest(browser)
            self.assertEqual(len(browser.execute_script(self.SHOWN_JS, table)), total)
            self.assertEqual(browser.find_elements(By.CSS_SELECTOR, "button.more"), [])
        finally:
            browser.quit()


if __name__ == "__main__":
    unittest.main(verbosity=2)
