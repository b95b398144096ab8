# Sourced by scripts/run and scripts/test: installs the Debian packages that are missing.
# Needs root (or sudo) only when something is missing.

# clang builds the fuzz targets; libFuzzer and clang's sanitizer runtimes are in libclang-rt-14-dev,
# which clang only recommends (and recommendations are not installed). clang-format and clang-tidy
# check the sources (scripts/tidy).
KELVARO_PACKAGES="cmake ninja-build g++ libgtest-dev libbenchmark-dev qt6-base-dev gemmi-dev tao-pegtl-dev
  fonts-dejavu-core fonts-liberation2 ccache xvfb xauth xdotool imagemagick poppler-utils
  zlib1g-dev libdeflate-dev pkg-config clang libclang-rt-14-dev clang-format clang-tidy"

kelvaro_install_missing() {
  local missing=()
  for p in $KELVARO_PACKAGES; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
}

kelvaro_jobs() {
  nproc 2>/dev/null || echo 2
}
