# Sourced by the scripts: runs a long step as a named phase that shows its
# progress as it goes and its time when it ends, and says how many jobs a
# build or a test run takes.

# While a step prints nothing, a line every this many seconds says it goes on:
# well within the ten seconds of silence CI allows, on a loaded machine too.
progress_quiet_seconds=5
# Appended with the whole output of every phase, when set.
phase_log=""

# Copies the step's output: on a terminal, progress lines ("[ 42%] ...",
# "Setting up ...") overwrite one another on one line; elsewhere every line is
# printed.
_progress_relay() {
  local name=$1 started=$2 line status tty=no
  [[ -t 1 ]] && tty=yes
  while true; do
    if IFS= read -r -t "$progress_quiet_seconds" line; then
      :
    else
      status=$?
      if ((status > 128)); then
        line="... still at it: $name ($((SECONDS - started)) s)"
      elif [[ -n "$line" ]]; then
        : # a last line without its newline
      else
        break
      fi
    fi
    if [[ -n "$phase_log" && $line != "... still at it"* ]]; then
      printf '%s\n' "$line" >>"$phase_log"
    fi
    if [[ $tty == yes ]]; then
      case "$line" in
        "["*"]"* | "Setting up "* | "Unpacking "* | "Get:"* | "Selecting "* | "Preparing "* | "... still"*)
          printf '\r\033[K    %.*s' "$((${COLUMNS:-100} - 6))" "$line"
          continue
          ;;
      esac
      printf '\r\033[K'
    fi
    printf '    %s\n' "$line"
  done
  [[ $tty == yes ]] && printf '\r\033[K'
  return 0
}

# phase TITLE COMMAND...: runs COMMAND as one phase; returns its status.
phase() {
  local title=$1 started=$SECONDS status
  shift
  echo "==> $title"
  set +e
  "$@" 2>&1 | _progress_relay "$title" "$started"
  status=${PIPESTATUS[0]}
  set -e
  if ((status == 0)); then
    echo "    done in $((SECONDS - started)) s"
  else
    echo "    failed after $((SECONDS - started)) s (exit status $status)"
  fi
  return "$status"
}

# build_failed WHAT LOG: shows the end of the log and names it, then exits.
build_failed() {
  echo "---- the last lines of $2:" >&2
  tail -n 40 "$2" >&2
  echo "Set-up failed in $1. The whole output is in $2." >&2
  exit 1
}

# The number of jobs for every build and test run the scripts start:
# LUKOMORYE_JOBS when set, else one for each processor.
build_jobs() {
  local count=${LUKOMORYE_JOBS:-$(nproc)}
  if ! [[ $count =~ ^[1-9][0-9]*$ ]]; then
    echo "LUKOMORYE_JOBS must be a number of jobs, 1 or more, not '$count'" >&2
    return 1
  fi
  echo "$count"
}
