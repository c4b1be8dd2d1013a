#!/usr/bin/env bash
# The runtime (src/platform) knows nothing of the game: no file under it may include a game
# header (src/game) or an application header (apps/). Prints every offending line; non-zero if
# there is one.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
if grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"(game|apps)/' \
        --include='*.h' --include='*.cpp' "$root/src/platform"; then
    echo "the runtime in src/platform must not include game or application headers" >&2
    exit 1
fi
