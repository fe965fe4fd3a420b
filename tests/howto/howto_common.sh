# What the recipe scripts share: a fresh copy of the data to follow a recipe on, small edits of
# its files, and the data check run on it. Sourced by the scripts, after they set `shardkeep`.

fail() {
  echo "$1"
  exit 1
}

# copy_data DATA_FOLDER WORK_FOLDER: sets `work` and `data` (the copy).
copy_data() {
  work=$2
  data=$work/data
  rm -rf "$work"
  mkdir -p "$work"
  cp -R "$1" "$data"
}

# add_after_line FILE PATTERN TEXT: puts TEXT after the first line that matches the extended
# regular expression PATTERN.
add_after_line() {
  local file=$1 pattern=$2 text=$3
  grep -Eq -- "$pattern" "$file" || fail "$file has no line matching $pattern"
  TEXT="$text" awk -v pattern="$pattern" '{ print } !done && $0 ~ pattern { print ENVIRON["TEXT"]; done = 1 }' \
    "$file" >"$file.new"
  mv "$file.new" "$file"
}

expect_check_passes() {
  local output
  output=$("$shardkeep" --check-data --data "$data" 2>&1) || fail "the data check refused the copy: $output"
  grep -Eq "no problems$" <<<"$output" || fail "the data check said: $output"
}

# expect_check_refuses PATTERN: the check fails with a message matching PATTERN; its output is
# left in `check_output`.
expect_check_refuses() {
  local status=0
  check_output=$("$shardkeep" --check-data --data "$data" 2>&1) || status=$?
  [ "$status" -eq 1 ] || fail "the data check should refuse the mistake (exit 1, got $status): $check_output"
  grep -Eq -- "$1" <<<"$check_output" || fail "the data check's message does not match $1: $check_output"
}
