# shellcheck shell=bash
# Sets and exports SOURCE_DATE_EPOCH, the time every file of a reproducible build carries,
# unless it is set already: the commit's, or where there is no git, that of the newest file of
# the tree. Source it from the tree's root.
if [[ -z ${SOURCE_DATE_EPOCH:-} ]]; then
  SOURCE_DATE_EPOCH=$(git log -1 --format=%ct 2>/dev/null) ||
    SOURCE_DATE_EPOCH=$(find . -path ./build -prune -o -type f -printf '%T@\n' | sort -n |
      tail -n1 | cut -d. -f1)
fi
export SOURCE_DATE_EPOCH
