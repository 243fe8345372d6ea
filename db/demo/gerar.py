#!/usr/bin/env python3
"""Loads the demo university into a database that already holds the schema, functions and seed.

Same seed and same database state give the same rows: every key is drawn from the table's current
maximum, every value from one seeded random generator, every date from the fixed calendar (never
from today). Rows go in through COPY in one transaction, parents before children.

    gerar.py DBNAME [--size small|medium|large] [--seed N] [--sql FILE]

PGHOST/PGPORT/PGUSER select the server, as for psql. --sql writes the stream to FILE instead of
loading it (the keys are still read from DBNAME).
"""
import argparse
import hashlib
import datetime as dt
import os
import random
import subprocess
import sys
import tempfile
import unicodedata

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import nomes as N  # noqa: E402

TAMANHOS = {
    # faculties, courses per faculty, first entry year, entrants per course and year, teachers per faculty
    "small": dict(faculdades=4, cursos=2, ano_inicial=2019, turma=25, docentes=5),
    # the large university's shape with a tenth of its students (the benchmarks compare the two)
    "medium": dict(faculdades=12, cursos=4, ano_inicial=2004, turma=10, docentes=6),
    "large": dict(faculdades=12, cursos=4, ano_inicial=2004, turma=100, docentes=20),
}
ANO_FINAL = 2026  # its second semester is the open period; everything before it is closed
SEMESTRE_ATUAL = 2
DISCIPLINAS_POR_SEMESTRE = 5
OPTATIVAS_OFERECIDAS = 4
OPTATIVAS_EXIGIDAS = 2
CH = 60

# Occurrence types of the seed, by sigla.
OC = {"ECC": 1, "EDE": 2, "ARM": 4, "EAB": 7, "EDI": 8, "IVE": 32, "ISS": 84, "ITV": 31, "IVC": 38, "IDI": 74,
      "MAT": 42}


def psql_consulta(banco, sql):
    saida = subprocess.run(["psql", "-X", "-q", "-At", "-F", "\t", "-v", "ON_ERROR_STOP=1", "-d", banco, "-c", sql],
                           check=True, capture_output=True, text=True).stdout
    return [linha.split("\t") for linha in saida.splitlines() if linha]


def sem_acento(texto):
    return "".join(c for c in unicodedata.normalize("NFD", texto) if unicodedata.category(c) != "Mn")


def chave_foto(documento):
    """The photo service's key of a person: derived from the document, so the same seed gives the same key."""
    return hashlib.sha1(("foto:" + documento).encode()).hexdigest()[:20]


def valor_copy(v):
    if v is None:
        return r"\N"
    if v is True:
        return "t"
    if v is False:
        return "f"
    if isinstance(v, float):
        return repr(round(v, 2))
    s = str(v)
    if "\\" in s or "\t" in s or "\n" in s:
        s = s.replace("\\", "\\\\").replace("\t", "\\t").replace("\n", "\\n")
    return s


class Tabela:
    """Rows of one table, spooled to a temporary file until the stream is written."""

    def __init__(self, nome, colunas):
        self.nome, self.colunas = nome, colunas
        self.arquivo = tempfile.TemporaryFile("w+", encoding="utf-8")
        self.linhas = 0

    def linha(self, *valores):
        assert len(valores) == len(self.colunas), (self.nome, valores)
        self.arquivo.write("\t".join(valor_copy(v) for v in valores))
        self.arquivo.write("\n")
        self.linhas += 1

    def bruta(self, texto):
        self.arquivo.write(texto)
        self.linhas += 1

    def escrever(self, destino):
        destino.write(f"COPY {self.nome} ({', '.join(self.colunas)}) FROM stdin;\n")
        self.arquivo.seek(0)
        while True:
            bloco = self.arquivo.read(1 << 20)
            if not bloco:
                break
            destino.write(bloco)
        destino.write("\\.\n")


NULO = r"\N"


def cpf(base9):
    d = [int(c) for c in f"{base9:09d}"]
    for pesos in (range(10, 1, -1), range(11, 1, -1)):
        r = sum(a * b for a, b in zip(d, pesos)) * 10 % 11
        d.append(0 if r == 10 else r)
    return "".join(map(str, d))


class Gerador:
    def __init__(self, banco, tamanho, semente):
        self.banco = banco
        self.p = TAMANHOS[tamanho]
        self.rng = random.Random(semente)
        self.semente = semente
        self.tabelas = []  # in load order
        self.t = {}
        self.prox = {}
        self.documentos = {r[0] for r in psql_consulta(banco, "SELECT documento FROM public.pessoas")}
        self.siapes = {r[0] for r in psql_consulta(banco, "SELECT siape FROM cogep.funcionarios WHERE siape IS NOT NULL")}
        self.logins = {r[0].lower() for r in psql_consulta(banco, "SELECT login FROM cogep.funcionarios WHERE login IS NOT NULL")}
        self.sql_depois = []
        self.contador_cpf = 0

    # -- tables and keys -------------------------------------------------------------------------
    def tabela(self, nome, colunas, chave=True):
        t = Tabela(nome, colunas)
        self.tabelas.append(t)
        self.t[nome] = t
        if chave:
            r = psql_consulta(self.banco, f"SELECT COALESCE(max(id), 0) FROM {nome}")
            self.prox[nome] = int(r[0][0]) + 1
        return t

    def novo_id(self, nome):
        i = self.prox[nome]
        self.prox[nome] = i + 1
        return i

    def inserir(self, nome, *valores):
        """Adds a row whose first column is a new key; returns the key."""
        i = self.novo_id(nome)
        self.t[nome].linha(i, *valores)
        return i

    # -- people ----------------------------------------------------------------------------------
    def novo_cpf(self):
        while True:
            self.contador_cpf += 1
            base = (self.contador_cpf * 387420489 + self.semente * 7919 + 123456789) % 1000000000
            if len(set(f"{base:09d}")) == 1:
                continue
            numero = cpf(base)
            if numero not in self.documentos:
                self.documentos.add(numero)
                return numero

    def nome_completo(self, sexo):
        r = self.rng
        prenome = r.choice(N.NOMES_M if sexo == "M" else N.NOMES_F)
        if r.random() < 0.35:
            prenome += " " + r.choice(N.NOMES_M if sexo == "M" else N.NOMES_F)
        sobrenomes = [r.choice(N.SOBRENOMES) for _ in range(r.choice((1, 2, 2, 3)))]
        meio = " ".join(sobrenomes[:-1])
        if meio and r.random() < 0.4:
            meio = ("DOS " if sobrenomes[0] == "SANTOS" else r.choice(N.PARTICULAS) + " ") + meio
        resto = " ".join(x for x in (meio, sobrenomes[-1]) if x)
        return prenome + " " + resto, sobrenomes[-1], resto

    def data(self, inicio, fim):
        return inicio + dt.timedelta(days=self.rng.randrange((fim - inicio).days + 1))

    def fone(self):
        return f"(67) 9{self.rng.randrange(8000, 9999)}-{self.rng.randrange(10000):04d}"

    def nova_pessoa(self, nascimento_ano, com_login=False):
        r = self.rng
        sexo = r.choice("MF")
        nome_rg, sobrenome, resto = self.nome_completo(sexo)
        login = self.novo_login(nome_rg) if com_login else None
        social = None
        if not com_login and r.random() < 0.006:
            social = r.choice(N.NOMES_F if sexo == "M" else N.NOMES_M) + " " + resto
        cid = r.choice(self.cidades)
        end_cid = cid if r.random() < 0.5 else self.cidades[0]
        p = dict(
            sexo=sexo, nome_rg=nome_rg, social=social, documento=self.novo_cpf(),
            estado_civil=self.estado_civil[0] if r.random() < 0.85 else r.choice(self.estado_civil),
            nascimento=self.data(dt.date(nascimento_ano, 1, 1), dt.date(nascimento_ano, 12, 31)),
            pai=self.nome_completo("M")[0].rsplit(" ", 1)[0] + " " + sobrenome,
            mae=self.nome_completo("F")[0],
            cidade_nascimento=cid, cidade_endereco=end_cid,
            raca=r.choice(self.raca_cor),
            necessidade=r.choice(self.necessidades) if r.random() < 0.02 else None,
            email=sem_acento(nome_rg.split()[0] + "." + sobrenome).lower() + f"{r.randrange(1, 999)}@exemplo.com.br",
            endereco=r.choice(N.RUAS), numero=str(r.randrange(10, 3999)), bairro=r.choice(N.BAIRROS),
            cep=f"79{r.randrange(100):03d}-{r.randrange(1000):03d}", fone=self.fone(), login=login,
        )
        p["id"] = self.inserir(
            "public.pessoas", social or nome_rg, nome_rg, social is not None, p["documento"], "C",
            p["estado_civil"], p["nascimento"], sexo, p["pai"], p["mae"], cid[0], end_cid[0], p["raca"],
            p["necessidade"], self.nacionalidade, p["email"], p["endereco"], p["bairro"], p["cep"], p["fone"],
            False, login, chave_foto(p["documento"]))
        return p

    # -- reference lists -------------------------------------------------------------------------
    def catalogo(self, nome, colunas, linhas, consulta):
        """Ids of a small reference list: the rows already there, or the demo's own."""
        existentes = psql_consulta(self.banco, consulta)
        if existentes:
            return [[int(x) if x.isdigit() else x for x in r] for r in existentes]
        self.tabela(nome, ["id"] + colunas)
        return [[self.inserir(nome, *linha)] + list(linha) for linha in linhas]

    def referencias(self):
        self.tabela("public.estado", ["id", "nome", "sigla", "pais_id", "regiao"])
        self.tabela("public.cidade", ["id", "nome", "estado_id"])
        cidades = psql_consulta(self.banco, "SELECT c.id, c.estado_id FROM public.cidade c ORDER BY c.id")
        if cidades:
            self.cidades = [(int(a), int(b) if b else None) for a, b in cidades]
        else:
            self.cidades = []
            for nome, sigla, regiao, lista in N.ESTADOS:
                e = self.inserir("public.estado", nome, sigla, 1, regiao)
                for c in lista:
                    self.cidades.append((self.inserir("public.cidade", c, e), e))
        self.estado_civil = [r[0] for r in self.catalogo(
            "public.estado_civil", ["descricao"], [(x,) for x in N.ESTADO_CIVIL],
            "SELECT id FROM public.estado_civil ORDER BY id")]
        self.raca_cor = [r[0] for r in self.catalogo(
            "public.raca_cor", ["codigo", "nome"], N.RACA_COR, "SELECT id FROM public.raca_cor ORDER BY id")]
        self.necessidades = [r[0] for r in self.catalogo(
            "public.necessidades_especiais", ["descricao"], [(x,) for x in N.NECESSIDADES],
            "SELECT id FROM public.necessidades_especiais ORDER BY id")]
        self.nacionalidade = self.catalogo(
            "public.nacionalidade", ["sigla", "descricao"], [("BR", "BRASILEIRA")],
            "SELECT id FROM public.nacionalidade ORDER BY id")[0][0]
        self.tipo_nacionalidade = self.catalogo(
            "public.tipos_nacionalidade", ["sigla", "descricao"],
            [("BN", "BRASILEIRO NATO"), ("BNA", "BRASILEIRO NATURALIZADO"),
             ("BE", "BRASILEIRO NASCIDO NO EXTERIOR"), ("EST", "ESTRANGEIRO")],
            "SELECT id FROM public.tipos_nacionalidade ORDER BY id")[0][0]
        self.catalogo("public.orgao_documento", ["sigla", "descricao"], N.ORGAOS,
                      "SELECT id FROM public.orgao_documento ORDER BY id")
        self.tipos_disciplina = {r[1]: int(r[0]) for r in psql_consulta(
            self.banco, "SELECT id, sigla FROM secretaria.tipos_disciplina")}

    # -- calendar --------------------------------------------------------------------------------
    def calendario(self):
        self.tabela("secretaria.anos_letivos", ["id", "regime_id", "ano", "data_inicio", "data_fim", "data_cadastro"])
        self.tabela("secretaria.periodos_letivos",
                    ["id", "ano_letivo_id", "nome", "semestre", "tipo", "data_inicio", "data_fim", "data_cadastro",
                     "liberar_turno"])
        self.periodos = [(a, s) for a in range(self.p["ano_inicial"], ANO_FINAL + 1) for s in (1, 2)]
        self.periodo_id = {}
        for regime in (1, 3):
            for ano in range(self.p["ano_inicial"], ANO_FINAL + 1):
                al = self.inserir("secretaria.anos_letivos", regime, ano, dt.date(ano, 2, 20), dt.date(ano, 12, 20),
                                  dt.date(ano - 1, 11, 30))
                for s in (1, 2):
                    ini, fim = self.datas_periodo(ano, s)
                    self.periodo_id[(regime, ano, s)] = self.inserir(
                        "secretaria.periodos_letivos", al, f"{s}º SEMESTRE DE {ano}", s, "RL", ini, fim,
                        dt.date(ano - 1, 11, 30), False)

    @staticmethod
    def datas_periodo(ano, s):
        return (dt.date(ano, 3, 2), dt.date(ano, 7, 10)) if s == 1 else (dt.date(ano, 8, 3), dt.date(ano, 12, 15))

    # -- faculties, courses, curricula -----------------------------------------------------------
    def cursos(self):
        T = self.tabela
        T("secretaria.faculdades", ["id", "codigo", "sigla", "nome", "area_conhecimento", "universidade_id"])
        T("registro_diploma.curso_diploma", ["id", "curso_frente_diploma", "titulo_masculino", "titulo_feminino"])
        T("secretaria.cursos", ["id", "codigo", "faculdade_id", "nivel", "regime_id", "area", "tipo_curso", "formato",
                                "ativo", "formacao_conjunta", "data_inicio"])
        # after the courses: course units point at them
        T("secretaria.unidades_kwen", ["id", "tipo", "faculdade_id", "curso_id", "universidade_id"])
        T("secretaria.registros_curso",
          ["id", "curso_id", "nome", "vagas", "ch_obrigatoria", "ch_optativa", "ch_eletiva", "ch_total",
           "inicio_funcionamento", "limite_minimo", "limite_maximo", "turno", "cod_turno", "enade", "modalidade",
           "tipo_integracao", "cod_integracao", "ncriacao_mec", "curso_diploma_id", "ano_inicio", "semestre_inicio"])
        T("secretaria.disciplinas", ["id", "codigo", "nome", "ch_total", "faculdade_id", "tipo_disciplina_id",
                                     "disciplina_topico"])
        T("secretaria.ementas", ["id", "disciplina_id", "ementa", "vigencia_de"])
        T("secretaria.grade_disciplinar", ["id", "ementa_id", "tipo", "tipo_unidade", "avaliacao",
                                           "frequencia_obrigatoria", "ch_teorica", "ch_pratica", "ch_extensao",
                                           "unidade_id"])
        T("secretaria.estruturas_curriculares",
          ["id", "curso_id", "ano", "numero", "estado", "observacao", "resolucao_aprovacao", "ch_minima_obr",
           "ch_minima_opt", "ch_total"])
        T("secretaria.estruturas_grades", ["id", "estrutura_curricular_id", "grade_disciplinar_id", "ativa", "grupo",
                                           "complementar_formacao_professores"])
        T("secretaria.requisitos", ["grade_id", "requisito_id"], chave=False)

        self.lista_faculdades, self.lista_cursos = [], []
        ano0 = self.p["ano_inicial"]
        for codigo, sigla, nome, area, cursos in N.FACULDADES[: self.p["faculdades"]]:
            fac = self.inserir("secretaria.faculdades", codigo, sigla, nome, area, 1)
            unidade = self.inserir("secretaria.unidades_kwen", "F", fac, None, 1)
            self.lista_faculdades.append(dict(id=fac, unidade=unidade, sigla=sigla, docentes=[]))
            for seq, (cnome, modalidade, anos, regime) in enumerate(cursos[: self.p["cursos"]], start=1):
                titulo = {"GLI": "LICENCIAD{} EM ", "GTE": "TECNÓLOG{} EM "}.get(modalidade, "BACHAREL{} EM ")
                diploma = self.inserir("registro_diploma.curso_diploma", cnome,
                                       titulo.format("O" if modalidade != "GBA" else "") + cnome,
                                       titulo.format("A" if modalidade != "GBA" else "A") + cnome)
                ccod = f"{codigo}{seq:02d}"
                cid = self.inserir("secretaria.cursos", ccod, fac, 0, regime, area, "C", "P", True, False,
                                   dt.date(ano0, 3, 1))
                self.inserir("secretaria.unidades_kwen", "C", None, cid, 1)
                semestres = anos * 2
                ch_obr = semestres * DISCIPLINAS_POR_SEMESTRE * CH
                registro = self.inserir(
                    "secretaria.registros_curso", cid, cnome, self.p["turma"], ch_obr, OPTATIVAS_EXIGIDAS * CH, 0,
                    ch_obr + OPTATIVAS_EXIGIDAS * CH, dt.date(ano0, 1, 1), anos, anos * 2 - 1,
                    "NO" if seq % 2 == 0 else "IN", "N" if seq % 2 == 0 else "I", True, modalidade, "E",
                    str(100000 + cid), f"RESOLUÇÃO Nº {cid}/{ano0 - 1}", diploma, ano0, 1)
                curso = dict(id=cid, codigo=ccod, faculdade=fac, regime=regime, anos=anos, registro=registro,
                             unidade=unidade, faculdade_idx=len(self.lista_faculdades) - 1)
                self.curriculo(curso, area, ano0)
                self.lista_cursos.append(curso)
        self.sql_depois.append(
            "UPDATE secretaria.cursos c SET registro_atual = r.id FROM secretaria.registros_curso r "
            "WHERE r.curso_id = c.id AND c.registro_atual IS NULL;")

    def curriculo(self, curso, area, ano):
        estrutura = self.inserir(
            "secretaria.estruturas_curriculares", curso["id"], ano, 1, 1, None, f"RESOLUÇÃO Nº {curso['id']}/{ano - 1}",
            curso["anos"] * 2 * DISCIPLINAS_POR_SEMESTRE * CH, OPTATIVAS_EXIGIDAS * CH,
            (curso["anos"] * 2 * DISCIPLINAS_POR_SEMESTRE + OPTATIVAS_EXIGIDAS) * CH)
        curso["estrutura"] = estrutura
        stems = N.DISCIPLINAS[area]
        usos, anterior = {}, {}
        obrigatorias, optativas = [], []
        n = 0

        def entrada(nome, tipo, semestre, stem):
            nonlocal n
            n += 1
            codigo = f"{curso['codigo']}{n:03d}"
            disc = self.inserir("secretaria.disciplinas", codigo, nome, CH, curso["faculdade"],
                                self.tipos_disciplina.get("OB" if tipo == "OBR" else "OP"), False)
            ementa = self.inserir("secretaria.ementas", disc, f"Conteúdos de {nome.lower()}.", dt.date(ano, 1, 1))
            pratica = 15 if n % 3 == 0 else 0
            grade = self.inserir("secretaria.grade_disciplinar", ementa, tipo, "C", "nota", True, CH - pratica,
                                 pratica, 0, curso["unidade"])
            eg = self.inserir("secretaria.estruturas_grades", estrutura, grade, True, "", False)
            if stem in anterior:
                self.t["secretaria.requisitos"].linha(eg, anterior[stem])
            anterior[stem] = eg
            return dict(grade=grade, disciplina=disc, codigo=codigo, nome=nome, tipo=tipo, semestre=semestre,
                        linha="\t".join(valor_copy(v) for v in (disc, codigo, nome, CH, tipo)))

        k = 0
        for semestre in range(1, curso["anos"] * 2 + 1):
            for _ in range(DISCIPLINAS_POR_SEMESTRE):
                stem = stems[(k + curso["id"]) % len(stems)]
                k += 1
                usos[stem] = usos.get(stem, 0) + 1
                obrigatorias.append(entrada(f"{stem} {N.ROMANOS[usos[stem] - 1]}", "OBR", semestre, stem))
        for i in range(OPTATIVAS_OFERECIDAS):
            stem = N.OPTATIVAS[(i + curso["id"]) % len(N.OPTATIVAS)]
            optativas.append(entrada(stem, "OPT", curso["anos"] * 2 - 2, "opt" + stem))
        curso["obrigatorias"], curso["optativas"] = obrigatorias, optativas

    # -- staff, groups and rights ----------------------------------------------------------------
    def novo_login(self, nome):
        partes = sem_acento(nome).lower().split()
        base = f"{partes[0]}.{partes[-1]}"
        login, n = base, 1
        while login in self.logins:
            n += 1
            login = f"{base}{n}"
        self.logins.add(login)
        return login

    def novo_siape(self):
        while True:
            s = str(self.rng.randrange(1000000, 9999999))
            if s not in self.siapes:
                self.siapes.add(s)
                return s

    def funcionario(self, tipo, faculdade, desde):
        p = self.nova_pessoa(self.rng.randrange(1960, 1995), com_login=True)
        estatus = self.inserir("public.estatus", p["id"], 1, desde, None, 1)
        siape = self.novo_siape()
        fid = self.inserir("cogep.funcionarios", estatus, siape, p["login"], True, tipo,
                           faculdade["unidade"] if faculdade else None)
        return dict(id=fid, siape=siape, login=p["login"])

    def pessoal(self):
        T = self.tabela
        T("public.pessoas", ["id", "nome", "nome_rg", "possui_nome_social", "documento", "tipo_documento",
                             "estado_civil_id", "data_nascimento", "sexo", "nome_pai", "nome_mae",
                             "cidade_nascimento_id", "cidade_endereco_id", "raca_cor_id", "necessidade_especial_id",
                             "nacionalidade_id", "email", "endereco", "bairro", "cep", "fone_celular", "quilombola",
                             "login", "hash"])
        T("public.estatus", ["id", "pessoa_id", "tipo_estatus_id", "data_inicio", "data_fim",
                             "categoria_biblioteca_id"])
        T("cogep.funcionarios", ["id", "estatus_id", "siape", "login", "ativo", "tecnico_docente_estagiario",
                                 "faculdade_id"])
        T("public.grupo", ["id", "nome", "sistema", "nivel", "versao"])
        T("public.funcionario_grupo", ["grupo_id", "siape"], chave=False)
        T("secretaria.sys_permissoes", ["id", "sys_controle_id", "funcionario_grupo_grupo_id",
                                        "funcionario_grupo_siape", "consultar", "novo", "editar", "excluir",
                                        "senha_superior"])
        T("secretaria.coordenadores", ["id", "registro_curso_id", "coordenador_id", "vice_coordenador_id",
                                       "data_inicio", "data_fim"])

        desde = dt.date(self.p["ano_inicial"] - 1, 8, 1)
        for fac in self.lista_faculdades:
            fac["docentes"] = [self.funcionario("D", fac, desde) for _ in range(self.p["docentes"])]
        tecnicos = [self.funcionario("T", None, desde) for _ in range(6)]
        estagiarios = [self.funcionario("E", None, dt.date(ANO_FINAL, 2, 1)) for _ in range(2)]
        self.login_tecnico = tecnicos[0]["login"]

        controles = [(int(a), b) for a, b in psql_consulta(
            self.banco, "SELECT id, area FROM secretaria.sys_controles WHERE sistema_id = 9 ORDER BY id")]
        coordenadores = [f["docentes"][0] for f in self.lista_faculdades]
        grupos = [
            ("SECRETARIA - ADMINISTRAÇÃO", 1, tecnicos[:2], lambda area: (True, True, True, True, True)),
            ("SECRETARIA - ATENDIMENTO", 2, tecnicos[2:],
             lambda area: (True, area in ("Gerência", "academico"), area in ("Gerência", "academico"), False, False)),
            ("ESTAGIÁRIOS", 3, estagiarios, lambda area: (area in ("Gerência", "RELATORIOS"), False, False, False, False)),
            ("COORDENAÇÃO DE CURSO", 4, coordenadores,
             lambda area: (area in ("RELATORIOS", "academico", "Gerência"), False, False, False, False)),
        ]
        versao = dt.datetime(ANO_FINAL, 1, 5, 8, 0)
        for nome, nivel, membros, direitos in grupos:
            g = self.inserir("public.grupo", nome, 9, nivel, versao)
            for m in membros:
                self.t["public.funcionario_grupo"].linha(g, m["siape"])
            for controle, area in controles:
                d = direitos(area)
                if not any(d):
                    continue
                for siape in [None] + [m["siape"] for m in membros]:
                    self.inserir("secretaria.sys_permissoes", controle, g, siape, *d)
        for curso in self.lista_cursos:
            docentes = self.lista_faculdades[curso["faculdade_idx"]]["docentes"]
            coord = docentes[curso["id"] % len(docentes)]
            c = self.inserir("secretaria.coordenadores", curso["registro"], coord["id"], 0,
                             dt.date(ANO_FINAL - 1, 1, 1), None)
            self.sql_depois.append(
                f"UPDATE secretaria.registros_curso SET coordenador_id = {c} WHERE id = {curso['registro']};")

    # -- students --------------------------------------------------------------------------------
    def tabelas_alunos(self):
        T = self.tabela
        T("secretaria.serial", ["id", "documento"])
        T("secretaria.ingressos", ["id", "tipo", "ano", "semestre", "chamada", "cota", "pontos", "classificacao",
                                   "vestibular_inicio", "vestibular_fim", "instituicao_sigla", "instituicao_nome",
                                   "camiseta"])
        T("secretaria.academicos",
          ["id", "estatus_id", "ingresso_id", "nome", "nome_rg", "possui_nome_social", "motivo_nome_social",
           "documento", "tipo_documento", "estado_civil_id", "raca_cor_id", "necessidade_especial_id",
           "nacionalidade_id", "tipo_nacionalidade_id", "data_nascimento", "sexo", "nome_pai", "nome_mae",
           "cidade_nascimento_id", "cidade_origem_id", "cidade_endereco_id", "email", "endereco", "numero", "bairro",
           "cep", "fone_celular", "data_cadastro", "data_ultima_alteracao", "data_conclusao", "data_colacao_grau",
           "data_diplomacao", "numero_serie_diploma", "ano_termino", "rg_numero", "rg_especie", "rg_data_emissao",
           "rg_orgao_expedidor", "rg_uf_expedidor", "nivel_escolar", "ensino_medio_tipo_escola",
           "ensino_medio_forma_curso", "ensino_medio_nome_escola", "ensino_medio_ano_conclusao",
           "ensino_medio_cidade_id", "transtorno_global_superdotacao", "quilombola"])
        T("public.nome_social_log", ["id", "estatus_id", "login", "nome_rg", "nome_social", "motivo_mudanca", "data"])
        T("secretaria.cursa_curso", ["id", "academico_id", "registro_curso_id", "rga", "estrutura_curricular_id",
                                     "ultima_ocorrencia_id", "ocorrencia_atual_id", "possivel_formando",
                                     "prc_concluida_sem_mat", "prc_concluida_com_mat"])
        T("secretaria.ocorrencias", ["id", "cursa_curso_id", "tipo_ocorrencia_id", "data", "ano", "semestre",
                                     "periodo_letivo_id", "ordem", "obs", "data_cadastro"])
        T("secretaria.turmas", ["id", "grade_disciplinar_id", "periodo_letivo_id", "curso_resp_id", "docente_resp_id",
                                "semestre_oferta", "encerrado", "data_encerramento", "hora_encerramento",
                                "tipo_encerramento", "cancelada"])
        T("secretaria.grupos", ["id", "turma_id", "nome", "tipo", "finalizado", "vagas", "vagas_fora"])
        T("secretaria.matriculas", ["id", "cursa_curso_id", "grupo_id", "situacao", "nota_fechada", "resultado",
                                    "media_anual", "nota_exame", "nota_final", "faltas", "nome_turma",
                                    "tipo_matricula", "tipo_disciplina", "data_matricula", "hora_matricula"])
        T("secretaria.historicos", ["id", "cursa_curso_id", "matricula_id", "disciplina_id", "codigo_disciplina",
                                    "nome_disciplina", "ch_total", "tipo_disciplina", "ano", "semestre", "nota",
                                    "faltas", "resultado", "avaliacao", "data_processamento"])
        T("secretaria.carga_horaria_consolidada", ["id", "cursa_curso_id", "total", "obrigatorias", "optativas",
                                                   "eletivas", "comuns_universidade", "comuns_area", "extensao"])
        self.serial_de = {}
        self.academicos_de = {}
        self.turma_de = {}
        self.numero_diploma = 1000
        self.reentradas = {}

    def alunos(self):
        ano0 = self.p["ano_inicial"]
        for ano in range(ano0, ANO_FINAL + 1):
            for curso in self.lista_cursos:
                n = max(5, int(self.p["turma"] * self.rng.uniform(0.8, 1.15)))
                for _ in range(n):
                    pessoa = self.nova_pessoa(ano - self.rng.choice((17, 18, 18, 19, 19, 20, 21, 23, 26, 30)))
                    tipo = self.tipo_ingresso(ano)
                    self.vinculo(pessoa, curso, ano, tipo)
            for pessoa, curso, tipo in self.reentradas.pop(ano, []):
                self.vinculo(pessoa, curso, ano, tipo)

    def tipo_ingresso(self, ano):
        x = self.rng.random()
        if x < 0.07:
            return "ITV"
        if x < 0.12:
            return "IVC"
        return "ISS" if ano >= 2011 and x < 0.72 else "IVE"

    def vinculo(self, pessoa, curso, ano, tipo):
        """One entry of a person into a course, and the whole life of the bond up to the open period."""
        r = self.rng
        ini, _ = self.datas_periodo(ano, 1)
        cadastro = ini - dt.timedelta(days=r.randrange(15, 40))
        doc = pessoa["documento"]
        if doc not in self.serial_de:
            self.serial_de[doc] = self.inserir("secretaria.serial", doc)
        self.academicos_de[doc] = self.academicos_de.get(doc, 0) + 1
        rga = f"{ano}{curso['codigo']}{self.academicos_de[doc]}{self.serial_de[doc]}"

        transferencia = tipo == "ITV"
        ingresso = self.inserir(
            "secretaria.ingressos", tipo, ano, 1, r.randrange(1, 4), ano >= 2013 and r.random() < 0.4,
            round(r.uniform(450, 820), 2), r.randrange(1, 200), dt.date(ano - 1, 11, 5), dt.date(ano - 1, 12, 10),
            "UFXX" if transferencia else None, "UNIVERSIDADE FEDERAL DE OUTRO ESTADO" if transferencia else None,
            r.choice(("P", "M", "G", "GG")))
        estatus = self.inserir("public.estatus", pessoa["id"], 2, cadastro,
                               cadastro + dt.timedelta(days=365 * curso["anos"]), 2)
        social = pessoa["social"]
        motivo = r.choice(N.MOTIVOS_NOME_SOCIAL) if social else None
        hist = self.historia(curso, ano, tipo)
        uf = self.cidades[0][1]
        academico = self.inserir(
            "secretaria.academicos", estatus, ingresso, social or pessoa["nome_rg"], pessoa["nome_rg"],
            social is not None, motivo, doc, "C", pessoa["estado_civil"], pessoa["raca"], pessoa["necessidade"],
            self.nacionalidade, self.tipo_nacionalidade, pessoa["nascimento"], pessoa["sexo"], pessoa["pai"],
            pessoa["mae"], pessoa["cidade_nascimento"][0], pessoa["cidade_nascimento"][0],
            pessoa["cidade_endereco"][0], pessoa["email"], pessoa["endereco"], pessoa["numero"], pessoa["bairro"],
            pessoa["cep"], pessoa["fone"], cadastro, hist["alterado"], hist["conclusao"], hist["colacao"],
            hist["diplomacao"], hist["numero_diploma"], str(hist["conclusao"].year) if hist["conclusao"] else None,
            str(r.randrange(1000000, 9999999)), "CID", pessoa["nascimento"] + dt.timedelta(days=365 * 16), "SSP", uf,
            1 if tipo == "IDI" else 0, r.choice("PMEF"), r.choice(("EPT", "EPP", "EP")),
            r.choice(N.ESCOLAS) if tipo != "IDI" else "UNIVERSIDADE KWEN", ano - 1, pessoa["cidade_nascimento"][0],
            False, False)
        if social:
            self.inserir("public.nome_social_log", estatus, self.login_tecnico, pessoa["nome_rg"][:85], social[:85],
                         motivo, dt.datetime.combine(cadastro, dt.time(9, 30)))
        # the bond's occurrences take the next keys, so its current one is known now
        atual = self.prox["secretaria.ocorrencias"] + len(hist["ocorrencias"]) - 1
        cc = self.inserir("secretaria.cursa_curso", academico, curso["registro"], rga, curso["estrutura"],
                          hist["ocorrencias"][-1][0], atual, hist["formando"], hist["prc_sem"], hist["prc_com"])
        self.escrever_historia(cc, curso, hist)

        fim = hist["fim"]
        if fim and fim[0] < ANO_FINAL - 1 and r.random() < (0.05 if fim[1] == "ECC" else 0.04):
            outro = r.choice([c for c in self.lista_cursos if c is not curso])
            quando = fim[0] + r.choice((1, 2))
            self.reentradas.setdefault(quando, []).append((pessoa, outro, "IDI" if fim[1] == "ECC" else "IVE"))

    def historia(self, curso, ano, tipo):
        """Simulates a bond period by period: occurrences, results and enrolments, without keys yet."""
        r = self.rng
        capacidade = r.gauss(0.0, 1.0)
        escolhidas = r.sample(curso["optativas"], OPTATIVAS_EXIGIDAS)
        plano = list(curso["obrigatorias"])
        for i, opt in enumerate(escolhidas):
            plano.insert(len(plano) - DISCIPLINAS_POR_SEMESTRE * (2 - i), opt)
        a_cursar = list(plano)
        pendentes = []
        aprovadas = 0
        ocorrencias = []  # (tipo id, data, ano, semestre, obs)
        cursadas = []     # (entrada, ano, semestre, nota, faltas, resultado, fechada)
        em_curso = []     # (entrada, ano, semestre)
        h = dict(conclusao=None, colacao=None, diplomacao=None, numero_diploma=None, fim=None, formando=False)
        ini, _ = self.datas_periodo(ano, 1)
        ocorrencias.append((OC[tipo], ini - dt.timedelta(days=20), ano, 1, None))
        idx = self.periodos.index((ano, 1))
        afastado = False
        for t, (a, s) in enumerate(self.periodos[idx:]):
            ini, fim = self.datas_periodo(a, s)
            atual = (a, s) == (ANO_FINAL, SEMESTRE_ATUAL)
            if t > 0:
                risco = (0.06 if t <= 3 else 0.025) * (1.8 if capacidade < -1 else 1.0)
                if r.random() < risco:
                    sig = "EDE" if r.random() < 0.6 else "EAB"
                    ocorrencias.append((OC[sig], ini + dt.timedelta(days=r.randrange(10, 60)), a, s, None))
                    h["fim"] = (a, sig)
                    break
                if not afastado and r.random() < 0.03:
                    ocorrencias.append((OC["ARM"], ini - dt.timedelta(days=5), a, s, "Trancamento a pedido"))
                    afastado = True
                    continue
            afastado = False
            obs = f"Ingresso {a}/{s} Matriculado regularmente" if t == 0 else None
            ocorrencias.append((OC["MAT"], ini - dt.timedelta(days=7), a, s, obs))
            lista = pendentes[:2]
            pendentes = pendentes[2:]
            while len(lista) < DISCIPLINAS_POR_SEMESTRE and a_cursar:
                lista.append(a_cursar.pop(0))
            if atual:
                em_curso = [(e, a, s) for e in lista]
                h["formando"] = not a_cursar and not pendentes
                break
            fechada = (a, s) == (ANO_FINAL, SEMESTRE_ATUAL - 1) if SEMESTRE_ATUAL == 2 else False
            for e in lista:
                nota, faltas, res = self.resultado(curso, capacidade)
                cursadas.append((e, a, s, nota, faltas, res, fechada, fim))
                if res in ("AP", "APE"):
                    aprovadas += 1
                else:
                    pendentes.append(e)
            if not a_cursar and not pendentes:
                h["conclusao"] = fim + dt.timedelta(days=5)
                ocorrencias.append((OC["ECC"], h["conclusao"], a, s, None))
                h["fim"] = (a, "ECC")
                seg = idx + t + 1
                if seg < len(self.periodos) and r.random() < 0.85:
                    a2, s2 = self.periodos[seg]
                    ini2, _ = self.datas_periodo(a2, s2)
                    h["colacao"] = ini2 + dt.timedelta(days=20)
                    h["diplomacao"] = ini2 + dt.timedelta(days=40)
                    self.numero_diploma += 1
                    h["numero_diploma"] = self.numero_diploma
                    ocorrencias.append((OC["EDI"], h["diplomacao"], a2, s2, None))
                break
        total = len(plano)
        h["prc_sem"] = round(100.0 * aprovadas / total, 2)
        h["prc_com"] = round(100.0 * min(total, aprovadas + len(em_curso)) / total, 2)
        h["ocorrencias"], h["cursadas"], h["em_curso"] = ocorrencias, cursadas, em_curso
        h["alterado"] = ocorrencias[-1][1]
        return h

    def resultado(self, curso, capacidade):
        r = self.rng
        faltas = max(0, int(CH * r.gauss(0.06, 0.07)))
        nota = min(10.0, max(0.0, round(r.gauss(7.0 + 1.1 * capacidade, 1.7), 1)))
        if faltas > CH // 4:
            return min(nota, 4.0), faltas, "RF"
        media = 6.0 if curso["regime"] == 1 else 5.0
        if nota >= media:
            return nota, faltas, "AP"
        if curso["regime"] == 1 and nota >= 4.0:
            final = round(r.uniform(4.0, 8.5), 1)
            return final, faltas, "APE" if final >= 5.0 else "RP"
        return nota, faltas, "RP"

    def turma(self, curso, entrada, a, s, fechada):
        chave = (curso["id"], entrada["grade"], a, s)
        if chave not in self.turma_de:
            pl = self.periodo_id[(curso["regime"], a, s)]
            docentes = self.lista_faculdades[curso["faculdade_idx"]]["docentes"]
            doc = docentes[entrada["grade"] % len(docentes)]
            _, fim = self.datas_periodo(a, s)
            turma = self.inserir("secretaria.turmas", entrada["grade"], pl, curso["id"], doc["id"], entrada["semestre"],
                                 fechada, fim if fechada else None, "18:00" if fechada else None,
                                 "S" if fechada else None, False)
            grupo = self.inserir("secretaria.grupos", turma, "A", "T", fechada, 60, 5)
            self.turma_de[chave] = grupo
        return self.turma_de[chave]

    def escrever_historia(self, cc, curso, h):
        historicos = self.t["secretaria.historicos"]
        for ordem, (tipo, data, a, s, obs) in enumerate(h["ocorrencias"], start=1):
            pl = self.periodo_id[(curso["regime"], a, s)]
            self.inserir("secretaria.ocorrencias", cc, tipo, data, a, s, pl, ordem, obs, data)
        for e, a, s, nota, faltas, res, fechada, fim in h["cursadas"]:
            matricula = None
            if fechada:
                grupo = self.turma(curso, e, a, s, True)
                ini, _ = self.datas_periodo(a, s)
                matricula = self.inserir("secretaria.matriculas", cc, grupo, 1, 2, res, nota, None, nota, faltas,
                                         f"{e['codigo']}-A", "S", e["tipo"], ini - dt.timedelta(days=7), "10:00")
            # the bulk of the rows: written preformatted
            hid = self.novo_id("secretaria.historicos")
            historicos.bruta(f"{hid}\t{cc}\t{matricula or NULO}\t{e['linha']}\t{a}\t{s}\t{nota}\t{faltas}\t{res}"
                             f"\tnota\t{fim + dt.timedelta(days=3)}\n")
        for e, a, s in h["em_curso"]:
            grupo = self.turma(curso, e, a, s, False)
            ini, _ = self.datas_periodo(a, s)
            self.inserir("secretaria.matriculas", cc, grupo, 1, 0, "MA", None, None, None, None, f"{e['codigo']}-A",
                         "S", e["tipo"], ini - dt.timedelta(days=7), "10:00")
        if h["conclusao"]:
            obr = curso["anos"] * 2 * DISCIPLINAS_POR_SEMESTRE * CH
            opt = OPTATIVAS_EXIGIDAS * CH
            self.inserir("secretaria.carga_horaria_consolidada", cc, obr + opt, obr, opt, 0, 0, 0, 0)

    # -- output ----------------------------------------------------------------------------------
    def gerar(self):
        self.referencias()
        self.calendario()
        self.cursos()
        self.pessoal()
        self.tabelas_alunos()
        self.alunos()

    def escrever(self, destino):
        nomes = [t.nome for t in self.tabelas]
        destino.write("SET client_min_messages = warning;\nBEGIN;\n")
        # The generator sets the columns triggers would keep (ordem, current occurrence): keep them as written.
        for n in nomes:
            destino.write(f"ALTER TABLE {n} DISABLE TRIGGER USER;\n")
        # Bulk load as a restore does: secondary indexes and foreign keys that touch the loaded tables
        # are dropped and rebuilt afterwards, which also checks every key in one pass.
        lista = ", ".join(f"'{n}'::regclass" for n in nomes)
        destino.write(f"""CREATE TEMP TABLE demo_ddl ON COMMIT DROP AS
SELECT 1 AS passo, format('DROP INDEX %s', i.indexrelid::regclass) AS desfazer, pg_get_indexdef(i.indexrelid) AS refazer
  FROM pg_index i WHERE i.indrelid IN ({lista}) AND NOT i.indisprimary
   AND NOT EXISTS (SELECT 1 FROM pg_constraint c WHERE c.conindid = i.indexrelid)
UNION ALL
SELECT 0, format('ALTER TABLE %s DROP CONSTRAINT %I', c.conrelid::regclass, c.conname),
       format('ALTER TABLE %s ADD CONSTRAINT %I %s', c.conrelid::regclass, c.conname, pg_get_constraintdef(c.oid))
  FROM pg_constraint c WHERE c.contype = 'f' AND (c.conrelid IN ({lista}) OR c.confrelid IN ({lista}));
DO $$ DECLARE d record; BEGIN
  FOR d IN SELECT desfazer FROM demo_ddl ORDER BY passo LOOP EXECUTE d.desfazer; END LOOP;
END $$;
""")
        for t in self.tabelas:
            if t.linhas:
                t.escrever(destino)
        destino.write("""DO $$ DECLARE d record; BEGIN
  FOR d IN SELECT refazer FROM demo_ddl ORDER BY passo DESC LOOP EXECUTE d.refazer; END LOOP;
END $$;
""")
        for sql in self.sql_depois:
            destino.write(sql + "\n")
        for n in nomes:
            destino.write(f"ALTER TABLE {n} ENABLE TRIGGER USER;\n")
        for n in nomes:
            if n in self.prox:
                destino.write(f"SELECT setval(pg_get_serial_sequence('{n}', 'id'), "
                              f"(SELECT COALESCE(max(id), 1) FROM {n}));\n")
        destino.write("COMMIT;\nANALYZE;\n")

    def resumo(self):
        return ", ".join(f"{t.nome.split('.')[-1]} {t.linhas}" for t in self.tabelas if t.linhas)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("banco")
    ap.add_argument("--size", choices=sorted(TAMANHOS), default="small")
    ap.add_argument("--seed", type=int, default=2026)
    ap.add_argument("--sql", help="write the SQL stream to this file instead of loading it")
    args = ap.parse_args()
    g = Gerador(args.banco, args.size, args.seed)
    g.gerar()
    if args.sql:
        with open(args.sql, "w", encoding="utf-8") as f:
            g.escrever(f)
    else:
        psql = subprocess.Popen(["psql", "-X", "-q", "-v", "ON_ERROR_STOP=1", "-d", args.banco],
                                stdin=subprocess.PIPE, stdout=subprocess.DEVNULL, text=True, encoding="utf-8")
        try:
            g.escrever(psql.stdin)
            psql.stdin.close()
        except BrokenPipeError:
            pass
        if psql.wait() != 0:
            sys.exit("gerar.py: the load failed")
    print(f"demo ({args.size}, seed {args.seed}): {g.resumo()}", file=sys.stderr)


if __name__ == "__main__":
    main()
