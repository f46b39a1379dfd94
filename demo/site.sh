# The demo's own settings and exchange directory, made fresh, and the simulator on them.
# Sourced by scripts/run and demo/screenshot.

# demo_prepare DIR (absolute): DIR/config/quellarn/quellarn.ini, read by Quellarn when XDG_CONFIG_HOME is DIR/config,
# maps COM1 to DIR/com1, the link that quellarn-sim puts to its pseudo-terminal, and takes DIR/site, the simulator's
# exchange directory, as the directory shared with the web application.
demo_prepare() {
  local dir=$1
  rm -rf "$dir"
  mkdir -p "$dir/config/quellarn" "$dir/site"
  # The alarm stands acknowledged, as between alarms. Without the file the simulator would write 0, an alarm-off
  # request, and the master's answer to it at start would hold up the first card read.
  printf '2' >"$dir/site/poplach.txt"
  cat >"$dir/config/quellarn/quellarn.ini" <<INI
[General]
ExchangeDir=$dir/site/

[CardTable]
16324739=100
16320958=200
16319347=300

[Ports]
COM1=$dir/com1
INI
}

# demo_start_sim DIR PROGRAM [OPTION...]: starts the simulator in the background (its window, or with --headless its
# commands on the caller's standard input) on DIR/site and DIR/com1, with worker 100 assigned to cubicle 1, line 1,
# and waits until it has its device. Sets demo_sim_pid and
# demo_sim_device. Fails when the simulator does not come up within five seconds.
demo_start_sim() {
  local dir=$1 program=$2
  shift 2
  # Started from DIR, so that its window names the directory by its short name. Its standard input is the caller's,
  # where --headless takes its commands; a background job's own would be /dev/null.
  local input
  exec {input}<&0
  (cd "$dir" && exec "$program" --dir site --link com1 --assign 100 1 1 "$@" >sim.out <&"$input") &
  demo_sim_pid=$!
  exec {input}<&-
  for _ in $(seq 50); do
    demo_sim_device=$(sed -n 's/^device: //p' "$dir/sim.out" 2>/dev/null)
    [[ -n $demo_sim_device ]] && return 0
    kill -0 "$demo_sim_pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}
