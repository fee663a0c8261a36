# SPDX-License-Identifier: GPL-3.0-or-later
# A CUPS server of the test's own, with Debian's cups-pdf printer as its
# default, for the printing scripts; sourced after common.sh.
#
#   cups_e2e_init "$0" "$@"  # in place of e2e_init: skips (77) without
#                       # root, cupsd, lpadmin, lpstat, pdftotext or
#                       # cups-pdf; starts the server, makes the printer the
#                       # default, HOME a fresh folder and the work folder
#                       # the current one
#   cups_wait_pdf       # waits for the PDF the print makes: sets pdf
#
# cups-pdf writes into the printing user's ~/PDF, so the scripts remove the
# files they made (and that folder, if they made it).

cups_require() {
  [ "${1:-}" != --inside ] || return 0
  local reason=
  if [ "$(id -u)" -ne 0 ]; then
    reason="starting cupsd needs root"
  else
    for tool in cupsd lpadmin lpstat pdftotext; do
      command -v "$tool" >/dev/null || reason="$tool is not installed"
    done
    [ -x /usr/lib/cups/backend/cups-pdf ] || reason="the cups-pdf printer is not installed"
  fi
  if [ -n "$reason" ]; then
    [ "${CI:-}" = true ] && [ "$(id -u)" -eq 0 ] && { echo "FAIL: $reason" >&2; exit 1; }
    echo "SKIP: $reason"
    exit 77
  fi
}

cups_cleanup() {
  if [ -n "${cupsd_pid:-}" ]; then
    # cupsd writes its cache as it stops: its folder goes only after it has.
    kill "$cupsd_pid" 2>/dev/null || true
    wait "$cupsd_pid" 2>/dev/null || true
  fi
  if [ -d "$pdf_home" ]; then
    for f in "$pdf_home"/*; do
      [ -e "$f" ] || continue
      grep -qxF "$(basename "$f")" <<<"$pdf_before" || rm -f "$f"
    done
    [ -n "$made_pdf_home" ] && rmdir "$pdf_home" 2>/dev/null || true
  fi
  rm -rf "$cups" || true
  e2e_cleanup
}

cups_e2e_init() {
  cups_require "${@:2}"
  e2e_init "$@"
  binary=$(realpath "$binary")
  cups_start
  cd "$work"
}

cups_start() {
  # The server's files lie in a folder the filters (run as lp) can reach.
  cups=$(mktemp -d)
  chmod 755 "$cups"
  mkdir -p "$cups/etc/ppd" "$cups/spool" "$cups/tmp" "$cups/cache" "$cups/state" "$cups/log"
  chmod 1777 "$cups/tmp"
  local sock=$cups/cups.sock
  cat >"$cups/cupsd.conf" <<CONF
Listen $sock
LogLevel warn
WebInterface No
Browsing Off
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
  cat >"$cups/cups-files.conf" <<CONF
ServerRoot $cups/etc
RequestRoot $cups/spool
TempDir $cups/tmp
CacheDir $cups/cache
StateDir $cups/state
ErrorLog $cups/log/error_log
AccessLog $cups/log/access_log
PageLog $cups/log/page_log
ServerBin /usr/lib/cups
DataDir /usr/share/cups
CONF

  pdf_home=$(getent passwd "$(id -un)" | cut -d: -f6)/PDF
  made_pdf_home=
  [ -d "$pdf_home" ] || made_pdf_home=1
  pdf_before=$(ls "$pdf_home" 2>/dev/null || true)
  trap cups_cleanup EXIT

  cupsd -f -c "$cups/cupsd.conf" -s "$cups/cups-files.conf" &
  cupsd_pid=$!
  export CUPS_SERVER=$sock
  # lpstat -r exits with 0 either way: its words tell.
  wait_until "$e2e_deadline" eval '[ "$(LC_ALL=C lpstat -r 2>/dev/null)" = "scheduler is running" ]' || { cat "$cups/log/error_log" >&2 2>/dev/null; fail "cupsd did not start"; }
  lpadmin -p kalvex_pdf -E -v cups-pdf:/ -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd || fail "no cups-pdf printer"
  # cups-pdf takes PostScript; the pdftocairo renderer keeps the text's
  # character mapping through that step, so pdftotext can read the result.
  lpadmin -p kalvex_pdf -o pdftops-renderer-default=pdftocairo || fail "the printer's renderer could not be set"
  lpadmin -d kalvex_pdf || fail "cups-pdf could not be made the default printer"

  # A home of its own, so that no printer choice of the user's (~/.cups)
  # stands in for the server's default.
  mkdir -p "$work/home"
  export HOME=$work/home
}

cups_new_pdf() {
  pdf=
  for f in "$pdf_home"/*.pdf; do
    [ -e "$f" ] || continue
    grep -qxF "$(basename "$f")" <<<"$pdf_before" && continue
    pdf=$f
  done
  [ -n "$pdf" ]
}
cups_wait_pdf() {
  wait_until "$e2e_deadline" cups_new_pdf ||
    { tail -n 20 "$cups/log/error_log" >&2 2>/dev/null; fail "cups-pdf wrote no PDF into $pdf_home"; }
  # cups-pdf renames its file into place once it is written; the job is
  # done once the server lists it no more.
  wait_for "the print job did not end" eval '[ -z "$(lpstat -o 2>/dev/null)" ]'
  # On a busy machine the file can still be in the writing when the server
  # has let the job go: a PDF is whole once its reader finds its pages.
  wait_for "the PDF $pdf is not whole" eval 'pdfinfo "$pdf" 2>/dev/null | grep -q "^Pages:"'
}
