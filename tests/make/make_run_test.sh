#!/usr/bin/env bash
# `make run` as a dry run (make -n): it builds the program alone, copies it into the run folder and
# starts that copy, and the run folder lies outside the build folder, so a fresh or deleted build
# folder loses nothing a user made. Usage: make_run_test.sh <source folder>
set -uo pipefail

src=${1:?usage: make_run_test.sh <source folder>}
passed=0
failed=0

check() { # check <what> <command...>
  local what=$1
  shift
  if "$@"; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "FAILED: $what" >&2
  fi
}

# The dry run's commands. The settings of a make that runs this test (`make test`, `make asan
# BUILD=...`) are not handed down, so the Makefile's own defaults are what is read.
dry_run() {
  env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL -u BUILD -u RUN -u JOBS \
    make --no-print-directory -n -C "$src" run "$@"
}

# A path as the Makefile's commands mean it: relative to the source folder.
full_path() {
  case $1 in
  /*) realpath -m -- "$1" ;;
  *) realpath -m -- "$src/$1" ;;
  esac
}

inside() { # inside <path> <folder>: the path is the folder or lies in it
  local p f
  p=$(full_path "$1")
  f=$(full_path "$2")
  [[ $p == "$f" || $p == "$f"/* ]]
}

outside() { ! inside "$1" "$2"; }

# Checks one dry run; sets $build and $run to the folders its commands use.
check_commands() { # check_commands <label> <make arguments...>
  local label=$1
  shift
  local out
  if ! out=$(dry_run "$@" 2>&1); then
    failed=$((failed + 1))
    echo "FAILED: $label: make -n run failed:" >&2
    echo "$out" >&2
    return
  fi
  local builds
  builds=$(grep -E '^cmake --build ' <<<"$out")
  # The program alone: one build command, and it names the program's target.
  check "$label: one build command" test "$(grep -c . <<<"$builds")" -eq 1
  check "$label: the build names the program's target only" \
    grep -qE -- '--target velmaric$' <<<"$builds"
  build=$(sed -nE 's/^cmake --build ([^ ]+) .*/\1/p' <<<"$builds")
  # The last command starts the program; its folder is the run folder.
  local start
  start=$(tail -n 1 <<<"$out")
  check "$label: the last command starts velmaric" grep -qE '^[^ ]*velmaric( |$)' <<<"$start"
  run=$(dirname -- "${start%% *}")
  # The program that starts is the build's program, copied into the run folder before.
  check "$label: the build's program is copied into the run folder" \
    grep -qE "^cp .*${build//./\\.}/program/velmaric .*${run//./\\.}/" <<<"$out"
  check "$label: the copy lands as the program that starts" \
    grep -qE "(^| )${run//./\\.}/velmaric$" <<<"$(grep -E '^(cp|mv) ' <<<"$out")"
  check "$label: the run folder ($run) lies outside the build folder ($build)" \
    outside "$run" "$build"
}

check_commands defaults
check "defaults: the run folder is run/ of the sources" test "$(full_path "$run")" = "$(full_path run)"
check "defaults: the build folder is build/ of the sources" test "$(full_path "$build")" = "$(full_path build)"

# The folders given on the command line are the ones used.
check_commands "given folders" BUILD=/tmp/velmaric-b RUN=/tmp/velmaric-r
check "given folders: the run folder is RUN" test "$run" = /tmp/velmaric-r
check "given folders: the build folder is BUILD" test "$build" = /tmp/velmaric-b

echo "$passed passed, $failed failed"
[[ $failed -eq 0 ]]
