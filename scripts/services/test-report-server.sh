# Sourced by scripts/test: the stand-in report server (and the other institutional services it
# imitates) on a free loopback port, so concurrent runs never collide.
REPORT_SERVER_URL=$("$ROOT/scripts/services/report-server-start" "$TMP/report-server")
STOPS+=("'$ROOT/scripts/services/report-server-stop' '$TMP/report-server'")
export REPORT_SERVER_URL REPORT_SERVER_LOG="$TMP/report-server/requests.log"
