#!/bin/sh
# Runs the demonstration program as a process and checks one case.
# Usage: demo_test.sh CASE EXPECTED_REPORT COMMAND...
# COMMAND is the program, preceded by its emulator in a cross build.
set -u
case_name=$1
expected=$2
shift 2

work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL ($case_name): $*" >&2
    exit 1
}

# Runs the program with its output to a file; the exit status lands in $status.
run_to_file() {
    "$@" >"$work/out" 2>"$work/err"
    status=$?
}

expect_report() {
    [ "$status" -eq 0 ] || fail "exit status $status, expected 0"
    cmp "$work/out" "$expected" || fail "standard output differs from $expected"
    [ ! -s "$work/err" ] || fail "unexpected standard error: $(cat "$work/err")"
}

# The failure path: status 1 and exactly one line naming the failure.
expect_failure_line() {
    [ "$status" -eq 1 ] || fail "exit status $status, expected 1"
    [ "$(wc -l <"$work/err")" -eq 1 ] || fail "expected one line on standard error, got: $(cat "$work/err")"
    grep -q '^nlogic-demo: cannot write to standard output: ' "$work/err" ||
        fail "unexpected standard error: $(cat "$work/err")"
}

case $case_name in
exact_bytes)
    run_to_file "$@"
    expect_report
    ;;
ignores_arguments)
    run_to_file "$@" --help -x "two words" ''
    expect_report
    ;;
stdin_closed)
    run_to_file "$@" <&-
    expect_report
    ;;
stdout_closed)
    "$@" >&- 2>"$work/err"
    status=$?
    expect_failure_line
    ;;
stdout_full)
    [ -w /dev/full ] || { echo "no /dev/full here: skipped"; exit 0; }
    "$@" >/dev/full 2>"$work/err"
    status=$?
    expect_failure_line
    ;;
console)
    # Standard output a terminal (a pseudo-terminal made by script): on
    # Windows a console, which must show every character of the report
    # whatever its code page.  The terminal turns each line feed into a
    # carriage return and line feed, and a console may add cursor controls.
    command=
    for argument in "$@"; do
        command="$command '$(printf '%s' "$argument" | sed "s/'/'\\\\''/g")'"
    done
    script -qec "$command" /dev/null </dev/null >"$work/terminal" 2>&1
    status=$?
    tr -d '\r' <"$work/terminal" | sed 's/\x1b\[[0-9;?]*[a-zA-Z]//g' >"$work/out"
    : >"$work/err"
    expect_report
    ;;
reader_gone)
    # The reader closes its end before the program starts, so the write must
    # fail: the program ends by SIGPIPE (status 141) or reports the failure.
    mkfifo "$work/reader_closed" || fail "cannot make a fifo"
    { read -r _ <"$work/reader_closed"; "$@" 2>"$work/err"; echo $? >"$work/status"; } |
        { exec 0<&-; echo closed >"$work/reader_closed"; }
    status=$(cat "$work/status")
    [ "$status" -eq 141 ] || expect_failure_line
    ;;
*)
    fail "unknown case"
    ;;
esac
echo "PASS ($case_name)"
