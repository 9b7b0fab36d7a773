#!/usr/bin/env bash
# Writes the launch greetings and the star page's greeting (Resources/Sounds/*.mp3) with LAME. The sounds are committed; run this
# after changing make-sounds.cpp.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
tool="$(mktemp -d)/make-sounds"
g++ -std=c++20 -O1 "$root/scripts/sounds/make-sounds.cpp" -o "$tool" -lmp3lame
"$tool" "$root/Resources/Sounds"
