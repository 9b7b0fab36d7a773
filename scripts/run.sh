#!/usr/bin/env bash
# Installs what is missing, builds the client and the sample server, starts the server on 127.0.0.1
# and opens the client pointed at it. Without a display, it runs under a virtual one (Xvfb).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
port="${PORT:-8765}"
bash "$root/scripts/install-deps.sh"
BUILD_DIR="$build" bash "$root/scripts/build.sh" --target starfan sample-server

"$build/SampleServer/sample-server" --port "$port" &
server=$!
trap 'kill $server 2>/dev/null || true' EXIT
sleep 0.5
# The server exits at once when it cannot start (it says why on stderr, e.g. a port in use).
if ! kill -0 "$server" 2>/dev/null; then
  status=0
  wait "$server" || status=$?
  echo "run.sh: the sample server stopped (exit status $status) before the client could use it;" \
    "if port $port is in use, choose another with PORT=<port>." >&2
  exit 1
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: running the client under a virtual display (xvfb-run)."
  echo "To watch it, run this command from a desktop session instead."
  xvfb-run -a -s "-screen 0 1024x768x24" "$build/App/starfan" --server "http://127.0.0.1:$port" --weibo-api "http://127.0.0.1:$port/" "$@"
else
  "$build/App/starfan" --server "http://127.0.0.1:$port" --weibo-api "http://127.0.0.1:$port/" "$@"
fi
