# Printing through a real print queue: a print server of the test's own (CUPS) with a queue of
# the cups-pdf driver, which writes each job it gets as a PDF file. File > Print to that queue
# sends the document as a job named after its file, and the queue's PDF holds the page.
source "$(dirname "$0")/lib.sh"
[ "$(id -u)" -eq 0 ] || skip "the cups-pdf driver writes its files only for a server run as root"
command -v cupsd >/dev/null && [ -x /usr/lib/cups/backend/cups-pdf ] || skip "cups and cups-pdf are not installed"

# The server's folders: its filters run as the lp user, who must reach the spooled jobs.
SPOOL=$(mktemp -d /tmp/kanokpad-cups.XXXXXX)
chmod 755 "$SPOOL"
queue=kanokpad-$(basename "$SPOOL" | tr -cd 'A-Za-z0-9')
# cups-pdf takes its settings for a device cups-pdf:/NAME from /etc/cups/cups-pdf-NAME.conf.
driverconf=/etc/cups/cups-pdf-$queue.conf
cleanup_cups() {
    [ -n "${CUPSD_PID:-}" ] && running "$CUPSD_PID" && kill "$CUPSD_PID" 2>/dev/null
    wait "${CUPSD_PID:-}" 2>/dev/null || true
    rm -f "$driverconf"
    rm -rf "$SPOOL"
    e2e_cleanup
}
trap cleanup_cups EXIT

mkdir -p "$SPOOL"/{etc,spool,cache,state,log,out,driver}
install -d -m 1777 "$SPOOL/tmp"
cat >"$SPOOL/etc/cupsd.conf" <<EOF
Listen $SPOOL/cups.sock
LogLevel warn
WebInterface No
Browsing No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order allow,deny
    Allow all
  </Limit>
</Policy>
EOF
cat >"$SPOOL/etc/cups-files.conf" <<EOF
ServerRoot $SPOOL/etc
RequestRoot $SPOOL/spool
CacheDir $SPOOL/cache
StateDir $SPOOL/state
TempDir $SPOOL/tmp
ErrorLog $SPOOL/log/error_log
AccessLog $SPOOL/log/access_log
PageLog $SPOOL/log/page_log
Sandboxing Relaxed
EOF
cat >"$driverconf" <<EOF
Out $SPOOL/out
AnonDirName $SPOOL/out
Spool $SPOOL/driver
Log $SPOOL/log
Grp root
EOF
export CUPS_SERVER=$SPOOL/cups.sock
cupsd -f -c "$SPOOL/etc/cupsd.conf" -s "$SPOOL/etc/cups-files.conf" >"$SPOOL/log/cupsd.out" 2>&1 &
CUPSD_PID=$!
wait_for 20 lpstat -r >/dev/null 2>&1 || { cat "$SPOOL"/log/*; exit 1; }
lpadmin -p "$queue" -E -v "cups-pdf:/$queue" -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd 2>/dev/null
lpadmin -d "$queue"
check "the queue is there and is the default" equals "$(lpstat -d)" "system default destination: $queue"

start_xvfb
doc="$E2E_DIR/report-$$.txt"
printf '\xCA\xC7\xD1\xCA\xB4\xD5 hello\r\n' >"$doc"
start_app "$doc"
keys ctrl+p
check "the print dialog opens" wait_for 10 windows_are 2
shot cups-dialog
xdotool key Return # Print, to the default queue

pdf_out() { ls "$SPOOL"/out/*.pdf 2>/dev/null | head -1; }
pdf_written() { [ -n "$(pdf_out)" ]; }
check "the queue writes the job's PDF" wait_for 60 pdf_written
out=$(pdf_out)
echo "  the queue wrote $(basename "$out")"
# The server's page log: "QUEUE USER JOB [TIME] total PAGES - HOST TITLE ...".
job_named() { grep -q " report-$$.txt " "$SPOOL/log/page_log"; }
check "the job is named after the document" wait_for 20 job_named
check "so is the PDF file" grep -q "report-$$" <<<"$(basename "$out")"
# The driver hands the title to Ghostscript as a PostScript string, parentheses and all.
check "the PDF's title is the document's" \
    equals "$(pdfinfo "$out" | sed -n 's/^Title: *//p' | tr -d '()')" "report-$$.txt"
check "one page" equals "$(pdfinfo "$out" | awk '/^Pages:/ {print $2}')" 1
pdftoppm -r 50 -gray -singlefile "$out" "$E2E_DIR/page"
check "with ink on it" [ "$(convert "$E2E_DIR/page.pgm" -threshold 50% -format '%[fx:int(w*h*(1-mean))]' info:)" -gt 50 ]
check "the title is back" title_is "$doc-KANOKPAD"
finish
