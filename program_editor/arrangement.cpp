// Which tabs and panels the editor shows, and in what order, by the line's process type, the
// stock-control version, the program's origin and operation.
#include "program_editor/programacao_ordem_producao_detalhe.h"

#include "platform/db/field.h"
#include "platform/db/params.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/db_controls.h"

#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

namespace pcp {

namespace db = platform::db;
namespace ui = platform::ui;

namespace {

// Q_Linha when it holds this line (the show reads it there), so the arrangement does not ask the
// server again for what the show has just read; null when the line is another or unknown.
const db::Query* lineAsRead(const db::Query& q, const QVariant& line) {
    if (line.isNull() || !q.isActive() || q.isEmpty()) return nullptr;
    const db::Field* id = q.findField(QStringLiteral("ID_LINHA_PRODUCAO"));
    return id && !id->isNull() && id->asFloat() == line.toDouble() ? &q : nullptr;
}

// Moves a page to another place. The tab bar's own move shifts the tabs' places by the moved
// tab's width without laying the bar out again, which goes wrong when some tabs are hidden (a tab
// then covers its neighbours); taking the page out and putting it back lays the bar out anew.
// The page shown stays, and the move is no change of page for the screen.
void moveAba(QTabWidget* tabs, int from, int to) {
    if (from == to || from < 0 || to < 0) return;
    QWidget* page = tabs->widget(from);
    QWidget* current = tabs->currentWidget();
    const QString text = tabs->tabText(from);
    const QIcon icon = tabs->tabIcon(from);
    const QString tip = tabs->tabToolTip(from);
    const bool visible = tabs->isTabVisible(from);
    const bool enabled = tabs->isTabEnabled(from);
    const QSignalBlocker quiet(tabs);
    tabs->removeTab(from);
    const int at = tabs->insertTab(to, page, icon, text);
    tabs->setTabToolTip(at, tip);
    tabs->setTabEnabled(at, enabled);
    tabs->setTabVisible(at, visible);
    if (current) tabs->setCurrentWidget(current);
}

} // namespace

bool TF_ProgramacaoOrdemProducaoDetalhe::tabVisivel(QWidget* page) const {
    return PageControl1->isTabVisible(PageControl1->indexOf(page));
}

void TF_ProgramacaoOrdemProducaoDetalhe::setTabVisivel(QWidget* page, bool visible) {
    PageControl1->setTabVisible(PageControl1->indexOf(page), visible);
}

void TF_ProgramacaoOrdemProducaoDetalhe::ordenaAbas(const QList<QWidget*>& order) {
    // As a page takes its index, the pages from there move one place on.
    for (int i = 0; i < order.size(); ++i) {
        const int from = PageControl1->indexOf(order[i]);
        if (from != i) moveAba(PageControl1, from, i);
    }
}

QList<QWidget*> TF_ProgramacaoOrdemProducaoDetalhe::abasVisiveis() const {
    QList<QWidget*> out;
    for (int i = 0; i < PageControl1->count(); ++i)
        if (PageControl1->isTabVisible(i)) out << PageControl1->widget(i);
    return out;
}

QString TF_ProgramacaoOrdemProducaoDetalhe::tipoProcessoLinha() const {
    if (const db::Query* read = lineAsRead(Q_Linha, programa("ID_LINHA_PRODUCAO")))
        return read->fieldByName(QStringLiteral("tipo_processo")).asString();
    db::Query q;
    q.setSql({QStringLiteral("SELECT /*PRG# 7174*/ tipo_processo FROM telva_pcp.linha_producao"),
              QStringLiteral(" WHERE id_linha_producao = :id_linha_producao")});
    q.paramByName(QStringLiteral("id_linha_producao")).setValue(programa("ID_LINHA_PRODUCAO"));
    q.open();
    return q.isEmpty() ? QString() : q.fieldByName(QStringLiteral("tipo_processo")).asString();
}

void TF_ProgramacaoOrdemProducaoDetalhe::HabilitaTabMateriaPrima() {
    const bool tendalV2 = tipoProcessoLinha() == QLatin1String("T") && v_versao_controle_estoque == 2;
    setTabVisivel(TabMateriaPrima, tendalV2 || programa("PESAGEM").toDouble() == 1);
    gbMateriaPrimaManual->setVisible(v_versao_controle_estoque == 2 &&
                                     vFormaEntradaPadrao.toString() == QLatin1String("M"));
}

void TF_ProgramacaoOrdemProducaoDetalhe::HabilitaTabEscala() {
    const bool escala = programaTexto("TIPO_PROCESSO") == QLatin1String("M") &&
                        programaTexto("OPERACAO") == QLatin1String("P");
    setTabVisivel(TabEscalaAbate, escala);
    if (escala) setTabVisivel(TabMateriaPrima, false);
    if (escala && !programa("DATA_PROGRAMACAO").isNull())
        abreEscalaAbate();
    else
        Q_EscalaAbate.close();
}

void TF_ProgramacaoOrdemProducaoDetalhe::exibeAbasInsumos() {
    db::Query fresh;
    const db::Query* read = lineAsRead(Q_Linha, programa("ID_LINHA_PRODUCAO"));
    if (!read) {
        fresh.setSql(
            {QStringLiteral(
                 "SELECT coalesce(controlar_insumo, 0) controlar_insumo, coalesce(producao_conjunta, "
                 "0) producao_conjunta"),
             QStringLiteral("  FROM telva_pcp.linha_producao WHERE id_linha_producao = :id_linha_producao")});
        fresh.paramByName(QStringLiteral("id_linha_producao")).setValue(programa("ID_LINHA_PRODUCAO"));
        fresh.open();
        read = &fresh;
    }
    const db::Query& q = *read;
    const bool controla = !q.isEmpty() && q.fieldByName(QStringLiteral("controlar_insumo")).asFloat() == 1;
    const bool conjunta = !q.isEmpty() && q.fieldByName(QStringLiteral("producao_conjunta")).asFloat() == 1;
    setTabVisivel(tbInsumos, controla && !conjunta);
    setTabVisivel(tbOutrosInsumosConjunto, controla && conjunta);
}

void TF_ProgramacaoOrdemProducaoDetalhe::ArrumaPorTipoProcesso() {
    const QString tipo = tipoProcessoLinha();
    if (tipo != QLatin1String("T")) {
        PageControl1->setVisible(true);
        setTabVisivel(tbFechamento, true);
        DBEdit5->setVisible(true);
        Label8->setVisible(true);
    } else {
        setTabVisivel(tbFechamento, true);
        DBEdit5->setVisible(false);
        Label8->setVisible(false);
        // Version 1 hangs carcasses with the header alone; production is ended from the bar.
        PageControl1->setVisible(v_versao_controle_estoque != 1);
    }
    if (tipo == QLatin1String("B")) {
        cxDBRadioGroup1->setEnabled(false);
        const int at = PageControl1->indexOf(TabMateriaPrima);
        setTabVisivel(TabMateriaPrima, false);
        setTabVisivel(tb_BeneficiamentoEx, true);
        moveAba(PageControl1, PageControl1->indexOf(tb_BeneficiamentoEx), at);
        PageControl1->setCurrentWidget(tb_BeneficiamentoEx);
    }
}

void TF_ProgramacaoOrdemProducaoDetalhe::organizaAbas() {
    const QString origem = programaTexto("ORIGEM");
    const QString operacao = programaTexto("OPERACAO");
    if (origem == QLatin1String("M") && operacao == QLatin1String("P")) {
        ordenaAbas({TabEscalaAbate, TabSobra, TabItensProduzir, tbInsumos, tbFechamento});
        PageControl1->setCurrentWidget(TabEscalaAbate);
    } else if (origem == QLatin1String("T")) {
        setTabVisivel(TabSobra, false);
        ordenaAbas({TabMateriaPrima, TabItensProduzir, tbInsumos, tbFechamento});
        PageControl1->setCurrentWidget(TabMateriaPrima);
    } else if (origem == QLatin1String("P") || origem == QLatin1String("M")) {
        ordenaAbas({TabMateriaPrima, TabSobra, TabItensProduzir, tbInsumos, tbFechamento});
        PageControl1->setCurrentWidget(TabMateriaPrima);
    } else if (origem == QLatin1String("I")) {
        ordenaAbas({TabItensProduzir, TabSobra, TabMateriaPrima, tbInsumos, tbFechamento});
        PageControl1->setCurrentWidget(TabItensProduzir);
    } else if (origem == QLatin1String("B")) {
        ordenaAbas({TabItensProduzir, TabSobra, tb_BeneficiamentoEx, tbInsumos, tbFechamento});
        PageControl1->setCurrentWidget(TabItensProduzir);
    }
    if (!tabVisivel(tbInsumos) && tabVisivel(tbOutrosInsumosConjunto))
        moveAba(PageControl1, PageControl1->indexOf(tbOutrosInsumosConjunto),
                PageControl1->indexOf(tbInsumos));
    setTabVisivel(TabMixCorte, false);
    if (linha("utiliza_mix_corte").toDouble() == 1) {
        setTabVisivel(TabMixCorte, true);
        ordenaAbas({TabMixCorte, TabMateriaPrima, TabItensProduzir, tbInsumos, tbFechamento});
        PageControl1->setCurrentWidget(TabMixCorte);
        setTabVisivel(TabSobra, false);
        for (QToolButton* b : {b_addItem, b_excluiItem, b_addMateria, b_excluiMateria})
            b->setEnabled(false);
    }
}

void TF_ProgramacaoOrdemProducaoDetalhe::Q_LinhaAfterOpen() {
    // Items, raw materials and leftovers are grouped by process only on a line that produces in
    // steps; the groups open fully as their lists are read.
    const bool etapas = linha("POSSUI_ETAPAS_PRODUCAO").toDouble() == 1;
    const QStringList porProcesso =
        etapas ? QStringList{QStringLiteral("DESCRICAO_PROCESSO")} : QStringList{};
    for (ui::DataGrid* g : {grdItens, grdMateriaPrima, grdSobras}) {
        g->setGroupFields(porProcesso);
        g->expandAll();
    }
    const bool unidade = linha("UTILIZA_UN_MEDIDA_INSUMO_CONS").toDouble() == 1;
    for (ui::DataGrid* g : {grdMateriaPrima, grdSobras})
        g->setColumnHidden(QStringLiteral("CODIGO_UNIDADE_MEDIDA"), !unidade);
    B_AtualizaMateriaPrima->setVisible(linha("GERA_MATERIA_PRIMA_PRODUTO").toDouble() == 1);
}

void TF_ProgramacaoOrdemProducaoDetalhe::exibeProdutoMateriaPrima() {
    // Without stock control by product (version 1) the raw material names its product only where
    // the company asks for one.
    if (!tabVisivel(TabMateriaPrima)) return;
    const bool produto =
        v_versao_controle_estoque != 1 ||
        (Q_Parametros.isActive() && !Q_Parametros.isEmpty() &&
         Q_Parametros.fieldByName(QStringLiteral("EXIGE_PRODUTO_MATERIA_PRIMA_OP")).asFloat() == 1);
    for (ui::DataGrid* g : {grdMateriaPrima, grdSobras})
        for (const char* f : {"CODIGO_PRODUTO", "DESCRICAO_PRODUTO"})
            g->setColumnHidden(QString::fromLatin1(f), !produto);
}

} // namespace pcp
