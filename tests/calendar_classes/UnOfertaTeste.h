#pragma once

#include "UnBancoTeste.h"
#include "UnFabricaTeste.h"
#include "forms/UnLista.h"

#include <QHeaderView>
#include <QTableView>
#include <QTest>

// An offering to work on: a period with three classes of one course taught by one teacher.
//  - "ALGEBRA" has a theory and a practical group, three active enrolments already closed into the
//    history (one approved), one enrolment cancelled before, and a teaching plan;
//  - "BIOLOGIA" has nothing;
//  - "CALCULO" has one enrolment closed into the history, which nothing here touches.
namespace TOfertaTeste {

struct Oferta
{
    int periodo = 0, curso = 0, professor = 0;
    int algebra = 0, biologia = 0, calculo = 0;
    int teoria = 0, pratica = 0; // ALGEBRA's groups
    QList<int> vinculos;
};

inline int grupoPratico(const TBancoTeste &banco, int turma, int vagas)
{
    return banco.conexao()
        .valor(QStringLiteral("INSERT INTO secretaria.grupos (turma_id, nome, tipo, vagas, vagas_fora) "
                              "VALUES (:t, 'P1', 'P', :v, 2) RETURNING id"),
               {{QStringLiteral("t"), turma}, {QStringLiteral("v"), vagas}})
        .toInt();
}

inline Oferta montar(const TBancoTeste &banco, int ano = 2026, int semestre = 2)
{
    TFabricaTeste f(banco);
    Oferta o;
    const auto curso = f.cursoComEstrutura(QStringLiteral("C%1").arg(ano), QStringLiteral("ENGENHARIA %1").arg(ano));
    o.curso = curso.curso;
    o.periodo = f.periodo(ano, semestre);
    o.professor = f.funcionario(QStringLiteral("prof%1").arg(ano), QString::number(ano * 1000 + 1),
                                QStringLiteral("D"));
    const auto turma = [&](const char *codigo, const char *nome, int vagas) {
        const int grade = f.disciplinaNaEstrutura(curso.estrutura, QString::fromLatin1(codigo) + QString::number(ano),
                                                  QString::fromLatin1(nome), 60);
        const int t = f.turma(grade, o.periodo, curso.curso, vagas);
        banco.conexao().executar(QStringLiteral("UPDATE secretaria.turmas SET docente_resp_id = :p WHERE id = :t"),
                                 {{QStringLiteral("p"), o.professor}, {QStringLiteral("t"), t}});
        return t;
    };
    o.algebra = turma("A", "ALGEBRA", 30);
    o.biologia = turma("B", "BIOLOGIA", 10);
    o.calculo = turma("C", "CALCULO", 20);
    o.teoria = banco.conexao()
                   .valor(QStringLiteral("SELECT id FROM secretaria.grupos WHERE turma_id = :t"),
                          {{QStringLiteral("t"), o.algebra}})
                   .toInt();
    o.pratica = grupoPratico(banco, o.algebra, 15);
    for (int i = 0; i < 4; ++i)
        o.vinculos << f.alunoComVinculo(QStringLiteral("ALUNO %1 %2").arg(ano).arg(i), TFabricaTeste::cpf(ano * 10 + i),
                                        curso, QStringLiteral("%1ENG%2").arg(ano).arg(i))
                          .cursaCurso;
    f.matricula(o.vinculos[0], o.algebra);
    f.matricula(o.vinculos[1], o.algebra);
    f.matricula(o.vinculos[3], o.algebra, 2);
    f.matricula(o.vinculos[0], o.calculo);
    banco.conexao().executar(
        QStringLiteral("INSERT INTO secretaria.matriculas (cursa_curso_id, grupo_id, situacao) VALUES (:cc, :g, 1)"),
        {{QStringLiteral("cc"), o.vinculos[2]}, {QStringLiteral("g"), o.pratica}});
    banco.conexao().executar(
        QStringLiteral("UPDATE secretaria.matriculas SET nota_final = 9 WHERE cursa_curso_id = :cc AND situacao = 1"),
        {{QStringLiteral("cc"), o.vinculos[0]}});
    banco.conexao().executar(QStringLiteral("INSERT INTO secretaria.planos_ensino (turma_id) VALUES (:t)"),
                             {{QStringLiteral("t"), o.algebra}});
    banco.conexao().executar(
        QStringLiteral("SELECT secretaria.encerrar_turma_secretaria(g.id) FROM secretaria.grupos g "
                       "WHERE g.turma_id IN (:t, :c) AND g.tipo = 'T'"),
        {{QStringLiteral("t"), o.algebra}, {QStringLiteral("c"), o.calculo}});
    return o;
}

// The values of a field of the list, top to bottom.
inline QVariantList coluna(TLista *lista, const QString &campo)
{
    QVariantList r;
    for (int i = 0; i < lista->modelo()->rowCount(); ++i)
        r << lista->modelo()->record(i).value(campo);
    return r;
}

// A person's click on the header of the column at secao.
inline void clicarCabecalho(QTableView *grade, int secao)
{
    QHeaderView *h = grade->horizontalHeader();
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(secao) + 4, 4));
}

// Whether the values go up (or down) from row to row.
inline bool emOrdem(const QVariantList &valores, bool descendente)
{
    for (int i = 1; i < valores.size(); ++i) {
        const auto c = QVariant::compare(valores[i - 1], valores[i]);
        if (c == (descendente ? QPartialOrdering::Less : QPartialOrdering::Greater))
            return false;
    }
    return true;
}

} // namespace TOfertaTeste
