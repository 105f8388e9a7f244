#!/usr/bin/env bash
# Installs what is missing, builds and starts the game from its own folder.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
cd "$BUILD"
exec ./zolvander
