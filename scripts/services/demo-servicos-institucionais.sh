# Sourced by scripts/run after demo-report-server.sh: the stand-in also plays the photo service,
# the library's web API and the online-enrolment site; the library's service account reaches the
# program through its environment only.
psql -X -q -v ON_ERROR_STOP=1 -h "$SOCK" -U postgres -d "$DB" -v url="$DEMO_REPORT_SERVER_URL" >/dev/null <<'SQL'
DELETE FROM secretaria.sys_propriedades
 WHERE upper(propriedade) IN ('SERVIDOR FOTO', 'SERVIDOR BIBLIOTECA', 'URL MATRICULA VETERANO');
INSERT INTO secretaria.sys_propriedades (propriedade, valor) VALUES
    ('Servidor Foto', :'url'),
    ('Servidor Biblioteca', :'url'),
    ('URL Matricula Veterano', :'url' || '/matricula');
SQL
export TORVELO_BIBLIOTECA_USUARIO=secretaria TORVELO_BIBLIOTECA_SENHA=conta-de-teste
