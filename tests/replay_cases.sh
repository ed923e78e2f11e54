# shellcheck shell=bash
# The replay tool built for another platform against the Linux one, for a test to source: the
# same bytes on standard output, the same exit status, and for bad input the same error line. The
# scripts are the replay tests' own, the fuzz targets' seed scripts, and hostile ones: bytes that
# are not UTF-8, NUL bytes, a byte-order mark, "\r\n" and lone "\r" line ends (a script in "\r\n"
# must give what its "\n" form gives, as Windows editors write it), Ctrl+Z (the end of a file to
# Windows' text mode), times and clocks at and past the ends of their range, and lines of a
# megabyte. A few are also read from a file named on the command line rather than from standard
# input.
#
#   replay_cases LINUX_REPLAY PLATFORM RUN [ERRORS]
#
# RUN is a command that RUN HOW SCRIPT ARGS... runs the other tool with ARGS, reading SCRIPT
# from standard input when HOW is "stdin", and naming it as the last argument (standard input
# then empty) when HOW is "file"; its output and errors go where RUN's own go. ERRORS is a
# filter that gives the other tool's error output as the Linux tool writes it (cat when absent).
# PLATFORM names the other tool in messages. Prints a line for each run that differs, and a line
# saying how many agreed when none does; returns 1 when any differs. It runs in a subshell of its
# own, which removes its files however it ends.
replay_cases() (
  local linux=$1 platform=$2 run=$3 errors=${4:-cat}
  local corpus work status=0 count=0
  corpus=$(dirname "${BASH_SOURCE[0]}")/../fuzz/corpus
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT

  # Runs both tools on script (standard input unless "file" is given, then as a named file)
  # with args, and compares what they give.
  compare() {
    local script=$1 how=$2
    shift 2
    local linux_status=0 other_status=0
    if [[ $how == file ]]; then
      "$linux" "$@" "$script" </dev/null >"$work/linux.out" 2>"$work/linux.err" || linux_status=$?
    else
      "$linux" "$@" <"$script" >"$work/linux.out" 2>"$work/linux.err" || linux_status=$?
    fi
    "$run" "$how" "$script" "$@" >"$work/other.out" 2>"$work/other.err" || other_status=$?
    count=$((count + 1))
    local what
    what="$* ($how) | $(head -c 60 "$script" | cat -v | tr '\n' ' ')"
    if ! cmp -s "$work/linux.out" "$work/other.out"; then
      echo "FAIL (replay): $what: standard output differs: $(cmp "$work/linux.out" "$work/other.out")"
      status=1
    elif ((linux_status != other_status)); then
      echo "FAIL (replay): $what: status $other_status on $platform, $linux_status on Linux"
      status=1
    elif ! cmp -s "$work/linux.err" <("$errors" <"$work/other.err"); then
      echo "FAIL (replay): $what: errors differ: $(cat "$work/other.err") / $(cat "$work/linux.err")"
      status=1
    fi
  }

  # Each case: the arguments, a tab, then the script with printf's escapes.
  local long_list
  long_list=$(seq -s '\\n' 1000 1999)
  local cases=(
    $'--epoch 1765843200\t0 click 17\\n'
    $'--epoch 1765843200\t0 click 17\\r\\n1800 click 5\\r\\n'
    $'--epoch 0\t0 predict\\n2500 win\\n5000 clear\\n5001 click 0\\n9000 win\\n'
    $'--epoch 4294967295\t0 click 36\\n100 click 1\\n2000 predict\\n'
    $'--epoch 9223372036854775807 --until 900\t0 click 5\\n'
    $'--epoch 1765843200\t0 text 1 5\\\\n7\\\\n9\\n0 text 4 \xc3\xa4\\\\n17\\n10 click 3\\n'
    "--epoch 1765843200"$'\t'"0 text 2 $long_list\\n0 click 20\\n"
    $'--epoch 0\t0 click 1\\n1 fly\\n'
    $'--epoch 0\t0 click 40\\n'
    $'--epoch 0\t0 win \\r\\t\\n'
    $'--epoch 0\t\\xff\\xfe click 1\\n'
    $'--epoch 0 --frobnicate\t'
    $'--version\t'
    $'--help\t'
    # Not UTF-8: a broken pair, an overlong slash, a lone continuation byte, a cut-off sequence,
    # a surrogate; then valid UTF-8 of four bytes.
    $'--epoch 1765843200\t0 text 1 \\xc3\\x28\\n0 click 3\\n'
    $'--epoch 1765843200\t0 text 4 \\xc0\\xaf\\n'
    $'--epoch 1765843200\t0 text 5 13\\\\n\\x80\\n0 click 14\\n'
    $'--epoch 1765843200\t0 text 6 \\xf0\\x9f\\x98\\n'
    $'--epoch 1765843200\t0 text 2 \\xed\\xa0\\x80\\n'
    $'--epoch 1765843200\t0 text 3 \\xf0\\x9f\\x98\\x80\\\\n25\\n0 click 25\\n'
    # NUL bytes in a number, in a list's text, at the start of a line.
    $'--epoch 1765843200\t0 click 1\\x00\\n'
    $'--epoch 1765843200\t0 text 2 a\\x00b\\n0 click 5\\n'
    $'--epoch 1765843200\t\\x000 click 5\\n'
    # A byte-order mark, at the start and later.
    $'--epoch 1765843200\t\\xef\\xbb\\xbf0 click 17\\n'
    $'--epoch 1765843200\t0 click 17\\n\\xef\\xbb\\xbf1800 click 5\\n'
    # Lone "\r" line ends, mixed ends, none at the end, an empty script, Ctrl+Z in a list's text.
    $'--epoch 1765843200\t0 click 1\\r1800 click 5\\r'
    $'--epoch 1765843200\t0 click 1\\r\\n\\n1800 predict\\r\\n\\r\\n3600 win'
    $'--epoch 1765843200\t'
    $'--epoch 1765843200\t0 text 4 5\\x1a6\\\\n3\\n0 click 17\\n'
    # Times and clocks at and past their ends, and negative.
    $'--epoch 1765843200\t9223372036854775807 click 1\\n'
    $'--epoch 1765843200\t9223372036854775806 click 1\\n9223372036854775807 win\\n'
    $'--epoch 1765843200\t9223372036854775808 click 1\\n'
    $'--epoch 1765843200\t99999999999999999999999999 click 1\\n'
    $'--epoch 1765843200\t-1 click 1\\n'
    $'--epoch 1765843200\t-9223372036854775808 click 1\\n'
    $'--epoch 1765843200 --until 9223372036854775807\t0 click 1\\n'
    $'--epoch 1765843200 --until -5\t0 click 1\\n'
    $'--epoch 1765843200 --until 9223372036854775808\t0 click 1\\n'
    $'--epoch -1\t0 click 1\\n'
    $'--epoch -9223372036854775808\t0 click 1\\n'
    $'--epoch 9223372036854775808\t0 click 1\\n'
    $'--epoch 18446744073709551616\t0 click 1\\n'
  )
  local entry args index=0
  for entry in "${cases[@]}"; do
    read -r -a args <<<"${entry%%$'\t'*}"
    index=$((index + 1))
    # shellcheck disable=SC2059 # the case's text is a format: its escapes write its bytes
    printf -- "${entry#*$'\t'}" >"$work/case$index"
    compare "$work/case$index" stdin "${args[@]}"
  done

  # A script in "\r\n", and one that Ctrl+Z ends on its last line: Windows' text mode would
  # read neither as it is.
  printf '0 click 17\r\n1800 click 5\r\n' >"$work/crlf"
  printf '0 click 17\n1800 click 5\n\x1a' >"$work/ctrl_z"
  compare "$work/crlf" stdin --epoch 1765843200
  compare "$work/ctrl_z" stdin --epoch 1765843200

  # Lines of a megabyte: a comment, a list of 100,000 entries, a number, and a command.
  megabyte() { head -c 1048576 /dev/zero | tr '\0' "$1"; }
  {
    printf '# '
    megabyte x
    printf '\n0 click 17\n'
  } >"$work/long_comment"
  {
    printf '0 text 1 '
    seq -s '\\n' 100000 | tr -d '\n'
    printf '\n0 click 5\n'
  } >"$work/long_list"
  {
    printf '0 click '
    megabyte 1
    printf '\n'
  } >"$work/long_number"
  {
    printf '0 '
    megabyte c
  } >"$work/long_command"
  local script
  for script in long_comment long_list long_number long_command; do
    compare "$work/$script" stdin --epoch 1765843200
  done

  # The scripts named on the command line, read in binary as from standard input.
  for script in crlf ctrl_z long_list; do
    compare "$work/$script" file --epoch 1765843200
  done

  # The fuzz targets' seed scripts, each once.
  local -A seen
  local sum
  for script in "$corpus"/read_script/* "$corpus"/replay_run/*; do
    sum=$(sha256sum <"$script")
    [[ -z ${seen[$sum]:-} ]] || continue
    seen[$sum]=1
    compare "$script" stdin --epoch 1765843200
  done

  # The cases are not vacuous: the first gives the 18 draws and the final state, a script in
  # "\r\n" gives what its "\n" form gives, and Ctrl+Z is read as a byte like any other.
  [[ $(grep -c '"tick"' <<<"$(printf '0 click 17\n' | "$linux" --epoch 1765843200)") -eq 18 ]] ||
    { echo "FAIL (replay): the Linux tool draws no prediction"; status=1; }
  cmp -s <("$linux" --epoch 1765843200 <"$work/crlf") \
    <(printf '0 click 17\n1800 click 5\n' | "$linux" --epoch 1765843200) ||
    { printf '%s\n' 'FAIL (replay): a script in \r\n gives other draws than in \n'; status=1; }
  { "$linux" --epoch 1765843200 <"$work/ctrl_z" 2>&1 >/dev/null || true; } |
    grep -qF "line 3: time must be a whole number of ms, got '\\x1A'" ||
    { echo "FAIL (replay): the Linux tool does not read Ctrl+Z as a byte"; status=1; }
  ((status)) || echo "PASS (replay): $count runs on $platform give the same bytes and status"
  return $status
)
