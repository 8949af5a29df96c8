# Sourced by the tests of the scripts that check a tree (check-layers-test.sh,
# check-outside-paths-test.sh): a fresh tree, removed at the end, and expect.
#   check=path/to/check.sh; source "$(dirname "$0")/check-tree.sh"
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
failures=0
expect() { # expect STATUS PATTERN: runs the check on the tree
  local want=$1 pattern=$2 out status
  out=$("$check" "$tree" 2>&1); status=$?
  if [ "$status" -ne "$want" ] || ! grep -qE -- "$pattern" <<<"$out"; then
    echo "FAIL: wanted status $want and /$pattern/, got $status:"; echo "$out"
    failures=$((failures + 1))
  fi
}
