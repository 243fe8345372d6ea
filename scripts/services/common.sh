# Shared by the scripts: paths and running server programs as an unprivileged user.
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
PGBIN=$(ls -d /usr/lib/postgresql/15/bin 2>/dev/null || ls -d /usr/lib/postgresql/*/bin | sort -V | tail -1)
BUILD_DIR=${BUILD_DIR:-$ROOT/build}

# PostgreSQL refuses to run as root: servers run as "postgres" then, and own their folders.
as_pg() { if [ "$(id -u)" = 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi; }

build_project() {
  local type=${1:-Debug}
  if [ ! -f "$BUILD_DIR/build.ninja" ]; then
    cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE="$type" >/dev/null
  fi
  # moc misses headers that a merge or checkout brings in with an older time stamp; a rescan is cheap
  find "$BUILD_DIR" -path '*_autogen/timestamp' -delete 2>/dev/null || true
  cmake --build "$BUILD_DIR"
}
