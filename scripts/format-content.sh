#!/usr/bin/env bash
# Rewrites every file under content/ in the content style (builds the formatter first).
#   scripts/format-content.sh                  # the whole folder
#   scripts/format-content.sh FILE...          # just these
#   scripts/format-content.sh --check          # change nothing; name the files out of style
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset default > /dev/null
cmake --build --preset default --target format_content > /dev/null
named=0
for arg in "$@"; do [[ $arg == --* ]] || named=1; done
((named)) || set -- "$@" content  # no file or folder named: the whole of content/
exec build/default/tools/format_content "$@"
