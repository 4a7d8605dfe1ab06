#!/usr/bin/python3
"""Both windows as a screen reader finds them over AT-SPI.

Starts its own X server (Xvfb), a private session bus, the accessibility
bus (at-spi-bus-launcher) and its registry (at-spi2-registryd), runs the
window on the sample race in English and in German, opens the run view by
its button's action and checks every control's role, name and description.
An empty tree fails: a bridge that did not start cannot pass.

    atspi_tree_test.py WINDOW_PROGRAM MAKE_SAMPLE_RACE
"""
import os
import subprocess
import sys
import tempfile
import time

try:
    import pyatspi
except ImportError:
    print("python3-pyatspi is not installed", file=sys.stderr)
    sys.exit(77)

LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
REGISTRY = "/usr/libexec/at-spi2-registryd"

# What each language shows: (role, name, description or None for any).
TEXTS = {
    "en": {
        "help": "Help", "report": "Report",
        "open": ("Open file...", "Open the DAT race file of Kolvari and show the times and statistics"),
        "pictures": ("Pictures...", "Show the speed graph and the route map of the last race file opened"),
        "graph": "Speed graph", "map": "Route map", "plane": "Map seen in:",
        "compare": ("Compare with...", "Compare the run with a second race file"),
        "status": "What the last command did",
    },
    "de": {
        "help": "Hilfe", "report": "Bericht",
        "open": ("Datei öffnen...", "Die DAT-Renndatei von Kolvari öffnen und Zeiten und Statistik zeigen"),
        "pictures": ("Grafiken...",
                     "Die Geschwindigkeitsgrafik und die Streckenkarte der zuletzt geöffneten Renndatei zeigen"),
        "graph": "Geschwindigkeitsgrafik", "map": "Streckenkarte", "plane": "Kartenebene:",
        "compare": None,
        "status": "Was der letzte Befehl getan hat",
    },
}


def start(command, env, **kwargs):
    return subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, **kwargs)


def walk(node, depth=0):
    yield node
    if depth > 30:
        return
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child, depth + 1)


def wait_for(find, seconds=20):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        found = find()
        if found:
            return found
        time.sleep(0.2)
    return None


def application_of(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def check_status_line(program, missing, language, env, failures):
    """A failed load's line is the status line's name, as a screen reader reads it."""
    failure = "Cannot open input file"
    window = start([program, "--lang", language, "--open", missing], env)
    try:
        app = wait_for(lambda: application_of(window.pid))
        if app is None:
            failures.append(f"{language}: the window's application never appeared on the accessibility bus")
            return
        status = wait_for(lambda: [n for n in walk(app) if n.getRoleName() == "label" and n.name == failure])
        if not status:
            seen = sorted({(n.getRoleName(), n.name) for n in walk(app)})
            failures.append(f"{language}: no status line named {failure!r}; seen {seen}")
        elif status[0].description != TEXTS[language]["status"]:
            failures.append(f"{language}: the status line is described {status[0].description!r}")
    finally:
        window.terminate()
        try:
            window.wait(timeout=10)
        except subprocess.TimeoutExpired:
            window.kill()


def check_language(program, race, language, env, failures):
    texts = TEXTS[language]
    window = start([program, "--lang", language, "--open", race], env)
    try:
        def application():
            desktop = pyatspi.Registry.getDesktop(0)
            for i in range(desktop.childCount):
                app = desktop.getChildAtIndex(i)
                if app is not None and app.get_process_id() == window.pid:
                    return app
            return None
        app = wait_for(application)
        if app is None:
            failures.append(f"{language}: the window's application never appeared on the accessibility bus")
            return
        nodes = wait_for(lambda: [n for n in walk(app) if n.getRoleName() == "push button"] and list(walk(app)))
        if not nodes or len(nodes) < 8:
            failures.append(f"{language}: the accessibility tree is empty ({len(nodes or [])} nodes)")
            return

        def find(role, name, among=None):
            for node in among if among is not None else walk(app):
                if node.getRoleName() == role and node.name == name:
                    return node
            return None

        def expect(role, name, description=None, among=None):
            node = find(role, name, among)
            if node is None:
                seen = sorted({(n.getRoleName(), n.name) for n in (among or walk(app))})
                failures.append(f"{language}: no {role} named {name!r}; seen {seen}")
                return None
            if description is not None and node.description != description:
                failures.append(f"{language}: {role} {name!r} described {node.description!r}, "
                                f"not {description!r}")
            return node

        frames = [n for n in walk(app) if n.getRoleName() == "frame"]
        if not any("Kolvari DAT Analyzer" in f.name for f in frames):
            failures.append(f"{language}: the main window is not a frame: {[(f.getRoleName(), f.name) for f in frames]}")
        expect("text", texts["help"])
        expect("text", texts["report"])
        expect("push button", *texts["open"])
        pictures = expect("push button", *texts["pictures"])
        if pictures is None:
            return
        pictures.queryAction().doAction(0)

        def run_view():
            for node in walk(app):
                if node.getRoleName() == "frame" and "Kolvari DAT Analyzer" not in node.name:
                    return node
            return None
        view = wait_for(run_view)
        if view is None:
            failures.append(f"{language}: the run view opened by its button is not a frame")
            return
        inside = wait_for(lambda: [n for n in walk(view) if n.getRoleName() == "image"] and list(walk(view)))
        if not inside:
            failures.append(f"{language}: the run view shows no image")
            return
        for name in (texts["graph"], texts["map"]):
            image = expect("image", name, among=inside)
            if image is not None and not image.description:
                failures.append(f"{language}: the image {name!r} has no description")
        if texts["compare"] is not None:
            expect("push button", *texts["compare"], among=inside)
        # The plane box is labelled by its label.
        label = expect("label", texts["plane"], among=inside)
        if label is not None:
            targets = [r.getTarget(0).getRoleName() for r in label.getRelationSet()
                       if r.getRelationType() == pyatspi.RELATION_LABEL_FOR and r.getNTargets() > 0]
            if "combo box" not in targets:
                failures.append(f"{language}: {texts['plane']!r} labels {targets}, not the plane box")
    finally:
        window.terminate()
        try:
            window.wait(timeout=10)
        except subprocess.TimeoutExpired:
            window.kill()


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    program, make_race = sys.argv[1], sys.argv[2]
    for needed in (LAUNCHER, REGISTRY, "/usr/bin/Xvfb", "/usr/bin/dbus-daemon"):
        if not os.path.exists(needed):
            print(f"{needed} is missing", file=sys.stderr)
            return 77
    children = []
    with tempfile.TemporaryDirectory() as work:
        race = os.path.join(work, "Replay_0.dat")
        subprocess.run([make_race, race], check=True)
        env = dict(os.environ)
        env.pop("DBUS_SESSION_BUS_ADDRESS", None)
        env.pop("AT_SPI_BUS_ADDRESS", None)
        read, write = os.pipe()
        xvfb = subprocess.Popen(["/usr/bin/Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24",
                                 "-nolisten", "tcp"], pass_fds=(write,), stderr=subprocess.DEVNULL)
        children.append(xvfb)
        os.close(write)
        display = os.read(read, 16).decode().strip()
        os.close(read)
        env["DISPLAY"] = ":" + display
        env["XDG_RUNTIME_DIR"] = work
        try:
            bus = subprocess.run(["/usr/bin/dbus-daemon", "--session", "--fork", "--print-address=1",
                                  "--print-pid=1"], env=env, capture_output=True, text=True, check=True)
            address, pid = bus.stdout.split()[:2]
            env["DBUS_SESSION_BUS_ADDRESS"] = address
            env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
            env["QT_QPA_PLATFORM"] = "xcb"
            env["QT_ACCESSIBILITY"] = "1"
            children.append(start([LAUNCHER, "--launch-immediately"], env))
            time.sleep(1.0)
            children.append(start([REGISTRY], env))
            time.sleep(1.0)
            os.environ.update({k: env[k] for k in ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR")})
            failures = []
            for language in ("en", "de"):
                check_language(program, race, language, env, failures)
                check_status_line(program, os.path.join(work, "missing.dat"), language, env, failures)
            for failure in failures:
                print(failure, file=sys.stderr)
            print("checked English and German" if not failures else f"{len(failures)} failures")
            return 1 if failures else 0
        finally:
            for child in reversed(children):
                child.terminate()
                try:
                    child.wait(timeout=5)
                except subprocess.TimeoutExpired:
                    child.kill()
            try:
                os.kill(int(pid), 15)
            except (NameError, ValueError, ProcessLookupError):
                pass


if __name__ == "__main__":
    sys.exit(main())
