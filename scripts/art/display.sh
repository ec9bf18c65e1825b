# Sourced by the art scripts that run the window: start_display starts a 1280 x 720 virtual
# display and exports DISPLAY for it. When the script exits the display stops and the paths
# given to start_display are removed.
start_display() {
  local named
  named=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$named" >/dev/null 2>&1 &
  display_server=$!
  display_leftovers=("$named" "$@")
  trap 'kill $display_server; rm -rf "${display_leftovers[@]}"' EXIT
  for _ in $(seq 100); do [ -s "$named" ] && break; sleep 0.1; done
  DISPLAY=":$(cat "$named")"
  export DISPLAY
}
