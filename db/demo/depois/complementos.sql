-- What the screens show around the students, added once the university is generated: degrees and
-- the qualification each course confers, the courses' recognition, the entrance examinations, other
-- nationalities and universities, the social-name justification, kinds of lawsuit, notices for the other systems, library cards, voters'
-- cards and military certificates, and a few remarks on records. Every choice follows the generated
-- keys and the fixed calendar, never today's date, so the same demo gives the same rows.
BEGIN;

-- Degrees and qualifications; each course confers one qualification of its degree, common to all
-- its students, and its curriculum's minimum hours are stated for it.
INSERT INTO secretaria.grau_formacao (nome) VALUES ('BACHARELADO'), ('LICENCIATURA'), ('TECNOLOGIA');
INSERT INTO secretaria.qualificacoes (nome, sigla, tipo, grau_id)
SELECT q.nome, q.sigla, q.tipo, g.id
  FROM (VALUES ('BACHARELADO', 'FORMAÇÃO GERAL', 'BAC', 'C'),
               ('BACHARELADO', 'ÊNFASE EM PESQUISA', 'BACP', 'E'),
               ('LICENCIATURA', 'FORMAÇÃO DE PROFESSORES', 'LIC', 'C'),
               ('LICENCIATURA', 'ENSINO FUNDAMENTAL - ANOS FINAIS', 'LICF', 'E'),
               ('LICENCIATURA', 'ENSINO MÉDIO', 'LICM', 'E'),
               ('TECNOLOGIA', 'FORMAÇÃO TECNOLÓGICA', 'TEC', 'C')) q (grau, nome, sigla, tipo)
  JOIN secretaria.grau_formacao g ON g.nome = q.grau;
INSERT INTO secretaria.cursos_formacao (curso_id, qualificacao_id)
SELECT c.id, q.id
  FROM secretaria.cursos c
  JOIN secretaria.registros_curso rc ON rc.id = c.registro_atual
  JOIN secretaria.qualificacoes q ON q.tipo = 'C' AND q.sigla = CASE rc.modalidade WHEN 'GLI' THEN 'LIC'
                                                                                  WHEN 'GTE' THEN 'TEC'
                                                                                  ELSE 'BAC' END
 ORDER BY c.id;
UPDATE secretaria.cursa_curso cc SET curso_formacao_id = cf.id
  FROM secretaria.registros_curso rc, secretaria.cursos_formacao cf
 WHERE rc.id = cc.registro_curso_id AND cf.curso_id = rc.curso_id;
INSERT INTO secretaria.estruturas_carga_horaria
    (estrutura_curricular_id, curso_formacao_id, ch_total, ch_minima_obr, ch_minima_opt)
SELECT e.id, cf.id, e.ch_total, e.ch_minima_obr, e.ch_minima_opt
  FROM secretaria.estruturas_curriculares e JOIN secretaria.cursos_formacao cf ON cf.curso_id = e.curso_id
 ORDER BY e.id;

-- The act that recognised each course, shown beside its registration.
UPDATE secretaria.registros_curso SET nreconhecimento_mec = 'PORTARIA MEC Nº ' || (400 + id) || '/' || (ano_inicio + 4)
 WHERE nreconhecimento_mec IS NULL;

-- The entrance examinations of each year: the university's own and the unified selection's; each
-- entrant by either of them names it.
INSERT INTO secretaria.vestibulares (titulo, tipo_vestibular_id, periodo_letivo_ingresso_id, ano, semestre,
                                     periodo_prova, aberta_chamada, tipo_ocorrencia_ingresso_id)
SELECT v.titulo || ' ' || p.ano, v.tipo, p.id, p.ano, 1, v.prova, false, t.id
  FROM (SELECT DISTINCT ON (al.ano) al.ano, pl.id FROM secretaria.periodos_letivos pl
          JOIN secretaria.anos_letivos al ON al.id = pl.ano_letivo_id WHERE pl.semestre = 1 ORDER BY al.ano, al.regime_id) p
 CROSS JOIN (VALUES ('VESTIBULAR', 1, 'IVE', 'NOVEMBRO'), ('SISU', 2, 'ISS', 'JANEIRO')) v (titulo, tipo, sigla, prova)
  JOIN secretaria.tipos_ocorrencia t ON t.sigla = v.sigla
 WHERE v.sigla = 'IVE' OR p.ano >= 2011
 ORDER BY p.ano, v.tipo;
UPDATE secretaria.ingressos i SET vestibular_id = v.id
  FROM secretaria.vestibulares v JOIN secretaria.tipos_ocorrencia t ON t.id = v.tipo_ocorrencia_ingresso_id
 WHERE t.sigla = i.tipo AND v.ano = i.ano;

-- Nationalities beyond the Brazilian one (from the countries' own), and other universities in the
-- register beside the demo's own.
INSERT INTO public.nacionalidade (sigla, descricao)
SELECT p.sigla, p.nacionalidade FROM public.pais p
 WHERE p.nacionalidade IS NOT NULL AND NOT EXISTS (SELECT 1 FROM public.nacionalidade n WHERE n.descricao = p.nacionalidade)
 ORDER BY p.id;
INSERT INTO secretaria.universidades (sigla, nome)
VALUES ('UFXX', 'UNIVERSIDADE FEDERAL DE OUTRO ESTADO'), ('UEXX', 'UNIVERSIDADE ESTADUAL DO INTERIOR'),
       ('IFXX', 'INSTITUTO FEDERAL DA REGIÃO');

-- The justification a new social name starts from (%s receives the civil name).
INSERT INTO secretaria.sys_propriedades (propriedade, valor)
VALUES ('Motivo Nome Social', 'Nome social adotado a pedido do(a) acadêmico(a) de nome civil %s.');

INSERT INTO secretaria.tipos_acao_judicial (descricao)
VALUES ('MANDADO DE SEGURANÇA'), ('AÇÃO ORDINÁRIA'), ('TUTELA ANTECIPADA'), ('AÇÃO CIVIL PÚBLICA');

-- Notices for the other systems: to the whole university, to a faculty and to a course.
INSERT INTO secretaria.sys_mensagens (titulo, texto, data_cadastro, data_inicio, data_fim, hora_inicio, hora_fim,
                                      tipo, unidade_id, sistema, tipo_mensagem)
VALUES ('Rematrícula 2026/2', 'A rematrícula on-line do segundo semestre fica aberta de 20/07 a 31/07. '
        'Confira as disciplinas ofertadas antes de confirmar.', DATE '2026-07-10', DATE '2026-07-20',
        DATE '2026-07-31', '08:00', '23:59', 'U', 67, 'TORVELO-Matricula', 'ALERTA'),
       ('Lançamento de notas', 'As notas do primeiro semestre devem ser lançadas até 17/07; depois disso, '
        'só pela secretaria.', DATE '2026-07-01', DATE '2026-07-01', DATE '2026-07-17', '07:00', '18:00',
        'U', 67, 'TORVELO-Professor', 'ALERTA'),
       ('Planos de ensino', 'Os planos de ensino de 2026/2 podem ser enviados pelo sistema a partir de hoje.',
        DATE '2026-07-25', DATE '2026-07-25', DATE '2026-08-15', '08:00', '18:00', 'U', 67,
        'TORVELO-Oferta', 'MENSAGEM'),
       ('Colação de grau', 'A colação de grau dos concluintes será no auditório central em 18/12, às 19h.',
        DATE '2026-11-20', DATE '2026-11-20', DATE '2026-12-18', '08:00', '22:00', 'U', 67,
        'TORVELO-Academico', 'MENSAGEM');
INSERT INTO secretaria.sys_mensagens (titulo, texto, data_cadastro, data_inicio, data_fim, hora_inicio, hora_fim,
                                      tipo, unidade_id, sistema, tipo_mensagem)
SELECT 'Reunião de colegiado', 'Reunião do colegiado da ' || f.sigla || ' na primeira segunda-feira de setembro.',
       DATE '2026-08-20', DATE '2026-08-20', DATE '2026-09-07', '08:00', '18:00', 'F', u.id, 'TORVELO-Coordenador',
       'MENSAGEM'
  FROM secretaria.faculdades f JOIN secretaria.unidades_kwen u ON u.faculdade_id = f.id AND u.tipo = 'F'
 ORDER BY f.id LIMIT 2;
INSERT INTO secretaria.sys_mensagens (titulo, texto, data_cadastro, data_inicio, data_fim, hora_inicio, hora_fim,
                                      tipo, unidade_id, sistema, tipo_mensagem)
SELECT 'Estágio obrigatório', 'Os acadêmicos do ' || rc.nome || ' devem entregar o termo de estágio até 30/09.',
       DATE '2026-09-01', DATE '2026-09-01', DATE '2026-09-30', '08:00', '18:00', 'C', u.id, 'TORVELO-Academico',
       'ALERTA'
  FROM secretaria.cursos c JOIN secretaria.registros_curso rc ON rc.id = c.registro_atual
  JOIN secretaria.unidades_kwen u ON u.curso_id = c.id AND u.tipo = 'C'
 ORDER BY c.id LIMIT 1;

-- Library cards: nearly every student record has one in use; one in thirteen never asked for it,
-- and a student who left before 2024 holds a card that expired half a year later. Cards ending in 9
-- have loans pending at the library (the stand-in's rule).
INSERT INTO public.cartoes (estatus_id, numero, estado, validade, atual, via, data_emissao)
SELECT a.estatus_id, '20' || lpad(a.id::text, 8, '0'), 2,
       CASE WHEN t.tipo = 'EXC' AND o.data < DATE '2024-01-01' THEN o.data + 180 END, true, 1,
       a.data_cadastro + 15
  FROM secretaria.academicos a
  JOIN LATERAL (SELECT cc.ultima_ocorrencia_id, cc.ocorrencia_atual_id FROM secretaria.cursa_curso cc
                 WHERE cc.academico_id = a.id ORDER BY cc.id DESC LIMIT 1) cc ON true
  JOIN secretaria.tipos_ocorrencia t ON t.id = cc.ultima_ocorrencia_id
  LEFT JOIN secretaria.ocorrencias o ON o.id = cc.ocorrencia_atual_id
 WHERE a.id % 13 <> 0
 ORDER BY a.id;

-- The voter's card most students hold (issued at 18 in their birth city) and, for men, the military
-- service certificate, issued by the army.
INSERT INTO public.orgao_documento (sigla, descricao)
SELECT 'EB', 'EXÉRCITO BRASILEIRO' WHERE NOT EXISTS (SELECT 1 FROM public.orgao_documento WHERE sigla = 'EB');
UPDATE secretaria.academicos a
   SET titulo_eleitor_numero = (100000000000 + a.id::bigint * 2654435761 % 900000000000)::text,
       titulo_eleitor_data_emissao = a.data_nascimento + 18 * 365 + a.id % 300,
       titulo_eleitor_cidade_id = c.id, titulo_eleitor_uf_id = c.estado_id,
       titulo_eleitor_zona = lpad((a.id % 60 + 1)::text, 3, '0'), titulo_eleitor_secao = lpad((a.id % 400 + 1)::text, 4, '0')
  FROM public.cidade c
 WHERE c.id = a.cidade_nascimento_id AND a.id % 10 <> 0;
UPDATE secretaria.academicos a
   SET doc_militar_numero = (10000000 + a.id::bigint * 40503 % 90000000)::text,
       doc_militar_especie = CASE WHEN a.id % 3 = 0 THEN 'CRE' ELSE 'CDI' END,
       doc_militar_data_emissao = a.data_nascimento + 19 * 365 + a.id % 200,
       doc_militar_orgao_expedidor = 'EB', doc_militar_uf_expedidor = c.estado_id
  FROM public.cidade c
 WHERE c.id = a.cidade_nascimento_id AND a.sexo = 'M';

-- Remarks on some records: on the history of a few bonds, and on the declarations of some graduates.
INSERT INTO secretaria.observacao_cursa_curso (cursa_curso_id, observacao, tipo)
SELECT cc.id, 'Aproveitamento de estudos deferido conforme processo nº ' || (23000 + cc.id) || '/2025.', 'HST'
  FROM secretaria.cursa_curso cc WHERE cc.id % 17 = 0 ORDER BY cc.id;
INSERT INTO secretaria.observacao_cursa_curso (cursa_curso_id, observacao, tipo)
SELECT DISTINCT o.cursa_curso_id, 'Colação de grau em sessão solene.', 'DCG'
  FROM secretaria.ocorrencias o JOIN secretaria.tipos_ocorrencia t ON t.id = o.tipo_ocorrencia_id
 WHERE t.sigla = 'EDI' AND o.cursa_curso_id % 5 = 0;

COMMIT;
