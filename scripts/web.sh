#!/usr/bin/env bash
# Builds the game for web browsers into build/web/ (index.html, xmaspark.js, xmaspark.wasm and
# the preloaded xmaspark.data). With --serve it then serves that folder on 127.0.0.1 (or the
# address given with --host, e.g. 0.0.0.0 for the phones on the local network) at --port
# (default 8080) and prints the address to open.
set -euo pipefail
cd "$(dirname "$0")/.."

serve=false host=127.0.0.1 port=8080
while [ $# -gt 0 ]; do
  case "$1" in
    --serve) serve=true ;;
    --host) host=$2; shift ;;
    --port) port=$2; shift ;;
    *) echo "web.sh: unknown argument $1 (use --serve [--host ADDRESS] [--port N])" >&2; exit 2 ;;
  esac
  shift
done

sqlite=$(./scripts/setup_web.sh)
# Emscripten runs its JavaScript steps with the machine's node, which needs Debian's modules.
export NODE_PATH=/usr/share/nodejs
emcmake cmake -S . -B build/emscripten -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DXP_SQLITE_DIR="$PWD/$sqlite" -DXP_WEB_OUT="$PWD/build/web" >/dev/null
cmake --build build/emscripten -j"${JOBS:-$(nproc)}"

if $serve; then
  echo "web.sh: open http://$host:$port/ (Ctrl-C stops)"
  exec /usr/bin/python3 -m http.server --bind "$host" --directory build/web "$port"
fi
