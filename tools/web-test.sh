#!/usr/bin/env bash
# The browser build's test: serves build/web/dist on localhost and lets Debian's chromium,
# headless and driven by puppeteer-core (from npm, kept in build/web-test), play it with touch,
# reload it and switch its language. Build the page first with tools/web.sh.
# Screenshots and the page's log go to build/web-test/out.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
dist="build/web/dist"
[[ -f "$dist/index.html" ]] || { echo "web-test: no $dist/index.html; run tools/web.sh" >&2; exit 1; }
command -v chromium >/dev/null || { echo "web-test: chromium is missing; run tools/web.sh" >&2; exit 1; }

work="build/web-test"
mkdir -p "$work/out"
if ! cmp -s web/package-lock.json "$work/package-lock.json" ||
  [[ ! -d "$work/node_modules/puppeteer-core" ]]; then
  cp web/package.json web/package-lock.json "$work/"
  # The driver only, at the versions of the lock file: puppeteer-core downloads no browser.
  (cd "$work" && npm ci --no-audit --no-fund --loglevel=error)
fi
cp web/test.mjs "$work/test.mjs"

# The stand-ins for the C++ library pieces emcc lacks, against the standard's behaviour.
NODE_PATH=/usr/share/nodejs em++ -std=c++20 -O1 -Wall -Wextra -Werror -I. \
  web/compat/LibraryCompatTest.cpp -o "$work/compat-test.js"
node --no-experimental-fetch "$work/compat-test.js"
echo "ok: the C++ library stand-ins behave as the standard's"

tmp="$(mktemp -d)"
server=""
cleanup() {
  [[ -n "$server" ]] && kill "$server" 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT
# A later version of the page, for the service worker's update: the same program and
# bundles, another loader.
mkdir -p "$tmp/next/dist" "$tmp/next/web"
cp -r "$dist/." "$tmp/next/dist/"
rm "$tmp/next/dist/"{index.html,loader.js,sw.js}
for f in "$tmp/next/dist/"*.gz; do mv "$f" "$(echo "$f" | sed -E 's/\.[0-9a-f]{12}\./\./')"; done
cp web/index.html web/sw.js "$tmp/next/web/"
(cat web/loader.js; echo "// the browser test's later version") >"$tmp/next/web/loader.js"
/usr/bin/python3 web/page.py "$tmp/next/dist" "$tmp/next/web" >/dev/null
# The page as it was before its download was made smaller, when build/web/before holds one
# (made by hand from an older checkout), to compare the throttled times.
before=""
[[ -f build/web/before/index.html ]] && before="$root/build/web/before"

# A free port, then the test's static server on it (web/serve.py: counts the bytes sent).
port="$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')"
python3 web/serve.py "$port" "$dist" >"$tmp/server.log" 2>&1 &
server=$!
for _ in $(seq 50); do
  python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/index.html')" 2>/dev/null && break
  sleep 0.1
done
node "$work/test.mjs" "http://127.0.0.1:$port" "$root/$work/out" "$tmp/profile" "$root/$dist" \
  "$tmp/next/dist" "$before"
