#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need. Safe to run again.
set -euo pipefail
# python3-psycopg2: the tests run the Python example of docs/calling-routines.md.
packages=(g++ cmake make ninja-build libgtest-dev libgmock-dev googletest libbenchmark-dev postgresql-15
  unixodbc-dev odbcinst tdsodbc freetds-bin freetds-dev libsqliteodbc python3 python3-psycopg2
  qt6-base-dev qt6-qpa-plugins xdg-utils)
# The fuzz targets build with clang; a run with PELLADOR_FUZZ_SECONDS=0 does without.
if [ "${PELLADOR_FUZZ_SECONDS:-60}" -gt 0 ]; then packages+=(clang); fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO=sudo
  $SUDO apt-get update
  $SUDO apt-get install -y "${missing[@]}"
fi
# FreeTDS's ODBC driver registered under the name "FreeTDS".
if ! odbcinst -q -d -n FreeTDS >/dev/null 2>&1; then
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO=sudo
  $SUDO odbcinst -i -d -f /usr/share/tdsodbc/odbcinst.ini >/dev/null
fi
