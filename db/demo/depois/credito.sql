-- Credit-transfer requests waiting for the registrar: the first active bonds each filed one in the
-- calendar's last regular period, with the outside disciplines the coordination already decided.
-- Their resolutions are numbered after the ones whose history workloads needed fixing.
BEGIN;

CREATE TEMP TABLE demo_pedidos ON COMMIT DROP AS
SELECT cc.id AS cc, row_number() OVER (ORDER BY cc.id) AS n, p.id AS periodo, p.ano
  FROM secretaria.cursa_curso cc
  JOIN secretaria.ocorrencias o ON o.id = cc.ocorrencia_atual_id
  JOIN secretaria.tipos_ocorrencia t ON t.id = o.tipo_ocorrencia_id AND t.ativa
 CROSS JOIN (SELECT pl.id, al.ano FROM secretaria.periodos_letivos pl
               JOIN secretaria.anos_letivos al ON al.id = pl.ano_letivo_id
              WHERE pl.tipo = 'RL' ORDER BY al.ano DESC, pl.semestre DESC, pl.id LIMIT 1) p
 ORDER BY cc.id LIMIT 4;

INSERT INTO secretaria.dispensas_resolucao (id, cursa_curso_id, situacao, numero_analise, resolucao, data_resolucao,
                                            criado_em)
SELECT 6000 + n, cc, 3, n, 'RESOLUÇÃO Nº ' || (100 + n) || '/' || ano, make_date(ano::int, 3, 10 + n::int),
       make_date(ano::int, 3, 1)
  FROM demo_pedidos ORDER BY n;
SELECT setval('secretaria.dispensas_resolucao_id_seq', (SELECT max(id) FROM secretaria.dispensas_resolucao));

INSERT INTO secretaria.requisicao_dispensa (numero, cursa_curso_id, periodo_letivo_id, dispensa_resolucao_id)
SELECT 1000 + n, cc, periodo, 6000 + n FROM demo_pedidos ORDER BY n;

-- every request has two granted disciplines; the even ones also a refused one
INSERT INTO secretaria.requisicao_disciplina (requisicao_dispensa_id, ano, instituicao, curso, disciplina, ch_total,
                                              deferido)
SELECT rd.id, p.ano - 2, 'UNIVERSIDADE ESTADUAL DO LITORAL', 'ENGENHARIA CIVIL', d.nome, d.ch, d.deferido
  FROM demo_pedidos p
  JOIN secretaria.requisicao_dispensa rd ON rd.dispensa_resolucao_id = 6000 + p.n
 CROSS JOIN (VALUES (1, 'CÁLCULO DIFERENCIAL E INTEGRAL I', 72, true), (2, 'GEOMETRIA ANALÍTICA', 68, true),
                    (3, 'DESENHO TÉCNICO', 60, false)) d (ordem, nome, ch, deferido)
 WHERE d.ordem < 3 OR p.n % 2 = 0
 ORDER BY p.n, d.ordem;

COMMIT;
