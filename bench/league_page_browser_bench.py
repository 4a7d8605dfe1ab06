#!/usr/bin/python3
"""The league page of many runs in headless Chromium: how long until
DOMContentLoaded (with the renderer's script, layout and style times from
Chromium's Performance metrics), and how long a sort by a column takes (the
click's handler and the layout after it), as medians of a few loads: the
biggest table as the page opens (folded: not laid out) and again opened.

Usage: league_page_browser_bench.py KOLVARI_DAT MAKE_LEAGUE_RACES [--runs N] [--repeat R]

Writes N short runs (default 20,000) with our race builder into a temporary
folder, makes their page with kolvari-dat (its own process, as shipped),
opens it from file:// and measures; removes the folder at the end. Targets:
DOMContentLoaded within 1.5 s, a sort within 200 ms.
"""
import argparse
import os
import shutil
import statistics
import subprocess
import tempfile
import time

from selenium import webdriver
from selenium.webdriver.chrome.options import Options
from selenium.webdriver.chrome.service import Service

SORT_JS = """
var tables = Array.from(document.querySelectorAll('table.sortable'));
var biggest = tables.reduce(function(a, b) { return a.tBodies[0].rows.length >= b.tBodies[0].rows.length ? a : b; });
var fold = biggest.closest('details');
if (arguments[1] && fold) { fold.open = true; document.body.offsetHeight; }
var button = biggest.querySelectorAll('thead th button')[arguments[0]];
var start = performance.now();
button.click();
document.body.offsetHeight;  // the layout the new order needs
return [performance.now() - start, biggest.tBodies[0].rows.length, fold ? fold.open : true];
"""


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("kolvari_dat")
    parser.add_argument("make_league_races")
    parser.add_argument("--runs", type=int, default=20000)
    parser.add_argument("--repeat", type=int, default=5)
    arguments = parser.parse_args()

    folder = tempfile.mkdtemp(prefix="kolvari-page-bench-")
    try:
        races = os.path.join(folder, "races")
        subprocess.run([arguments.make_league_races, "many", races, str(arguments.runs), "400"], check=True)
        page = os.path.join(folder, "results.html")
        start = time.monotonic()
        subprocess.run([arguments.kolvari_dat, "--format", "html", "--quiet", "-o", page, races], check=True)
        made = time.monotonic() - start
        size = os.path.getsize(page)
        print(f"{arguments.runs} runs: page {size / 1e6:.2f} MB ({size / arguments.runs:.0f} bytes a run), "
              f"written in {made:.2f} s")

        options = Options()
        for argument in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
                         "--window-size=1400,1000"):
            options.add_argument(argument)
        browser = webdriver.Chrome(service=Service(shutil.which("chromedriver")), options=options)
        browser.execute_cdp_cmd("Performance.enable", {})

        def metrics():
            return {m["name"]: m["value"] for m in browser.execute_cdp_cmd("Performance.getMetrics", {})["metrics"]}

        try:
            ready, sorts, spent = [], {False: [], True: []}, {}
            sorted_rows = {}
            for _ in range(arguments.repeat):
                browser.get("about:blank")
                before = metrics()
                browser.get("file://" + page)
                after = metrics()
                for name in ("ScriptDuration", "LayoutDuration", "RecalcStyleDuration", "TaskDuration"):
                    spent.setdefault(name, []).append(after[name] - before.get(name, 0))
                ready.append(browser.execute_script(
                    "var t = performance.getEntriesByType('navigation')[0];"
                    "return t.domContentLoadedEventEnd - t.startTime;"))
                for opened in (False, True):
                    for column in (2, 1):  # the time, then the racer
                        took, rows, shown = browser.execute_script(SORT_JS, column, opened)
                        sorts[shown].append(took)
                        sorted_rows[shown] = rows
        finally:
            browser.quit()
        print(f"DOMContentLoaded: median {statistics.median(ready):.0f} ms, least {min(ready):.0f} ms "
              f"(target at most 1500 ms)")
        print("  renderer during the load (median s): " +
              ", ".join(f"{name} {statistics.median(values):.3f}" for name, values in spent.items()))
        for shown, label in ((False, "as the page opens (folded)"), (True, "opened")):
            if sorts[shown]:
                print(f"sort of {sorted_rows[shown]} rows, {label}: median {statistics.median(sorts[shown]):.0f} ms, "
                      f"most {max(sorts[shown]):.0f} ms (target at most 200 ms)")
    finally:
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    main()
