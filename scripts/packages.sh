# Debian packages, by what needs them.
BUILD_PACKAGES="cmake make g++ pkg-config locales fonts-liberation fonts-dejavu-core libfontconfig-dev libgtest-dev libgmock-dev libexpat1-dev libbenchmark-dev qt6-base-dev libgl-dev nlohmann-json3-dev libxxhash-dev help2man librsvg2-bin man-db desktop-file-utils appstream shared-mime-info gettext qt6-translations-l10n libxcb1-dev xvfb xauth"
WINDOWS_PACKAGES="g++-mingw-w64-x86-64-posix wine wine64 xvfb xauth librsvg2-bin icoutils imagemagick nsis xdotool gettext"
# The benchmarks (bench/): perf stat beside the children's rusage; Xvfb and
# xvfb-run for the window's start, under a session bus (dbus-daemon) as on a desktop.
BENCH_PACKAGES="linux-perf xvfb xauth dbus-daemon"
# The fuzz targets (scripts/fuzz): clang with its libFuzzer and sanitizer runtimes.
FUZZ_PACKAGES="clang libclang-rt-14-dev llvm libexpat1-dev"
# What checks the packages: lintian on the Debian package, dpkg-shlibdeps for its dependencies,
# file (static or dynamic), time zones for the Linux archive's run.
PACKAGE_PACKAGES="lintian dpkg-dev fakeroot file tzdata"
# The HTML page's browser tests: headless Chromium driven by Selenium under /usr/bin/python3,
# and Java for the Nu HTML Checker (scripts/install-checkers).
BROWSER_PACKAGES="chromium chromium-driver python3-selenium openjdk-17-jre-headless"
# npm, which installs the page's checkers (scripts/install-checkers); only
# when no npm is there at all: a Node.js from elsewhere brings its own, and
# Debian's npm would conflict with it.
CHECKER_PACKAGES="npm"
# The windows' accessibility test: the AT-SPI bus and registry, read from /usr/bin/python3.
ACCESS_PACKAGES="at-spi2-core python3-pyatspi dbus-daemon xvfb xauth"
