#!/usr/bin/env bash
# An outside audit of the built page: scripts/lighthouse.sh [FOLDER] (build/web by default,
# scripts/web.sh). Lighthouse 12.2.3, installed from npm into build/deps/lighthouse-12.2.3 with
# every package checked against the digests of scripts/lighthouse/package-lock.json (npm ci), runs
# with Debian's Chromium on its phone preset (a mid-range phone on slow 4G, its CPU four times
# slower) against the page as serve.py serves it. Prints the performance score, Total Blocking
# Time and the layout shift beside the aims (performance at least 0.9, TBT at most 600 ms, CLS
# under 0.1); the whole report goes to build/lighthouse.json. Slow (half a minute or more), so
# not part of scripts/test.sh.
set -euo pipefail
cd "$(dirname "$0")/.."

page=${1:-build/web}
[ -f "$page/index.html" ] || { echo "lighthouse: no page in $page: run scripts/web.sh first" >&2; exit 1; }
command -v node >/dev/null && command -v npm >/dev/null || {
  echo "lighthouse: node and npm are needed (scripts/setup_web.sh installs them)" >&2
  exit 1
}

dest=build/deps/lighthouse-12.2.3
lock_sha256=$(sha256sum scripts/lighthouse/package-lock.json | cut -d' ' -f1)
if [ "$(cat "$dest/.sha256" 2>/dev/null)" != "$lock_sha256" ]; then
  echo "lighthouse: installing lighthouse@12.2.3 (pinned, each package checked)" >&2
  rm -rf "$dest"
  mkdir -p "$dest"
  cp scripts/lighthouse/package.json scripts/lighthouse/package-lock.json "$dest"/
  (cd "$dest" && npm ci --ignore-scripts --no-audit --no-fund --silent)
  version=$(node -p "require('./$dest/node_modules/lighthouse/package.json').version")
  [ "$version" = 12.2.3 ] || { echo "lighthouse: installed $version, not 12.2.3" >&2; exit 1; }
  echo "$lock_sha256" >"$dest/.sha256"
fi

port=$(/usr/bin/python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
/usr/bin/python3 app/web/serve.py "$page" 127.0.0.1 "$port" 2>/dev/null &
server=$!
trap 'kill "$server" 2>/dev/null' EXIT
for _ in $(seq 50); do
  /usr/bin/python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/')" \
    2>/dev/null && break
  sleep 0.1
done

flags="--headless=new --use-gl=swiftshader --enable-unsafe-swiftshader --disable-gpu-sandbox"
[ "$(id -u)" -eq 0 ] && flags="$flags --no-sandbox"  # Chromium's sandbox refuses to run as root
report=build/lighthouse.json
node "$dest/node_modules/lighthouse/cli/index.js" "http://127.0.0.1:$port/" --quiet \
  --only-categories=performance --chrome-path=/usr/bin/chromium --chrome-flags="$flags" \
  --output=json --output-path="$report"
node -e '
const r = require(require("path").resolve(process.argv[1]));
const a = r.audits, score = r.categories.performance.score;
if (score === null) {
  console.error("lighthouse: no performance score: " + (r.runtimeError ? r.runtimeError.message : "the run failed"));
  process.exit(1);
}
const tbt = a["total-blocking-time"].numericValue, cls = a["cumulative-layout-shift"].numericValue;
const aim = (ok) => ok ? "" : "  (aim missed)";
console.log("performance " + score.toFixed(2) + aim(score >= 0.9));
console.log("total blocking time " + Math.round(tbt) + " ms" + aim(tbt <= 600));
console.log("layout shift " + cls.toFixed(3) + aim(cls < 0.1));
console.log("first contentful paint " + Math.round(a["first-contentful-paint"].numericValue) +
            " ms, largest " + Math.round(a["largest-contentful-paint"].numericValue) +
            " ms, interactive " + Math.round(a["interactive"].numericValue) + " ms");
' "$report"
