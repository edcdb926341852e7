#!/usr/bin/env bash
# scripts/install-deps.sh against stand-ins for dpkg-query, apt-get, sudo and
# id that log every call: with everything installed nothing but the query
# runs, and once remembered in a stamp folder not even that; a missing
# package is installed alone, through sudo when not root; a lock held by
# another package tool is waited for, a while and no longer. Last, the real
# dpkg-query of this machine must find every package the tests need.
#   install-deps-test.sh <scripts/install-deps.sh>
set -euo pipefail
script=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

mkdir "$work/bin"
cat >"$work/bin/dpkg-query" <<'EOF'
#!/bin/sh
echo "dpkg-query $*" >>"$FAKE_LOG"
for pkg; do :; done
grep -qx "$pkg" "$FAKE_MISSING" && printf 'unknown ok not-installed' || printf 'install ok installed'
EOF
cat >"$work/bin/apt-get" <<'EOF'
#!/bin/sh
echo "apt-get $*" >>"$FAKE_LOG"
# Another package tool holds the lock for FAKE_LOCK_SECONDS from the first call.
if [ -f "$FAKE_LOCK_SECONDS" ] && [ ! -f "$FAKE_LOCK_SECONDS.until" ]; then
  echo $(($(date +%s) + $(cat "$FAKE_LOCK_SECONDS"))) >"$FAKE_LOCK_SECONDS.until"
fi
if [ -f "$FAKE_LOCK_SECONDS" ] && [ "$(date +%s)" -lt "$(cat "$FAKE_LOCK_SECONDS.until")" ]; then
  echo "E: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 4242 (unattended-upgr)" >&2
  exit 100
fi
[ -f "$FAKE_BROKEN" ] && { echo "E: Unable to locate package $*" >&2; exit 100; }
[ "$1" = install ] || exit 0
for pkg; do case "$pkg" in -*|install) ;; *) grep -vx "$pkg" "$FAKE_MISSING" >"$FAKE_MISSING.new"; mv "$FAKE_MISSING.new" "$FAKE_MISSING" ;; esac; done
# dpkg's database changes; a second ago, so that a stamp written next is newer
# even where file times are whole seconds
touch -d '1 second ago' "$TW_DPKG_STATUS"
EOF
cat >"$work/bin/sudo" <<'EOF'
#!/bin/sh
echo "sudo $1" >>"$FAKE_LOG"
exec "$@"
EOF
cat >"$work/bin/id" <<'EOF'
#!/bin/sh
echo "$FAKE_UID"
EOF
chmod +x "$work/bin/"*

export PATH="$work/bin:$PATH" FAKE_LOG="$work/log" FAKE_MISSING="$work/missing" TW_DPKG_STATUS="$work/status" \
  FAKE_LOCK_SECONDS="$work/lock-seconds" FAKE_BROKEN="$work/broken" TW_LOCK_POLL=1

# Runs the script; a failed run is a failure of its own, and the cases go on.
run() {
  local status=0
  "$script" "$@" || status=$?
  if [ $status -ne 0 ]; then
    echo "FAIL: install-deps.sh $* ended with $status"
    failures=$((failures + 1))
  fi
}

# Names the case and what went wrong when the log lacks or holds a pattern.
expect_log() {  # case, "include"|"exclude", extended regex
  if grep -Eq "$3" "$FAKE_LOG" 2>/dev/null; then found=include; else found=exclude; fi
  if [ "$found" != "$2" ]; then
    echo "FAIL: $1: the calls should $2 /$3/; they were:"; sed 's/^/    /' "$FAKE_LOG" 2>/dev/null || true
    failures=$((failures + 1))
  fi
}

# A fresh machine state: the packages not installed, uid, no log, no stamps.
fresh() {  # missing packages, uid
  printf '%s\n' $1 >"$FAKE_MISSING"
  export FAKE_UID=$2
  rm -rf "$FAKE_LOG" "$work/build"
  touch -d '2 minutes ago' "$TW_DPKG_STATUS"
}

# Every set with everything installed, as a user without root: only queries.
for set in build run test package bench fuzz "run test"; do
  fresh "" 1000
  # shellcheck disable=SC2086
  run $set
  expect_log "nothing missing ($set)" include '^dpkg-query'
  expect_log "nothing missing ($set)" exclude '^(apt-get|sudo)'
done

# A second start with a stamp folder calls no package tool at all...
fresh "" 1000
run --stamp-dir "$work/build" run
rm -f "$FAKE_LOG"
run --stamp-dir "$work/build" run
expect_log "second start" exclude '.'
# ...another choice of sets is checked on its own...
run --stamp-dir "$work/build" test
expect_log "second start, other sets" include '^dpkg-query'
# ...and a change to dpkg's database since the stamp is checked again.
rm -f "$FAKE_LOG"
touch "$TW_DPKG_STATUS"
run --stamp-dir "$work/build" run
expect_log "packages changed since the stamp" include '^dpkg-query'
expect_log "packages changed since the stamp" exclude '^(apt-get|sudo)'

# A missing package is installed alone, through sudo without root, directly as
# root; afterwards the stamp holds and the next start calls nothing.
for uid in 1000 0; do
  fresh libgtest-dev $uid
  run --stamp-dir "$work/build" test
  expect_log "missing, uid $uid" include '^apt-get install .*--no-install-recommends libgtest-dev$'
  expect_log "missing, uid $uid" include '^apt-get update'
  if [ $uid = 0 ]; then
    expect_log "missing, uid 0" exclude '^sudo'
  else
    expect_log "missing, uid 1000" include '^sudo env'
  fi
  rm -f "$FAKE_LOG"
  run --stamp-dir "$work/build" test
  expect_log "after installing, uid $uid" exclude '.'
done

# Another package tool holds the lock for three seconds: the script says so
# once, waits and installs; the update and the install each ran again.
fresh libgtest-dev 0
echo 3 >"$FAKE_LOCK_SECONDS"
run test 2>"$work/said"
rm -f "$FAKE_LOCK_SECONDS" "$FAKE_LOCK_SECONDS.until"
expect_log "lock held for a while" include '^apt-get install .*libgtest-dev$'
if [ "$(grep -c 'waiting for it' "$work/said")" != 1 ] || [ "$(grep -c '^apt-get update' "$FAKE_LOG")" -lt 2 ]; then
  echo "FAIL: a held lock should be waited for, told once; it said:"; sed 's/^/    /' "$work/said"
  failures=$((failures + 1))
fi
if grep -qx libgtest-dev "$FAKE_MISSING"; then
  echo "FAIL: after the lock was freed the package should be installed"; failures=$((failures + 1))
fi
# A lock never freed ends the script after the wait, with a line that says why...
fresh libgtest-dev 0
echo 60 >"$FAKE_LOCK_SECONDS"
if TW_LOCK_WAIT=2 "$script" test 2>"$work/said"; then
  echo "FAIL: a lock held past the wait was taken for success"; failures=$((failures + 1))
fi
rm -f "$FAKE_LOCK_SECONDS" "$FAKE_LOCK_SECONDS.until"
grep -q 'still held after 2 seconds' "$work/said" || { echo "FAIL: no word on the lock still held"; failures=$((failures + 1)); }
# ...and any other failure of apt-get ends it at once, without waiting.
fresh libgtest-dev 0
touch "$FAKE_BROKEN"
if "$script" test 2>"$work/said"; then
  echo "FAIL: a failed apt-get was taken for success"; failures=$((failures + 1))
fi
rm -f "$FAKE_BROKEN"
if grep -q 'waiting' "$work/said" || [ "$(grep -c '^apt-get' "$FAKE_LOG")" != 1 ]; then
  echo "FAIL: a failure other than the lock should not be waited on"; failures=$((failures + 1))
fi

# On this machine, with the real dpkg-query: the packages the tests were built
# with are all seen as installed (a virtual name never is), so apt-get stays
# silent.
if command -v dpkg-query >/dev/null; then
  mkdir "$work/bin-real"
  ln -s "$work/bin/apt-get" "$work/bin/sudo" "$work/bin-real/"
  rm -f "$FAKE_LOG"
  PATH="$work/bin-real:${PATH#"$work/bin:"}" TW_DPKG_STATUS=/var/lib/dpkg/status run test >/dev/null
  expect_log "this machine's packages" exclude '^(apt-get|sudo)'
fi

# A set it does not know is refused.
fresh "" 1000
if "$script" nonsense 2>/dev/null; then
  echo "FAIL: an unknown set was accepted"; failures=$((failures + 1))
fi

[ $failures -eq 0 ] && echo "install-deps: every case passed"
exit $((failures > 0))
