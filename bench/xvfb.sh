# Sourced by the benchmark scripts that need a window: start_xvfb starts a
# virtual X server on a free display (Xvfb picks it and tells it when it
# is ready), installing Xvfb when missing; sets DISPLAY and xvfb_pid, or
# returns 1 when there is none; stop_xvfb ends it (call it on exit).
# Usage: start_xvfb SCREEN LOG (SCREEN as WIDTHxHEIGHTxDEPTH); stop_xvfb
xvfb_pid=
start_xvfb() {
  local screen=$1 log=$2 here number=
  here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
  command -v Xvfb >/dev/null 2>&1 || "$here/tools/install-deps.sh" xvfb >&2 || true
  command -v Xvfb >/dev/null 2>&1 || return 1
  local ready
  ready=$(mktemp)
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$ready" >"$log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do
    number=$(tr -dc '0-9' <"$ready")
    [ -n "$number" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
  done
  rm -f "$ready"
  if [ -z "$number" ]; then
    stop_xvfb
    return 1
  fi
  export DISPLAY=":$number"
  unset SDL_VIDEODRIVER
}

stop_xvfb() {
  [ -n "$xvfb_pid" ] || return 0
  kill "$xvfb_pid" 2>/dev/null || true
  wait "$xvfb_pid" 2>/dev/null || true
  xvfb_pid=
}
