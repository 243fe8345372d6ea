# Sourced by scripts/run: a stand-in report server that outlives the program (a second run reuses
# it), and the demo database's "Servidor Relatorio" pointing at it.
DEMO_REPORT_SERVER_URL=$("$ROOT/scripts/services/report-server-start" "$LOCAL/report-server")
psql -X -q -v ON_ERROR_STOP=1 -h "$SOCK" -U postgres -d "$DB" -v url="$DEMO_REPORT_SERVER_URL" >/dev/null <<'SQL'
UPDATE secretaria.sys_propriedades SET valor = :'url' WHERE propriedade = 'Servidor Relatorio';
INSERT INTO secretaria.sys_propriedades (propriedade, valor)
SELECT 'Servidor Relatorio', :'url'
WHERE NOT EXISTS (SELECT 1 FROM secretaria.sys_propriedades WHERE propriedade = 'Servidor Relatorio');
SQL
echo "run: report server at $DEMO_REPORT_SERVER_URL (requests in $LOCAL/report-server/requests.log)"
