# SPDX-License-Identifier: GPL-3.0-or-later
# The polling waits of the end-to-end scripts and of the benchmarks that
# start servers of their own (scripts/bench-x11-env), sourced by both:
#   wait_until SECONDS COMMAND [ARG...]   runs COMMAND until it succeeds;
#                                         returns 1 after SECONDS
#   wait_for WHAT COMMAND [ARG...]        the same until e2e_deadline, then
#                                         fails with WHAT (the sourcing
#                                         script's fail)

# Seconds any one wait may take before the test fails.
e2e_deadline=${E2E_DEADLINE:-60}

wait_until() {
  local end=$((SECONDS + $1))
  shift
  until "$@"; do
    [ "$SECONDS" -lt "$end" ] || return 1
    sleep 0.05
  done
}

wait_for() {
  local what=$1
  shift
  wait_until "$e2e_deadline" "$@" || fail "$what (after $e2e_deadline s)"
}
