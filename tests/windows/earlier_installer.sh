#!/usr/bin/env bash
# Writes an installer of the programs tools/windows.sh staged in build/windows/stage, numbered
# as the earlier version 1.4.0, for the installer test to install the current one over.
#
#   earlier_installer.sh INSTALLER
#
# INSTALLER is the file to write, as an absolute path.
set -euo pipefail
installer=$1
cd "$(dirname "$0")/../.."
# shellcheck source-path=SCRIPTDIR/../..
source tools/windows/package.sh
mkdir -p "$(dirname "$installer")"
windows_installer "$PWD/build/windows/stage/Zentavo" "$installer" 1.4.0
[[ -s $installer ]] || {
  echo "FAIL (earlier installer): makensis wrote no $installer" >&2
  exit 1
}
echo "earlier installer: $installer"
