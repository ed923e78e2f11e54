#!/usr/bin/env bash
# debian/ repeats what the build sets once (CMakeLists.txt): dpkg reads it before any build.
# Checks that the two agree. Arguments: the source folder, the maintainer, the homepage and the
# version the build sets.
set -euo pipefail
source_dir=$1 maintainer=$2 homepage=$3 version=$4
debian=$source_dir/debian
failures=0
# agree WHAT FOUND WANTED
agree() {
  if [[ $2 != "$3" ]]; then
    echo "FAIL: $1 is \"$2\", but CMakeLists.txt sets \"$3\"" >&2
    failures=$((failures + 1))
  fi
}
# The value of a field in the first paragraph of a control-style file.
field() {
  sed -n "/^\$/q; s/^$2: //p" "$1"
}

agree "debian/control's Maintainer" "$(field "$debian/control" Maintainer)" "$maintainer"
agree "debian/control's Homepage" "$(field "$debian/control" Homepage)" "$homepage"
agree "debian/copyright's Upstream-Contact" "$(field "$debian/copyright" Upstream-Contact)" \
  "$maintainer"
agree "debian/copyright's Source" "$(field "$debian/copyright" Source)" "$homepage"
agree "debian/changelog's version" "$(dpkg-parsechangelog -l "$debian/changelog" -S Version)" \
  "$version"
agree "debian/changelog's signature" \
  "$(dpkg-parsechangelog -l "$debian/changelog" -S Maintainer)" "$maintainer"
if ((failures)); then
  exit 1
fi
echo "debian_metadata: ok"
