#!/usr/bin/env bash
# Builds Resources/area.sqlite, the app's read-only table of administrative areas, from area.csv.
# Run it after editing the CSV and commit both files.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
out="$here/../../Resources/area.sqlite"
tmp="$(mktemp)"
trap 'rm -f "$tmp"' EXIT
sqlite3 "$tmp" <<SQL
CREATE TABLE area (ID INTEGER PRIMARY KEY, ParentId INTEGER NOT NULL, Name TEXT NOT NULL,
                   Pinyin TEXT NOT NULL, ShortName TEXT NOT NULL, MergerName TEXT NOT NULL,
                   lng TEXT NOT NULL, Lat TEXT NOT NULL);
.import --csv --skip 1 "$here/area.csv" area
CREATE INDEX area_parent ON area (ParentId);
VACUUM;
SQL
mkdir -p "$(dirname "$out")"
mv "$tmp" "$out"
chmod 644 "$out"
echo "wrote $out: $(sqlite3 "$out" 'select count(*) from area') rows"
