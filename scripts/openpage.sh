#!/usr/bin/env bash
# Opens a web page of the paint program in the system's browser, under the run command: the program asks
# for its first browser by name, the run command's prefix hands that name to Wine's winebrowser, and
# winebrowser starts this script with the page's address.
#   openpage.sh <address>   opens the page
#   openpage.sh --check     prints the browser the pages would open in; fails when the system has none
# winebrowser hands over a page of the disk whose address has an anchor (Help buttons open the reference at
# their topic) as "file://Z:\folder\page.htm#TOPIC", the Windows path unchanged: it becomes a file address of
# the Unix path here, keeping the anchor.
set -u

browser() {
  local b
  # $BROWSER may list several commands, separated by colons.
  local list=${BROWSER:-}
  for b in ${list//:/ } xdg-open x-www-browser firefox firefox-esr chromium chromium-browser \
      google-chrome epiphany-browser konqueror falkon; do
    if command -v "$b" >/dev/null 2>&1; then
      echo "$b"
      return 0
    fi
  done
  return 1
}

if [ "${1:-}" = --check ]; then
  browser
  exit
fi

address=${1:-}
case $address in
  file://[A-Za-z]:\\*)
    path=${address#file://}
    anchor=
    case $path in *'#'*) anchor="#${path#*#}"; path=${path%%#*} ;; esac
    path=${path//%20/ }
    case $path in
      [Zz]:\\*) unix=${path:2}; unix=${unix//\\//} ;;   # Wine's drive Z: is the root folder
      *) unix=$(winepath -u "$path" 2>/dev/null) || exit 1 ;;
    esac
    address="file://${unix// /%20}$anchor"
    ;;
esac
program=$(browser) || { echo "openpage.sh: no browser on this system for $address" >&2; exit 1; }
"$program" "$address" >/dev/null 2>&1 &
