#!/usr/bin/env bash
# Installs every Debian package Sugarline needs to build, test and run.
# Safe to run again: packages already present are skipped.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libglm-dev nlohmann-json3-dev libsqlite3-dev libcli11-dev libstb-dev
  fonts-dejavu-core libgl1-mesa-dri xvfb xauth time
  python3  # the kill test (scripts/kill_test.py reads the store with Python's sqlite3 module) and the soak
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-dev  # the sanitizer and fuzzing build (`make fuzz`, CI); libFuzzer is in libclang-rt
)

missing=()
for pkg in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$pkg")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all ${#PACKAGES[@]} packages already installed"
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
echo "install-deps: done"
