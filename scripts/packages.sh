# Debian packages, by what needs them.
BUILD_PACKAGES="cmake make g++ pkg-config locales fonts-liberation fonts-dejavu-core libgtest-dev libgmock-dev libbenchmark-dev qt6-base-dev libgl-dev nlohmann-json3-dev"
WINDOWS_PACKAGES="g++-mingw-w64-x86-64-posix wine wine64 xvfb xauth"
