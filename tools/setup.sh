#!/usr/bin/env bash
# Installs every Debian package that building, testing, benchmarking and
# rebuilding the data need, and the 32-bit x86 compiler and libraries of the
# 32-bit build (tools/test.sh --i386). Safe to run any number of times.
set -euo pipefail

PACKAGES=(
  build-essential g++ cmake ninja-build pkg-config
  libgtest-dev googletest libgmock-dev libbenchmark-dev
  libzstd-dev zstd libicu-dev libtomlplusplus-dev libutf8proc-dev libxxhash-dev
  clang libclang-rt-dev clang-16 libclang-rt-16-dev
  locales
  python3 libvoikko-dev libvoikko1 python3-libvoikko voikko-fi
  dict-freedict-fin-eng dict-freedict-eng-fin
  g++-i686-linux-gnu libc6-dev:i386 libstdc++6:i386
  libgtest-dev:i386 libgmock-dev:i386
  libzstd-dev:i386 libicu-dev:i386 libtomlplusplus-dev:i386 libutf8proc-dev:i386 libxxhash-dev:i386
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

# The :i386 packages come from Debian's multiarch, which knows them once the
# architecture is added (they are missing then, so the lists are read again).
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  $SUDO dpkg --add-architecture i386
fi

if [ "${#missing[@]}" -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# A Turkish locale lets the tests check that lower-casing ignores the locale.
if ! locale -a 2>/dev/null | grep -qi '^tr_TR\.utf-\?8$'; then
  if [ -f /etc/locale.gen ]; then
    $SUDO sed -i 's/^# *\(tr_TR.UTF-8 UTF-8\)/\1/' /etc/locale.gen
    grep -q '^tr_TR.UTF-8 UTF-8' /etc/locale.gen || echo 'tr_TR.UTF-8 UTF-8' | $SUDO tee -a /etc/locale.gen >/dev/null
    $SUDO locale-gen >/dev/null || true
  fi
fi
