#!/usr/bin/env bash
# Dependencies run one way: engine <- bridge <- core <- menus, activities <- game <- shells.
# The include roots already make an upward include fail to compile; this check
# names the offending line, for files a build does not reach.
set -uo pipefail
cd "$(dirname "$0")/../.."

declare -A forbidden=(
  [engine]="bridge core menus activities game platform testkit tools"
  [bridge]="core menus activities game platform testkit"
  [core]="menus activities game platform testkit"
  [menus]="activities game platform testkit"
  [activities]="menus game platform testkit"
  [game]="platform testkit"
  [testkit]="platform"
)

status=0
for folder in "${!forbidden[@]}"; do
  [ -d "$folder" ] || continue
  pattern=$(echo "${forbidden[$folder]}" | sed 's/ /|/g')
  if hits=$(grep -rnE "^[[:space:]]*#[[:space:]]*include[[:space:]]*[\"<]($pattern)/" "$folder" \
              --include='*.h' --include='*.hpp' --include='*.cpp'); then
    echo "$folder/ may not include from: ${forbidden[$folder]}"
    echo "$hits"
    status=1
  fi
done
[ $status -eq 0 ] && echo "includes run one way"
exit $status
