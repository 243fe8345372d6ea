/*
 * Builds a ribbon-like toolbar: a horizontal row of group frames, each holding a row of tool
 * buttons over a centred caption. A group is created the first time its name is used and is kept
 * in FGrupos for later buttons and for mostrarGrupo. Until adicionarEspaco sets FDireita, new
 * groups go before the trailing stretch, with a vertical separator between groups. After that,
 * they are appended behind the stretch, at the right end.
 */
#include "UnBarraFerramentas.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Long captions take two lines under the icon, as ribbons do, instead of being cut short when the
// window is narrow.
QString emDuasLinhas(const QString &texto)
{
    // Captions of up to 14 characters stay on one line.
    if (texto.size() <= 14)
        return texto;
    // The split uses the space nearest the middle. "Salvar e Fechar" has 15 characters, so the
    // middle is 7. The spaces at 6 and 8 are equally near, and the strict < keeps the first,
    // giving "Salvar\ne Fechar".
    qsizetype melhor = -1;
    for (qsizetype i = texto.indexOf(u' '); i >= 0; i = texto.indexOf(u' ', i + 1))
        if (melhor < 0 || qAbs(i - texto.size() / 2) < qAbs(melhor - texto.size() / 2))
            melhor = i;
    // A single long word has no space and stays on one line.
    if (melhor < 0)
        return texto;
    QString r = texto;
    r[melhor] = u'\n';
    return r;
}
} // namespace

TBarraFerramentas::TBarraFerramentas(const QString &nome, QWidget *parent) : QFrame(parent)
{
    setObjectName(nome);
    FLayout = new QHBoxLayout(this);
    FLayout->setContentsMargins(6, 4, 6, 2);
    FLayout->setSpacing(0);
    // The stretch is always the last item of the left side. Groups and separators are inserted at
    // count() - 1, which keeps them before it.
    FLayout->addStretch();
}

QToolButton *TBarraFerramentas::botao(const QString &grupo, const QString &nome, const QString &texto, TIcone figura,
                                      const QString &dica)
{
    QFrame *g = FGrupos.value(grupo);
    if (!g) {
        // The first group gets no separator, and neither do groups added after adicionarEspaco.
        if (!FGrupos.isEmpty() && !FDireita) {
            auto *linha = new QFrame(this);
            linha->setObjectName(QStringLiteral("separador"));
            linha->setFrameShape(QFrame::VLine);
            linha->setFrameShadow(QFrame::Plain);
            FLayout->insertWidget(FLayout->count() - 1, linha);
        }
        g = new QFrame(this);
        // The object name is "grupo" plus the caption without spaces, so "Salvar e Novo" gives
        // "grupoSalvareNovo".
        g->setObjectName(QStringLiteral("grupo") + QString(grupo).remove(u' '));
        auto *coluna = new QVBoxLayout(g);
        coluna->setContentsMargins(4, 0, 8, 0);
        coluna->setSpacing(1);
        auto *linha = new QHBoxLayout;
        linha->setSpacing(2);
        coluna->addLayout(linha);
        auto *titulo = new QLabel(grupo, g);
        titulo->setProperty("tituloGrupo", true);
        titulo->setAlignment(Qt::AlignHCenter);
        coluna->addWidget(titulo);
        // Appending after the stretch leaves the stretch between the left and right groups.
        if (FDireita)
            FLayout->addWidget(g);
        else
            FLayout->insertWidget(FLayout->count() - 1, g);
        FGrupos.insert(grupo, g);
    }
    auto *b = new QToolButton(g);
    b->setObjectName(nome);
    b->setText(emDuasLinhas(texto));
    // The accessible name uses the original text, without the line break and without the '&'
    // mnemonic marker, so "&Novo" is read as "Novo".
    b->setAccessibleName(QString(texto).remove(u'&'));
    b->setIcon(icone(figura));
    b->setIconSize(QSize(24, 24));
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setAutoRaise(true);
    b->setMinimumWidth(64);
    // Tab focus only: clicking a button does not take focus away from the field being edited.
    b->setFocusPolicy(Qt::TabFocus);
    if (!dica.isEmpty())
        b->setToolTip(dica);
    // Item 0 of the group's column is the button row added before the caption.
    auto *linha = static_cast<QHBoxLayout *>(static_cast<QVBoxLayout *>(g->layout())->itemAt(0)->layout());
    // icons stay on one line when some captions take two
    linha->addWidget(b, 0, Qt::AlignTop);
    return b;
}

void TBarraFerramentas::mostrarGrupo(const QString &grupo, bool visivel)
{
    // An unknown group name is ignored.
    if (QFrame *g = FGrupos.value(grupo))
        g->setVisible(visivel);
}

QVBoxLayout *TBarraFerramentas::colunaDaPagina(QWidget *pagina)
{
    auto *coluna = new QVBoxLayout(pagina);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(0);
    // The toolbar is added first, with no margins or spacing, so it spans the page edge to edge.
    coluna->addWidget(this);
    return coluna;
}

void TBarraFerramentas::adicionarEspaco()
{
    // the stretch that closed the row now separates the groups before it from those after
    FDireita = true;
}
