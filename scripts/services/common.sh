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
  rescan_moc "$BUILD_DIR"
  cmake --build "$BUILD_DIR"
}

# moc can miss a header that a merge or checkout brings in with an older time stamp. Forcing a rescan
# makes every target re-run moc and relink, so it happens only when the files moc reads (headers, and
# test sources with their own meta-objects) differ from those of the folder's last build.
rescan_moc() {
  local dir=$1 state
  state=$( { git -C "$ROOT" ls-files -s -- '*.h' 'tests/*.cpp' 'bench/*.cpp' 'tools/*.cpp' &&
             git -C "$ROOT" diff HEAD -- '*.h' 'tests/*.cpp' 'bench/*.cpp' 'tools/*.cpp'; } 2>/dev/null | sha1sum)
  if [ "$state" != "$(cat "$dir/.moc-sources" 2>/dev/null)" ]; then
    find "$dir" -path '*_autogen/timestamp' -delete 2>/dev/null || true
    echo "$state" >"$dir/.moc-sources"
  fi
}
