#!/usr/bin/env bash
# Makes sine750.ogg, the small Vorbis file the audio tests decode: 4800 frames (0.1 s) of a
# 750 Hz sine at amplitude 0.5, mono, 48 kHz. Needs python3 and oggenc (Debian: vorbis-tools).
# The file is committed, so the tests themselves need no encoder.
set -euo pipefail
cd "$(dirname "$0")"
wav=$(mktemp --suffix=.wav)
trap 'rm -f "$wav"' EXIT
python3 - "$wav" <<'PY'
import math, struct, sys
rate, frames = 48000, 4800
pcm = b"".join(struct.pack("<h", round(0.5 * 32767 * math.sin(2 * math.pi * 750 * i / rate)))
               for i in range(frames))
header = (b"RIFF" + struct.pack("<I", 36 + len(pcm)) + b"WAVEfmt " +
          struct.pack("<IHHIIHH", 16, 1, 1, rate, rate * 2, 2, 16) +
          b"data" + struct.pack("<I", len(pcm)))
open(sys.argv[1], "wb").write(header + pcm)
PY
oggenc --quiet --quality 6 --serial 1 "$wav" -o sine750.ogg
