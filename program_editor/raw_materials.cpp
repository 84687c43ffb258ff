// The program's raw materials on "&Matéria-Prima" and its leftovers on "Sobras": the list shared
// by both grids, its write-back and defaults, the commands that open the raw-material dialog,
// the deletion and the generation from the items' technical sheets.
#include "program_editor/programacao_ordem_producao_detalhe.h"

#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/params.h"
#include "platform/ui/abort.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/messages.h"
#include "program_dialogs/materia_dialog.h"
#include "session/u_telva.h"

#include <QGroupBox>
#include <QTabWidget>
#include <QToolButton>
#include <QWidget>

namespace pcp {

namespace db = platform::db;
namespace ui = platform::ui;

namespace {

// The one list behind both the UPDATE and the INSERT of a raw material. A name added here is
// written by both, and must be a column of ORDEM_PRODUCAO, which the list reads through O.*. The
// row's key, its program and its user are absent because they are set on insertion only.
const char* const kColunasMateria[] = {"ID_PROCEDENCIA",
                                       "CODIGO_EMPRESA",
                                       "QUANTIDADE",
                                       "PLACA",
                                       "DATA",
                                       "SITUACAO",
                                       "OBSERVACAO",
                                       "NUMERO_CERTIFICADO",
                                       "DATA_ABATE",
                                       "SIF",
                                       "ID_RECEPCAO_PRODUTO",
                                       "ID_LOTE_ABATE",
                                       "ID_LINHA_PRODUCAO_ABATE",
                                       "SEQUENCIAL_PRODUTO",
                                       "SOBRA",
                                       "IGNORA_PESAGEM_CONFERENCIA",
                                       "IGNORA_LEITURA_ETIQUETA",
                                       "ID_PARAMETRO_LOTE",
                                       "ID_PROCESSO",
                                       "CODIGO_UNIDADE_MEDIDA",
                                       "TURNO1",
                                       "TURNO2",
                                       "TURNO3",
                                       "TURNO4",
                                       "ID_RECEPCAO_ITEM_RASTREADO"};

ui::GridColumn coluna(const char* field, const QString& title, int width, bool visible = true) {
    ui::GridColumn c = ui::shownColumn(field, width, visible);
    c.title = title;
    return c;
}

// A centred check box column for the flags stored as 1 or 0, with one fixed width so that they
// line up.
ui::GridColumn caixa(const char* field, const QString& title) {
    ui::GridColumn c = coluna(field, title, 60);
    c.checkBox = true;
    c.alignment = Qt::AlignCenter;
    return c;
}

} // namespace

// Prepares the single query that serves raw materials and leftovers alike, together with its
// write-back and its handlers. Which of the two it holds depends on the SOBRA parameter given at
// each open.
void TF_ProgramacaoOrdemProducaoDetalhe::defineMateriaPrimaQueries() {
    // A null SOBRA counts as 0, so such a row is a raw material and not a leftover. QTDE_TOTAL is
    // a window sum repeated on each row: quantities of 300 and 200 give 500 on both. A join that
    // matched twice would therefore inflate the total as well as repeat the row, which is why the
    // received product comes from a lateral query limited to its first item. A process that is not
    // on the production line gets sequence 0 and sorts first.
    Q_MateriaPrima.setSql(
        {QStringLiteral("SELECT TMP.* FROM ("),
         QStringLiteral("SELECT /*PRG# 7174*/ O.*,"),
         QStringLiteral("       PC.DESCRICAO DESCRICAO_PROCEDENCIA, PC.METODO_CUSTO_MP,"),
         QStringLiteral("       SUBSTR(O.OBSERVACAO, 1, 250) OBSERVACAO_REDUZIDA,"),
         QStringLiteral("       E.NOME nome_fornecedor,"),
         QStringLiteral("       L.NUMERO_LOTE,"),
         QStringLiteral("       CASE WHEN L.ID_LOTE_ABATE IS NULL THEN NULL"),
         QStringLiteral("            ELSE CONCAT(' Fornecedor: ', EP.CODIGO_ENTIDADE, '-', EP.NOME,"),
         QString::fromUtf8(
             "                        CASE WHEN DA.SIGLA IS NOT NULL THEN 'Procedência: ' || DA.SIGLA END)"),
         QStringLiteral("       END descricao_lote_abate,"),
         QStringLiteral("       LA.DESCRICAO DESCRICAO_LINHA_PRODUCAO_ABATE,"),
         QStringLiteral("       P.CODIGO_PRODUTO, P.DESCRICAO DESCRICAO_PRODUTO,"),
         QStringLiteral("       PL.DESCRICAO DESCRICAO_LOTE, PL.NUMERO_LOTE NUMERO_LOTE_PRODUCAO,"),
         QStringLiteral(
             "       CASE WHEN EP.CODIGO_ENTIDADE IS NOT NULL THEN EP.CODIGO_ENTIDADE || ' - ' END || "
             "EP.NOME Pecuarista,"),
         QStringLiteral("       EP.NOME Pecuarista_Grid,"),
         QStringLiteral("       CONCAT(COALESCE(LPP.SEQUENCIA, 0), ' - ', PR.DESCRICAO) DESCRICAO_PROCESSO,"),
         QStringLiteral("       COALESCE(LPP.SEQUENCIA, 0) SEQUENCIA_PROCESSO,"),
         QStringLiteral("       UM.DESCRICAO DESCRICAO_UNIDADE_MEDIDA,"),
         QStringLiteral("       SUM(O.QUANTIDADE) OVER() QTDE_TOTAL,"),
         QStringLiteral(
             "       PI.CODIGO_PRODUTO CODIGO_PRODUTO_RASTREADO, PI.DESCRICAO DESCRICAO_PRODUTO_RASTREADO,"),
         QStringLiteral("       I.SIF SIF_RASTREADO, COALESCE(I.DOCUMENTO, R2.CERTIFICADO_SANITARIO) "
                        "DOCUMENTO_RASTREADO,"),
         QStringLiteral(
             "       I.DATA_PRODUCAO DATA_PRODUCAO_RASTREADO, I.DATA_VALIDADE DATA_VALIDADE_RASTREADO,"),
         QStringLiteral("       I.LOTE LOTE_RASTREADO"),
         QStringLiteral("  FROM TELVA_PCP.ORDEM_PRODUCAO O"),
         QStringLiteral("  JOIN TELVA_PCP.PROCEDENCIA PC ON PC.ID_PROCEDENCIA = O.ID_PROCEDENCIA"),
         QStringLiteral(
             "  LEFT JOIN TELVA_VEN.RECEPCAO_PRODUTO R ON R.ID_RECEPCAO_PRODUTO = O.ID_RECEPCAO_PRODUTO"),
         QStringLiteral("  LEFT JOIN TELVA_VEN.ENTIDADE E ON E.ID_ENTIDADE = R.ID_ENTIDADE"),
         QStringLiteral("  LEFT JOIN TELVA_PEC.PECUARISTA PE ON PE.ID_PECUARISTA = R.ID_PECUARISTA"),
         QStringLiteral("  LEFT JOIN TELVA_VEN.ENTIDADE EP ON EP.ID_ENTIDADE = PE.ID_ENTIDADE"),
         QStringLiteral("  LEFT JOIN TELVA_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = O.ID_LOTE_ABATE"),
         QStringLiteral("  LEFT JOIN TELVA_PEC.DESTINO_ABATE DA ON DA.ID_DESTINO_ABATE = L.ID_DESTINO_ABATE"),
         QStringLiteral(
             "  LEFT JOIN TELVA_PCP.LINHA_PRODUCAO LA ON LA.ID_LINHA_PRODUCAO = O.ID_LINHA_PRODUCAO_ABATE"),
         QStringLiteral("  LEFT JOIN TELVA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = O.SEQUENCIAL_PRODUTO"),
         QStringLiteral(
             "  LEFT JOIN TELVA_PCP.PARAMETRO_LOTE PL ON PL.ID_PARAMETRO_LOTE = O.ID_PARAMETRO_LOTE"),
         QStringLiteral("  LEFT JOIN TELVA_PCP.PROCESSO PR ON PR.ID_PROCESSO = O.ID_PROCESSO"),
         QStringLiteral(
             "  LEFT JOIN TELVA_PCP.LINHA_PRODUCAO_PROCESSO LPP ON LPP.ID_PROCESSO = O.ID_PROCESSO"),
         QStringLiteral("                                                 AND LPP.ID_LINHA_PRODUCAO = "
                        ":id_linha_producao"),
         QStringLiteral(
             "  LEFT JOIN TELVA_MAT.UNIDADE_MEDIDA UM ON UM.CODIGO_UNIDADE_MEDIDA = O.CODIGO_UNIDADE_MEDIDA"),
         QStringLiteral("  LEFT JOIN TELVA_PCP.RECEPCAO_ITEM_RASTREADO I"),
         QStringLiteral("         ON I.ID_RECEPCAO_ITEM_RASTREADO = O.ID_RECEPCAO_ITEM_RASTREADO"),
         QStringLiteral(
             "  LEFT JOIN TELVA_VEN.RECEPCAO_PRODUTO R2 ON R2.ID_RECEPCAO_PRODUTO = I.ID_RECEPCAO_PRODUTO"),
         QStringLiteral("  LEFT JOIN LATERAL (SELECT PX.CODIGO_PRODUTO, PX.DESCRICAO"),
         QStringLiteral("                       FROM TELVA_VEN.ITEM_RECEPCAO_PRODUTO IR"),
         QStringLiteral("                       JOIN TELVA_VEN.PRODUTO PX ON PX.SEQUENCIAL_PRODUTO = "
                        "IR.SEQUENCIAL_PRODUTO"),
         QStringLiteral(
             "                      WHERE IR.ID_RECEPCAO_ITEM_RASTREADO = I.ID_RECEPCAO_ITEM_RASTREADO"),
         QStringLiteral("                      ORDER BY IR.ID_ITEM_RECEPCAO_PRODUTO LIMIT 1) PI ON TRUE"),
         QStringLiteral(" WHERE O.ID_TABELA_PCP = :ID_TABELA_PCP"),
         QStringLiteral("   AND COALESCE(O.SOBRA,0) = :SOBRA) TMP"),
         QStringLiteral("/* Clausula WHERE */"),
         QStringLiteral(" ORDER BY TMP.SEQUENCIA_PROCESSO, TMP.ID_ORDEM_PRODUCAO"),
         QStringLiteral("/* Clausula ORDER BY */")});
    // Changes made in the dialog stay in the cache until they are applied; Upd_MateriaPrima holds
    // the statements used then, since a query with this many joins cannot be written back as it
    // stands.
    Q_MateriaPrima.cachedUpdates = true;
    Q_MateriaPrima.updateObject = &Upd_MateriaPrima;
    QStringList modify{QStringLiteral("UPDATE /*PRG# 7174*/ TELVA_PCP.ORDEM_PRODUCAO SET")};
    QStringList columns, values;
    // One pass builds the three lists, so the nth column and the nth value belong together. PLACA,
    // for example, adds "PLACA = :PLACA," to the update, PLACA to the columns and :PLACA to the
    // values.
    for (const char* c : kColunasMateria) {
        const QString name = QString::fromLatin1(c);
        modify << QStringLiteral("       %1 = :%1,").arg(name);
        columns << name;
        values << QLatin1Char(':') + name;
    }
    // Removes the comma after the last assignment, which would be a syntax error in front of
    // WHERE. It has to happen before the WHERE line is appended, because last() would then be that
    // line.
    modify.last().chop(1);
    modify << QStringLiteral(" WHERE ID_ORDEM_PRODUCAO = :OLD_ID_ORDEM_PRODUCAO");
    Upd_MateriaPrima.modifySql = modify;
    // The first three columns are fixed and must keep the order of the first three values. The
    // user is not bound from the row but taken from telva.usuario() on the server, and the update
    // leaves it alone, so it stays the one who inserted the row.
    Upd_MateriaPrima.insertSql = {
        QStringLiteral("INSERT /*PRG# 7174*/ INTO TELVA_PCP.ORDEM_PRODUCAO (ID_ORDEM_PRODUCAO, "
                       "ID_TABELA_PCP, USUARIO, ") +
            columns.join(QStringLiteral(", ")) + QLatin1Char(')'),
        QStringLiteral("VALUES (:ID_ORDEM_PRODUCAO, :ID_TABELA_PCP, telva.usuario(), ") +
            values.join(QStringLiteral(", ")) + QLatin1Char(')')};
    Upd_MateriaPrima.deleteSql = {QStringLiteral("DELETE /*PRG# 7174*/ FROM TELVA_PCP.ORDEM_PRODUCAO"),
                                  QStringLiteral(" WHERE ID_ORDEM_PRODUCAO = :OLD_ID_ORDEM_PRODUCAO")};

    Q_DataAbateItem.setSql(
        {QStringLiteral("SELECT i.data_abate, COUNT(i.id_item_tabela_pcp) quantidade_item_data,"),
         QStringLiteral("       COUNT(DISTINCT i.data_abate) over() quantidade_datas_diferentes"),
         QStringLiteral("  FROM telva_pcp.item_tabela_pcp i"),
         QStringLiteral(" WHERE i.id_tabela_pcp = :id_tabela_pcp AND i.data_abate IS NOT NULL"),
         QStringLiteral(" GROUP BY i.data_abate")});

    // beforeInsert runs while no new row exists yet, so it can refuse the insertion without
    // leaving anything to undo; afterInsert then fills in the defaults of the new row.
    Q_MateriaPrima.beforeInsert = [this](db::Query&) { Q_MateriaPrimaBeforeInsert(); };
    Q_MateriaPrima.afterInsert = [this](db::Query&) { Q_MateriaPrimaAfterInsert(); };
    Q_MateriaPrima.afterOpen = [this](db::Query&) { Q_MateriaPrimaAfterOpen(); };
    Q_MateriaPrima.beforeDelete = [this](db::Query&) { Q_MateriaPrimaBeforeDelete(); };
    instalaVerificacoesMateriaPrima();
}

// Both grids get the same columns and the same data source, so at any moment they show the same
// rows. What separates raw materials from leftovers is the reload in PageControl1Change, not the
// grid.
void TF_ProgramacaoOrdemProducaoDetalhe::buildMateriaPrimaGrids() {
    for (ui::DataGrid* g : {grdMateriaPrima, grdSobras}) {
        g->setColumns({coluna("DESCRICAO_PROCESSO", tr("Processo"), 0, false),
                       coluna("CODIGO_PRODUTO", tr("Código"), 70),
                       coluna("DESCRICAO_PRODUTO", tr("Descrição Produto"), 220),
                       coluna("QUANTIDADE", tr("Quantidade"), 90),
                       coluna("CODIGO_UNIDADE_MEDIDA", tr("Und."), 40, false),
                       caixa("IGNORA_PESAGEM_CONFERENCIA", tr("Ignorar Pesagem")),
                       caixa("IGNORA_LEITURA_ETIQUETA", tr("Ignorar Leitura")),
                       coluna("DESCRICAO_LOTE", tr("Descrição Lote"), 140),
                       coluna("DESCRICAO_PROCEDENCIA", tr("Procedência"), 130),
                       coluna("DATA_ABATE", tr("Data Abate"), 80), coluna("PLACA", tr("Placa"), 70),
                       coluna("OBSERVACAO_REDUZIDA", tr("Observação"), 160),
                       coluna("ID_RECEPCAO_PRODUTO", tr("Código Recepção"), 80),
                       coluna("NOME_FORNECEDOR", tr("Fornecedor"), 160),
                       coluna("PECUARISTA_GRID", tr("Pecuarista"), 140)});
        g->setDataSource(&DS_MateriaPrima);
        g->setReadOnly(true);
    }
    // A double click counts as the modify button, so it obeys the button's enabled state and
    // cannot open the dialog while the button is off.
    connect(grdMateriaPrima, &ui::DataGrid::rowDoubleClicked, this, ui::guard([this] {
                if (b_modificaMateria->isEnabled()) b_modificaMateriaClick(false);
            }));
    connect(grdSobras, &ui::DataGrid::rowDoubleClicked, this,
            ui::guard([this] { b_modificaMateriaClick(true); }));
    // The flag tells the shared handlers which kind of row is meant: false for the raw-material
    // buttons, true for those of the leftovers. Deletion takes no flag, as it works on the current
    // row of whichever list is loaded.
    connect(b_addMateria, &QToolButton::clicked, this, ui::guard([this] { b_addMateriaClick(false); }));
    connect(b_modificaMateria, &QToolButton::clicked, this,
            ui::guard([this] { b_modificaMateriaClick(false); }));
    connect(b_excluiMateria, &QToolButton::clicked, this, ui::guard([this] { b_excluiMateriaClick(); }));
    connect(btnAdicionaSobra, &QToolButton::clicked, this, ui::guard([this] { b_addMateriaClick(true); }));
    connect(btnAlteraSobra, &QToolButton::clicked, this, ui::guard([this] { b_modificaMateriaClick(true); }));
    connect(btnExcluiSobra, &QToolButton::clicked, this, ui::guard([this] { b_excluiMateriaClick(); }));
    connect(B_AtualizaMateriaPrima, &QToolButton::clicked, this,
            ui::guard([this] { B_AtualizaMateriaPrimaClick(); }));
    connect(btnExcluiMateriaPrimaManual, &QToolButton::clicked, this,
            ui::guard([this] { btnExcluiMateriaPrimaManualClick(); }));
}

// Loads the shared list with raw materials (0) or leftovers (1). sobraAtual_ records which one was
// asked for; PageControl1Change compares against it and reabreMateriaPrimaMantendoPosicao reloads
// with it, so a load that bypassed this method would have to set it too.
void TF_ProgramacaoOrdemProducaoDetalhe::abreMateriaPrima(int sobra) {
    sobraAtual_ = sobra;
    Q_MateriaPrima.close();
    Q_MateriaPrima.paramByName(QStringLiteral("ID_TABELA_PCP")).setValue(programa("ID_TABELA_PCP"));
    Q_MateriaPrima.paramByName(QStringLiteral("id_linha_producao")).setValue(programa("ID_LINHA_PRODUCAO"));
    Q_MateriaPrima.paramByName(QStringLiteral("SOBRA")).setInteger(sobra);
    Q_MateriaPrima.open();
}

// Loads the program's lists in one go: close them, bind all the parameters, then hand them to
// openTogether. It repeats the binding of abreMateriaPrima and abreMixCorte because those open
// their query at once, so a new parameter in either SQL must be set here as well.
void TF_ProgramacaoOrdemProducaoDetalhe::abreListasDoPrograma() {
    for (db::Query* q : {&Q_ItemTabelaPCP, &Q_MateriaPrima, &Q_MixCorte})
        q->close();
    const QVariant id = programa("ID_TABELA_PCP");
    Q_ItemTabelaPCP.paramByName(QStringLiteral("id_tabela_pcp")).setValue(id);
    Q_ItemTabelaPCP.paramByName(QStringLiteral("id_linha_producao")).setValue(programa("ID_LINHA_PRODUCAO"));
    Q_ItemTabelaPCP.paramByName(QStringLiteral("tipo_ordem")).setString(programaTexto("TIPO"));
    // Has to agree with the SOBRA parameter bound below. If it still held 1 from an earlier view,
    // PageControl1Change would take the leftovers as loaded and skip the reload.
    sobraAtual_ = 0;
    Q_MateriaPrima.paramByName(QStringLiteral("ID_TABELA_PCP")).setValue(id);
    Q_MateriaPrima.paramByName(QStringLiteral("id_linha_producao")).setValue(programa("ID_LINHA_PRODUCAO"));
    Q_MateriaPrima.paramByName(QStringLiteral("SOBRA")).setInteger(0);
    std::vector<db::Query*> listas{&Q_ItemTabelaPCP, &Q_MateriaPrima};
    // The mix was closed above in any case, so on a line that does not use one it stays closed,
    // and nothing of the previous program remains in its grid. SpeedButton6Click then does
    // nothing, as it tests for an active query.
    if (linha("utiliza_mix_corte").toDouble() == 1) {
        Q_MixCorte.paramByName(QStringLiteral("id_tabela_pcp")).setValue(id);
        listas.push_back(&Q_MixCorte);
    }
    // The supplies' queries are prepared elsewhere and only appended here, so they are opened in
    // the same call as the others.
    for (db::Query* q : preparaInsumos())
        listas.push_back(q);
    db::openTogether(listas);
}

// Does nothing while the list is closed, as there is no program loaded to read from. Every page
// other than TabSobra counts as 0, so moving between those pages keeps the rows, and only entering
// or leaving the leftovers causes a new read.
void TF_ProgramacaoOrdemProducaoDetalhe::PageControl1Change() {
    if (!Q_MateriaPrima.isActive()) return;
    const int sobra = PageControl1->currentWidget() == TabSobra ? 1 : 0;
    if (sobra != sobraAtual_) abreMateriaPrima(sobra);
}

// Reads the list again and returns to the row the user was on. The key has to be taken before
// abreMateriaPrima closes the query; with a closed or empty list it stays null and no search is
// made.
void TF_ProgramacaoOrdemProducaoDetalhe::reabreMateriaPrimaMantendoPosicao() {
    const QVariant atual = Q_MateriaPrima.isActive() && !Q_MateriaPrima.isEmpty()
                               ? Q_MateriaPrima.fieldByName(QStringLiteral("ID_ORDEM_PRODUCAO")).value()
                               : QVariant();
    // Passing sobraAtual_ keeps the same kind of row loaded, so a reload from the leftovers does
    // not switch the grids to raw materials.
    abreMateriaPrima(sobraAtual_);
    if (!atual.isNull()) Q_MateriaPrima.locate(QStringLiteral("ID_ORDEM_PRODUCAO"), atual);
}

void TF_ProgramacaoOrdemProducaoDetalhe::Q_MateriaPrimaAfterOpen() {
    // The quantity is shown without decimals, but the stored value is not rounded: 12.4 appears as
    // 12 and is still 12.4 in QTDE_TOTAL.
    if (db::Field* f = Q_MateriaPrima.findField(QStringLiteral("quantidade")))
        f->displayFormat = QStringLiteral(",0");
    if (db::Field* f = Q_MateriaPrima.findField(QStringLiteral("data_abate")))
        f->displayFormat = QStringLiteral("dd/mm/yyyy");
    // isVisibleTo asks whether the group would show if its tab were showing. isVisible would be
    // false whenever another page is in front, and the manual weighings would then not be
    // refreshed.
    if (gbMateriaPrimaManual->isVisibleTo(TabMateriaPrima)) {
        Q_MateriaPrimaManual.close();
        Q_MateriaPrimaManual.paramByName(QStringLiteral("id_tabela_pcp")).setValue(programa("ID_TABELA_PCP"));
        Q_MateriaPrimaManual.open();
    }
    grdMateriaPrima->expandAll();
    grdSobras->expandAll();
}

// Applies to programs whose OPERACAO is C, which may have a single source product. It asks the
// table and not the loaded list, because the list holds either raw materials or leftovers, while
// here a row of either kind is enough to refuse another.
void TF_ProgramacaoOrdemProducaoDetalhe::Q_MateriaPrimaBeforeInsert() {
    if (programaTexto("OPERACAO") != QLatin1String("C")) return;
    db::Query q;
    q.setSql({QStringLiteral("SELECT 1 FROM telva_pcp.ordem_producao WHERE id_tabela_pcp = :id LIMIT 1")});
    q.paramByName(QStringLiteral("id")).setValue(programa("ID_TABELA_PCP"));
    q.open();
    if (!q.isEmpty()) {
        ui::error(tr(
            "Atenção! Para reclassificação de Produtos só é permitido um produto de origem para cada Ordem "
            "de Produção!"));
        // Leaving by exception is what stops the insertion, since the handler has no result to
        // return.
        ui::silentAbort();
    }
}

// Fills a new row from the program, the items and the line before the dialog shows it. The values
// are only defaults in the row buffer; nothing is written to the database except the advance of
// the key's sequence.
void TF_ProgramacaoOrdemProducaoDetalhe::Q_MateriaPrimaAfterInsert() {
    auto f = [this](const char* name) -> db::Field& {
        return Q_MateriaPrima.fieldByName(QString::fromLatin1(name));
    };
    // Reads the flag that b_addMateriaClick puts on the dialog before calling NovoRegistro. If the
    // dialog has not been created yet, the row is treated as a raw material.
    const bool sobra = materiaDialog_ && materiaDialog_->vSobra;
    f("ID_ORDEM_PRODUCAO").setValue(ProximoSequencial(QStringLiteral("telva_pcp.sq_ordem_producao")));
    f("CODIGO_EMPRESA").setValue(programa("CODIGO_EMPRESA"));
    f("ID_TABELA_PCP").setValue(programa("ID_TABELA_PCP"));
    f("DATA").setValue(programa("DATA_PROGRAMACAO"));
    f("SITUACAO").setValue(QStringLiteral("P"));
    f("SOBRA").setValue(0.0);
    f("IGNORA_PESAGEM_CONFERENCIA").setValue(0.0);
    // Reading the label is skipped by default only when both conditions hold: origin T with
    // operation R gives 1, while origin T with any other operation, or R with another origin,
    // gives 0.
    const bool tendalReprocesso =
        programaTexto("ORIGEM") == QLatin1String("T") && programaTexto("OPERACAO") == QLatin1String("R");
    f("IGNORA_LEITURA_ETIQUETA").setValue(tendalReprocesso ? 1.0 : 0.0);
    // The SIF comes from the current row of the items list, and from the production line when
    // there is no item or the item has none. An item's 0 is not null, so it is kept and the line
    // is not asked.
    QVariant sif;
    if (Q_ItemTabelaPCP.isActive() && !Q_ItemTabelaPCP.isEmpty() &&
        !Q_ItemTabelaPCP.fieldByName(QStringLiteral("SIF")).isNull())
        sif = Q_ItemTabelaPCP.fieldByName(QStringLiteral("SIF")).value();
    else
        sif = linhaSelecionada("sif");
    if (sobra && sif.toDouble() == 0) {
        // A leftover takes the SIF of the program's first raw material.
        db::Query q;
        q.setSql({QStringLiteral("SELECT sif FROM telva_pcp.ordem_producao"),
                  QStringLiteral(" WHERE id_tabela_pcp = :id AND coalesce(sobra, 0) = 0"),
                  QStringLiteral(" ORDER BY id_ordem_producao LIMIT 1")});
        q.paramByName(QStringLiteral("id")).setValue(programa("ID_TABELA_PCP"));
        q.open();
        if (!q.isEmpty()) sif = q.fieldByName(QStringLiteral("sif")).value();
    }
    f("SIF").setValue(sif);
    for (int n = 1; n <= 4; ++n) {
        const QByteArray col = QByteArray("TURNO") + QByteArray::number(n);
        // Each shift is reduced to exactly 1 or 0. A null on the program becomes 0, so the four
        // columns of a new row are never null.
        f(col.constData()).setValue(programa(col.constData()).toDouble() == 1 ? 1.0 : 0.0);
    }
    f("ID_RECEPCAO_PRODUTO").setValue(programa("ID_RECEPCAO_PRODUTO"));
    f("NUMERO_CERTIFICADO").setValue(programa("CERTIFICADO_SANITARIO"));
}

// Creates the dialog on first use and keeps it, with this window as its parent. As the same
// instance serves raw materials and leftovers, vSobra still has its value from the last use, and
// must be set before each insertion or edit.
TF_ProgramacaoOrdemProducaoDetalheMateria* TF_ProgramacaoOrdemProducaoDetalhe::materiaDialog() {
    if (!materiaDialog_) {
        materiaDialog_ = new TF_ProgramacaoOrdemProducaoDetalheMateria(this);
        materiaDialog_->setEditor(this);
    }
    return materiaDialog_;
}

// Adds a raw material or, with sobra true, a leftover. The flag must be on the dialog before
// NovoRegistro, because Q_MateriaPrimaAfterInsert reads it while the row is being created.
void TF_ProgramacaoOrdemProducaoDetalhe::b_addMateriaClick(bool sobra) {
    if (editandoPrograma() && DataSetAlterado(MainTable)) {
        Grava();
        Altera();
    }
    HabilitaBotoes();
    auto* d = materiaDialog();
    d->vSobra = sobra;
    try {
        d->NovoRegistro(Q_MateriaPrima);
    } catch (...) {
        // The list is read again on failure too, so that a half-filled row does not stay in the
        // grid; the error then continues to the caller.
        reabreMateriaPrimaMantendoPosicao();
        throw;
    }
    reabreMateriaPrimaMantendoPosicao();
}

// Opens the current row in the dialog. The list is read again whichever way the dialog ends, as
// its joined descriptions and QTDE_TOTAL come from the query and would not follow an edited code
// or quantity.
void TF_ProgramacaoOrdemProducaoDetalhe::b_modificaMateriaClick(bool sobra) {
    if (!Q_MateriaPrima.isActive() || Q_MateriaPrima.isEmpty()) return;
    HabilitaBotoes();
    auto* d = materiaDialog();
    d->vSobra = sobra;
    try {
        d->AlteraRegistro(Q_MateriaPrima);
    } catch (...) {
        reabreMateriaPrimaMantendoPosicao();
        throw;
    }
    reabreMateriaPrimaMantendoPosicao();
}

void TF_ProgramacaoOrdemProducaoDetalhe::b_excluiMateriaClick() {
    if (!Q_MateriaPrima.isActive() || Q_MateriaPrima.isEmpty()) return;
    if (temItens() && habilitadoUE) ui::warning(tr("Necessário excluir os Itens"), tr("Excluir!"));
    HabilitaBotoes();
    // The lots and terminals attached to this raw material, read together.
    auto* d = materiaDialog();
    // Both lists must be loaded for this row before they are tested, since the dialog is reused
    // and could still hold those of another raw material.
    d->abreListasDaLinha(Q_MateriaPrima.fieldByName(QStringLiteral("ID_ORDEM_PRODUCAO")).value());
    // The attached records are not removed along with the raw material; the user has to remove
    // them first. With both kinds attached, the lots are reported first and the terminals on the
    // next attempt.
    if (!d->Q_LoteAbate.isEmpty()) {
        ui::warning(tr("É Necessário excluir os Lotes Vinculados a Matéria-Prima"));
        ui::silentAbort();
    }
    if (!d->Q_Terminal.isEmpty()) {
        ui::warning(tr("É Necessário excluir os Terminais Vinculados a Matéria-Prima"));
        ui::silentAbort();
    }
    d->ExcluiRegistro(Q_MateriaPrima, true, 0);
    reabreMateriaPrimaMantendoPosicao();
}

// Runs a database function for the current program. The statement must contain a parameter named
// ID_TABELA_PCP, as it is bound without a test. A PostgreSQL function is called through SELECT,
// hence open and not an execute; the returned row is ignored, and a failure arrives as an
// exception, on which regenera depends for its rollback.
void TF_ProgramacaoOrdemProducaoDetalhe::executaRotina(const QString& sql) {
    db::Query q;
    q.setSql({sql});
    q.paramByName(QStringLiteral("ID_TABELA_PCP")).setValue(programa("ID_TABELA_PCP"));
    q.open();
}

// Generates the raw materials from the technical sheets of the items. The checks run from the
// cheapest to the one that needs a query, and each one ends the method before anything has been
// changed.
void TF_ProgramacaoOrdemProducaoDetalhe::B_AtualizaMateriaPrimaClick() {
    if (!B_AtualizaMateriaPrima->isVisible() || !B_AtualizaMateriaPrima->isEnabled()) return;
    if (ui::confirm(tr("Deseja Atualizar as Matérias-Primas?")) != ui::mrYes) return;
    if (ativaControleProducao()) {
        ui::error(tr("Operação não Permitida! Esta O.P. esta Ativa no Controle de Produção."));
        ui::silentAbort();
    }
    // Looks for products without a technical sheet. For each item the sheet is the highest one on
    // the matching sales order line, where the order is the item's own or else the program's;
    // failing that, it is the product's sheet. Only an item with neither is reported.
    db::Query semFicha;
    semFicha.setSql(
        {QStringLiteral("SELECT string_agg(DISTINCT p.codigo_produto::text, ', ') codigos"),
         QStringLiteral("  FROM telva_pcp.item_tabela_pcp i"),
         QStringLiteral("  JOIN telva_pcp.tabela_pcp t ON t.id_tabela_pcp = i.id_tabela_pcp"),
         QStringLiteral("  JOIN telva_ven.produto p ON p.sequencial_produto = i.sequencial_produto"),
         QStringLiteral(" WHERE i.id_tabela_pcp = :id_tabela_pcp"),
         QStringLiteral(
             "   AND COALESCE((SELECT max(ovi.id_ficha_tecnica) FROM telva_ven.ordem_venda_item ovi"),
         QStringLiteral(
             "                  WHERE ovi.id_ordem_venda = COALESCE(i.id_ordem_venda, t.id_ordem_venda)"),
         QStringLiteral("                    AND ovi.sequencial_produto = i.sequencial_produto), "
                        "p.id_ficha_tecnica) IS NULL")});
    semFicha.paramByName(QStringLiteral("id_tabela_pcp")).setValue(programa("ID_TABELA_PCP"));
    semFicha.open();
    // string_agg returns a single row even when nothing matches, holding null, which reads as
    // empty text; that is why no isEmpty test comes first. If products 101 and 205 have no sheet,
    // the text is "101, 205".
    const QString codigos = semFicha.fieldByName(QStringLiteral("codigos")).asString();
    // One product without a sheet stops the whole generation, so the program does not end up with
    // raw materials for only some of its items.
    if (!codigos.isEmpty()) {
        ui::warning(tr("Não foi Possível gerar as Matérias-Primas pois o(s) Produto(s) \r") + codigos +
                    QStringLiteral("\r") + tr(" não possuem Ficha Técnica."));
        ui::silentAbort();
    }
    if (Q_MateriaPrima.state() == db::DataSetState::Edit) Q_MateriaPrima.post();
    executaRotina(QStringLiteral(
        "SELECT /*PRG# 7994*/ TELVA_PCP.PKG_TABELA_PCP__CALC_FICHA_TECNICA_MAT_PRIMA(:ID_TABELA_PCP)"));
    // The reload has to come before the quantity is copied below, because QTDE_TOTAL is calculated
    // by the query and the rows in memory still carry the total from before the routine.
    reabreMateriaPrimaMantendoPosicao();
    // Any row will do for the total, as it is the same on each of them. With no rows there is
    // nothing to read and the program keeps its quantity; outside an edit the field is not touched
    // either.
    if (editandoPrograma() && !Q_MateriaPrima.isEmpty())
        MainTable->fieldByName(QStringLiteral("QUANTIDADE"))
            .setValue(Q_MateriaPrima.fieldByName(QStringLiteral("QTDE_TOTAL")).value());
}

} // namespace pcp
