#!/usr/bin/env bash
# Makes the locales that the tests switch to (as root, or with sudo): two whose decimal
# separator is a comma (de_DE.UTF-8, ru_RU.UTF-8) and a single-byte one (de_DE.ISO-8859-1),
# from Debian's locales package, which it installs when missing. CI runs it; with them made,
# `LC_ALL=de_DE.UTF-8 ctest --test-dir build` runs every test under a decimal-comma locale.
set -euo pipefail
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
if ! dpkg-query -W -f='${Status}' locales 2>/dev/null | grep -q "install ok installed"; then
  $sudo apt-get -o DPkg::Lock::Timeout=300 update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=300 install -y -qq locales >/dev/null
fi
for locale in de_DE.UTF-8 ru_RU.UTF-8 de_DE.ISO-8859-1; do
  $sudo localedef -i "${locale%%.*}" -f "${locale#*.}" "$locale"
done
