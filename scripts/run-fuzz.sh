#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for the given seconds (twice that for the targets in
# long_targets), a few at a time. Seeds come from tests/data/fuzz/<name>/; what a run finds new
# stays in <build>/fuzz/corpus/<name>/. A crash, a leak, a timeout or a unit slower than a second
# fails the target; the end lists the failures.
set -u
build=${1:-build-fuzz}
seconds=${2:-60}
jobs=${3:-4}
root=$(cd "$(dirname "$0")/.." && pwd)
logs="$build/fuzz/logs"
mkdir -p "$logs"

# Targets that still find new paths late in a run get twice the time.
# The targets that drive windows (table_checks, grid_cell_editors, dropdown_typing, grid_rich_cell) run few units a
# second and get twice the time as well.
long_targets="compile_bin mbus_network_file tree_node_data mbus_wireless grid_paste_text grid_xml mini_html_parse
  mbus_long_frame edit_mask table_checks grid_cell_editors dropdown_typing dropdown_paste grid_rich_cell"

run_one() {
  local binary=$1 name=${1##*/fuzz_} time=$seconds
  [[ " $(echo $long_targets) " == *" $name "* ]] && time=$((seconds * 2))
  local corpus="$build/fuzz/corpus/$name" seeds="$root/tests/data/fuzz/$name"
  mkdir -p "$corpus"
  [ -d "$seeds" ] || seeds=
  # Freed memory stays with the allocator instead of going back to the system: handing it back
  # (madvise, then faulting the pages in again) can stall a unit of a few milliseconds past the
  # one-second limit on a busy machine, which is no fault of the code under test.
  if ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1:allocator_release_to_os_interval_ms=-1 \
     LSAN_OPTIONS=suppressions="$root/fuzz/lsan.supp":print_suppressions=0 \
     UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 QT_QPA_PLATFORM=offscreen \
     "$binary" -max_total_time="$time" -timeout=1 -rss_limit_mb=2560 -malloc_limit_mb=1024 \
       -artifact_prefix="$logs/$name-" $corpus $seeds >"$logs/$name.log" 2>&1; then
    echo "ok      $name ($(grep -o 'Done [0-9]* runs' "$logs/$name.log" | grep -o '[0-9]*') runs)"
  else
    echo "FAILED  $name (see $logs/$name.log)"
  fi
}
export -f run_one
export build seconds root logs long_targets

for name in $long_targets; do
  [ -x "$build/fuzz/fuzz_$name" ] || echo "warning: no fuzz target $name to give twice the time" >&2
done
# The long runs start first, so they do not trail behind the others at the end.
binaries=$(for b in "$build"/fuzz/fuzz_*; do
  n=${b##*/fuzz_}
  [[ " $(echo $long_targets) " == *" $n "* ]] && echo "0 $b" || echo "1 $b"
done | sort | cut -d' ' -f2)
results=$(xargs -P "$jobs" -I{} bash -c 'run_one {}' <<<"$binaries")
echo "$results" | sort
! grep -q '^FAILED' <<<"$results"
