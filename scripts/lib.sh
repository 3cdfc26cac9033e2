# Shared by the project's scripts: paths and small helpers.
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD_DIR=${PELK_BUILD_DIR:-$ROOT/build}
DEV_SERVICE_PORT=${PELK_DEV_SERVICE_PORT:-8787}
DEV_SERVICE_BASE="http://127.0.0.1:$DEV_SERVICE_PORT"
# The development media servers take this port and the next one; the web version this one.
DEV_MEDIA_PORT=${PELK_DEV_MEDIA_PORT:-7880}
DEV_WEB_PORT=${PELK_DEV_WEB_PORT:-4173}

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# Configures and builds the shell (which builds and embeds web/) for an API base.
build_all() {
  local api_base=$1
  cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja -DPELK_API_BASE="$api_base" -DPELK_BUILD_WEB=ON >/dev/null
  cmake --build "$BUILD_DIR"
}
