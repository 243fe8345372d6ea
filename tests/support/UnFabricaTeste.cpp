#include "UnFabricaTeste.h"

#include "UnBancoTeste.h"

// conexao() throws when the database was not started, so a factory cannot be built on an unstarted
// database.
TFabricaTeste::TFabricaTeste(const TBancoTeste &banco) : FConexao(banco.conexao()) { }

int TFabricaTeste::inserir(const QString &sql, const QVariantMap &parametros)
{
    // Every keyed insert goes through here: the appended RETURNING id makes valor yield the new
    // key, read with toInt.
    return FConexao.valor(sql + QStringLiteral(" RETURNING id"), parametros).toInt();
}

QString TFabricaTeste::cpf(int semente)
{
    // Nine base digits: the seed times 7919, modulo 800000000, plus 100000000. For example, seed 1
    // gives 100007919.
    QString d = QStringLiteral("%1").arg(100000000 + semente * 7919 % 800000000, 9, 10, QLatin1Char('0'));
    // The first check digit weights the nine digits 10 down to 2; the second weights all ten
    // digits 11 down to 2.
    for (int quantos : {9, 10}) {
        int s = 0;
        for (int i = 0; i < quantos; ++i)
            s += d.at(i).digitValue() * (quantos + 1 - i);
        // A remainder of 0 or 1 gives digit 0, otherwise 11 minus the remainder. For 100007919 the
        // sum is 102, remainder 3, digit 8; then the sum is 145, remainder 2, digit 9.
        d += QString::number((11 - s % 11) % 11 % 10);
    }
    // Seed 1 therefore yields 10000791989.
    return d;
}

int TFabricaTeste::faculdade(const QString &nome, const QString &sigla)
{
    // University is fixed at 1, the same value every other insert here uses.
    const int id = inserir(QStringLiteral("INSERT INTO secretaria.faculdades (sigla, nome, universidade_id) "
                                          "VALUES (:sigla, :nome, 1)"),
                           {{"sigla", sigla}, {"nome", nome}});
    // Each faculty also gets its unit row of type F.
    FConexao.executar(QStringLiteral("INSERT INTO secretaria.unidades_kwen (tipo, faculdade_id, universidade_id) "
                                     "VALUES ('F', :f, 1)"),
                      {{"f", id}});
    return id;
}

TFabricaTeste::Curso TFabricaTeste::cursoComEstrutura(const QString &codigo, const QString &nome, int ano, int regime)
{
    Curso c;
    // Each course gets a new faculty named after it, with the first 15 characters of the code as
    // its sigla.
    c.faculdade = faculdade(QStringLiteral("FACULDADE DE ") + nome, codigo.left(15));
    c.curso = inserir(
        QStringLiteral("INSERT INTO secretaria.cursos (codigo, faculdade_id, regime_id, ativo, tipo_curso) "
                       "VALUES (:codigo, :f, :regime, true, 'B')"),
        {{"codigo", codigo}, {"f", c.faculdade}, {"regime", regime}});
    // The course gets its own unit row of type C, as the faculty did.
    FConexao.executar(QStringLiteral("INSERT INTO secretaria.unidades_kwen (tipo, curso_id, universidade_id) "
                                     "VALUES ('C', :c, 1)"),
                      {{"c", c.curso}});
    c.registro = inserir(
        QStringLiteral("INSERT INTO secretaria.registros_curso (curso_id, nome, vagas, ch_total, "
                       "turno, ano_inicio, semestre_inicio) VALUES (:c, :nome, 50, 3000, 'NOT', :ano, 1)"),
        {{"c", c.curso}, {"nome", nome}, {"ano", ano}});
    // The course can point to its registration only after the registration exists, since the
    // registration needs the course id first.
    FConexao.executar(QStringLiteral("UPDATE secretaria.cursos SET registro_atual = :r WHERE id = :c"),
                      {{"r", c.registro}, {"c", c.curso}});
    // numero is the next free number for this course and year: the first structure for 2020 gets
    // 1, a second one gets 2. State 1 is fixed, with 3000 hours in total and 2400 required.
    c.estrutura = inserir(
        QStringLiteral("INSERT INTO secretaria.estruturas_curriculares (curso_id, ano, numero, estado, ch_total, "
                       "ch_minima_obr) VALUES (:c, :ano, (SELECT coalesce(max(numero), 0) + 1 FROM "
                       "secretaria.estruturas_curriculares WHERE curso_id = :c AND ano = :ano), 1, 3000, 2400)"),
        {{"c", c.curso}, {"ano", ano}});
    return c;
}

int TFabricaTeste::disciplinaNaEstrutura(int estrutura, const QString &codigo, const QString &nome, int ch,
                                         const QString &tipo)
{
    // The discipline takes the faculty of the structure's course; because this is INSERT ...
    // SELECT, a structure id that matches no row inserts nothing.
    const int disciplina = inserir(
        QStringLiteral("INSERT INTO secretaria.disciplinas (codigo, nome, ch_total, faculdade_id) "
                       "SELECT :codigo, :nome, :ch, c.faculdade_id FROM "
                       "secretaria.estruturas_curriculares e JOIN secretaria.cursos c "
                       "ON c.id = e.curso_id WHERE e.id = :e"),
        {{"codigo", codigo}, {"nome", nome}, {"ch", ch}, {"e", estrutura}});
    // The syllabus is dated from 2000-01-01, with text such as "Ementa de CALCULO I".
    const int ementa = inserir(QStringLiteral("INSERT INTO secretaria.ementas (disciplina_id, ementa, vigencia_de) "
                                              "VALUES (:d, :texto, DATE '2000-01-01')"),
                               {{"d", disciplina}, {"texto", QStringLiteral("Ementa de ") + nome}});
    // All of the given hours go to theory; practice is always 0.
    const int grade = inserir(
        QStringLiteral("INSERT INTO secretaria.grade_disciplinar (ementa_id, tipo, ch_teorica, ch_pratica) "
                       "VALUES (:em, :tipo, :ch, 0)"),
        {{"em", ementa}, {"tipo", tipo}, {"ch", ch}});
    // This link row is what puts the entry on the structure; the entry id, not the discipline id,
    // is returned.
    FConexao.executar(
        QStringLiteral("INSERT INTO secretaria.estruturas_grades (estrutura_curricular_id, grade_disciplinar_id) "
                       "VALUES (:e, :g)"),
        {{"e", estrutura}, {"g", grade}});
    return grade;
}

TFabricaTeste::Aluno TFabricaTeste::alunoComVinculo(const QString &nome, const QString &cpf, const Curso &curso,
                                                    const QString &rga, int anoIngresso)
{
    Aluno a;
    // A person with this CPF is reused, so two bonds with one CPF share a person. Status, entry,
    // record and bond are always new.
    a.pessoa = FConexao.valor(QStringLiteral("SELECT id FROM public.pessoas WHERE documento = :cpf"), {{"cpf", cpf}})
                   .toInt();
    if (a.pessoa == 0)
        a.pessoa = inserir(QStringLiteral("INSERT INTO public.pessoas (nome, nome_rg, documento, tipo_documento, sexo, "
                                          "data_nascimento) VALUES (:nome, :nome, :cpf, 'C', 'F', DATE '2001-05-10')"),
                           {{"nome", nome}, {"cpf", cpf}});
    // Status type 2 starts on 1 March of the entry year.
    a.estatus = inserir(QStringLiteral("INSERT INTO public.estatus (pessoa_id, tipo_estatus_id, data_inicio) "
                                       "VALUES (:p, 2, make_date(:ano, 3, 1))"),
                        {{"p", a.pessoa}, {"ano", anoIngresso}});
    const int ingresso = inserir(
        QStringLiteral("INSERT INTO secretaria.ingressos (tipo, ano, semestre) VALUES ('VES', :ano, 1)"),
        {{"ano", anoIngresso}});
    // The student record repeats the name and CPF, with the same fixed sex and birth date as the
    // person.
    a.academico = inserir(QStringLiteral("INSERT INTO secretaria.academicos (estatus_id, ingresso_id, nome, nome_rg, "
                                         "documento, tipo_documento, sexo, data_nascimento) "
                                         "VALUES (:e, :i, :nome, :nome, :cpf, 'C', 'F', DATE '2001-05-10')"),
                          {{"e", a.estatus}, {"i", ingresso}, {"nome", nome}, {"cpf", cpf}});
    // The bond points at the course's registration and structure from Curso, so cursoComEstrutura
    // must have run first.
    a.cursaCurso = inserir(QStringLiteral("INSERT INTO secretaria.cursa_curso (academico_id, registro_curso_id, rga, "
                                          "estrutura_curricular_id) VALUES (:a, :r, :rga, :e)"),
                           {{"a", a.academico}, {"r", curso.registro}, {"rga", rga}, {"e", curso.estrutura}});
    return a;
}

int TFabricaTeste::periodo(int ano, int semestre, int regime, const QString &tipo)
{
    // One academic year per year and regime is reused across calls. A missing one is created
    // running from 1 February to 20 December.
    int anoLetivo = FConexao
                        .valor(QStringLiteral(
                                   "SELECT id FROM secretaria.anos_letivos WHERE ano = :ano AND regime_id = :r"),
                               {{"ano", ano}, {"r", regime}})
                        .toInt();
    if (anoLetivo == 0)
        anoLetivo = inserir(
            QStringLiteral("INSERT INTO secretaria.anos_letivos (regime_id, ano, data_inicio, data_fim) "
                           "VALUES (:r, :ano, make_date(:ano, 2, 1), make_date(:ano, 12, 20))"),
            {{"r", regime}, {"ano", ano}});
    // Semester 1 runs from 1 February to 15 July; any other semester runs from 1 August to 15
    // December. For example, periodo(2021, 2) is named "2/2021" and spans 2021-08-01 to
    // 2021-12-15.
    return inserir(
        QStringLiteral(
            "INSERT INTO secretaria.periodos_letivos (ano_letivo_id, nome, semestre, tipo, data_inicio, data_fim) "
            "VALUES (:al, :nome, :s, :tipo, make_date(:ano, CASE WHEN :s = 1 THEN 2 ELSE 8 END, 1), "
            "make_date(:ano, CASE WHEN :s = 1 THEN 7 ELSE 12 END, 15))"),
        {{"al", anoLetivo},
         {"nome", QStringLiteral("%1/%2").arg(semestre).arg(ano)},
         {"s", semestre},
         {"tipo", tipo},
         {"ano", ano}});
}

int TFabricaTeste::turma(int gradeDisciplinar, int periodo, int curso, int vagas)
{
    // The class is offered in semester 1 and is not cancelled; the curso argument is the
    // responsible course's id.
    const int turma = inserir(
        QStringLiteral("INSERT INTO secretaria.turmas (grade_disciplinar_id, periodo_letivo_id, curso_resp_id, "
                       "semestre_oferta, cancelada) VALUES (:g, :p, :c, 1, false)"),
        {{"g", gradeDisciplinar}, {"p", periodo}, {"c", curso}});
    // Exactly one theory group, T1, holds all the places.
    FConexao.executar(
        QStringLiteral("INSERT INTO secretaria.grupos (turma_id, nome, tipo, vagas) VALUES (:t, 'T1', 'T', :v)"),
        {{"t", turma}, {"v", vagas}});
    return turma;
}

int TFabricaTeste::matricula(int cursaCurso, int turma, int situacao)
{
    // The lowest group id of the class counts as its first group.
    return inserir(QStringLiteral("INSERT INTO secretaria.matriculas (cursa_curso_id, grupo_id, situacao) "
                                  "SELECT :cc, min(id), :s FROM secretaria.grupos WHERE turma_id = :t"),
                   {{"cc", cursaCurso}, {"t", turma}, {"s", situacao}});
}

int TFabricaTeste::ocorrencia(int cursaCurso, const QString &sigla, int periodo, const QDate &data)
{
    // The type is looked up by sigla among level-0 types. Year and semester are copied from the
    // period and its academic year, so nothing is inserted when the sigla or period matches no
    // row.
    return inserir(QStringLiteral("INSERT INTO secretaria.ocorrencias (cursa_curso_id, tipo_ocorrencia_id, data, ano, "
                                  "semestre, periodo_letivo_id) SELECT :cc, t.id, :data, a.ano, p.semestre, p.id "
                                  "FROM secretaria.tipos_ocorrencia t, secretaria.periodos_letivos p "
                                  "JOIN secretaria.anos_letivos a ON a.id = p.ano_letivo_id "
                                  "WHERE t.sigla = :sigla AND t.nivel = 0 AND p.id = :p"),
                   {{"cc", cursaCurso}, {"data", data}, {"sigla", sigla}, {"p", periodo}});
}

void TFabricaTeste::propriedade(const QString &nome, const QString &valor)
{
    // The delete ignores case, so setting "Foo" also replaces an existing "FOO" before the insert.
    FConexao.executar(QStringLiteral("DELETE FROM secretaria.sys_propriedades WHERE upper(propriedade) = upper(:n)"),
                      {{"n", nome}});
    FConexao.executar(QStringLiteral("INSERT INTO secretaria.sys_propriedades (propriedade, valor) VALUES (:n, :v)"),
                      {{"n", nome}, {"v", valor}});
}

int TFabricaTeste::funcionario(const QString &login, const QString &siape, const QString &tipo, bool ativo)
{
    // The document is built from SIAPE and type: login rita, SIAPE 7654321 and type T give person
    // "SERVIDOR RITA" with document "S-7654321T".
    const int pessoa = inserir(
        QStringLiteral("INSERT INTO public.pessoas (nome, nome_rg, documento, tipo_documento, sexo) "
                       "VALUES (:nome, :nome, :doc, 'C', 'M')"),
        {{"nome", QStringLiteral("SERVIDOR ") + login.toUpper()}, {"doc", QStringLiteral("S-") + siape + tipo}});
    // Staff persons get status type 1, with no start date.
    const int estatus = inserir(
        QStringLiteral("INSERT INTO public.estatus (pessoa_id, tipo_estatus_id) VALUES (:p, 1)"), {{"p", pessoa}});
    return inserir(
        QStringLiteral("INSERT INTO cogep.funcionarios (estatus_id, siape, login, ativo, tecnico_docente_estagiario) "
                       "VALUES (:e, :siape, :login, :ativo, :tipo)"),
        {{"e", estatus}, {"siape", siape}, {"login", login}, {"ativo", ativo}, {"tipo", tipo}});
}

int TFabricaTeste::grupo(const QString &nome, int nivel)
{
    // Groups belong to system 9, the same system direito uses for controls.
    return inserir(QStringLiteral("INSERT INTO public.grupo (nome, sistema, nivel) VALUES (:nome, 9, :nivel)"),
                   {{"nome", nome}, {"nivel", nivel}});
}

void TFabricaTeste::membro(int grupo, const QString &siape)
{
    FConexao.executar(QStringLiteral("INSERT INTO public.funcionario_grupo (grupo_id, siape) VALUES (:g, :s)"),
                      {{"g", grupo}, {"s", siape}});
}

void TFabricaTeste::direito(int grupo, const QString &siape, const QString &controle, const QString &area,
                            bool consultar, bool novo, bool editar, bool excluir)
{
    // The control is looked up by name and area within system 9. A missing one is created with its
    // name as the description.
    int idControle = FConexao
                         .valor(QStringLiteral("SELECT id FROM secretaria.sys_controles WHERE nome = :n AND area = :a "
                                               "AND sistema_id = 9"),
                                {{"n", controle}, {"a", area}})
                         .toInt();
    if (idControle == 0)
        idControle = inserir(QStringLiteral("INSERT INTO secretaria.sys_controles (nome, area, descricao, sistema_id) "
                                            "VALUES (:n, :a, :n, 9)"),
                             {{"n", controle}, {"a", area}});
    // the database may already have copied the group's rows for this member
    FConexao.executar(
        QStringLiteral("INSERT INTO secretaria.sys_permissoes (sys_controle_id, funcionario_grupo_grupo_id, "
                       "funcionario_grupo_siape, consultar, novo, editar, excluir, senha_superior) "
                       "VALUES (:c, :g, :s, :con, :nov, :edi, :exc, false) "
                       "ON CONFLICT (sys_controle_id, funcionario_grupo_grupo_id, funcionario_grupo_siape) "
                       "DO UPDATE SET consultar = EXCLUDED.consultar, novo = EXCLUDED.novo, "
                       "editar = EXCLUDED.editar, excluir = EXCLUDED.excluir"),
        {{"c", idControle},
         {"g", grupo},
         {"s", siape.isEmpty() ? QVariant() : QVariant(siape)},
         {"con", consultar},
         {"nov", novo},
         {"edi", editar},
         {"exc", excluir}});
}

void TFabricaTeste::todosOsDireitos(int grupo)
{
    // Crosses every row of sys_controles with every member of the group and upserts all four
    // rights to true; members added later get nothing from this call.
    FConexao.executar(
        QStringLiteral("INSERT INTO secretaria.sys_permissoes (sys_controle_id, funcionario_grupo_grupo_id, "
                       "funcionario_grupo_siape, consultar, novo, editar, excluir)"
                       " SELECT c.id, fg.grupo_id, fg.siape, true, true, true, true FROM secretaria.sys_controles c"
                       " CROSS JOIN public.funcionario_grupo fg WHERE fg.grupo_id = :grupo"
                       " ON CONFLICT ON CONSTRAINT sys_permissoes_controle_grupo_siape_key"
                       " DO UPDATE SET consultar = true, novo = true, editar = true, excluir = true"),
        {{"grupo", grupo}});
}
