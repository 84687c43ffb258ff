// The header's rules: the operation offered and chosen, the line's and date's effect on the
// tabs, the slaughter-lot flag, the shifts and the reception panel.
#include "program_editor/programacao_ordem_producao_detalhe.h"

#include "platform/db/field.h"
#include "platform/db/params.h"
#include "platform/ui/db_controls.h"
#include "session/u_telva.h"

#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>

namespace pcp {

namespace db = platform::db;

// Labels and stored values are built side by side, so an index means the same operation in both
// lists. A line offering reprocessing and reclassification gives R, C, and a record being inserted
// gets R, replacing any operation set before. Records in other states are not written here.
void TF_ProgramacaoOrdemProducaoDetalhe::ExibeOperacao() {
    QStringList items, values;
    if (linhaSelecionada("OPERACAO_PRODUCAO").toDouble() == 1)
        items << tr("Produção"), values << QStringLiteral("P");
    if (linhaSelecionada("OPERACAO_REPROCESSO").toDouble() == 1)
        items << tr("Reprocesso"), values << QStringLiteral("R");
    if (linhaSelecionada("OPERACAO_RECLASSIFICACAO").toDouble() == 1)
        items << tr("Reclassificação"), values << QStringLiteral("C");
    cxDBRadioGroup1->setValues(values);
    cxDBRadioGroup1->setItems(items);
    // Past this point the lists have at least one entry, which values.first() and button(0) rely
    // on.
    if (values.isEmpty()) return; // the record's operation stays as it is
    if (MainTable && MainTable->state() == db::DataSetState::Insert)
        MainTable->fieldByName(QStringLiteral("OPERACAO")).setValue(values.first());
    // A record whose operation the line does not offer shows the first one.
    if (cxDBRadioGroup1->itemIndex() < 0) cxDBRadioGroup1->button(0)->setChecked(true);
}

// Applies the chosen operation to tabs, memo and SITUACAO. The order matters: HabilitaTabEscala()
// may hide the raw-material tab that HabilitaTabMateriaPrima() has just shown, and organizaAbas()
// comes last because it reads the visibility that exibeAbasInsumos() sets and picks the current
// page.
void TF_ProgramacaoOrdemProducaoDetalhe::cxDBRadioGroup1Exit() {
    // The last branch renames these two tabs, so the usual titles are put back first on each run.
    PageControl1->setTabText(PageControl1->indexOf(TabMateriaPrima), tr("&Matéria-Prima"));
    PageControl1->setTabText(PageControl1->indexOf(TabItensProduzir), tr("I&tens a Produzir"));
    HabilitaTabMateriaPrima();
    HabilitaTabEscala();
    exibeAbasInsumos();
    const QString operacao = programaTexto("OPERACAO");
    const bool semDatas = programa("DATA_ENCERRAMENTO").isNull() && programa("DATA_FECHAMENTO").isNull();
    // Every call of situacao() below is behind this flag, so a program merely being shown keeps
    // its SITUACAO.
    const bool escreve = editandoPrograma();
    auto situacao = [this](const char* s) {
        MainTable->fieldByName(QStringLiteral("SITUACAO")).setValue(QString::fromLatin1(s));
    };
    if (operacao == QLatin1String("P")) {
        DBMemo1->setVisible(false);
        Label13->setVisible(false);
        // A program at W keeps it here, while the last branch sets A over it. With either date
        // filled, neither touches SITUACAO.
        if (escreve && semDatas && programaTexto("SITUACAO") != QLatin1String("W")) situacao("A");
    } else if (operacao == QLatin1String("R")) {
        DBMemo1->setVisible(true);
        Label13->setVisible(true);
        DBMemo1->setEnabled(true);
        const bool workflow =
            LeConfiguracao(QStringLiteral("UTILIZA_WF_PRODUCAO")).toString() == QLatin1String("1");
        // With the setting at "1", a new program starts at W and an existing one keeps its
        // SITUACAO. Otherwise it becomes A while both dates are null.
        if (escreve && !workflow && semDatas) situacao("A");
        if (escreve && workflow && MainTable->state() == db::DataSetState::Insert) situacao("W");
    } else {
        // Any operation other than P or R ends here, an empty one included.
        DBMemo1->setVisible(false);
        Label13->setVisible(false);
        if (escreve && semDatas) situacao("A");
        PageControl1->setTabText(PageControl1->indexOf(TabMateriaPrima), tr("Origem"));
        PageControl1->setTabText(PageControl1->indexOf(TabItensProduzir), tr("Destino"));
    }
    organizaAbas();
}

// The schedule tab depends on the program date: HabilitaTabEscala() opens its list for a filled
// date and closes it for a null one. In version 1 the raw-material tab is worked out first, since
// the schedule may hide it; in the others that tab is left alone, and a line of type T skips the
// step altogether.
void TF_ProgramacaoOrdemProducaoDetalhe::AdrockDBDateTimeEdit1Exit() {
    if (v_versao_controle_estoque != 1) {
        if (tipoProcessoLinha() != QLatin1String("T")) HabilitaTabEscala();
    } else {
        HabilitaTabMateriaPrima();
        HabilitaTabEscala();
    }
}

// Ends in one of three ways: flag forced to 1 and locked, flag left to the user, or flag 0 with
// the panel hidden. The first two need the raw-material tab visible, so the tabs must be settled
// before this runs.
void TF_ProgramacaoOrdemProducaoDetalhe::configuraLoteAbateEtiqueta() {
    pnlLoteAbateEtiqueta->setVisible(true);
    const double lote = linha("lote_abate_etiqueta").toDouble();
    const double loteOp = linha("lote_abate_etiqueta_op").toDouble();
    // Written only when it changes what the box shows (a stored null already reads unchecked),
    // so showing a program leaves nothing to save.
    auto escreve = [this](const char* v) {
        const QString atual = programaTexto("LOTE_ABATE_ETIQUETA");
        const QString novo = QString::fromLatin1(v);
        // A stored null and "0" count as equal: escreve("0") on a null writes nothing,
        // escreve("1") does.
        if (!editandoPrograma() || atual == novo || (novo == QLatin1String("0") && atual.isEmpty())) return;
        MainTable->fieldByName(QStringLiteral("LOTE_ABATE_ETIQUETA")).setValue(novo);
    };
    if (lote != 0 && tabVisivel(TabMateriaPrima) && lote == 1 && loteOp != 1) {
        escreve("1");
        DBCheckBoxObrigatorioLoteAbate->setEnabled(false);
    } else if (lote != 0 && tabVisivel(TabMateriaPrima) && lote == 1 && loteOp == 1) {
        DBCheckBoxObrigatorioLoteAbate->setEnabled(true);
        // The line's default goes in only while DESCRICAO is null; after that the stored choice
        // stands.
        if (programa("DESCRICAO").isNull())
            escreve(linha("lote_abate_etiqueta_op_default").toDouble() == 1 ? "1" : "0");
    } else {
        escreve("0");
        pnlLoteAbateEtiqueta->setVisible(false);
    }
    // A box locked above needs no query. One row is enough to lock it, hence LIMIT 1; a null id
    // matches no row in SQL, which leaves the box enabled.
    if (DBCheckBoxObrigatorioLoteAbate->isEnabled()) {
        // Once the program has a production entry the flag is part of what was produced.
        db::Query q;
        q.setSql({QStringLiteral(
            "SELECT 1 FROM telva_pcp.lote_entrada WHERE id_tabela_pcp = :id_tabela_pcp LIMIT 1")});
        q.paramByName(QStringLiteral("id_tabela_pcp")).setValue(programa("ID_TABELA_PCP"));
        q.open();
        DBCheckBoxObrigatorioLoteAbate->setEnabled(q.isEmpty());
    }
}

void TF_ProgramacaoOrdemProducaoDetalhe::exibeRecepcaoProduto() {
    // The parameters must be open and hold a row before the field is read; failing that, the panel
    // is hidden.
    const bool certificado =
        Q_Parametros.isActive() && !Q_Parametros.isEmpty() &&
        Q_Parametros.fieldByName(QStringLiteral("CERTIFICADO_RECEPCAO_ETIQUETA")).asFloat() == 1;
    pnlRecepcaoProdutos->setVisible(certificado);
}

void TF_ProgramacaoOrdemProducaoDetalhe::ExibeTurnoProducao() {
    pnlTurnoProducao->setVisible(linhaSelecionada("UTILIZA_TURNO_PRODUCAO").toDouble() == 1);
}

} // namespace pcp
