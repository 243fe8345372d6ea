# Sourced by scripts/run: the demo's directory, kept running between runs beside the demo database,
# with the demo staff login "demo" (password "demo123"). Exports the directory settings for the program.
. "$ROOT/scripts/services/ldap.sh"
SLAPD_DIR="$(dirname "$PGDIR")/ldap"
ldap_preparar "$SLAPD_DIR" "dc=torvelo,dc=demo" "$(printf 'uid=demo\tdemo123\n')"
LDAP_PID=$(cat "$SLAPD_DIR/slapd.pid" 2>/dev/null || true)
LDAP_PORTA=$(cat "$SLAPD_DIR/porta" 2>/dev/null || true)
if [ -z "$LDAP_PID" ] || [ -z "$LDAP_PORTA" ] || ! kill -0 "$LDAP_PID" 2>/dev/null \
   || ! ldapwhoami -x -H "ldap://127.0.0.1:$LDAP_PORTA" >/dev/null 2>&1; then
  # the same port as last time when it is still free
  LDAP_PORTA_PREFERIDA=$LDAP_PORTA
  ldap_iniciar "$SLAPD_DIR" daemon
  echo "$LDAP_PORTA" >"$SLAPD_DIR/porta"
  echo "run: directory started on ldap://127.0.0.1:$LDAP_PORTA (stop it with: kill $LDAP_PID)"
fi
export TORVELO_LDAP_URI="ldap://127.0.0.1:$LDAP_PORTA" \
  TORVELO_LDAP_BIND="uid=%1,ou=people,dc=torvelo,dc=demo" \
  TORVELO_LDAP_CACERT="$SLAPD_DIR/ca.crt"
