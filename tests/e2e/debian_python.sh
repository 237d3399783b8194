#!/bin/sh
# Runs a test script under Debian's own python3, the one that sees Debian's
# python modules (python3-dbf); another python3 first on PATH may not.
# Usage: debian_python.sh SCRIPT ARG...
if [ ! -x /usr/bin/python3 ]; then
  echo "SKIP: /usr/bin/python3 (Debian's python3) is not installed"
  exit 77
fi
exec /usr/bin/python3 "$@"
