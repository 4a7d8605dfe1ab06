# Debian packages, by what needs them.
BUILD_PACKAGES="cmake make g++ pkg-config locales fonts-liberation fonts-dejavu-core libgtest-dev libgmock-dev libbenchmark-dev qt6-base-dev libgl-dev nlohmann-json3-dev help2man librsvg2-bin man-db desktop-file-utils appstream"
WINDOWS_PACKAGES="g++-mingw-w64-x86-64-posix wine wine64 xvfb xauth librsvg2-bin icoutils imagemagick nsis xdotool"
# The fuzz targets (scripts/fuzz): clang with its libFuzzer and sanitizer runtimes.
FUZZ_PACKAGES="clang libclang-rt-14-dev llvm"
# What checks the packages: lintian on the Debian package, dpkg-shlibdeps for its dependencies.
PACKAGE_PACKAGES="lintian dpkg-dev fakeroot file"
