-- The demo calendar: the national holidays, the movable days off of the years around the open
-- period, and the class times of each regime (the academic years and periods come with the
-- generated university).
INSERT INTO secretaria.feriados (dia, mes, descricao) VALUES
    (1, 1, 'Confraternização Universal'),
    (21, 4, 'Tiradentes'),
    (1, 5, 'Dia do Trabalho'),
    (7, 9, 'Independência do Brasil'),
    (12, 10, 'Nossa Senhora Aparecida'),
    (2, 11, 'Finados'),
    (15, 11, 'Proclamação da República'),
    (20, 11, 'Consciência Negra'),
    (25, 12, 'Natal')
ON CONFLICT (dia, mes) DO NOTHING;

INSERT INTO secretaria.pontos_facultativos (data, descricao) VALUES
    ('2025-03-03', 'Carnaval'),
    ('2025-03-04', 'Carnaval'),
    ('2025-03-05', 'Quarta-feira de Cinzas'),
    ('2025-04-18', 'Sexta-feira Santa'),
    ('2025-06-19', 'Corpus Christi'),
    ('2026-02-16', 'Carnaval'),
    ('2026-02-17', 'Carnaval'),
    ('2026-02-18', 'Quarta-feira de Cinzas'),
    ('2026-04-03', 'Sexta-feira Santa'),
    ('2026-06-04', 'Corpus Christi'),
    ('2026-10-28', 'Dia do Servidor Público'),
    ('2027-02-08', 'Carnaval'),
    ('2027-02-09', 'Carnaval'),
    ('2027-02-10', 'Quarta-feira de Cinzas'),
    ('2027-03-26', 'Sexta-feira Santa'),
    ('2027-05-27', 'Corpus Christi')
ON CONFLICT (data) DO NOTHING;

INSERT INTO secretaria.horarios_aula (regime_id, horario, periodo_dia, permite_choque)
SELECT r.id, h.horario, h.periodo_dia, true
  FROM secretaria.regimes r
 CROSS JOIN (VALUES ('07:30', 'MANHA'), ('08:20', 'MANHA'), ('09:10', 'MANHA'), ('10:10', 'MANHA'),
                    ('11:00', 'MANHA'), ('13:30', 'TARDE'), ('14:20', 'TARDE'), ('15:10', 'TARDE'),
                    ('16:10', 'TARDE'), ('17:00', 'TARDE'), ('19:00', 'NOITE'), ('19:50', 'NOITE'),
                    ('20:50', 'NOITE'), ('21:40', 'NOITE')) AS h (horario, periodo_dia)
ON CONFLICT (regime_id, horario) DO NOTHING;
