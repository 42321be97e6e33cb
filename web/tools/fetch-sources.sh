#!/usr/bin/env bash
# Downloads Debian source packages into a cache folder without touching the
# machine's own apt lists: a temporary sources file with deb-src lines for the
# same mirror and suite as the machine's deb lines, and a private lists folder.
# Usage: fetch-sources.sh DEST PACKAGE=VERSION...
set -euo pipefail
dest=$1
shift
mkdir -p "$dest"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
sources="$work/sources.list"

# deb822 files (Types/URIs/Suites/Components) and one-line .list files alike.
for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.sources /etc/apt/sources.list.d/*.list; do
  [[ -f "$file" ]] || continue
  case "$file" in
    *.sources)
      awk '
        function flush() { if (types ~ /deb/ && uris != "") { n = split(suites, s, " "); for (i = 1; i <= n; i++) print "deb-src " uris " " s[i] " " comps } types = uris = suites = comps = "" }
        /^[[:space:]]*#/ { next }
        /^[[:space:]]*$/ { flush(); next }
        /^Types:/ { sub(/^Types:[[:space:]]*/, ""); types = $0 }
        /^URIs:/ { sub(/^URIs:[[:space:]]*/, ""); uris = $0 }
        /^Suites:/ { sub(/^Suites:[[:space:]]*/, ""); suites = $0 }
        /^Components:/ { sub(/^Components:[[:space:]]*/, ""); comps = $0 }
        END { flush() }' "$file" >>"$sources"
      ;;
    *)
      sed -n 's/^[[:space:]]*deb[[:space:]]\+\(\[[^]]*\][[:space:]]\+\)\?/deb-src /p' "$file" >>"$sources"
      ;;
  esac
done
sort -u -o "$sources" "$sources"
grep -q '^deb-src' "$sources" || { echo "fetch-sources: no deb line found to mirror" >&2; exit 1; }

apt_options=(-o APT::Sandbox::User=root -o "Dir::Etc::SourceList=$sources" -o Dir::Etc::SourceParts=/dev/null
  -o "Dir::State::Lists=$work/lists" -o Dir::Cache::pkgcache= -o Dir::Cache::srcpkgcache=)
mkdir -p "$work/lists/partial"
apt-get "${apt_options[@]}" update -qq >/dev/null
cd "$dest"
for package in "$@"; do
  apt-get "${apt_options[@]}" source --download-only -qq "$package" >/dev/null
done
