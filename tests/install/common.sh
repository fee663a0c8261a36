# SPDX-License-Identifier: GPL-3.0-or-later
# Shared steps of the install checks, sourced by each of them.
#   require_tools TOOL...   skips the check (exit 77) when a tool is missing,
#                           but fails it on CI, which must have every tool

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

require_tools() {
  local tool
  for tool in "$@"; do
    if ! command -v "$tool" >/dev/null; then
      [ "${CI:-}" = true ] && fail "$tool is not installed"
      echo "SKIP: $tool is not installed"
      exit 77
    fi
  done
}
