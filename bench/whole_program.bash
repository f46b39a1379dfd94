# The whole program on a throwaway site, for bench/resources and bench/soak (sourced, not run): the release build,
# an X server of its own (Xvfb), the simulator on its pseudo-terminal, quellarn connected to it by a click on
# "Připojit", and the readings of /proc that both scripts take. Everything started here is ended by wp_stop_all.

wp_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
wp_bin="$wp_root/build/release/src"
wp_scratch=""
wp_started=()  # process ids to end, in the order they were started

# The client position of "Připojit" (Button3 at 376,416 in the frame at 8,0), a little inside the button.
readonly wp_connect_x=394 wp_connect_y=426

wp_fail() {
  echo "$(basename "$0"): $*" >&2
  exit 1
}

wp_now_ns() { date +%s%N; }

# Ends what this script started, newest first, each by its own id.
wp_stop_all() {
  local pid index
  for ((index = ${#wp_started[@]} - 1; index >= 0; index--)); do
    pid=${wp_started[index]}
    kill "$pid" 2>/dev/null || true
  done
  for pid in "${wp_started[@]}"; do
    wait "$pid" 2>/dev/null || true
  done
  [[ -n "$wp_scratch" ]] && rm -rf "$wp_scratch"
}

wp_prepare() {
  cd "$wp_root"
  scripts/setup
  cmake --preset release >/dev/null
  cmake --build --preset release --target quellarn quellarn-sim -j "$(nproc)" >/dev/null
  wp_scratch=$(mktemp -d)
  trap wp_stop_all EXIT
  mkdir -p "$wp_scratch/runtime"
  chmod 700 "$wp_scratch/runtime"
}

# An X server on the first free display number; exports DISPLAY.
wp_start_x() {
  local display
  for display in $(seq 90 150); do
    [[ -e /tmp/.X${display}-lock || -e /tmp/.X11-unix/X${display} ]] || break
  done
  Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >"$wp_scratch/xvfb.log" 2>&1 &
  wp_started+=($!)
  export DISPLAY=":$display"
  for _ in $(seq 100); do
    xdpyinfo >/dev/null 2>&1 && return 0
    sleep 0.05
  done
  wp_fail "Xvfb did not start on $DISPLAY"
}

# A settings folder for XDG_CONFIG_HOME: the exchange directory and COM1 on the given device path.
wp_settings() {
  local config=$1 exchange=$2 com1=$3
  mkdir -p "$config/quellarn"
  printf '[General]\nExchangeDir=%s/\n[Ports]\nCOM1=%s\n' "$exchange" "$com1" >"$config/quellarn/quellarn.ini"
}

# quellarn-sim --headless on the exchange directory, its device linked at `link`; its frames go to `log`.
# Commands go through wp_sim.
wp_start_sim() {
  local exchange=$1 link=$2 log=$3 line
  coproc WP_SIM { exec "$wp_bin/sim/quellarn-sim" --headless --dir "$exchange" --link "$link" 2>"$log"; }
  wp_started+=("$WP_SIM_PID")
  read -r -t 10 line <&"${WP_SIM[0]}" || wp_fail "the simulator did not start"
  [[ "$line" == device:* ]] || wp_fail "the simulator said: $line"
}

# One command to the simulator; its data lines land in wp_answer, the closing line in wp_answer_status.
# Fails when the closing line is not "ok ...".
wp_sim() {
  local line
  wp_answer=()
  printf '%s\n' "$1" >&"${WP_SIM[1]}"
  while read -r -t 30 line <&"${WP_SIM[0]}"; do
    if [[ "$line" == ok* || "$line" == error:* ]]; then
      wp_answer_status=$line
      if [[ "$line" == ok* ]]; then return 0; fi
      return 1
    fi
    wp_answer+=("$line")
  done
  wp_fail "the simulator did not answer '$1'"
}

# Starts quellarn on a settings folder; sets wp_quellarn_pid and wp_quellarn_started_ns.
wp_start_quellarn() {
  local config=$1
  wp_quellarn_started_ns=$(wp_now_ns)
  XDG_CONFIG_HOME="$config" XDG_RUNTIME_DIR="$wp_scratch/runtime" "$wp_root/build/release/bin/quellarn" \
    >/dev/null 2>>"$wp_scratch/quellarn.err" &
  wp_quellarn_pid=$!
  wp_started+=("$wp_quellarn_pid")
}

# Waits until a window of the process with that name is mapped; sets wp_window and wp_mapped_ns.
wp_wait_mapped() {
  local pid=$1 name=$2
  for _ in $(seq 3000); do
    wp_window=$(xdotool search --all --onlyvisible --pid "$pid" --name "$name" 2>/dev/null | head -n1 || true)
    if [[ -n "$wp_window" ]]; then
      wp_mapped_ns=$(wp_now_ns)
      return 0
    fi
    kill -0 "$pid" 2>/dev/null || wp_fail "process $pid ended before its window showed"
    sleep 0.01
  done
  wp_fail "no window '$name' of process $pid"
}

# The talking line of bench/lines/talking_line.cpp on a pseudo-terminal linked at `link`: once wp_talking_go is
# called, it sends a byte every 10 ms for `seconds`. Sets wp_talking_pid; its closing line goes to wp_talking_out.
wp_start_talking_line() {
  local link=$1 seconds=$2
  c++ -O2 -std=c++20 -o "$wp_scratch/talking-line" "$wp_root/bench/lines/talking_line.cpp" -lutil
  wp_talking_out="$wp_scratch/talking.out"
  mkfifo "$wp_scratch/go"
  exec 7<>"$wp_scratch/go"
  "$wp_scratch/talking-line" "$link" "$seconds" <"$wp_scratch/go" >"$wp_talking_out" &
  wp_talking_pid=$!
  wp_started+=("$wp_talking_pid")
  for _ in $(seq 100); do
    grep -q '^ready' "$wp_talking_out" && return 0
    sleep 0.05
  done
  wp_fail "the talking line did not start"
}
wp_talking_go() { echo go >&7; }

wp_click_connect() { xdotool mousemove --window "$1" "$wp_connect_x" "$wp_connect_y" click 1; }

# /proc readings: a field of the status file in kB, and the processor time used so far in clock ticks.
wp_status_kb() { awk -v field="$2:" '$1 == field { print $2 }' "/proc/$1/status"; }
wp_cpu_ticks() {
  local stat
  stat=$(<"/proc/$1/stat")
  stat=${stat##*) }  # past the command name, which may hold blanks
  awk '{ print $12 + $13 }' <<<"$stat"
}
wp_clock_ticks=$(getconf CLK_TCK)
# The scheduler's exact run time in ns: of every thread of the process, or of one thread.
wp_runtime_ns() { cat /proc/"$1"/task/*/schedstat | awk '{ sum += $1 } END { printf "%.0f", sum }'; }
wp_thread_runtime_ns() { cut -d' ' -f1 "/proc/$1/task/$2/schedstat"; }
wp_ns_percent_of_core() { awk -v ns="$1" -v s="$2" 'BEGIN { printf "%.3f", 100 * ns / 1e9 / s }'; }

# The share of one core that `ticks` clock ticks make over `seconds`, in percent.
wp_percent_of_core() { awk -v t="$1" -v s="$2" -v hz="$wp_clock_ticks" 'BEGIN { printf "%.3f", 100 * t / hz / s }'; }

wp_machine() {
  local model cores
  model=$(lscpu | sed -n 's/^Model name: *//p' | head -n1)
  cores=$(nproc)
  echo "${model}, ${cores} cores, Linux $(uname -r)"
}

# Replaces the section "## <title>" of bench/RESULTS.md (up to the next "## " heading) with the file `body`,
# or adds it at the end; the other sections stay as they are.
wp_keep_section() {
  local title=$1 body=$2 results="$wp_root/bench/RESULTS.md"
  [[ -f "$results" ]] || printf '# Benchmark results\n' >"$results"
  awk -v heading="## $title" -v body="$body" '
    function put() { print heading; print ""; while ((getline line < body) > 0) print line; print ""; done = 1 }
    $0 == heading { put(); skipping = 1; next }
    skipping && /^## / { skipping = 0 }
    !skipping { print }
    END { if (!done) { print ""; put() } }
  ' "$results" | cat -s >"$results.new"
  mv "$results.new" "$results"
}
