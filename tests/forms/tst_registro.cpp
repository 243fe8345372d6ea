/*
 * Runs TRegistro against teste_tipos, a table created once and truncated with its identity reset
 * before every test, so each test's first insert gets id 1. A record has editors bound to columns
 * with vincular and is opened through parameters. It is then put into inserting or editing and
 * written with gravar. linha reads a row back as one string with NULLs spelled out, so a whole row
 * is compared at once. Also checked: a vanished row makes gravar throw, and names that are not
 * plain identifiers are refused.
 */
#include "UnBancoTeste.h"
#include "UnMensagensTeste.h"
#include "forms/UnRegistro.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTest>

// The record layer every screen saves through: editors of each kind to columns and back, NULLs,
// defaults of the table, values set by the screen, and identifiers that are not plain names.
class TstRegistro : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init() { FBanco.executar("TRUNCATE public.teste_tipos RESTART IDENTITY"); }
    void editores_gravam_e_mostram_cada_tipo_de_coluna();
    void vazios_viram_null_e_o_padrao_da_tabela_vale_no_novo_registro();
    void valores_definidos_pela_tela_e_padroes_sao_gravados();
    void registro_removido_por_outra_pessoa_nao_finge_que_salvou();
    void identificadores_que_nao_sao_nomes_simples_sao_recusados();

private:
    struct Editores
    {
        // The editors are children of janela but are also members. Declaring them after it
        // destroys them first, which takes them out of janela before it would delete them.
        QWidget janela;
        QLineEdit nome{&janela};
        QCheckBox ativo{&janela};
        QSpinBox nivel{&janela};
        QDateEdit data{&janela};
        QComboBox tipo{&janela};
        QPlainTextEdit obs{&janela};
        Editores()
        {
            nivel.setRange(0, 99);
            // With the range starting at 0, the text " " makes 0 the empty value, which is saved
            // as NULL. The date's minimum of 1900-01-01 plays the same role.
            nivel.setSpecialValueText(" ");
            data.setMinimumDate(QDate(1900, 1, 1));
            data.setSpecialValueText(" ");
            // The item data, not the text, is what tipo_id stores: index 1, "Segundo", writes 2.
            tipo.addItem("Primeiro", 1);
            tipo.addItem("Segundo", 2);
        }
        void vincular(TRegistro &r)
        {
            r.vincular(&nome, "nome");
            r.vincular(&ativo, "ativo");
            r.vincular(&nivel, "nivel");
            r.vincular(&data, "data");
            r.vincular(&tipo, "tipo_id");
            r.vincular(&obs, "obs");
        }
    };
    QString linha(int id) const;

    TBancoTeste FBanco;
};

void TstRegistro::initTestCase()
{
    QVERIFY2(FBanco.iniciar(), qPrintable(FBanco.erro()));
    // ativo is NOT NULL with no default. criado is NOT NULL with the default 'padrão'.
    FBanco.executar("CREATE TABLE public.teste_tipos (id serial PRIMARY KEY, nome text, ativo boolean NOT NULL,"
                    " nivel integer, data date, tipo_id integer, obs text, criado text NOT NULL DEFAULT 'padrão')");
}

QString TstRegistro::linha(int id) const
{
    // concat_ws skips NULL arguments, and nome has no coalesce, so a NULL nome leaves no field at
    // all. That is why the empty record's row starts with "f".
    return FBanco
        .valor(QStringLiteral("SELECT concat_ws('|', nome, ativo, coalesce(nivel::text, 'NULL'),"
                              " coalesce(data::text, 'NULL'), coalesce(tipo_id::text, 'NULL'),"
                              " coalesce(obs, 'NULL'), criado) FROM public.teste_tipos WHERE id = %1")
                   .arg(id))
        .toString();
}

void TstRegistro::editores_gravam_e_mostram_cada_tipo_de_coluna()
{
    auto sessao = FBanco.novaSessao();
    Editores e;
    TRegistro r(sessao->Conexao);
    r.definirTabela("public.teste_tipos");
    e.vincular(r);
    // A LIMIT 0 query gives the column layout with no rows, and that layout is used for the new
    // record.
    r.inserir(sessao->Conexao.executar("SELECT * FROM public.teste_tipos LIMIT 0").record());
    e.nome.setText("Ana");
    e.ativo.setChecked(true);
    e.nivel.setValue(7);
    e.data.setDate(QDate(2024, 2, 29));
    e.tipo.setCurrentIndex(1);
    e.obs.setPlainText("linha 1\nlinha 2");
    r.gravar();
    QCOMPARE(r.chave().toInt(), 1);
    QCOMPARE(linha(1), QStringLiteral("Ana|t|7|2024-02-29|2|linha 1\nlinha 2|padrão"));

    Editores outros;
    TRegistro aberto(sessao->Conexao);
    aberto.definirTabela("public.teste_tipos");
    outros.vincular(aberto);
    aberto.definirParametros({{"id", 1}});
    QVERIFY(aberto.abrir());
    QCOMPARE(outros.nome.text(), QStringLiteral("Ana"));
    QVERIFY(outros.ativo.isChecked());
    QCOMPARE(outros.nivel.value(), 7);
    QCOMPARE(outros.data.date(), QDate(2024, 2, 29));
    QCOMPARE(outros.tipo.currentText(), QStringLiteral("Segundo"));
    QCOMPARE(outros.obs.toPlainText(), QStringLiteral("linha 1\nlinha 2"));

    aberto.editar();
    outros.nivel.setValue(0); // the special value: empty
    // Minimum date and index -1 are both "empty", so with nivel all three columns become NULL.
    outros.data.setDate(outros.data.minimumDate());
    outros.tipo.setCurrentIndex(-1);
    aberto.gravar();
    QCOMPARE(linha(1), QStringLiteral("Ana|t|NULL|NULL|NULL|linha 1\nlinha 2|padrão"));
}

void TstRegistro::vazios_viram_null_e_o_padrao_da_tabela_vale_no_novo_registro()
{
    auto sessao = FBanco.novaSessao();
    Editores e;
    TRegistro r(sessao->Conexao);
    r.definirTabela("public.teste_tipos");
    e.vincular(r);
    QLineEdit criado(&e.janela); // NOT NULL with a default: left out while empty
    r.vincular(&criado, "criado");
    r.definirParametros({{"id", 99}});
    // No row has id 99, so abrir returns false before the insert.
    QVERIFY(!r.abrir());
    r.inserir();
    QCOMPARE(r.estado(), TRegistro::Estado::Inserindo);
    r.gravar();
    // An unchecked box writes false, which satisfies NOT NULL. The empty nome becomes NULL and is
    // dropped by concat_ws, and the empty criado is left out, so the table default is stored.
    QCOMPARE(linha(r.chave().toInt()), QStringLiteral("f|NULL|NULL|NULL|NULL|padrão"));
    r.cancelar(); // browsing: nothing pending, nothing changes
    QCOMPARE(r.estado(), TRegistro::Estado::Navegando);
}

void TstRegistro::valores_definidos_pela_tela_e_padroes_sao_gravados()
{
    auto sessao = FBanco.novaSessao();
    TRegistro r(sessao->Conexao);
    r.definirTabela("public.teste_tipos");
    // Defaults fill columns of the new record that have no editor, and definirValor sets nome the
    // same way.
    r.definirPadroes({{"tipo_id", 1}, {"ativo", true}});
    r.inserir(sessao->Conexao.executar("SELECT * FROM public.teste_tipos LIMIT 0").record());
    r.definirValor("nome", "sem editor");
    r.gravar();
    QCOMPARE(linha(1), QStringLiteral("sem editor|t|NULL|NULL|1|NULL|padrão"));
    r.editar();
    // A value set while editing goes into the update: criado changes from the default to "depois".
    r.definirValor("criado", "depois");
    r.gravar();
    QCOMPARE(linha(1), QStringLiteral("sem editor|t|NULL|NULL|1|NULL|depois"));
}

void TstRegistro::registro_removido_por_outra_pessoa_nao_finge_que_salvou()
{
    auto sessao = FBanco.novaSessao();
    FBanco.executar("INSERT INTO public.teste_tipos (nome, ativo) VALUES ('Bia', true)");
    QLineEdit nome;
    TRegistro r(sessao->Conexao);
    r.definirTabela("public.teste_tipos");
    r.vincular(&nome, "nome");
    r.definirParametros({{"id", 1}});
    QVERIFY(r.abrir());
    r.editar();
    nome.setText("Bia 2");
    // The row disappears through another connection, so gravar must throw and stay in Editando,
    // keeping what was typed.
    FBanco.executar("DELETE FROM public.teste_tipos");
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, r.gravar());
    QCOMPARE(r.estado(), TRegistro::Estado::Editando);
}

void TstRegistro::identificadores_que_nao_sao_nomes_simples_sao_recusados()
{
    auto sessao = FBanco.novaSessao();
    TRegistro r(sessao->Conexao);
    QLineEdit e;
    // Statement separators, three-part names, quoted names, an empty name and a leading digit must
    // each throw logic_error, as must a column that is not a plain name.
    for (const char *nome : {"teste; DROP TABLE x", "a.b.c", "\"x\"", "", "1abc"})
        QVERIFY_THROWS_EXCEPTION(std::logic_error, r.definirTabela(nome));
    QVERIFY_THROWS_EXCEPTION(std::logic_error, r.vincular(&e, "nome = nome"));
    // A schema-qualified name is quoted part by part.
    QCOMPARE(identificadorSql("secretaria.horarios_aula"), QStringLiteral("\"secretaria\".\"horarios_aula\""));
}

QTEST_MAIN(TstRegistro)
#include "tst_registro.moc"
