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

# Configures and builds the shell (which builds and embeds web/) for an API base;
# with a second argument ON also the desktop tests' variant of the client and
# their tools (build/test-variant/). build/pelk itself never has test hooks.
build_all() {
  local api_base=$1 test_variant=${2:-OFF}
  cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja -DPELK_API_BASE="$api_base" -DPELK_BUILD_WEB=ON \
    -DPELK_TEST_HOOKS="$test_variant" >/dev/null
  cmake --build "$BUILD_DIR"
}

# The names of the desktop tests' hooks: the shipped client must not hold them,
# not even as strings.
TEST_HOOK_NAMES=(PELK_TEST_HOOKS PELK_TEST_UPDATER_PUBKEY PELK_TEST_CA_FILE test_block_main_thread)

# Prints the hook names found in a binary's strings.
hook_names_in() {
  local binary=$1 name text
  # Read once and whole: with pipefail, grep -q leaving a pipe early fails the pipe.
  text=$(strings -a "$binary") || return 1
  for name in "${TEST_HOOK_NAMES[@]}"; do
    if grep -qF "$name" <<<"$text"; then echo "$name"; fi
  done
}
