# Shared by the set-up, test, run and benchmark scripts: sourced, not run.
# Everything the scripts make lives in the build folder ($TINTARA_BUILD, default build/), apart from the
# downloaded libpng sources and the compiler cache, which are kept in $TINTARA_CACHE between clones.

TINTARA_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
TINTARA_BUILD=${TINTARA_BUILD:-$TINTARA_ROOT/build}
TINTARA_CACHE=${TINTARA_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tintara}
WINE64=/usr/lib/wine/wine64

PACKAGES=(cmake ninja-build make g++ ccache dpkg-dev ca-certificates
          g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix gcc-mingw-w64-x86-64-posix gcc-mingw-w64-i686-posix
          mingw-w64-tools libz-mingw-w64-dev googletest
          wine wine64 xvfb xauth x11-apps imagemagick fonts-liberation fonts-wine
          zlib1g-dev libpng-dev python3 zip clang libclang-rt-14-dev
          libmagickcore-6.q16-dev libvips-dev pkg-config)

# The programs the product ships, with the libraries they load; the i686 build makes only these.
SHIPPED_PROGRAMS="tintra qorb installer"

log() { printf '== %s\n' "$*" >&2; }

as_root() {
  if [ "$(id -u)" = 0 ]; then "$@"; else sudo "$@"; fi
}

install_packages() {
  local missing=() p
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  log "installing ${missing[*]}"
  as_root apt-get update -q
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# apt-get source needs a deb-src entry; derive one from the machine's own Debian entries.
ensure_deb_src() {
  if grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/; then return 0; fi
  log "adding deb-src entries derived from the existing Debian sources"
  local f
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -e "$f" ] || continue
    sed 's/^Types: *deb$/Types: deb-src/' "$f" | as_root tee "${f%.sources}-src.sources" >/dev/null
  done
  if [ -s /etc/apt/sources.list ]; then
    sed -n 's/^deb /deb-src /p' /etc/apt/sources.list | as_root tee /etc/apt/sources.list.d/tintara-src.list >/dev/null
  fi
  as_root apt-get update -q
}

# Unpacks Debian's libpng source package into the cache once; prints its folder.
libpng_source() {
  local dir
  dir=$(ls -d "$TINTARA_CACHE"/libpng/libpng1.6-*/ 2>/dev/null | head -n 1)
  if [ -n "$dir" ] && [ -f "$dir/png.h" ]; then echo "${dir%/}"; return 0; fi
  ensure_deb_src >&2
  local tmp v
  tmp=$(mktemp -d)
  # The newest version listed may be missing from a mirror: try them newest first.
  for v in $(apt-cache showsrc libpng1.6 | sed -n 's/^Version: //p' | sort -rV); do
    log "fetching libpng1.6 $v sources"
    if (cd "$tmp" && apt-get source -q "libpng1.6=$v" >&2); then
      mkdir -p "$TINTARA_CACHE/libpng"
      dir=$(ls -d "$tmp"/libpng1.6-*/ | head -n 1)
      mv "${dir%/}" "$TINTARA_CACHE/libpng/"
      rm -rf "$tmp"
      libpng_source
      return 0
    fi
  done
  rm -rf "$tmp"
  echo "could not fetch the libpng1.6 source package" >&2
  return 1
}

# configure_and_build <x64|x86> [targets...]
configure_and_build() {
  local arch=$1; shift
  local dir=$TINTARA_BUILD/$arch toolchain
  case $arch in
    x64) toolchain=x86_64 ;;
    x86) toolchain=i686 ;;
  esac
  local src
  src=$(libpng_source)
  if [ ! -f "$dir/CMakeCache.txt" ]; then
    log "configuring the $arch build in $dir"
    cmake -S "$TINTARA_ROOT" -B "$dir" -G Ninja \
      -DCMAKE_TOOLCHAIN_FILE="$TINTARA_ROOT/cmake/toolchain-$toolchain.cmake" \
      -DCMAKE_BUILD_TYPE=Release -DTINTARA_LIBPNG_SRC="$src" \
      -DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache >&2
  fi
  log "building $arch"
  cmake --build "$dir" ${1:+--target "$@"} >&2
}

# build_host: the native (Linux) programs of the installer's archive, from installer/hosttool: the payload
# tool mkpayload and the decoder benchmark (g++) in $TINTARA_BUILD/host, the archive fuzzer (clang with
# libFuzzer) in $TINTARA_BUILD/host-fuzz; and the fuzzers of the paint program's file readers, from fuzz/
# (clang with libFuzzer), in $TINTARA_BUILD/host-readers.
build_host() {
  local dir=$TINTARA_BUILD/host fuzz=$TINTARA_BUILD/host-fuzz readers=$TINTARA_BUILD/host-readers
  if [ ! -f "$dir/CMakeCache.txt" ]; then
    log "configuring the native build in $dir"
    cmake -S "$TINTARA_ROOT/installer/hosttool" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_CXX_COMPILER=g++ -DCMAKE_CXX_COMPILER_LAUNCHER=ccache >&2
  fi
  if [ ! -f "$fuzz/CMakeCache.txt" ]; then
    log "configuring the native fuzzer build in $fuzz"
    cmake -S "$TINTARA_ROOT/installer/hosttool" -B "$fuzz" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_CXX_COMPILER=clang++ -DTINTARA_FUZZ=ON >&2
  fi
  # The PNG reader's fuzz target compiles the libpng sources of the cross builds (a folder made before it
  # knew of them is told once).
  if [ ! -f "$readers/CMakeCache.txt" ] || ! grep -q '^TINTARA_LIBPNG_SRC:PATH=.' "$readers/CMakeCache.txt"; then
    log "configuring the native reader fuzzers in $readers"
    cmake -S "$TINTARA_ROOT/fuzz" -B "$readers" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang -DTINTARA_LIBPNG_SRC="$(libpng_source)" >&2
  fi
  log "building the native programs"
  cmake --build "$dir" >&2
  cmake --build "$fuzz" >&2
  cmake --build "$readers" >&2
}

# The private Wine environment of a build folder: its own prefix and HOME, no Mono/Gecko prompts,
# no desktop menu entries.
wine_env() {
  local dir=$TINTARA_BUILD/${1:-x64}
  export WINEPREFIX=$dir/wineprefix WINEARCH=win64 HOME=$dir/home
  export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe="
  export WINEDEBUG=${WINEDEBUG:--all}
  mkdir -p "$HOME"
}

# The build's template prefix, $TINTARA_BUILD/x64/wineprefix-template: booted once (about 10 s of wineboot)
# and cloned for every other prefix of the build, which then costs a fraction of a second. Made again when the
# installed Wine is newer than it, or when its settings below change (TEMPLATE_SETTINGS is written into it).
# Tests started side by side wait for the one that makes it.
#
# Its one setting: Wine's windows are not managed (X11 Driver, Managed=N). Our displays (the tests' Xvfb, the
# screenshot's) have no window manager, and on such a display every managed top-level window that is hidden
# or destroyed (each dialog, message box and frame) waits two seconds for a window manager to withdraw it, in
# vain. Unmanaged, Wine places, activates and frames its windows itself, as a desktop without a window manager
# would show them anyway.
TEMPLATE_SETTINGS="x11-unmanaged 1"
template_prefix() {
  local template=$TINTARA_BUILD/x64/wineprefix-template
  mkdir -p "$TINTARA_BUILD/x64"
  ( flock 9
    if [ -f "$template/system.reg" ] &&
       [ "$(tr -dc 0-9 <"$template/.update-timestamp" 2>/dev/null)" = "$(stat -c %Y /usr/share/wine/wine.inf)" ] &&
       [ "$(cat "$template/.tintara-settings" 2>/dev/null)" = "$TEMPLATE_SETTINGS" ]; then
      exit 0
    fi
    wine_env x64
    export WINEPREFIX=$template HOME=$TINTARA_BUILD/x64/home-template
    rm -rf "$WINEPREFIX" "$HOME"
    mkdir -p "$HOME"
    log "making the template Wine prefix $WINEPREFIX"
    "$WINE64" wineboot -i >/dev/null 2>&1 || true
    "$WINE64" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
    wineserver -w
    [ -f "$WINEPREFIX/system.reg" ] || { echo "Wine prefix was not made" >&2; exit 1; }
    grep -q '^"Managed"="N"' "$WINEPREFIX/user.reg" || { echo "Wine prefix was not set up" >&2; exit 1; }
    echo "$TEMPLATE_SETTINGS" >"$WINEPREFIX/.tintara-settings"
  ) 9>"$template.lock"
}

# clone_prefix <prefix> <home>: a new prefix (and its empty home folder) from the template, replacing what was
# there. Wine's libraries and programs (650 MB of the prefix's 700), which nothing rewrites, are hard links to
# the template's; every other file (registry, INI files) is a copy of its own, and the user's folders lead to
# the new home.
clone_prefix() {
  local prefix=$1 home=$2 template=$TINTARA_BUILD/x64/wineprefix-template
  template_prefix || return 1
  rm -rf "$prefix" "$home"
  mkdir -p "$home" "$(dirname "$prefix")"
  cp -al "$template" "$prefix"
  find "$prefix" -type f ! -iregex '.*\.\(dll\|exe\|drv\|sys\|ocx\|cpl\|acm\|tlb\|nls\|ax\|ds\|tsp\|vxd\|mui\|com\|msstyles\)' \
    -exec sh -c 'for f; do cp -p "$f" "$f.copy" && mv -f "$f.copy" "$f"; done' sh {} +
  find "$prefix/drive_c/users" -type l -lname '*/home-template' -exec ln -sfn "$home" {} \;
}

# The build's shared prefix of the headless tests (and of anything run through bin's wine-run).
make_prefix() {
  ( wine_env "$1"
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
      log "making the Wine prefix $WINEPREFIX"
      clone_prefix "$WINEPREFIX" "$HOME"
    fi
    [ -f "$WINEPREFIX/system.reg" ] || { echo "Wine prefix was not made" >&2; exit 1; } )
}

# report_second_runs <ctest output>: names each test that ctest ran a second time (--repeat until-pass) and the
# checks its first run failed, so that a test that passes only on its second run is seen and mended.
report_second_runs() {
  awk '
    /^ *Start +[0-9]+: / { name = $NF; starts[name]++; if (starts[name] == 2) order[++n] = name; next }
    / Test +#[0-9]+: / { current = ""; if ($0 ~ /\*\*\*|Failed|Timeout|Exception/) { sub(/^.*Test +#[0-9]+: /, ""); sub(/ .*/, ""); current = $0 }; next }
    current != "" && /^\[  FAILED  \] [^ ]+\.[^ ]+ \(/ { if (!seen[current, $4]++) failed[current] = failed[current] " " $4 }
    END {
      if (n == 0) { print "== no test needed a second run"; exit }
      print "== " n " test(s) needed a second run (their first runs are shown above):"
      for (i = 1; i <= n; i++) print "   " order[i] (failed[order[i]] != "" ? ": first run failed" failed[order[i]] : "")
    }' "$1"
}

# A prefix of its own for a program shown to a person (run and screenshot scripts), apart from the tests':
# $TINTARA_BUILD/x64/wineprefix-<name> with its home folder, made when missing, with the look of the README's
# picture: Wine draws the window frames itself (a private display has no window manager to draw them, and on
# a desktop with one they then look the same), and the caption buttons take their glyphs from Wine's Marlett
# font, which a new prefix lacks (without it they show as the letters "0 1 r").
desktop_prefix() {
  wine_env x64
  export WINEPREFIX=$TINTARA_BUILD/x64/wineprefix-$1 HOME=$TINTARA_BUILD/x64/home-$1
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    log "making the Wine prefix $WINEPREFIX"
    clone_prefix "$WINEPREFIX" "$HOME"
  fi
  mkdir -p "$HOME"
  "$WINE64" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
  local font=/usr/share/wine/fonts/marlett.ttf
  if [ -f "$font" ]; then cp -f "$font" "$WINEPREFIX/drive_c/windows/Fonts/"; fi
}

# Web pages of the program (Help, the manual) under the run command. Wine's own HTML engine is turned off in
# every prefix of ours (WINEDLLOVERRIDES), so Wine's Internet Explorer could only show a blank page. Where
# the system has a browser, the browser the program asks for first ("firefox.exe") is Wine's winebrowser in
# this prefix, and winebrowser hands the page to scripts/openpage.sh, which opens it in the system's
# browser. Where it has none, Wine's Internet Explorer and winebrowser are turned off too, so that the
# program says that no program could open the page.
pages_to_system_browser() {
  local key='HKLM\Software\Microsoft\Windows\CurrentVersion\App Paths\firefox.exe' found
  if found=$("$TINTARA_ROOT/scripts/openpage.sh" --check); then
    log "web pages open in the system's browser ($found)"
    "$WINE64" reg add "$key" /ve /d 'C:\windows\system32\winebrowser.exe' /f >/dev/null 2>&1
    "$WINE64" reg add 'HKCU\Software\Wine\WineBrowser' /v Browsers /d "$TINTARA_ROOT/scripts/openpage.sh" /f \
      >/dev/null 2>&1
  else
    log "no browser on this system: the program's help pages cannot be shown"
    "$WINE64" reg delete "$key" /f >/dev/null 2>&1
    export WINEDLLOVERRIDES="$WINEDLLOVERRIDES;iexplore.exe,winebrowser.exe="
  fi
}

# prepare_program <target>: builds the target when needed and sets up the prefix of desktop_prefix "run",
# in which run_program starts it.
prepare_program() {
  install_packages
  configure_and_build x64 "$1"
  desktop_prefix run
  pages_to_system_browser
}

# run_program <program.exe> [arguments...]: starts the program from bin/ after prepare_program. On a
# machine with a display it opens there; without one it runs on a private Xvfb display and saves a
# screenshot (its path is printed) so that you can see it started. Wine's own messages (such as its notes on
# devices it may not read) go to a log file in the build folder, shown only when the program fails. Returns
# the program's exit code.
run_program() {
  local exe=$1
  shift
  local bin=$TINTARA_BUILD/x64/bin log=$TINTARA_BUILD/x64/${exe%.exe}.log shot=
  if [ -z "${DISPLAY:-}" ]; then
    start_display
    trap 'wineserver -k 2>/dev/null; stop_display' EXIT
    shot=$TINTARA_BUILD/x64/${exe%.exe}-screenshot.png
  fi
  "$WINE64" "$bin/$exe" "$@" >"$log" 2>&1 </dev/null &
  local program=$! rc=0
  if [ -n "$shot" ]; then
    sleep 12
    import -display "$DISPLAY" -window root "$shot" &&
      echo "$exe is running on the private display $DISPLAY; screenshot: $shot"
  fi
  wait "$program" || rc=$?
  if [ "$rc" -ne 0 ]; then
    echo "$exe ended with code $rc; Wine's messages ($log):" >&2
    cat "$log" >&2
  fi
  return "$rc"
}

# Starts a private Xvfb (24-bit, 1280x1024) on a free display number when there is no display;
# sets DISPLAY.
TINTARA_XVFB_PID=
start_display() {
  [ -n "${DISPLAY:-}" ] && return 0
  local f i
  f=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$f" >/dev/null 2>&1 &
  TINTARA_XVFB_PID=$!
  for i in $(seq 200); do [ -s "$f" ] && break; sleep 0.05; done
  [ -s "$f" ] || { echo "Xvfb did not start" >&2; rm -f "$f"; return 1; }
  export DISPLAY=":$(head -n 1 "$f")"
  rm -f "$f"
}

stop_display() {
  [ -n "$TINTARA_XVFB_PID" ] && kill "$TINTARA_XVFB_PID" 2>/dev/null
  TINTARA_XVFB_PID=
}
