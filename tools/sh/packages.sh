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

tumbleford_install_packages() {
  local missing=()
  for package in "${tumbleford_packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "installing the Debian packages the build needs (a few minutes on a fresh machine): ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  # apt's own progress stays on screen, so a long download never looks like a hang.
  $sudo apt-get update || return 1
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}" || return 1
}
