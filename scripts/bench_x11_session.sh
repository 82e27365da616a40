# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by scripts/bench_startup.sh and scripts/bench_interaction.sh: finds
# the build, starts a private X server (Xvfb on a free display) with the
# openbox window manager, so that windows get a real frame as on a desktop,
# and a session bus, and stops them again when the sourcing script exits.
# Sets: root, build, bench_dir, work, DISPLAY and the environment the measured
# programs run in; defines median, run_pairs and paired (bench_pairs.sh).

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# The build to measure: the first argument, BENCH_BUILD_DIR, or the release
# preset's build.
build=${1:-${BENCH_BUILD_DIR:-$root/build/release}}
bench_dir=$build/bench

for exe in "$build/app/tavrel" "$bench_dir/bench_bare_window" \
  "$bench_dir/bench_wait_mapped" "$bench_dir/bench_interaction_probe"; do
  [ -x "$exe" ] || { echo "bench: $exe is missing (build the release preset with benchmarks)" >&2; exit 1; }
done

source "$root/scripts/x11_session.sh"
trap stop_x11_session EXIT
start_x11_session 1920x1080 || exit 1
work=$x11_session_dir
# Both programs run alike: a plain UTF-8 locale.
export LANG=C.UTF-8 LC_ALL=C.UTF-8

source "$root/scripts/bench_pairs.sh"
