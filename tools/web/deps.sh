#!/usr/bin/env bash
# Builds the libraries the browser build links (SDL2, Bullet, Recast/Detour) with emscripten, from
# Debian's source packages. They are the same for every checkout on a machine, so they are built
# once into the user's cache folder, named by this script's content; prints the install folder.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
deps="${XDG_CACHE_HOME:-$HOME/.cache}/undeadfront/web-deps-$(sha256sum "$here/deps.sh" | cut -c1-12)"
prefix="$deps/prefix"
jobs="${UF_JOBS:-$(nproc)}"
export NODE_PATH=/usr/share/nodejs
if [[ -f "$prefix/.done" ]]; then echo "$prefix"; exit 0; fi
# Two checkouts building at once wait for each other rather than build the same thing twice.
mkdir -p "$deps"
exec 9>"$deps/.lock"
flock 9
if [[ -f "$prefix/.done" ]]; then echo "$prefix"; exit 0; fi
mkdir -p "$deps/src" "$prefix"
cd "$deps/src"

# Sources from Debian; apt verifies them against the signed archive index.
if ! ls libsdl2-2.26.5+dfsg bullet-3.24+dfsg >/dev/null 2>&1; then
  source_list=/etc/apt/sources.list.d/undeadfront-src.sources
  if ! apt-get source --print-uris bullet=3.24+dfsg-2 >/dev/null 2>&1; then
    sudo_cmd=(); [[ "$(id -u)" -ne 0 ]] && sudo_cmd=(sudo)
    printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: bookworm\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
      | "${sudo_cmd[@]}" tee "$source_list" >/dev/null
    "${sudo_cmd[@]}" apt-get update -qq
  fi
  apt-get source -qq bullet=3.24+dfsg-2 libsdl2=2.26.5+dfsg-1 >/dev/null 2>&1 || {
    echo "tools/web/deps.sh: cannot fetch the Debian sources of bullet and libsdl2" >&2; exit 1; }
fi
# Bookworm's recastnavigation source is no longer in the archive pool; the newer one there is
# pinned by its checksum, since it does not come through the signed index.
recast_tar=recastnavigation_1.6.0+dfsg.orig.tar.gz
recast_sum=d2f4a25e6e21d72f0cea4dd45152c790ffb312d7675582126602242102bdfec7
if [[ ! -d recastnavigation-1.6.0 ]]; then
  curl -sfL -o "$recast_tar" "http://deb.debian.org/debian/pool/main/r/recastnavigation/$recast_tar" || {
    echo "tools/web/deps.sh: cannot download $recast_tar" >&2; exit 1; }
  if [[ "$(sha256sum "$recast_tar" | cut -d' ' -f1)" != "$recast_sum" ]]; then
    echo "tools/web/deps.sh: $recast_tar does not match its pinned checksum; refusing it" >&2
    rm -f "$recast_tar"; exit 1
  fi
  tar xzf "$recast_tar"
fi

build() {  # name, source dir, cmake options...
  local name="$1" src="$2"; shift 2
  emcmake cmake -S "$src" -B "$deps/build-$name" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" "$@" >"$deps/build-$name.log" 2>&1 || {
    echo "tools/web/deps.sh: configuring $name failed, see $deps/build-$name.log" >&2; exit 1; }
  cmake --build "$deps/build-$name" --parallel "$jobs" >>"$deps/build-$name.log" 2>&1 &&
    cmake --install "$deps/build-$name" >>"$deps/build-$name.log" 2>&1 || {
    echo "tools/web/deps.sh: building $name failed, see $deps/build-$name.log" >&2; exit 1; }
}
build sdl2 libsdl2-2.26.5+dfsg -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
build bullet bullet-3.24+dfsg -DBUILD_SHARED_LIBS=OFF -DBUILD_EXTRAS=OFF -DBUILD_BULLET2_DEMOS=OFF \
  -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF \
  -DUSE_DOUBLE_PRECISION=OFF -DINSTALL_LIBS=ON -DBUILD_BULLET3=OFF -DUSE_GLUT=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF
build recast recastnavigation-1.6.0 -DRECASTNAVIGATION_DEMO=OFF -DRECASTNAVIGATION_TESTS=OFF \
  -DRECASTNAVIGATION_EXAMPLES=OFF -DBUILD_SHARED_LIBS=OFF
touch "$prefix/.done"
echo "$prefix"
