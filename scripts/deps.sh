#!/usr/bin/env bash
# Installs the Debian packages that the build, the program and the tests need,
# when any is missing. Quick when everything is there already.
set -euo pipefail

packages=(
  cmake g++ ninja-build ccache
  # the linker: about three times as quick as the default on the test programs
  lld
  qt6-base-dev qt6-svg-dev qt6-webengine-dev qcoro-qt6-dev nlohmann-json3-dev
  qtkeychain-qt6-dev
  # the loopback listener of the outside sign-ins
  qt6-networkauth-dev
  # the SQLite driver of QtSql, for the shop item table
  libqt6sql6-sqlite
  libgtest-dev libgmock-dev libbenchmark-dev
  libopencv-dev
  # the frontal-face cascade of the camera page's face boxes
  opencv-data
  zlib1g-dev
  libexiv2-dev
  # the camera layer (platform/camera): QtMultimedia, and GStreamer's V4L2 source for webcams
  qt6-multimedia-dev gstreamer1.0-plugins-good
  # cameras that only PipeWire offers (desktops that share the camera through it)
  gstreamer1.0-pipewire
  clang libclang-rt-14-dev
  # the coroutine check reads the code as the compiler types it, through libclang
  python3-clang
  fonts-dejavu-core
  # the icon theme the buttons draw from where the desktop names none (the
  # program's own SVGs stand in for any icon it lacks)
  breeze-icon-theme
  # the fonts the text tool ships (composition/fonts/PackagedFonts.cmake)
  fonts-open-sans fonts-roboto-unhinted fonts-lato fonts-liberation2 fonts-comfortaa
  fonts-quicksand fonts-crosextra-caladea fonts-crosextra-carlito fonts-sil-andika
  fonts-sil-charis fonts-oldstandard fonts-play fonts-leckerli-one fonts-rocknroll
  fonts-humor-sans fonts-averia-gwf fonts-isabella fonts-tlwg-purisa-ttf fonts-rufscript
  fonts-staypuft fonts-engadget fonts-freefont-ttf fonts-go fonts-firacode fonts-jetbrains-mono
  # the scripts of the text table's languages: Noto for Arabic, Armenian,
  # Bengali, Cyrillic, Devanagari, Greek and Thai, and Noto CJK for Chinese,
  # Japanese and Korean
  fonts-noto-core
  fonts-noto-cjk
  desktop-file-utils
  # the tests that read numbers under a C library locale with a decimal comma
  locales
  # Qt's own texts (its dialogs and context menus) in the chosen language
  qt6-translations-l10n
  # the desktop notice tests run a D-Bus daemon of their own
  dbus-daemon
  # the drives (tests/drive/drive.sh): a virtual screen, real input, screenshots,
  # and the accessibility bus through which walks find the controls
  xvfb xdotool imagemagick at-spi2-core python3-pyatspi
  # the drives' own secret service (tests/drive/secret-service.py) and the
  # library through which the program's keyring reaches one
  python3-dbus libsecret-1-0
  # the on-screen opening bench reads the virtual screen's pixels over XCB
  libxcb1-dev
  # the desktop keys' drive: a window manager makes a window full screen
  openbox x11-utils
  # the load on every core that scripts/load-test.sh runs the tests under, and
  # scripts/bench-cutout-click.sh --load times the cut-out's click beside
  stress-ng
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

# Runs a command as root: directly, through sudo without a password, or not
# at all (returns 1).
as_root() {
  if [ "$(id -u)" -eq 0 ]; then
    "$@"
  elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
    sudo "$@"
  else
    return 1
  fi
}

# The decimal-comma locale the number-reading tests switch to; generated once.
ensure_test_locale() {
  if locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8'; then
    return 0
  fi
  if ! command -v locale-gen >/dev/null 2>&1; then
    return 0
  fi
  echo "deps.sh: generating the locale de_DE.UTF-8"
  if ! as_root sh -c "grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' >> /etc/locale.gen; locale-gen >/dev/null"; then
    echo "deps.sh: cannot generate de_DE.UTF-8 without root; its tests will be skipped" >&2
  fi
}

if [ ${#missing[@]} -eq 0 ]; then
  ensure_test_locale
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  echo "deps.sh: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  apt-get install -y -q --no-install-recommends "${missing[@]}"
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
  echo "deps.sh: installing ${missing[*]}"
  sudo DEBIAN_FRONTEND=noninteractive apt-get update -q
  sudo DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
else
  echo "deps.sh: these packages are missing; install them with:" >&2
  echo "  sudo apt-get install ${missing[*]}" >&2
  exit 1
fi
ensure_test_locale
