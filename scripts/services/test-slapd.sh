# Sourced by scripts/test: the directory the login tests bind against, in the test folder, on a free
# port of 127.0.0.1 (and 127.0.0.2, a non-local name for the tests, absent from the certificate).
. "$ROOT/scripts/services/ldap.sh"
SLAPD_DIR="$TMP/slapd"
# users: right passwords, an entry below another one (a bind name built from an unescaped login
# could reach it), and a password with blanks and accents that must travel as typed
ldap_preparar "$SLAPD_DIR" "dc=torvelo,dc=test" "$(printf '%s\t%s\n' \
  uid=tecnico tecnico123 \
  uid=docente docente123 \
  uid=estagiario estagiario123 \
  uid=desconhecido desconhecido123 \
  uid=semgrupo semgrupo123 \
  uid=espacos "  senha com espaço  " \
  uid=x x123 \
  uid=servico,uid=x servico123)"
# a certificate of the same name from another key: a CA the server's certificate does not chain to
openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 3650 \
  -keyout "$SLAPD_DIR/alheia.key" -out "$SLAPD_DIR/alheia.crt" -subj "/CN=127.0.0.1" \
  -addext "subjectAltName=IP:127.0.0.1" 2>/dev/null
ldap_iniciar "$SLAPD_DIR" log "127.0.0.1 127.0.0.2"
STOPS+=("ldap_parar $LDAP_PID")
export TORVELO_LDAP_URI="ldap://127.0.0.1:$LDAP_PORTA" \
  TORVELO_LDAP_BIND="uid=%1,ou=people,dc=torvelo,dc=test" \
  TORVELO_LDAP_CACERT="$SLAPD_DIR/ca.crt" \
  TORVELO_TESTE_LDAP_CA_ALHEIA="$SLAPD_DIR/alheia.crt" \
  TORVELO_TESTE_SLAPD_LOG="$SLAPD_DIR/slapd.log"
