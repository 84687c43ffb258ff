// The editor's data sets and what it does each time it is shown.
#include "program_editor/programacao_ordem_producao_detalhe.h"

#include "platform/db/data_source.h"
#include "platform/db/field.h"
#include "platform/db/params.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/db_text.h"
#include "platform/ui/form_frame.h"
#include "programming/programacao_ordem_producao.h"

#include <QTabWidget>

#include <algorithm>
#include <QToolButton>

namespace pcp {

namespace db = platform::db;

namespace {

// The field's background: white where it is typed into, the buttons' face where it is not.
void pinta(QWidget* w, const QColor& cor) {
    QPalette p = w->palette();
    // A disabled field keeps the disabled look, whatever its colour when it can be typed into.
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive})
        p.setColor(g, QPalette::Base, cor);
    w->setPalette(p);
}

void reopen(db::Query& q, std::initializer_list<std::pair<const char*, QVariant>> params) {
    q.close();
    for (const auto& [name, value] : params)
        q.paramByName(QString::fromLatin1(name)).setValue(value);
    q.open();
}

} // namespace

void TF_ProgramacaoOrdemProducaoDetalhe::defineQueries() {
    defineLinhaUsuario();
    Q_Linha.setSql(
        {QStringLiteral("SELECT /*PRG# 7174*/ CODIGO_EMPRESA, LOTE_ABATE_ETIQUETA, LOTE_ABATE_ETIQUETA_OP,"),
         QStringLiteral(
             "       LOTE_ABATE_ETIQUETA_OP_DEFAULT, INFORMAR_QTDE_PECAS, POSSUI_ETAPAS_PRODUCAO,"),
         QStringLiteral(
             "       GERA_MATERIA_PRIMA_PRODUTO, UTILIZA_UN_MEDIDA_INSUMO_CONS, UTILIZA_TURNO_PRODUCAO,"),
         QStringLiteral("       utiliza_mix_corte, editar_modificar_tara,"),
         // What the arrangement of tabs asks of the line, so the show reads the line once.
         QStringLiteral(
             "       ID_LINHA_PRODUCAO, TIPO_PROCESSO, coalesce(controlar_insumo, 0) controlar_insumo,"),
         QStringLiteral("       coalesce(producao_conjunta, 0) producao_conjunta"),
         QStringLiteral("  FROM TELVA_PCP.LINHA_PRODUCAO"),
         QStringLiteral(" WHERE ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO")});
    Q_Linha.afterOpen = [this](db::Query&) { Q_LinhaAfterOpen(); };
    Q_Parametros.setSql(
        {QStringLiteral("SELECT /*PRG# 7173*/ finaliza_ordem_automatico, usa_ordem_producao_generica,"),
         QStringLiteral(
             "       filtrar_ordem_venda_linha, relaciona_recepcao_com_op, exige_produto_materia_prima_op,"),
         QStringLiteral("       imprime_lote_abate_testeira, controla_producao_terminal, "
                        "LOCALIZA_MATERIA_PRIMA_DESOSSA,"),
         QStringLiteral("       CERTIFICADO_RECEPCAO_ETIQUETA"),
         QStringLiteral("  FROM telva_pcp.parametros"),
         QStringLiteral(" WHERE codigo_empresa = :codigo_empresa")});
    Q_ParametroMateriais.setSql(
        {QStringLiteral("SELECT /*PRG# 7173*/ coalesce(p.utiliza_normativa_brc, 0) utiliza_normativa_brc"),
         QStringLiteral("  FROM telva_mat.parametro_materiais p"),
         QStringLiteral(" WHERE p.codigo_empresa = :codigo_empresa")});
    Q_Status.setSql({QStringLiteral("SELECT usuario_fechamento, data_fechamento, data_encerramento"),
                     QStringLiteral("  FROM telva_pcp.tabela_pcp"),
                     QStringLiteral(" WHERE id_tabela_pcp = :id_tabela_pcp")});
    for (platform::ui::DBText* t : {dbtEncerramento, dbtFechamento, dbtUserFechamento})
        t->setDataSource(&DS_Status);
    Q_TurnoProducao.setSql(
        {QStringLiteral("SELECT id_turno_producao, '('||id_turno_producao||') -'||descricao descricao"),
         QStringLiteral("  FROM telva_pcp.turno_producao"), QStringLiteral(" ORDER BY id_turno_producao")});
    Q_EspecieEmbalagem.setSql({QString::fromUtf8(
        "SELECT 'E' ESPECIE, 'Embalagem' DESCRICAO_ESPECIE UNION ALL SELECT 'I', 'Insumo'")});
    Q_TipoRetorno.setSql(
        {QString::fromUtf8("SELECT 'A' tipo, 'Aplicado' descricao UNION ALL SELECT 'I', 'Não Aplicado'")});
    Q_TipoCusto.setSql(
        {QString::fromUtf8("SELECT 'MP' tipo, 'Matéria-Prima' descricao UNION ALL SELECT 'SV', 'Serviço'"
                           " UNION ALL SELECT 'IS', 'Insumos' UNION ALL SELECT 'EB', 'Embalagem'")});
}

void TF_ProgramacaoOrdemProducaoDetalhe::reabreStatus() {
    reopen(Q_Status, {{"id_tabela_pcp", programa("ID_TABELA_PCP")}});
}

void TF_ProgramacaoOrdemProducaoDetalhe::FormShow() {
    TF_DetailGrid5::FormShow();
    // Opened for change without the right to alter: a view (the base saves and disables the
    // commands when it activates; the header is locked by VerificaSituacao).
    somenteLeitura_ = SaveObjectsNow;
    turnosPendentes_.clear();
    // What the show reads that depends only on the program, its line and the session goes to
    // the server in one round trip: the line, the settings, the session's company, the child
    // lists' data sets and the program's closing status.
    db::Query versao, ue, empresa;
    versao.setSql({QStringLiteral("SELECT VERSAO_CONTROLE_ESTOQUE FROM TELVA.CONFIG_TELVA")});
    ue.setSql({QStringLiteral(
        "SELECT habilitado_ue FROM telva_pec.parametros WHERE codigo_empresa = :codigo_empresa")});
    ue.paramByName(QStringLiteral("codigo_empresa")).setValue(linhaSelecionada("codigo_empresa"));
    empresa.setSql({QStringLiteral("select telva.pkg_telva__get_empresa() EMPRESA")});
    for (db::Query* q :
         {&Q_Linha, &Q_TipoRetorno, &Q_TipoCusto, &Q_TurnoProducao, &Q_EspecieEmbalagem, &Q_Status})
        q->close();
    Q_Linha.paramByName(QStringLiteral("ID_LINHA_PRODUCAO")).setValue(programa("ID_LINHA_PRODUCAO"));
    Q_Status.paramByName(QStringLiteral("id_tabela_pcp")).setValue(programa("ID_TABELA_PCP"));
    Q_LinhaUsuario.close();
    Q_LinhaUsuario.paramByName(QStringLiteral("id_linha_producao")).setValue(programa("ID_LINHA_PRODUCAO"));
    db::openTogether({&Q_Linha, &versao, &ue, &empresa, &Q_TipoRetorno, &Q_TipoCusto, &Q_TurnoProducao,
                      &Q_EspecieEmbalagem, &Q_Status, &Q_LinhaUsuario});
    // 1-3
    ExibeOperacao();
    setTabVisivel(TabMateriaPrima, true);
    v_versao_controle_estoque = versao.isEmpty() ? 0 : versao.field(0).asFloat();
    vFormaEntradaPadrao = programa("FORMA_ENTRADA_PADRAO");
    habilitadoUE = !ue.isEmpty() && ue.fieldByName(QStringLiteral("habilitado_ue")).asFloat() == 1;
    sender_insert.clear();
    vid_linha_producao = 0;
    // 4-5
    DBEdit6Exit();
    const QVariant empresaAtual(int(empresa.fieldByName(QStringLiteral("EMPRESA")).asInteger()));
    for (db::Query* q : {&Q_Parametros, &Q_ParametroMateriais}) {
        q->close();
        q->paramByName(QStringLiteral("codigo_empresa")).setValue(empresaAtual);
    }
    db::openTogether({&Q_Parametros, &Q_ParametroMateriais});
    // 6: the items (their company filter reads the parameters just opened), raw materials, cut
    // mix and inputs in one trip; the fixed data sets were read above.
    abreListasDoPrograma();
    // 7-8
    HabilitaTabMateriaPrima();
    HabilitaTabEscala();
    const QString situacao = programaTexto("SITUACAO");
    if (situacao == QLatin1String("A")) {
        B_Pausar->setText(tr("&Pausar"));
        b_EncerrarFechamento->setText(tr("&Encerrar Produção"));
    } else if (situacao == QLatin1String("P")) {
        B_Pausar->setText(tr("&Reativar Produção"));
        b_EncerrarFechamento->setText(tr("&Encerrar Produção"));
    } else if (situacao == QLatin1String("C")) {
        B_Pausar->setText(tr("&Pausar"));
        b_EncerrarFechamento->setText(tr("&Reativar Produção"));
    }
    // 9
    if (F_Programacao) F_Programacao->setarCaptionBotaoFechar(B_Fechar);
    HabilitaBotoes();
    // 10: an altered program keeps its family once it has one, its operation and its date.
    const bool alterando = MainTable && MainTable->state() == db::DataSetState::Edit;
    const QColor janela(Qt::white);
    const QColor face = palette().color(QPalette::Button);
    if (alterando) {
        const bool semFamilia = programa("CODIGO_FAMILIA").isNull();
        DBEdit1->setEnabled(semFamilia);
        b_familia->setEnabled(semFamilia);
        pinta(DBEdit1, semFamilia ? janela : face);
        cxDBRadioGroup1->setEnabled(false);
        AdrockDBDateTimeEdit1->setEnabled(false);
        pinta(DBEdit6, face);
    } else {
        for (QWidget* w : std::initializer_list<QWidget*>{cxDBRadioGroup1, DBEdit1, b_familia, AdrockDBDateTimeEdit1})
            w->setEnabled(true);
        for (QWidget* w : std::initializer_list<QWidget*>{DBEdit6, DBEdit1, AdrockDBDateTimeEdit1})
            pinta(w, janela);
    }
    // 11
    VerificaSituacao();
    distribuiProducaoOrdemVenda = 0;
    VerificaReprocesso();
    setTabVisivel(tb_BeneficiamentoEx, false);
    // 12
    ArrumaPorTipoProcesso();
    // 13-14
    DBEdit6->setEnabled(false);
    b_linha->setEnabled(false);
    exibeAbasInsumos();
    abreInsumos();
    configuraLoteAbateEtiqueta();
    // 15
    exibeProdutoMateriaPrima();
    // 16
    b_encerrarOpTendal->setText(b_EncerrarFechamento->text());
    b_encerrarOpTendal->setVisible(PageControl1->isHidden());
    // 17-18
    organizaAbas();
    ExibeTurnoProducao();
    AjustaQntdTurnos();
    AjustaCorSituacao();
    // 19-21
    cxDBRadioGroup1Exit();
    AjustaLiberacao();
    // The bar's buttons keep their width unless a caption needs more; then by their tags.
    for (QToolButton* b : frame_->buttons()) {
        const int text = b->fontMetrics().horizontalAdvance(QString(b->text()).remove(u'&')) + 12;
        b->setFixedWidth(std::max(platform::ui::FormFrame::kButtonSize.width(), text));
    }
    frame_->arrangeButtons();
    exibeRecepcaoProduto();
    // 22
    const bool fechaElaboracao = linhaSelecionada("permite_fechar_op_elaboracao").toDouble() == 1;
    pnlEncerramentoInsumos->setVisible(fechaElaboracao);
    pnlEncerramentoInsumosConjunta->setVisible(fechaElaboracao);
    // 24: Q_Status was read with the program's other data above.
}

} // namespace pcp
