#!/usr/bin/env bash
# Writes the sample server's video clip: three seconds of gstreamer's colour-bar test picture,
# 320 x 180 at 30 frames a second, VP8 in WebM (what the gstreamer good plugins decode).
# Needs gstreamer1.0-tools, gstreamer1.0-plugins-base and gstreamer1.0-plugins-good.
set -euo pipefail
out="${1:-$(dirname "$0")/../data/files/video/clip1.webm}"
mkdir -p "$(dirname "$out")"
gst-launch-1.0 -q videotestsrc num-buffers=90 pattern=smpte \
  ! video/x-raw,width=320,height=180,framerate=30/1 \
  ! videoconvert ! vp8enc deadline=1 target-bitrate=200000 \
  ! webmmux ! filesink location="$out"
