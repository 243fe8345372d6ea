# Sourced by test-slapd.sh and demo-slapd.sh: a directory server (slapd) in a folder of its own,
# listening on 127.0.0.1 and answering StartTLS with a certificate made here (IP SAN 127.0.0.1).

# ldap_preparar DIR SUFFIX USERS: creates DIR with the certificate (DIR/ca.crt), slapd.conf and the
# database. USERS holds one "rdn-chain<TAB>password" per line; each becomes an inetOrgPerson
# "<rdn-chain>,ou=people,SUFFIX" (parents first). Does nothing when DIR already holds a database.
ldap_preparar() {
  local dir=$1 sufixo=$2 usuarios=$3
  [ -f "$dir/db/data.mdb" ] && return 0
  # the seed holds password hashes and the folder the key: readable by the directory's owner only
  mkdir -p -m 700 "$dir" "$dir/db"
  local mascara; mascara=$(umask); umask 077
  openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 3650 \
    -keyout "$dir/server.key" -out "$dir/ca.crt" -subj "/CN=127.0.0.1" \
    -addext "subjectAltName=IP:127.0.0.1" 2>/dev/null
  cat >"$dir/slapd.conf" <<CONF
include   /etc/ldap/schema/core.schema
include   /etc/ldap/schema/cosine.schema
include   /etc/ldap/schema/inetorgperson.schema
pidfile   $dir/slapd.pid
modulepath /usr/lib/ldap
moduleload back_mdb
TLSCertificateFile    $dir/ca.crt
TLSCertificateKeyFile $dir/server.key
database  mdb
suffix    "$sufixo"
rootdn    "cn=admin,$sufixo"
directory $dir/db
maxsize   10485760
access to attrs=userPassword by anonymous auth by * none
access to * by * read
CONF
  local dc=${sufixo#dc=}; dc=${dc%%,*}
  {
    printf 'dn: %s\nobjectClass: dcObject\nobjectClass: organization\ndc: %s\no: %s\n\n' "$sufixo" "$dc" "$dc"
    printf 'dn: ou=people,%s\nobjectClass: organizationalUnit\nou: people\n\n' "$sufixo"
    local cadeia senha uid
    while IFS=$'\t' read -r cadeia senha; do
      [ -n "$cadeia" ] || continue
      uid=${cadeia%%,*}; uid=${uid#uid=}
      printf 'dn: %s,ou=people,%s\nobjectClass: inetOrgPerson\nuid: %s\ncn: %s\nsn: %s\nuserPassword: %s\n\n' \
        "$cadeia" "$sufixo" "$uid" "$uid" "$uid" "$(slappasswd -s "$senha")"
    done <<<"$usuarios"
  } >"$dir/entradas.ldif"
  if [ "$(id -u)" = 0 ]; then chown -R openldap:openldap "$dir"; fi
  ldap_como_openldap slapadd -q -f "$dir/slapd.conf" -l "$dir/entradas.ldif"
  umask "$mascara"
}

ldap_como_openldap() { if [ "$(id -u)" = 0 ]; then runuser -u openldap -- "$@"; else "$@"; fi; }

# ldap_iniciar DIR MODE [HOSTS]: starts slapd on a free high port of HOSTS (default 127.0.0.1) and sets
# LDAP_PORTA and LDAP_PID. MODE "log" keeps slapd attached, writing its operations to DIR/slapd.log;
# MODE "daemon" detaches it. A port another program took meanwhile is retried with another one.
ldap_iniciar() {
  local dir=$1 modo=$2 hosts=${3:-127.0.0.1} tentativa porta urls h
  local usuario=()
  if [ "$(id -u)" = 0 ]; then usuario=(-u openldap -g openldap); fi
  for tentativa in $(seq 1 20); do
    # below the kernel's range for outgoing ports, so a client connection does not take it first
    porta=${LDAP_PORTA_PREFERIDA:-$((20000 + RANDOM % 12000))}
    LDAP_PORTA_PREFERIDA=
    urls=""
    for h in $hosts; do urls+="ldap://$h:$porta/ "; done
    rm -f "$dir/slapd.pid"
    if [ "$modo" = log ]; then
      /usr/sbin/slapd -d stats "${usuario[@]}" -f "$dir/slapd.conf" -h "$urls" >>"$dir/slapd.log" 2>&1 &
      LDAP_PID=$!
    else
      /usr/sbin/slapd "${usuario[@]}" -f "$dir/slapd.conf" -h "$urls" >>"$dir/slapd.log" 2>&1 || continue
      LDAP_PID=
    fi
    for _ in $(seq 1 100); do
      [ -z "$LDAP_PID" ] && [ -s "$dir/slapd.pid" ] && LDAP_PID=$(cat "$dir/slapd.pid")
      if [ -n "$LDAP_PID" ] && ! kill -0 "$LDAP_PID" 2>/dev/null; then break; fi
      if ldapwhoami -x -H "ldap://127.0.0.1:$porta" >/dev/null 2>&1 && [ -n "$LDAP_PID" ]; then
        LDAP_PORTA=$porta
        return 0
      fi
      sleep 0.05
    done
    if [ -n "$LDAP_PID" ]; then ldap_parar "$LDAP_PID"; fi
  done
  echo "ldap: slapd did not start; see $dir/slapd.log" >&2
  tail -5 "$dir/slapd.log" >&2
  return 1
}

# ldap_parar PID: stops the slapd with that process id and waits for it to end.
ldap_parar() {
  kill "$1" 2>/dev/null || return 0
  for _ in $(seq 1 100); do kill -0 "$1" 2>/dev/null || return 0; sleep 0.05; done
  kill -KILL "$1" 2>/dev/null || true
}
