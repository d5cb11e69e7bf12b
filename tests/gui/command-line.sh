#!/bin/sh
# SPDX-FileCopyrightText: 2026 Sorvita developers
# SPDX-License-Identifier: GPL-3.0-or-later
# sorvita's command line as a terminal meets it, with no display at all: the
# answers must come before Qt would look for one.
#   command-line.sh SORVITA VERSION
set -u
sorvita=$1
version=$2
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# run EXPECTED-CODE ARGS...: runs sorvita, keeps its output in $work/out and $work/err.
run() {
    expected=$1
    shift
    "$sorvita" "$@" >"$work/out" 2>"$work/err"
    code=$?
    if [ "$code" -ne "$expected" ]; then
        echo "FAIL: sorvita $*: exit $code, expected $expected" >&2
        cat "$work/err" >&2
        failures=$((failures + 1))
        return 1
    fi
}

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

if run 0 --version; then
    [ "$(cat "$work/out")" = "sorvita $version" ] || fail "--version printed: $(cat "$work/out")"
    [ -s "$work/err" ] && fail "--version wrote to standard error"
fi

if run 0 --help; then
    head -n 1 "$work/out" | grep -q '^Usage: sorvita' || fail "--help printed no usage line"
    [ -s "$work/err" ] && fail "--help wrote to standard error"
fi

for bad in --bogus -x obr "--find-pictures --nonsense"; do
    # shellcheck disable=SC2086 # the last case is two arguments
    if run 2 $bad; then
        [ -s "$work/out" ] && fail "sorvita $bad wrote to standard output"
        [ "$(wc -l <"$work/err")" -eq 1 ] || fail "sorvita $bad: not one line on standard error"
        grep -q "^sorvita: .*; try 'sorvita --help'$" "$work/err" || fail "sorvita $bad said: $(cat "$work/err")"
    fi
done

[ "$failures" -eq 0 ] && echo "command line: all well"
exit "$failures"
