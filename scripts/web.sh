#!/usr/bin/env bash
# Builds the game for web browsers into build/web/ (index.html, the program's xmaspark.js,
# xmaspark.wasm and preloaded xmaspark.data and the page's scripts, each named by its digest; the
# demo scenarios, the manifest, icons and service worker), each file also gzipped beside it. With --serve it then serves that folder on 127.0.0.1 (or the
# address given with --host, e.g. 0.0.0.0 for the phones on the local network) at --port
# (default 8080), the gzipped files to browsers that take them, and prints the address to open.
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

# A port already taken is said in one line before the build, not as the server's traceback after it.
if $serve; then
  /usr/bin/python3 - "$host" "$port" <<'PY' || exit 1
import errno, socket, sys
host, port = sys.argv[1], sys.argv[2]
try:
    with socket.socket() as s:
        s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)  # as the server binds
        s.bind((host, int(port)))
except ValueError:
    sys.exit(f"web.sh: --port {port} is not a port number")
except OSError as e:
    hint = " (choose another with --port N)" if e.errno == errno.EADDRINUSE else ""
    sys.exit(f"web.sh: cannot serve on {host}:{port}: {e.strerror}{hint}")
PY
fi

sqlite=$(./scripts/setup_web.sh)
iab=$(./scripts/setup_iab.sh)
# Emscripten runs its JavaScript steps with the machine's node, which needs Debian's modules.
# Built for size (-Oz): less to download than -O3 (an eighth) or -Os, and the frames are the same,
# their time going to the drawing.
export NODE_PATH=/usr/share/nodejs
# The build writes its files under their plain names into build/emscripten/page; app/web/stamp.py
# then writes the page to serve, each program file named by its digest, into build/web.
stage=build/emscripten/page
emcmake cmake -S . -B build/emscripten -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel \
  -DCMAKE_C_FLAGS_MINSIZEREL="-Oz -DNDEBUG" -DCMAKE_CXX_FLAGS_MINSIZEREL="-Oz -DNDEBUG" \
  -DXP_SQLITE_DIR="$PWD/$sqlite" -DXP_WEB_OUT="$PWD/$stage" >/dev/null
cmake --build build/emscripten -j"${JOBS:-$(nproc)}"

cp app/web/manifest.webmanifest app/web/load.js "$stage"/
/usr/bin/python3 app/web/icons.py "$stage"
/usr/bin/python3 app/web/pack_consent.py "$iab" app/web/consent.js "$stage"/consent.js \
  @iabtcf/cmpapi/lib/cjs/CmpApi.js @iabgpp/cmpapi/lib/cjs/CmpApi.js
out=build/web
/usr/bin/python3 app/web/stamp.py "$stage" "$out"

if $serve; then
  echo "web.sh: open http://$host:$port/ (Ctrl-C stops)"
  exec /usr/bin/python3 app/web/serve.py "$out" "$host" "$port"
fi
