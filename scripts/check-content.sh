#!/usr/bin/env bash
# Fails when the committed content/ differs from what the content scripts write: the scripts
# run on a copy of scripts/ and content/, and the copy is compared with the checkout.
set -euo pipefail
cd "$(dirname "$0")/.."
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
cp -r scripts content "$tmp/"
for script in make_content.py make_sounds.py; do
  python3 "$tmp/scripts/$script"
done
if ! diff -r content "$tmp/content" >"$tmp/diff.txt"; then
  echo "content/ is not what the scripts write; run python3 scripts/make_content.py and" \
       "python3 scripts/make_sounds.py and commit the result:" >&2
  head -n 40 "$tmp/diff.txt" >&2
  exit 1
fi
echo "content/ matches the content scripts"
