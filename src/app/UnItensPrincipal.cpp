/*
 * Holds the main window's catalogue of cards, table entries and report links as plain data, built
 * once by montarItens and cached in a function-local static by itens. Each item carries its page,
 * group header, initial state flags and icon. grupos derives a page's headers from the catalogue,
 * except for the reports page. controles maps right names to the object names they enable, and
 * three further lists name items hidden or disabled for particular users. These lists refer to
 * items only through object-name strings, so a renamed item must be renamed in every list that
 * names it.
 */
#include "UnItensPrincipal.h"

namespace TItensPrincipal {

namespace {

// No icon: report links are text only.
constexpr QStyle::StandardPixmap SemIcone = QStyle::SP_CustomBase;

// The braces follow the member order of Item (nome, legenda, titulo, detalhe, pagina, grupo,
// estado, icone, tipo). Reordering Item's QString members would silently swap these values. titulo
// and detalhe default to empty.
Item cartao(Pagina pagina, const QString &grupo, const QString &nome, const QString &legenda, int estado,
            QStyle::StandardPixmap icone, const QString &titulo = {}, const QString &detalhe = {})
{
    return {nome, legenda, titulo, detalhe, pagina, grupo, estado, icone, Tipo::Cartao};
}

// The caption serves as both legenda and titulo and the examples become detalhe. For instance
// btEstadoCivil gets titulo "Estado civil" and detalhe "Solteiro, casado, etc...". Every entry
// sits on the Tabelas page under the group "Tabelas", starts Limpo and uses the detailed-view
// icon.
Item tabela(const QString &nome, const QString &titulo, const QString &exemplos)
{
    return {nome,
            titulo,
            titulo,
            exemplos,
            Pagina::Tabelas,
            QStringLiteral("Tabelas"),
            Limpo,
            QStyle::SP_FileDialogDetailedView,
            Tipo::Tabela};
}

// Links carry no title or detail and use SemIcone, so they show only their caption.
Item link(Pagina pagina, const QString &grupo, const QString &nome, const QString &legenda, int estado)
{
    return {nome, legenda, {}, {}, pagina, grupo, estado, SemIcone, Tipo::Link};
}

QList<Item> montarItens()
{
    using P = Pagina;
    using S = QStyle;
    // G turns a UTF-8 literal into a QString. R fixes the page to Relatorios and takes its
    // arguments as nome, legenda, grupo, with estado defaulting to Limpo. So R("btRel39", ...,
    // "Aluno") starts Limpo, while the calls that pass Normal start with state 0.
    const auto G = [](const char *g) { return QString::fromUtf8(g); };
    const auto R = [](const char *nome, const char *legenda, const char *grupo, int estado = Limpo) {
        return link(P::Relatorios, QString::fromUtf8(grupo), QString::fromUtf8(nome), QString::fromUtf8(legenda),
                    estado);
    };
    // Items are appended page by page, and within a page group by group. grupos relies on this
    // order to list headers as they first appear.
    QList<Item> l;

    // Gerência de dados acadêmicos
    const QString matriculas = G("Matriculas"), auditoria = G("Auditoria"), enade = G("ENADE"),
                  usuarios = G("Controle de usuários"), turmas = G("Turmas"),
                  aproveitamento = G("Aproveitamento de estudos");
    // States are bit flags combined with |. btPermissoes gets Desligado | Limpo = 1 | 4 = 5, and
    // btAcompanhamento gets Desligado | Oculto = 3, so it starts both disabled and hidden. Only
    // btAcademico and btDesempenho pass their own title and detail; the other cards show their
    // caption.
    l << cartao(P::Gerencia, matriculas, "btAcademico", G("Lista de acadêmicos por curso, ano e faculdade"), Desligado,
                S::SP_FileDialogListView, G("Acadêmicos"), G("Lista de acadêmicos por curso, ano e faculdade"))
      << cartao(P::Gerencia, matriculas, "btMatricularLote", G("Matricular em lote"), Desligado,
                S::SP_FileDialogNewFolder)
      << cartao(P::Gerencia, matriculas, "btExclusaoDiplomacao", G("Exclusão aluno conclusão/diplomação"), Normal,
                S::SP_DialogYesButton)
      << cartao(P::Gerencia, matriculas, "btJubilacao", G("Jubilação"), Limpo, S::SP_MessageBoxWarning)
      << cartao(P::Gerencia, matriculas, "btDesempenho", G("Desempenho alunos    Prováveis formandos"), Normal,
                S::SP_ArrowUp, G("Desempenho alunos"), G("Prováveis formandos"))
      << cartao(P::Gerencia, auditoria, "btAuditoria", G("Auditoria"), Limpo, S::SP_FileDialogContentsView)
      << cartao(P::Gerencia, auditoria, "btAnaliseOcorrencias", G("Analise por ocorrências"), Limpo,
                S::SP_FileDialogInfoView)
      << cartao(P::Gerencia, enade, "btAlunosEnade", G("Alunos ENADE"), Normal, S::SP_FileIcon)
      << cartao(P::Gerencia, enade, "btEnade", G("ENADE"), Normal, S::SP_DialogSaveButton)
      << cartao(P::Gerencia, usuarios, "btPermissoes", G("Permissões"), Desligado | Limpo, S::SP_DialogResetButton)
      << cartao(P::Gerencia, usuarios, "btSecretariaFaculdade", G("Secretarias das faculdades"), Normal,
                S::SP_DialogHelpButton)
      << cartao(P::Gerencia, turmas, "btTurmaOferta", G("Turmas da oferta"), Limpo, S::SP_FileDialogDetailedView)
      << cartao(P::Gerencia, turmas, "btEncerrarTurma", G("Encerramento de turmas"), Limpo, S::SP_DialogCloseButton)
      << cartao(P::Gerencia, turmas, "btAcompanhamento", G("Acompanhamento das turmas"), Desligado | Oculto,
                S::SP_BrowserReload)
      << cartao(P::Gerencia, aproveitamento, "btAproveitamentoEstudos", G("Aproveitamento de estudos"),
                Desligado | Limpo, S::SP_DialogApplyButton)
      << cartao(P::Gerencia, aproveitamento, "btAnaliseAproveitamento", G("Pedidos de aproveitamento"), Limpo,
                S::SP_ArrowForward);

    // Cadastros: the register box
    const QString principais = G("Principais cadastros de dados"), auxiliares = G("Tabelas auxiliares"),
                  estruturas = G("Estruturas e disciplinas");
    // off is 1 | 4 = 5: disabled at creation and also disabled for technicians and teachers until
    // their rights are applied.
    const int off = Desligado | Limpo;
    // The register box has three headers, "Principais cadastros de dados", "Tabelas auxiliares"
    // and "Estruturas e disciplinas", in the order their first items are appended here.
    l << cartao(P::Cadastro, principais, "btCurso", G("Curso"), off, S::SP_DirIcon)
      << cartao(P::Cadastro, principais, "btFaculdade", G("Faculdade"), off, S::SP_DirHomeIcon)
      << cartao(P::Cadastro, principais, "btOutraFaculdade", G("Faculdades de outras universidades"), off,
                S::SP_DirLinkIcon)
      << cartao(P::Cadastro, principais, "btUniversidade", G("Universidade"), off, S::SP_DialogOpenButton)
      << cartao(P::Cadastro, principais, "btCoordenador", G("Coordenadores"), off, S::SP_DialogOkButton)
      << cartao(P::Cadastro, principais, "btProfessor", G("Professor"), Limpo, S::SP_MessageBoxInformation)
      << cartao(P::Cadastro, principais, "btCadastroPolos", G("Cadastro de polos"), Limpo, S::SP_DriveCDIcon)
      << cartao(P::Cadastro, principais, "btGrauCurso", G("Graus dos cursos"), Limpo, S::SP_ArrowUp)
      << cartao(P::Cadastro, auxiliares, "btAnoLetivo", G("Ano letivo"), off, S::SP_FileDialogDetailedView)
      << cartao(P::Cadastro, auxiliares, "btPeriodoLetivo", G("Periodo Letivo"), off, S::SP_FileDialogListView)
      << cartao(P::Cadastro, auxiliares, "btRegime", G("Regime"), off, S::SP_FileDialogInfoView)
      << cartao(P::Cadastro, auxiliares, "btHorariosAula", G("Horários de Aula"), off, S::SP_BrowserReload)
      << cartao(P::Cadastro, auxiliares, "btFeriados", G("Feriados"), off, S::SP_DialogNoButton)
      << cartao(P::Cadastro, auxiliares, "btPropriedades", G("Propriedades"), off, S::SP_FileDialogContentsView)
      << cartao(P::Cadastro, estruturas, "btDisciplina", G("Disciplina"), off, S::SP_FileIcon)
      << cartao(P::Cadastro, estruturas, "btEmenta", G("Ementa"), off, S::SP_DialogSaveButton)
      << cartao(P::Cadastro, estruturas, "btEstruturas", G("Estruturas curriculares"), Limpo, S::SP_FileDialogNewFolder)
      << cartao(P::Cadastro, estruturas, "btEstruturaEixo", G("Estrutura Eixo"), Limpo, S::SP_FileDialogToParent);

    // Cadastros: the "Tabelas" list
    l << tabela("btNacionalidade", G("Nacionalidades"), G("Brasileiro(a), Paraguaio(a), etc.."))
      << tabela("btTipoNacionalidade", G("Tipos de nacionalidade"), G("Brasileiro, estrangeiro, etc..."))
      << tabela("btEstadoCivil", G("Estado civil"), G("Solteiro, casado, etc..."))
      << tabela("btRacaCor", G("Raça/cor"), G("Indígena, branco, pardo, etc..."))
      << tabela("btOrgaoDocumento", G("Orgão do documento"), G("SSP, SEC, etc..."))
      << tabela("btTipoOcorrencia", G("Tipos de ocorrência"), G("MAT, EDE, EDI, etc..."))
      << tabela("btTipoAcaoJudicial", G("Tipos de ação judicial"), QString())
      << tabela("btTipoDisciplina", G("Tipos de disciplinas"), QString())
      << tabela("btPais", G("Paises ou nações do mundo"), G("Brasil, Espanha, itália, etc..."))
      << tabela("btEstado", G("UF, Departamentos, estados"), G("São Paulo, Piauí, Dep. del Amambay, etc..."))
      << tabela("btCidade", G("Cidades e capitais"), G("Curitiba, Cuiabá, Los Angeles, etc..."));

    // Operações
    const QString operacoes = G("Turmas e outras operações"), matricula = G("Matricula");
    // btImportarEAD starts Normal here but is still hidden at first show through
    // itensOcultosAoMostrar. btExclusaoSemMatricula starts only Desligado, without Limpo.
    l << cartao(P::Operacoes, operacoes, "btOperacoes", G("Abertura de operações do sistema"), off,
                S::SP_DialogOpenButton)
      << cartao(P::Operacoes, operacoes, "btImagensSistema", G("Mensagens dos sistemas"), Limpo,
                S::SP_MessageBoxInformation)
      << cartao(P::Operacoes, operacoes, "btProcessarProgresso", G("Processar progresso"), Limpo, S::SP_MediaPlay)
      << cartao(P::Operacoes, operacoes, "btListaVestibular", G("Vestibulares"), Normal, S::SP_FileDialogListView)
      << cartao(P::Operacoes, operacoes, "btIngressoVestibular", G("Ingresso Vestibular"), Normal, S::SP_ArrowRight)
      << cartao(P::Operacoes, operacoes, "btImportarEAD", G("Importação EAD"), Normal, S::SP_ArrowDown)
      << cartao(P::Operacoes, matricula, "btAprovarMatricula", G("Processar/Encerrar chamada"), off,
                S::SP_DialogApplyButton)
      << cartao(P::Operacoes, matricula, "btAcompanhamentoChamada",
                G("Cancelamento de matrículas e acompanhamento de chamadas"), off, S::SP_DialogCancelButton)
      << cartao(P::Operacoes, matricula, "btAlunosSemMatricula", G("Lista de alunos que não fizeram matricula"), off,
                S::SP_MessageBoxQuestion)
      << cartao(P::Operacoes, matricula, "btExclusaoSemMatricula", G("Excluir alunos que não realizaram rematricula"),
                Desligado, S::SP_TrashIcon);

    // Relatórios
    l << R("btRel01", "1 - Relação de Alunos por Situação", "Outros")
      << R("btRel11", "1.1 - Acompanhamento de Alunos nos Cursos", "Outros")
      << R("W7ActiveLabel5", "1.2 - Relatório de Acadêmicos Matriculados para Eleição", "Outros")
      << R("W7ActiveLabel7", "2 - Perfil socioeconômico", "Outros")
      << R("W7ActiveLabel30", "1.3 - Relação de Acadêmicos com Necessidades Especiais", "Aluno", Normal)
      << R("AcademicosMatriculadosSeguradora", "3 - Acadêmicos Matriculados (Para Seguradora)", "Aluno", Normal)
      << R("lbRelacaoMensalSeguro", "3.1 - Acadêmicos Matriculados - Relação Mensal do Seguro", "Aluno", Normal)
      << R("btRel39", "3.9 - Relação de Acadêmicos Ingressantes", "Aluno")
      << R("btRel311", "3.11 - Relação de Acadêmicos por Docente", "Aluno")
      << R("W7ActiveLabel2", "3.14 - Relação de Acadêmicos com base no percentual concluido", "Aluno")
      << R("W7ActiveLabel6", "3.15 - Relação de Acadêmicos que não renovaram matricula", "Aluno")
      << R("W7ActiveLabel32", "3.19 - Relação de acadêmicos que se auto declararam P.N.E", "Aluno", Normal)
      << R("btRel31", "3.1 - Relação de Turmas Ofertadas", "Disciplinas / Turma")
      << R("btRel33", "3.3 - Relação de Turmas Ofertadas por Docente/Horário", "Disciplinas / Turma")
      << R("btRel35", "3.5 - Disciplinas por docente com quadro horário", "Disciplinas / Turma")
      << R("btRel36", "3.6 - Relação por Turma Ofertada", "Disciplinas / Turma")
      << R("W7ActiveLabel1", "3.6 - Relação por Turma Ofertada", "Disciplinas / Turma")
      << R("btRel38", "3.8 - Relação de Turmas Ofertadas fora do turno do Curso", "Disciplinas / Turma")
      << R("btRel310", "3.10 - Relação de Turmas sem Acadêmicos Matriculados", "Disciplinas / Turma")
      << R("btRel314", "3.14 - Relação de Turmas Ofertadas para Outras Faculdades", "Disciplinas / Turma")
      << R("btRel315", "3.15 - Relação de utilização de disciplinas", "Disciplinas / Turma", Normal)
      << R("relDiscSemChoque", "3.18 - Relação de Disciplinas sem Choque de Horário", "Disciplinas / Turma", Normal)
      << R("W7ActiveLabel27", "4.10 - Relação de Turmas não Encerradas/Encerradas pela secretária",
           "Disciplinas / Turma")
      << R("btRel34", "3.4 - Relação de Turmas Ofertadas por Docente", "Docente")
      << R("btRel37", "3.7 - Totalização de Turmas por Docente", "Docente")
      << R("btRel312", "3.12 - Proporção de Acadêmicos por Docente", "Docente")
      << R("btRel313", "3.13 - Relação de Docentes sem Turma", "Docente")
      << R("btRel32", "3.2 - Relação de Cursos por Disciplina Ofertada", "Curso")
      << R("W7ActiveLabel3", "4.1 - Análise por ocorrências", "Ocorrências/Situações")
      << R("W7ActiveLabel4", "4.2 - Totalizadores por ocorrências", "Ocorrências/Situações")
      << R("W7ActiveLabel8", "4.3 - Matriculas, Evasões e Exclusões entre semestres", "Ocorrências/Situações")
      << R("btRel44Coordenador", "4.4 - Relação de Acadêmicos sem Disciplina Cursada", "Ocorrências/Situações")
      << R("W7ActiveLabel10", "4.5 - PINGIFES  1", "Ocorrências/Situações")
      << R("W7ActiveLabel11", "4.6 - Vinculos nos cursos", "Ocorrências/Situações")
      << R("btPossiveisJubilacoes", "4.7 - Possiveis jubilações", "Ocorrências/Situações")
      << R("btRel411Coordenador", "4.11 - Relação de Acadêmicos Ativos  do Curso", "Ocorrências/Situações")
      << R("W7ActiveLabel9", "4.20 - Alunos vinculados", "Ocorrências/Situações")
      << R("btAcademicosComPendencias", "4.21 - Acadêmicos com pendências na Biblioteca", "Ocorrências/Situações")
      << R("W7ActiveLabel12", "5.1 - Alunos sem matriculas (em disciplinas ofertadas)", "Coordenação")
      << R("W7ActiveLabel13", "5.2 - Alunos matriculados em uma disciplina e que são repetentes", "Coordenação")
      << R("W7ActiveLabel15", "5.3 - Listagem de alunos com IDA", "Coordenação")
      << R("W7ActiveLabel16", "5.4 - Desempenho dos acadêmicos por ano de ingresso", "Coordenação")
      << R("W7ActiveLabel17", "5.5 - Turmas/Reprovações", "Coordenação")
      << R("W7ActiveLabel22", "5.6 - Perfil Alunos-Ingressantes (necessidades especiais, ensino médio)", "Coordenação")
      << R("W7ActiveLabel23", "5.7 - Perfil Alunos-Vinculados (necessidades especiais, ensino médio)", "Coordenação")
      << R("W7ActiveLabel19", "6.1 - Relatório de acadêmicos evadidos por curso", "Estatística")
      << R("W7ActiveLabel24", "6.2 - Relatório de acadêmicos concluintes", "Estatística")
      << R("W7ActiveLabel25", "6.3 - Relatório de início de funcionamento e reconhecimento de curso", "Estatística")
      << R("W7ActiveLabel26", "6.4 - Relatório número de ingressos por cursos", "Estatística")
      << R("W7ActiveLabel28", "6.5 - Relatório de oferta no semestre por docente e índice gerais", "Estatística",
           Normal)
      << R("W7ActiveLabel29", "6.6 - Total de acadêmicos ativos por curso e sexo", "Estatística", Normal)
      << R("W7ActiveLabel31", "6.7 - Relatório de acadêmicos matriculados e trancados por curso.", "Estatística",
           Normal)
      << R("lbRelatorioOfertaOutrasFaculdades",
           "6.8 - Relatório de oferta para outras faculdades no semestre por docente e índices gerais.", "Estatística",
           Normal);

    // Análise e estatísticas
    const QString estatisticas = G("Estatisticas");
    // Three of these four statistics links start Oculto. Only "Quantidades de vinculados" is
    // visible at creation.
    l << link(P::AnaliseEstatistica, estatisticas, "W7ActiveLabel14", G("Quantidades de vinculados"), Normal)
      << link(P::AnaliseEstatistica, estatisticas, "lbContabilizacaoPeriodoLetivo",
              G("Contabilização por periodo letivo"), Oculto)
      << link(P::AnaliseEstatistica, estatisticas, "lbSocioEconomico", G("Socio-econômico"), Oculto)
      << link(P::AnaliseEstatistica, estatisticas, "lbTotalizacaoVinculadosRegime",
              G("Totalização de vinculados por regime"), Oculto);
    // Page order in the list is Gerencia, Cadastro, Tabelas, Operacoes, Relatorios,
    // AnaliseEstatistica, matching the order the header for itens promises.
    return l;
}

} // namespace

const QList<Item> &itens()
{
    // The static is built on the first call. C++ makes that initialisation happen once even with
    // concurrent callers, and the returned reference stays valid until the program exits.
    static const QList<Item> lista = montarItens();
    return lista;
}

// Headers are collected in the order their first item appears, and duplicates are skipped. For
// Gerencia this gives Matriculas, Auditoria, ENADE, Controle de usuários, Turmas, Aproveitamento
// de estudos.
QStringList grupos(Pagina pagina)
{
    QStringList g;
    for (const Item &i : itens())
        if (i.pagina == pagina && !g.contains(i.grupo))
            g << i.grupo;
    // For the reports page the derived list (Outros, Aluno, Disciplinas / Turma, Docente, Curso,
    // Ocorrências/Situações, Coordenação, Estatística) is discarded for this fixed one, which
    // moves Outros to fifth. Because this list is not derived, a report's group string must be
    // spelled exactly as one of these to be among the headers returned.
    if (pagina == Pagina::Relatorios) // the office reads them in this order, not by number
        return {QStringLiteral("Aluno"),       QStringLiteral("Disciplinas / Turma"),
                QStringLiteral("Docente"),     QStringLiteral("Curso"),
                QStringLiteral("Outros"),      QStringLiteral("Ocorrências/Situações"),
                QStringLiteral("Coordenação"), QStringLiteral("Estatística")};
    return g;
}

const QList<Controle> &controles()
{
    // An immediately invoked lambda builds the static once. a makes a control whose right enables
    // its items with any row; c makes one that needs a "consultar" row.
    static const QList<Controle> lista = [] {
        const auto a = [](const char *nome, QStringList itens) {
            // Control names are ASCII, so fromLatin1 converts them unchanged. Exact comparison
            // means "PEDIDO_APROVEITAMENTO" and "pedido_aproveitamento" are different controls.
            return Controle{QString::fromLatin1(nome), std::move(itens), false};
        };
        const auto c = [](const char *nome, QStringList itens) {
            return Controle{QString::fromLatin1(nome), std::move(itens), true};
        };
        // An item may be named by more than one control: btAlunosSemMatricula sits in both
        // exclusao_sem_matricula and ALUNOS_SEM_MATRICULA. Some report links created Normal, such
        // as W7ActiveLabel30 and btRel315, are named by no control.
        return QList<Controle>{
            a("academicos", {"btAcademico"}),
            a("acompanhamento_chamadas", {"btAcompanhamentoChamada"}),
            a("acompanhamento_turmas", {"btAcompanhamento"}),
            a("aprovar_matricula_calouro", {"btAprovarMatricula"}),
            a("ano_letivo", {"btAnoLetivo"}),
            a("aproveitamento_estudos", {"btAproveitamentoEstudos"}),
            a("PEDIDO_APROVEITAMENTO", {"btAnaliseAproveitamento"}),
            a("cidades", {"btCidade"}),
            a("permissoes", {"btPermissoes"}),
            a("coordenadores", {"btCoordenador"}),
            a("cursos", {"btCurso"}),
            a("disciplinas", {"btDisciplina"}),
            a("ementas", {"btEmenta"}),
            a("estados", {"btEstado"}),
            a("faculdades", {"btFaculdade"}),
            a("outras_faculdades", {"btOutraFaculdade"}),
            a("feriados", {"btFeriados"}),
            a("periodos_letivos", {"btPeriodoLetivo"}),
            a("propriedades", {"btPropriedades"}),
            a("regimes", {"btRegime"}),
            a("turmas_ofertas", {"btTurmaOferta"}),
            a("universidades", {"btUniversidade"}),
            a("horario_aula", {"btHorariosAula"}),
            a("pais", {"btPais"}),
            a("operacoes", {"btOperacoes"}),
            a("estado_civil", {"btEstadoCivil"}),
            a("tipo_acao_judicial", {"btTipoAcaoJudicial"}),
            a("tipos_disciplina", {"btTipoDisciplina"}),
            a("tipos_nacionalidade", {"btTipoNacionalidade"}),
            a("tipos_ocorrencia", {"btTipoOcorrencia"}),
            a("raca_cor", {"btRacaCor"}),
            a("orgao_documento", {"btOrgaoDocumento"}),
            a("nacionalidades", {"btNacionalidade"}),
            a("exclusao_conclusao_diplomacao", {"btExclusaoDiplomacao"}),
            a("exclusao_sem_matricula", {"btExclusaoSemMatricula", "btAlunosSemMatricula"}),
            a("encerrar_turmas", {"btEncerrarTurma"}),
            a("PROCESSAR_PROGRESSO", {"btProcessarProgresso"}),
            a("MENSAGEM", {"btImagensSistema"}),
            a("ALUNOS_SEM_MATRICULA", {"btAlunosSemMatricula"}),
            a("POLO", {"btCadastroPolos"}),
            a("ESTRUTURA", {"btEstruturas"}),
            a("ESTRUTURA_EIXO", {"btEstruturaEixo"}),
            a("AUDITORIA", {"btAuditoria"}),
            c("JUBILACAO", {"btJubilacao"}),
            c("ANALISE", {"btAnaliseOcorrencias"}),
            c("REL_ALUNO",
              {"btRel36", "W7ActiveLabel1", "btRel39", "btRel311", "W7ActiveLabel2", "W7ActiveLabel6",
               "btRel44Coordenador", "btRel411Coordenador"}),
            c("REL_COORDENACAO",
              {"W7ActiveLabel12", "W7ActiveLabel13", "W7ActiveLabel15", "W7ActiveLabel16", "W7ActiveLabel17"}),
            c("REL_CURSO", {"btRel32"}),
            c("REL_DISCIPLINAS",
              {"btRel31", "btRel314", "btRel33", "btRel34", "btRel35", "btRel37", "btRel38", "btRel310",
               "W7ActiveLabel27"}),
            c("REL_DOCENTE", {"btRel312", "btRel313"}),
            c("REL_ESTATISTICA", {"W7ActiveLabel19", "W7ActiveLabel24", "W7ActiveLabel25", "W7ActiveLabel26"}),
            c("REL_OCORRENCIAS",
              {"W7ActiveLabel3", "W7ActiveLabel4", "W7ActiveLabel8", "W7ActiveLabel9", "W7ActiveLabel10",
               "W7ActiveLabel11", "btPossiveisJubilacoes", "btAcademicosComPendencias"}),
            c("REL_OUTROS", {"btRel01", "btRel11", "W7ActiveLabel5", "W7ActiveLabel7"}),
            a("GRAU", {"btGrauCurso"}),
            a("matricular_lote", {"btMatricularLote"}),
            a("VESTIBULAR", {"btListaVestibular"}),
            a("ingresso_vestibular", {"btIngressoVestibular"}),
            a("PROFESSOR", {"btProfessor"}),
        };
    }();
    return lista;
}

const QStringList &linksOcultosServidores()
{
    // W7ActiveLabel9 is named both here and in the REL_OCORRENCIAS control.
    static const QStringList l{"W7ActiveLabel22", "W7ActiveLabel23", "W7ActiveLabel9"};
    return l;
}

const QStringList &itensOcultosAoMostrar()
{
    // None of these three is created with Oculto: btImportarEAD starts Normal, and the other two
    // start disabled but visible.
    static const QStringList l{"btImportarEAD", "btAprovarMatricula", "btAcompanhamentoChamada"};
    return l;
}

const QStringList &itensDesligadosEstagiario()
{
    // Names are matched exactly against item object names. Cards absent from this list, such as
    // btJubilacao, btAlunosSemMatricula and every report link, are left as they are for interns.
    static const QStringList l{"btAcompanhamentoChamada",
                               "btAcompanhamento",
                               "btAprovarMatricula",
                               "btAnoLetivo",
                               "btAproveitamentoEstudos",
                               "btCidade",
                               "btPermissoes",
                               "btCoordenador",
                               "btCurso",
                               "btDisciplina",
                               "btEmenta",
                               "btEstado",
                               "btFaculdade",
                               "btOutraFaculdade",
                               "btFeriados",
                               "btPeriodoLetivo",
                               "btPropriedades",
                               "btRegime",
                               "btTurmaOferta",
                               "btUniversidade",
                               "btHorariosAula",
                               "btPais",
                               "btOperacoes",
                               "btEstadoCivil",
                               "btTipoAcaoJudicial",
                               "btTipoDisciplina",
                               "btTipoNacionalidade",
                               "btTipoOcorrencia",
                               "btRacaCor",
                               "btOrgaoDocumento",
                               "btNacionalidade",
                               "btExclusaoDiplomacao",
                               "btExclusaoSemMatricula",
                               "btEncerrarTurma",
                               "btDesempenho",
                               "btAnaliseOcorrencias",
                               "btAuditoria",
                               "btAlunosEnade",
                               "btEnade"};
    return l;
}

} // namespace TItensPrincipal
