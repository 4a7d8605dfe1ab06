# Sourced by the scripts that build: one compiler per core (two where the
# number of cores cannot be read). The presets' two jobs hold for builds
# started by hand.
build_jobs=$(nproc 2>/dev/null || echo 2)
