# Installs the Debian packages the build, the tests and the desktop shell need.
# Sourced by ./test and ./run; does nothing when everything is already there.
tumbleford_packages=(
  cmake ninja-build g++ pkg-config
  libpng-dev libfreetype-dev libpugixml-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libsdl2-mixer-dev
  openjdk-17-jdk-headless
  xvfb xauth lame fonts-liberation fonts-dejavu-core fonts-noto-color-emoji
)

# The browser build and its test: emscripten is large (about 790 MB installed).
tumbleford_web_packages=(emscripten chromium chromium-driver dpkg-dev)

# Packages of the given list not installed yet, one a line.
tumbleford_missing_packages() {
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || echo "$package"
  done
}

tumbleford_install_packages() {
  tumbleford_install_package_list "${tumbleford_packages[@]}"
}

tumbleford_install_web_packages() {
  tumbleford_install_package_list "${tumbleford_web_packages[@]}"
}

tumbleford_install_package_list() {
  local missing=()
  mapfile -t missing < <(tumbleford_missing_packages "$@")
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "installing the Debian packages the build needs (a few minutes on a fresh machine): ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  # apt's own progress stays on screen, so a long download never looks like a hang.
  $sudo apt-get update || return 1
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}" || return 1
}
