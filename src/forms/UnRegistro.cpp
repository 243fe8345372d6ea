/*
 * Keeps one record of a screen in step with its bound editors and with one row of one PostgreSQL
 * table. abrir or carregar fills FOriginal and FAtual and shows them through mostrar; editar or
 * inserir then switch to an editing state in which valor and registro read the editors directly.
 * gravar copies the editors into FAtual and turns the bound and defined columns into one INSERT or
 * UPDATE with bound values. The row's xmin is read in the same statement as the row (comVersao)
 * and required in the UPDATE's WHERE, so a stale save writes nothing and throws. gravarCom
 * snapshots the state and puts it back when a save throws.
 */
#include "UnRegistro.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSpinBox>
#include <QSqlField>
#include <QSqlQuery>
#include <QTextEdit>

QString identificadorSql(const QString &nome)
{
    static const QRegularExpression forma(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z_][A-Za-z0-9_]*)?$"));
    if (!forma.match(nome).hasMatch())
        throw std::logic_error(QStringLiteral("not a plain SQL identifier: %1").arg(nome).toStdString());
    return u'"' + QString(nome).replace(u'.', QStringLiteral("\".\"")) + u'"';
}

namespace {

// An invalid QVariant and a null one both count as NULL for reading and writing editors.
bool nulo(const QVariant &v) { return !v.isValid() || v.isNull(); }

// a spin or date box at its minimum shows its specialValueText: that is the empty value
bool vazioEspecial(const QAbstractSpinBox *s) { return !s->specialValueText().isEmpty(); }

// Empty text gives an invalid QVariant, so a blank field is written as NULL rather than as an
// empty string; an editor of any other kind throws logic_error.
QVariant lerEditor(const QWidget *w)
{
    if (auto *e = qobject_cast<const QLineEdit *>(w))
        return e->text().isEmpty() ? QVariant() : QVariant(e->text());
    if (auto *e = qobject_cast<const QPlainTextEdit *>(w))
        return e->toPlainText().isEmpty() ? QVariant() : QVariant(e->toPlainText());
    if (auto *e = qobject_cast<const QTextEdit *>(w))
        return e->toPlainText().isEmpty() ? QVariant() : QVariant(e->toPlainText());
    if (auto *e = qobject_cast<const QCheckBox *>(w))
        return e->isChecked();
    if (auto *e = qobject_cast<const QComboBox *>(w)) {
        // With no item selected, only the typed text of an editable list counts as a value.
        if (e->currentIndex() < 0)
            return e->isEditable() && !e->currentText().isEmpty() ? QVariant(e->currentText()) : QVariant();
        const QVariant dado = e->currentData();
        if (dado.isValid())
            return dado;
        return e->currentText().isEmpty() ? QVariant() : QVariant(e->currentText());
    }
    if (auto *e = qobject_cast<const QDateTimeEdit *>(w)) {
        // A box at its minimum that shows specialValueText is the NULL that escreverEditor put
        // there.
        if (vazioEspecial(e) && e->dateTime() == e->minimumDateTime())
            return {};
        // The kind follows the shown sections: a format like "HH:mm" has time sections and no date
        // sections, so it gives a QTime; date only gives a QDate.
        if (e->displayedSections() & QDateTimeEdit::TimeSections_Mask)
            return (e->displayedSections() & QDateTimeEdit::DateSections_Mask) ? QVariant(e->dateTime())
                                                                               : QVariant(e->time());
        return e->date();
    }
    if (auto *e = qobject_cast<const QSpinBox *>(w))
        return vazioEspecial(e) && e->value() == e->minimum() ? QVariant() : QVariant(e->value());
    if (auto *e = qobject_cast<const QDoubleSpinBox *>(w))
        return vazioEspecial(e) && e->value() == e->minimum() ? QVariant() : QVariant(e->value());
    throw std::logic_error(QStringLiteral("editor of an unsupported kind: %1").arg(w->objectName()).toStdString());
}

// Inverse of lerEditor: NULL becomes empty text, unchecked, or the minimum, which lerEditor reads
// back as NULL when the box has a specialValueText.
void escreverEditor(QWidget *w, const QVariant &v)
{
    if (auto *e = qobject_cast<QLineEdit *>(w)) {
        e->setText(nulo(v) ? QString() : v.toString());
        // Puts the cursor at the start so a long value shows its beginning.
        e->setCursorPosition(0);
    } else if (auto *e = qobject_cast<QPlainTextEdit *>(w)) {
        e->setPlainText(nulo(v) ? QString() : v.toString());
    } else if (auto *e = qobject_cast<QTextEdit *>(w)) {
        e->setPlainText(nulo(v) ? QString() : v.toString());
    } else if (auto *e = qobject_cast<QCheckBox *>(w)) {
        e->setChecked(!nulo(v) && v.toBool());
    } else if (auto *e = qobject_cast<QComboBox *>(w)) {
        // The lookup tries the item data as given, then the data as text (an integer 5 against
        // item data "5"), then the visible text; -1 clears the selection.
        int i = -1;
        if (!nulo(v)) {
            i = e->findData(v);
            if (i < 0)
                i = e->findData(v.toString());
            if (i < 0)
                i = e->findText(v.toString());
        }
        e->setCurrentIndex(i);
        // An editable list with no matching item still shows the value as typed text.
        if (i < 0 && e->isEditable())
            e->setEditText(nulo(v) ? QString() : v.toString());
    } else if (auto *e = qobject_cast<QDateTimeEdit *>(w)) {
        if (nulo(v))
            e->setDateTime(e->minimumDateTime());
        else if (v.typeId() == QMetaType::QTime)
            e->setTime(v.toTime());
        else if (v.typeId() == QMetaType::QDate)
            e->setDate(v.toDate());
        else
            e->setDateTime(v.toDateTime());
    } else if (auto *e = qobject_cast<QSpinBox *>(w)) {
        e->setValue(nulo(v) ? e->minimum() : v.toInt());
    } else if (auto *e = qobject_cast<QDoubleSpinBox *>(w)) {
        e->setValue(nulo(v) ? e->minimum() : v.toDouble());
    } else {
        throw std::logic_error(QStringLiteral("editor of an unsupported kind: %1").arg(w->objectName()).toStdString());
    }
}

// Keeps the field names and clears the values, so later inserts and cancels still know the
// columns.
QSqlRecord vazio(const QSqlRecord &campos)
{
    QSqlRecord r = campos;
    r.clearValues();
    return r;
}

} // namespace

TRegistro::TRegistro(TConexao &conexao) : FConexao(conexao) { }

void TRegistro::definirTabela(const QString &tabela, const QString &chave)
{
    // Both names are checked here, so a bad identifier fails when the screen is set up rather than
    // at its first save.
    identificadorSql(tabela);
    identificadorSql(chave);
    FTabela = tabela;
    FChave = chave;
}

void TRegistro::vincular(QWidget *editor, const QString &coluna)
{
    identificadorSql(coluna);
    FVinculos << Vinculo{editor, coluna};
}

namespace {
// Alias of the extra column comVersao adds; ler takes it out before the record reaches the screen.
const QString ColunaVersao = QStringLiteral("versao_registro");
} // namespace

// Wraps the screen's SELECT as the subquery r and adds the xmin of the table row with the same
// key. The SELECT must give the key column under its own name. Without a table the SQL is returned
// unchanged and no version is ever read.
QString TRegistro::comVersao(const QString &sql) const
{
    if (FTabela.isEmpty())
        return sql;
    // in the same statement as the row, so that both are of one moment
    return QStringLiteral("SELECT r.*, (SELECT v.xmin::text FROM %1 v WHERE v.%2 = r.%2) AS %3 FROM (\n%4\n) r")
        .arg(identificadorSql(FTabela), identificadorSql(FChave), ColunaVersao, sql);
}

// Only the first row is used. With no row, the record keeps the columns with empty values; FVersao
// is set only when a row came back and the version column is there.
QSqlRecord TRegistro::ler(const QString &sql, const Parametros &parametros, bool &achou)
{
    QSqlQuery q = FConexao.executar(sql, parametros);
    achou = q.next();
    QSqlRecord r = achou ? q.record() : vazio(q.record());
    const int coluna = r.indexOf(ColunaVersao);
    FVersao = achou && coluna >= 0 ? r.value(coluna).toString() : QString();
    if (coluna >= 0)
        r.remove(coluna);
    return r;
}

bool TRegistro::abrir()
{
    QString sql = FSql;
    if (sql.isEmpty()) {
        if (FTabela.isEmpty())
            throw std::logic_error("TRegistro::abrir without SQL nor table");
        // The default SELECT uses the key name as its placeholder: with key "id" it reads WHERE
        // "id" = :id, so FParametros must hold "id".
        sql = QStringLiteral("SELECT * FROM %1 WHERE %2 = :%3")
                  .arg(identificadorSql(FTabela), identificadorSql(FChave), FChave);
    }
    bool achou = false;
    FOriginal = ler(comVersao(sql), FParametros, achou);
    FAtual = FOriginal;
    FDefinidos.clear();
    // With no row the state is Fechado and mostrar empties every bound editor.
    FEstado = achou ? Estado::Navegando : Estado::Fechado;
    mostrar();
    return achou;
}

// A list row brings no version, so FVersao is cleared and editar reads the row again before
// editing.
void TRegistro::carregar(const QSqlRecord &linha)
{
    FOriginal = FAtual = linha;
    FVersao.clear();
    FDefinidos.clear();
    FEstado = Estado::Navegando;
    mostrar();
}

// Rereads the row by its original key and throws MsgRemovidoPorOutro when it is gone. Only columns
// already in FOriginal are overwritten, and FAtual is reset to them, so any values not yet saved
// are dropped.
void TRegistro::lerDeNovo()
{
    bool achou = false;
    const QSqlRecord agora = ler(comVersao(QStringLiteral("SELECT * FROM %1 WHERE %2 = :chave_registro")
                                               .arg(identificadorSql(FTabela), identificadorSql(FChave))),
                                 {{QStringLiteral("chave_registro"), FOriginal.value(FChave)}}, achou);
    if (!achou)
        throw std::runtime_error(MsgRemovidoPorOutro.toStdString());
    // the list's own columns (captions of other tables) stay as they are
    for (int i = 0; i < agora.count(); ++i)
        if (FOriginal.indexOf(agora.fieldName(i)) >= 0)
            FOriginal.setValue(agora.fieldName(i), agora.value(i));
    FAtual = FOriginal;
    mostrar();
}

// Ignored unless browsing; the reread happens only when the version is unknown and a table is set.
void TRegistro::editar()
{
    if (FEstado != Estado::Navegando)
        return;
    if (FVersao.isEmpty() && !FTabela.isEmpty())
        lerDeNovo();
    FEstado = Estado::Editando;
}

// campos only supplies the column layout; each default is added as a column when missing and
// marked in FDefinidos, so it is written even without a bound editor.
void TRegistro::inserir(const QSqlRecord &campos)
{
    if (!campos.isEmpty())
        FOriginal = campos;
    FAtual = FOriginal = vazio(FOriginal);
    FVersao.clear();
    FDefinidos.clear();
    FEstado = Estado::Inserindo;
    for (auto it = FPadroes.cbegin(); it != FPadroes.cend(); ++it) {
        if (FAtual.indexOf(it.key()) < 0)
            FAtual.append(QSqlField(it.key()));
        FAtual.setValue(it.key(), it.value());
        FDefinidos.insert(it.key());
    }
    mostrar();
}

// Cancelling an insert leaves a closed, empty record; cancelling an edit returns to the original
// values and to browsing; in other states the editors are just shown again.
void TRegistro::cancelar()
{
    if (FEstado == Estado::Inserindo) {
        FAtual = FOriginal = vazio(FOriginal);
        FEstado = Estado::Fechado;
    } else {
        FAtual = FOriginal;
        if (FEstado == Estado::Editando)
            FEstado = Estado::Navegando;
    }
    FDefinidos.clear();
    mostrar();
}

// Unlike cancelar, mostrar is not called, so the editors keep what they showed.
void TRegistro::fechar()
{
    FAtual = FOriginal = vazio(FOriginal);
    FVersao.clear();
    FDefinidos.clear();
    FEstado = Estado::Fechado;
}

// While editing, the first binding of the column with a live editor wins; a destroyed editor,
// tracked by QPointer, falls back to FAtual.
QVariant TRegistro::valor(const QString &coluna) const
{
    if (editando())
        for (const auto &v : FVinculos)
            if (v.coluna == coluna && v.editor)
                return lerEditor(v.editor);
    return FAtual.value(coluna);
}

void TRegistro::definirValor(const QString &coluna, const QVariant &valor)
{
    // The column may end up inside an INSERT or UPDATE, so its name is checked here.
    identificadorSql(coluna);
    if (FAtual.indexOf(coluna) < 0)
        FAtual.append(QSqlField(coluna));
    FAtual.setValue(coluna, valor);
    FDefinidos.insert(coluna);
    for (const auto &v : FVinculos)
        if (v.coluna == coluna && v.editor)
            escreverEditor(v.editor, valor);
}

// Only columns already in FAtual take the editors' values; unlike lerEditores, a bound column
// missing from FAtual is not added.
QSqlRecord TRegistro::registro() const
{
    QSqlRecord r = FAtual;
    if (editando())
        for (const auto &v : FVinculos)
            if (v.editor && r.indexOf(v.coluna) >= 0)
                r.setValue(v.coluna, lerEditor(v.editor));
    return r;
}

// Adds any bound column missing from FAtual, so every live editor's value reaches gravar.
void TRegistro::lerEditores()
{
    for (const auto &v : FVinculos) {
        if (!v.editor)
            continue;
        if (FAtual.indexOf(v.coluna) < 0)
            FAtual.append(QSqlField(v.coluna));
        FAtual.setValue(v.coluna, lerEditor(v.editor));
    }
}

// A bound column missing from FAtual gives an invalid value, which empties its editor.
void TRegistro::mostrar()
{
    for (const auto &v : FVinculos)
        if (v.editor)
            escreverEditor(v.editor, FAtual.value(v.coluna));
}

// Bound columns come first in binding order, then the defined ones; each name appears once.
QStringList TRegistro::colunasGravadas() const
{
    QStringList colunas;
    for (const auto &v : FVinculos)
        if (v.editor && !colunas.contains(v.coluna))
            colunas << v.coluna;
    for (const QString &c : FDefinidos)
        if (!colunas.contains(c))
            colunas << c;
    return colunas;
}

void TRegistro::gravar()
{
    // Outside editing nothing is written and the state is left as it is.
    if (!editando())
        return;
    if (FTabela.isEmpty())
        throw std::logic_error("TRegistro::gravar without a table");
    // The editors are copied first so that the columns below are posted with what the person
    // typed.
    lerEditores();
    Parametros p;
    QStringList nomes, valores;
    const QStringList colunas = colunasGravadas();
    if (FEstado == Estado::Inserindo) {
        for (const QString &c : colunas) {
            // an empty column is left out so that the table's default applies
            if (nulo(FAtual.value(c)))
                continue;
            // Placeholders are numbered by the parameters already added, so the third written
            // column gets :v2, whatever its name.
            const QString marca = QStringLiteral("v%1").arg(p.size());
            nomes << identificadorSql(c);
            valores << u':' + marca;
            p.insert(marca, FAtual.value(c));
        }
        // When every column is NULL the row takes all table defaults. RETURNING the key and xmin
        // lets a later UPDATE of the new row check its version without reading it again.
        const QString sql = nomes.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES RETURNING %2, xmin::text")
                                                  .arg(identificadorSql(FTabela), identificadorSql(FChave))
                                            : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING %4, xmin::text")
                                                  .arg(identificadorSql(FTabela), nomes.join(QStringLiteral(", ")),
                                                       valores.join(QStringLiteral(", ")), identificadorSql(FChave));
        QSqlQuery q = FConexao.executar(sql, p);
        // When no row comes back, the key and version stay as they were.
        if (q.next()) {
            if (FAtual.indexOf(FChave) < 0)
                FAtual.append(QSqlField(FChave));
            FAtual.setValue(FChave, q.value(0));
            FVersao = q.value(1).toString();
        }
    } else {
        QStringList pares;
        for (const QString &c : colunas) {
            // The key column is never set; the row is found by its original key in atualizar.
            if (c == FChave)
                continue;
            const QString marca = QStringLiteral("v%1").arg(p.size());
            pares << identificadorSql(c) + QStringLiteral(" = :") + marca;
            p.insert(marca, FAtual.value(c));
        }
        // With no column to set, no statement runs and the version stays as read.
        if (!pares.isEmpty())
            atualizar(pares, p);
    }
    // Reached only when nothing threw, so a refused save stays in the editing state.
    FOriginal = FAtual;
    FDefinidos.clear();
    FEstado = Estado::Navegando;
}

// Requires a known version; the UPDATE matches both key and xmin, and the new xmin it returns
// becomes the version for the next save. parametros is taken by value, so the caller's map is not
// changed.
void TRegistro::atualizar(const QStringList &pares, Parametros parametros)
{
    if (FVersao.isEmpty())
        throw std::logic_error("TRegistro: the row was read without its version (does the SELECT give the key?)");
    const QString tabela = identificadorSql(FTabela), chave = identificadorSql(FChave);
    parametros.insert(QStringLiteral("chave_registro"), FOriginal.value(FChave));
    parametros.insert(QStringLiteral("versao_lida"), FVersao);
    QSqlQuery q = FConexao.executar(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = :chave_registro AND xmin::text = "
                                                   ":versao_lida RETURNING xmin::text")
                                        .arg(tabela, pares.join(QStringLiteral(", ")), chave),
                                    parametros);
    if (q.next()) {
        FVersao = q.value(0).toString();
        return;
    }
    // nothing written: tell a row changed by someone else from one that is gone
    const bool existe = FConexao
                            .valor(QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1 WHERE %2 = :chave_registro)")
                                       .arg(tabela, chave),
                                   {{QStringLiteral("chave_registro"), FOriginal.value(FChave)}})
                            .toBool();
    throw std::runtime_error((existe ? MsgAlteradoPorOutro : MsgRemovidoPorOutro).toStdString());
}

// Puts back every field that a post changes; the editors are not rewritten.
void TRegistro::restaurar(const Situacao &s)
{
    FVersao = s.versao;
    FEstado = s.estado;
    FAtual = s.atual;
    FOriginal = s.original;
    FDefinidos = s.definidos;
}

// Snapshots the state before the save, catches any exception, restores the snapshot and rethrows
// it unchanged; the editors still hold the typed values.
void TRegistro::gravarCom(const std::function<void()> &gravacao)
{
    const Situacao antes = situacao();
    try {
        gravacao();
    } catch (...) {
        restaurar(antes);
        throw;
    }
}
