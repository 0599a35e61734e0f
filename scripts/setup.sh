# Sourced by ./run and ./test: installs what the build needs and builds into build/ (and, for
# ./test, a Debug build of the tests under AddressSanitizer and UBSan into build-asan/).
# Packages come from Debian; as root they are installed, otherwise the one command is printed.

KAVEL_PACKAGES=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev libxcb1-dev libgtest-dev libbenchmark-dev
  libjpeg62-turbo-dev libjpeg-turbo-progs qt6-image-formats-plugins zlib1g-dev libx11-dev xvfb
  xauth xdotool imagemagick libvips-tools clang-format hyperfine feh libxcb-randr0-dev
  libxcb-xinerama0-dev libxcb-shm0-dev xserver-xephyr
  clang libclang-rt-14-dev desktop-file-utils dbus-daemon
  dpkg-dev lintian man-db appstream
  fonts-dejavu-core fonts-liberation
  weston qt6-wayland openbox
  libheif-dev libavif-dev libjxl-dev libwebp-dev libheif-examples libjxl-tools webp
  liblcms2-dev
)

kavel_missing_packages() {
  local missing=()
  for pkg in "${KAVEL_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
  done
  echo "${missing[@]}"
}

kavel_install() {
  local missing
  missing=$(kavel_missing_packages)
  [ -z "$missing" ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: $missing"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq && apt-get install -y -qq --no-install-recommends $missing >/dev/null
  else
    echo "Some packages are missing. Install them with:"
    echo "  sudo apt-get install -y $missing"
    return 1
  fi
}

kavel_build() {
  local root="$1"
  cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null &&
    ninja -C "$root/build" -j"$(nproc)"
}

# The tests only, in Debug with AddressSanitizer and UndefinedBehaviorSanitizer. Test discovery
# runs the programs, so the sanitizer options apply to the build as well.
kavel_build_sanitized() {
  local root="$1"
  cmake -S "$root" -B "$root/build-asan" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DKAVEL_SANITIZE=ON >/dev/null &&
    ASAN_OPTIONS="$KAVEL_ASAN_OPTIONS" ninja -C "$root/build-asan" -j"$(nproc)" tests
}

# The tests of the parts that run on several threads, under ThreadSanitizer: only their test
# programs are built.
kavel_build_threads() {
  local root="$1"
  kavel_tsan_runs_here || return 0
  cmake -S "$root" -B "$root/build-tsan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DKAVEL_TSAN=ON >/dev/null &&
    ninja -C "$root/build-tsan" -j"$(nproc)" test-files test-codecs test-slide test-thumbnails
}
# Whether ThreadSanitizer's programs run on this machine: some kernels lay memory out where the
# sanitizer cannot map its shadow.
kavel_tsan_runs_here() {
  local probe
  probe=$(mktemp -d)
  printf '#include <thread>\nint main() { std::thread([] {}).join(); }\n' >"$probe/probe.cpp"
  if c++ -fsanitize=thread "$probe/probe.cpp" -o "$probe/probe" 2>/dev/null && "$probe/probe"; then
    rm -rf "$probe"
    return 0
  fi
  rm -rf "$probe"
  echo "ThreadSanitizer's programs cannot run on this machine: its stage is left out."
  return 1
}
KAVEL_THREADED_TESTS="Preparation|InterfaceWait|ThumbnailBuilder|ThumbnailIndex|FolderReader|PictureReader|DecodeCancel|BackgroundWrite"
KAVEL_TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/tsan.supp"

# Use after return is off by default in AddressSanitizer; it is the fault a dangling pointer
# into a finished function's frame makes.
KAVEL_ASAN_OPTIONS=detect_stack_use_after_return=1
