#!/usr/bin/python3
"""The league page of many runs in headless Chromium: how long until
DOMContentLoaded, and how long a sort by a column takes (the click's handler
and the layout after it), as medians of a few loads.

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
var button = biggest.querySelectorAll('thead th button')[arguments[0]];
var start = performance.now();
button.click();
document.body.offsetHeight;  // the layout the new order needs
return [performance.now() - start, biggest.tBodies[0].rows.length];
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
        try:
            ready, sorts, sorted_rows = [], [], 0
            for _ in range(arguments.repeat):
                browser.get("about:blank")
                browser.get("file://" + page)
                ready.append(browser.execute_script(
                    "var t = performance.getEntriesByType('navigation')[0];"
                    "return t.domContentLoadedEventEnd - t.startTime;"))
                for column in (2, 1):  # the time, then the racer
                    took, sorted_rows = browser.execute_script(SORT_JS, column)
                    sorts.append(took)
        finally:
            browser.quit()
        print(f"DOMContentLoaded: median {statistics.median(ready):.0f} ms, least {min(ready):.0f} ms "
              f"(target at most 1500 ms)")
        print(f"sort of {sorted_rows} rows: median {statistics.median(sorts):.0f} ms, most {max(sorts):.0f} ms "
              f"(target at most 200 ms)")
    finally:
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    main()
