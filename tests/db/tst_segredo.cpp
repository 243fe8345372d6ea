/*
 * Checks that TSegredo::apagar wipes secret text and that a connection keeps a password only while
 * a retry may need it. The helper makes a string own its buffer, notes that buffer's address and
 * size, wipes it, and then reads the same memory back. A second test shows that a buffer still
 * shared with another copy, or held in read-only data, is emptied from the string without being
 * written. The connection test runs against the database that initTestCase starts in FBanco.
 */
#include "UnBancoTeste.h"
#include "db/UnSegredo.h"

#include <QTest>
#include <algorithm>

namespace {
// Wipes a string that owns its buffer and tells whether that very buffer now holds only zeros.
template <typename Unidade, typename Texto>
bool zeradoNoLugar(Texto texto)
{
    // Without detaching, the buffer could be shared, and apagar would then only let go of it, as
    // the next test shows; the zero check would then read memory another copy still uses.
    texto.detach();
    const auto *inicio = reinterpret_cast<const Unidade *>(texto.constData());
    // Size is taken before wiping, because afterwards the string is empty.
    const qsizetype tamanho = texto.size();
    TSegredo::apagar(texto);
    // the same buffer is still the string's, so reading it is reading live memory
    return texto.isEmpty() && reinterpret_cast<const Unidade *>(texto.constData()) == inicio
        && std::all_of(inicio, inicio + tamanho, [](Unidade u) { return u == 0; });
}
} // namespace

class TstSegredo : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY2(FBanco.iniciar(), qPrintable(FBanco.erro())); }
    void apagar_zera_o_texto_onde_ele_esta();
    void apagar_so_larga_um_texto_que_outra_copia_ainda_usa();
    void conexao_aberta_nao_guarda_a_senha_e_a_tentativa_falha_guarda_para_repetir();

private:
    TBancoTeste FBanco;
};

void TstSegredo::apagar_zera_o_texto_onde_ele_esta()
{
    // Both string types are covered: char16_t matches QString's UTF-16 units and char matches
    // QByteArray's bytes.
    QVERIFY(zeradoNoLugar<char16_t>(QString::fromUtf8("senha com acentuação §")));
    QVERIFY(zeradoNoLugar<char>(QByteArray("conta-da-biblioteca")));
}

void TstSegredo::apagar_so_larga_um_texto_que_outra_copia_ainda_usa()
{
    const QString original = QString::fromLatin1("ainda em uso");
    // Through Qt's implicit sharing, copia and original use one buffer here, so apagar must not
    // zero it.
    QString copia = original;
    TSegredo::apagar(copia);
    QVERIFY(copia.isEmpty());
    QCOMPARE(original, QStringLiteral("ainda em uso"));
    const QByteArray bytes("ainda em uso");
    QByteArray copiaBytes = bytes;
    TSegredo::apagar(copiaBytes);
    QVERIFY(copiaBytes.isEmpty());
    QCOMPARE(bytes, QByteArray("ainda em uso"));
    // text in the program's read-only data is never written to (that would crash)
    QString literal = QStringLiteral("literal");
    TSegredo::apagar(literal);
    QVERIFY(literal.isEmpty());
}

void TstSegredo::conexao_aberta_nao_guarda_a_senha_e_a_tentativa_falha_guarda_para_repetir()
{
    TConexao c;
    c.definirServidor(FBanco.servidor());
    c.definirUsuario(QStringLiteral("postgres"));
    c.definirSenha(QString::fromLatin1("s3nha"));
    c.definirBanco(QStringLiteral("banco_que_nao_existe"));
    // Connecting to a missing database throws ErroBanco, and the password stays set so the next
    // conectar can use it.
    QVERIFY_THROWS_EXCEPTION(ErroBanco, c.conectar());
    QCOMPARE(c.database().password(), QStringLiteral("s3nha"));
    c.definirBanco(FBanco.nome());
    c.conectar();
    QVERIFY(c.conectado());
    // Once the connection is open the password is cleared, yet the query below still runs on that
    // connection.
    QCOMPARE(c.database().password(), QString());
    QCOMPARE(c.valor("SELECT 1").toInt(), 1);
}

QTEST_MAIN(TstSegredo)
#include "tst_segredo.moc"
