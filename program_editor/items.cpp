// The program's items on "Itens a Produzir": the list and its grid, the defaults of a new item,
// the allocation against the sales order, the shifts, the deletion and the tare change.
#include "program_editor/programacao_ordem_producao_detalhe.h"

#include "framework/search_dialogs.h"
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/params.h"
#include "platform/db/sql_text.h"
#include "platform/ui/abort.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal.h"
#include "program_dialogs/item_dialog.h"
#include "program_dialogs/tare_dialog.h"
#include "programming/programacao_ordem_producao.h"
#include "session/u_telva.h"

#include <QAction>
#include <QCheckBox>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QToolButton>

#include <functional>
#include <memory>

namespace pcp {

namespace db = platform::db;
namespace ui = platform::ui;

namespace {

// The deletion fills telva.clausula_in under this key and binds the same key as :chave in its
// three statements: the label check, the locked read and the delete. If one of them used another
// value, it would work on a different list of ids.
constexpr int kItensExcluidos = 99; // IN-list key of the items being deleted

// F3 on the grid's sales order searches the orders of the item's product.
class TeclaPesquisa : public QObject {
public:
    // The grid is the QObject parent, so it deletes the filter with itself. That is why
    // buildItemGrid can create one with a bare new and keep no pointer.
    TeclaPesquisa(ui::DataGrid* grid, std::function<void()> pesquisa)
        : QObject(grid), grid_(grid), pesquisa_(std::move(pesquisa)) {
        grid->installEventFilter(this);
    }

protected:
    // A key press other than F3, or F3 on another column, goes on to the base filter and so
    // reaches the grid as usual. Returning true for the handled case consumes the key, so the grid
    // doesn't act on it as well.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_F3 ||
            grid_->currentFieldName().compare(QLatin1String("ORDEM_VENDA_EFETIVA"), Qt::CaseInsensitive) != 0)
            return QObject::eventFilter(watched, event);
        ui::guarded(pesquisa_);
        return true;
    }

private:
    ui::DataGrid* grid_;
    std::function<void()> pesquisa_;
};

// Columns are visible and read-only unless the caller says otherwise, so a new column can't be
// typed into by accident. A hidden column still has to be listed when the grid needs its field, as
// the grouping does.
ui::GridColumn coluna(const char* field, int width, bool visible = true, bool readOnly = true) {
    ui::GridColumn c = ui::shownColumn(field, width, visible);
    c.readOnly = readOnly;
    return c;
}

// A shift column starts hidden and editable. AjustaQntdTurnos shows the ones in use and the grid's
// cellEditable decides when they can be ticked. The box writes 1 or 0, the values that the shift
// validation and the new item's defaults also work with.
ui::GridColumn turno(int n) {
    ui::GridColumn c = coluna(QStringLiteral("TURNO%1").arg(n).toLatin1().constData(), 34, false, false);
    c.checkBox = true;
    c.checkedValue = 1;
    c.uncheckedValue = 0;
    c.alignment = Qt::AlignCenter;
    return c;
}

// A column missing from the result and a null both count as 0, so callers can compare the result
// directly without first checking that the column exists.
double numero(const db::Query& q, const char* field) {
    const db::Field* f = q.findField(QString::fromLatin1(field));
    return f && !f->isNull() ? f->asFloat() : 0;
}

} // namespace

// Sets up the grid's look and connects the item data set's events. The columns, the bands and the
// titles of retranslateItemGrid refer to each other by field name or by position, so a new column
// has to be considered in all three.
void TF_ProgramacaoOrdemProducaoDetalhe::buildItemGrid() {
    auto* g = grdItens;
    g->setMultiSelect(true);
    g->setTitlesBold(true);
    // The zero-width columns are hidden: the process description serves the grouping, and the
    // item's key and status are carried along. Among the columns listed here, the order in force
    // is the one not marked read-only, and cellEditable narrows that further.
    std::vector<ui::GridColumn> columns{coluna("DESCRICAO_PROCESSO", 0, false),
                                        coluna("CODIGO_PRODUTO", 70),
                                        coluna("NOME_PRODUTO", 260),
                                        coluna("UNIDADE_MEDIDA", 40),
                                        coluna("ORDEM_VENDA_EFETIVA", 90, true, false),
                                        coluna("TOTAL_ALOCADO", 90),
                                        coluna("SALDO_CONTRATO", 90),
                                        coluna("QUANTIDADE_PRODUZIR", 100),
                                        coluna("ID_ITEM_TABELA_PCP", 0, false),
                                        coluna("SITUACAO", 0, false),
                                        coluna("SIF", 50)};
    for (int n = 1; n <= 4; ++n)
        columns.push_back(turno(n));
    g->setColumns(columns);
    g->setGroupFields({QStringLiteral("DESCRICAO_PROCESSO")});
    // The order of the bands matters. AjustaQntdTurnos hides and shows the shifts as band 3,
    // counting from 0, and retranslateItemGrid gives its four captions by position. A band
    // inserted before the last one would shift both.
    g->setBands({{QString(),
                  {QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("NOME_PRODUTO"),
                   QStringLiteral("UNIDADE_MEDIDA")}},
                 // The order column shown is the order in force.
                 {QString(),
                  {QStringLiteral("ORDEM_VENDA_EFETIVA"), QStringLiteral("TOTAL_ALOCADO"),
                   QStringLiteral("SALDO_CONTRATO")}},
                 {QString(), {QStringLiteral("QUANTIDADE_PRODUZIR"), QStringLiteral("SIF")}},
                 {QString(),
                  {QStringLiteral("TURNO1"), QStringLiteral("TURNO2"), QStringLiteral("TURNO3"),
                   QStringLiteral("TURNO4")}}});
    g->setSelectionColors(Qt::white, QColor(10, 36, 106));
    // The text colour follows the item's SITUACAO, read from the data set row and not from the
    // cell being painted. "A" is blue and "C" black, both with SALDO_CONTRATO in red; "P" makes
    // the entire row red. Other values keep the default colour.
    g->paintCell = [this](int row, const QString& field, QStyleOptionViewItem& option) {
        const QString situacao =
            Q_ItemTabelaPCP.valueAt(row, Q_ItemTabelaPCP.fieldByName(QStringLiteral("SITUACAO")).index())
                .toString();
        const bool aProgramar = field.compare(QLatin1String("SALDO_CONTRATO"), Qt::CaseInsensitive) == 0;
        if (situacao == QLatin1String("A"))
            option.palette.setColor(QPalette::Text, aProgramar ? QColor(Qt::red) : QColor(Qt::blue));
        else if (situacao == QLatin1String("C"))
            option.palette.setColor(QPalette::Text, aProgramar ? QColor(Qt::red) : QColor(Qt::black));
        else if (situacao == QLatin1String("P"))
            option.palette.setColor(QPalette::Text, Qt::red);
    };
    // Only the sales order (typed) and the shifts are changed in the grid; the rest in the dialog.
    g->cellEditable = [this](int, const QString& field) {
        // The shifts depend on aberto_ alone. Which of them can be switched on is settled later,
        // by the field validation set in Q_ItemTabelaPCPAfterOpen.
        if (field.startsWith(QLatin1String("TURNO"), Qt::CaseInsensitive)) return aberto_;
        // A null order of the program converts to 0, so "no order" covers both null and 0.
        // pesquisaOrdemVendaItem repeats this condition, because F3 reaches it without asking
        // whether the cell is editable; the two must stay in step.
        return aberto_ && field.compare(QLatin1String("ORDEM_VENDA_EFETIVA"), Qt::CaseInsensitive) == 0 &&
               programa("ID_ORDEM_VENDA").toDouble() == 0;
    };
    g->setDataSet(&Q_ItemTabelaPCP);
    new TeclaPesquisa(g, [this] { pesquisaOrdemVendaItem(); });
    // The grid's menu and double click forward to the commands, each only while it is on.
    offerPopupMenu2(g);
    // The actions click the button instead of calling its handler, so menu, double click and
    // button take the same path. The enabled state is read at the moment of the click, not when
    // the connection is made.
    const auto seHabilitado = [](QToolButton* b) {
        return ui::guard([b] {
            if (b->isEnabled()) b->click();
        });
    };
    connect(Adiciona1, &QAction::triggered, this, seHabilitado(b_addItem));
    connect(Modifica1, &QAction::triggered, this, seHabilitado(b_modificaItem));
    connect(Exclui1, &QAction::triggered, this, seHabilitado(b_excluiItem));
    connect(g, &ui::DataGrid::rowDoubleClicked, this, seHabilitado(b_modificaItem));

    // The handlers split the life of a record: beforeInsert and beforeEdit note which kind of
    // change is under way, afterInsert fills the defaults, and afterPost and afterDelete both end
    // in gravaItem, which writes the change to the database.
    Q_ItemTabelaPCP.beforeOpen = [this](db::Query&) { Q_ItemTabelaPCPBeforeOpen(); };
    Q_ItemTabelaPCP.afterOpen = [this](db::Query&) { Q_ItemTabelaPCPAfterOpen(); };
    Q_ItemTabelaPCP.beforeInsert = [this](db::Query&) { inserindo = true; };
    Q_ItemTabelaPCP.afterInsert = [this](db::Query&) { Q_ItemTabelaPCPAfterInsert(); };
    Q_ItemTabelaPCP.beforeEdit = [this](db::Query&) { Q_ItemTabelaPCPBeforeEdit(); };
    Q_ItemTabelaPCP.afterPost = [this](db::Query&) { Q_ItemTabelaPCPAfterPost(); };
    Q_ItemTabelaPCP.afterDelete = [this](db::Query&) { Q_ItemTabelaPCPAfterDelete(); };
    instalaVerificacoesItem();
}

void TF_ProgramacaoOrdemProducaoDetalhe::Q_ItemTabelaPCPBeforeOpen() {
    // A closed or empty Q_Parametros, a missing column and a null all mean no filter. In those
    // cases codigo_empresa is bound as 0 instead of the program's company.
    const bool filtra = Q_Parametros.isActive() && !Q_Parametros.isEmpty() &&
                        numero(Q_Parametros, "FILTRAR_ORDEM_VENDA_LINHA") == 1;
    Q_ItemTabelaPCP.paramByName(QStringLiteral("codigo_empresa"))
        .setFloat(filtra ? programa("CODIGO_EMPRESA").toDouble() : 0);
}

// Runs after each open, so the display formats and the field handlers are set again whenever
// abreItens reloads the list. Fields are looked up with findField, so a column missing from the
// query is skipped and doesn't stop the load.
void TF_ProgramacaoOrdemProducaoDetalhe::Q_ItemTabelaPCPAfterOpen() {
    for (const char* f :
         {"tara_embalagem", "tara_ordem_producao", "quantidade_produzir", "quantidade_produzida",
          "total_alocado", "saldo_contrato", "TARA_PRIMARIA", "TARA_SECUNDARIA", "TARA_TERCIARIA"})
        if (db::Field* field = Q_ItemTabelaPCP.findField(QString::fromLatin1(f)))
            field->displayFormat = QStringLiteral(",0.000");
    for (const char* f : {"percentual_variacao_embalagem", "limite_minimo_peso", "limite_maximo_peso",
                          "valor_unitario_dolar", "tolerancia", "rendimento_produto", "percentual_desossa"})
        if (db::Field* field = Q_ItemTabelaPCP.findField(QString::fromLatin1(f)))
            field->displayFormat = QStringLiteral(",0.00");
    for (const char* f : {"data_producao", "inicio_producao"})
        if (db::Field* field = Q_ItemTabelaPCP.findField(QString::fromLatin1(f)))
            field->displayFormat = QStringLiteral("DD/MM/YYYY HH:NN:SS");
    // The grid shows the order in force (the item's, else the program's) and a typed one, only
    // possible while the program has none, is the item's own: the item keeps its own.
    db::Field* propria = Q_ItemTabelaPCP.findField(QStringLiteral("ID_ORDEM_VENDA"));
    db::Field* efetiva = Q_ItemTabelaPCP.findField(QStringLiteral("ORDEM_VENDA_EFETIVA"));
    if (propria && efetiva) {
        // Typing an order in the grid changes the shown field, and this handler stores it in the
        // item's own ID_ORDEM_VENDA. pesquisaOrdemVendaItem depends on it too, since it writes to
        // the shown field.
        efetiva->onChange = [this, propria](db::Field& f) {
            // Each of the two handlers sets the other's field. Without this flag, a change would
            // bounce between them; with it, the change caused by the copy is ignored.
            if (copiandoOrdem_) return;
            {
                // The flag is restored at the end of this inner block, also when setValue throws.
                // It is therefore down again before AtualizaValoresItem runs, and order changes
                // made from there are handled as normal ones.
                const QScopedValueRollback<bool> copiando(copiandoOrdem_, true);
                propria->setValue(f.value());
            }
            // The allocation follows the order typed in the grid.
            AtualizaValoresItem();
        };
        // The other direction: when the item's own order changes, the shown one follows. With a
        // program on order 500, an item given order 700 shows 700, and clearing the item's order
        // brings back 500.
        propria->onChange = [this, efetiva](db::Field& f) {
            if (copiandoOrdem_) return;
            const QScopedValueRollback<bool> copiando(copiandoOrdem_, true);
            efetiva->setValue(f.isNull() ? programa("ID_ORDEM_VENDA") : f.value());
        };
    }
    // An item takes only the shifts its program works in.
    QCheckBox* caixas[] = {chkTurno1, chkTurno2, chkTurno3, chkTurno4};
    for (int n = 1; n <= 4; ++n) {
        db::Field* turno = Q_ItemTabelaPCP.findField(QStringLiteral("TURNO%1").arg(n));
        if (!turno) continue;
        QCheckBox* caixa = caixas[n - 1];
        // The handler captures the check box, not its state, so ticking a shift in the header
        // takes effect here without reloading the items. Switching a shift off passes without a
        // check, because only a new value of 1 is tested.
        turno->onValidate = [caixa](db::Field&, const QVariant& novo) {
            if (novo.toDouble() == 1 && !caixa->isChecked()) {
                ui::error(tr("Atenção! Somente é possivel alterar os Turnos informados na Ordem Produção."));
                ui::silentAbort();
            }
        };
    }
    // A reload ends any insertion that was under way, so the mark left by beforeInsert must not
    // survive it.
    inserindo = false;
    // The rows are grouped by process, so the groups are opened after each load to show their
    // items.
    grdItens->expandAll();
}

// Loads the items of the current program. Three parameters are bound here and the fourth,
// codigo_empresa, in the beforeOpen handler that open() triggers. Values bound to the closed query
// take effect with that open.
void TF_ProgramacaoOrdemProducaoDetalhe::abreItens() {
    Q_ItemTabelaPCP.close();
    Q_ItemTabelaPCP.paramByName(QStringLiteral("id_tabela_pcp")).setValue(programa("ID_TABELA_PCP"));
    Q_ItemTabelaPCP.paramByName(QStringLiteral("id_linha_producao")).setValue(programa("ID_LINHA_PRODUCAO"));
    Q_ItemTabelaPCP.paramByName(QStringLiteral("tipo_ordem")).setString(programaTexto("TIPO"));
    Q_ItemTabelaPCP.open();
}

// Remembers the current item by its key and not by its row number, since a reload can add, remove
// or reorder rows. With a closed or empty list there is nothing to return to and the search is
// skipped.
void TF_ProgramacaoOrdemProducaoDetalhe::reabreItensMantendoPosicao() {
    const QVariant atual = Q_ItemTabelaPCP.isActive() && !Q_ItemTabelaPCP.isEmpty()
                               ? Q_ItemTabelaPCP.fieldByName(QStringLiteral("ID_ITEM_TABELA_PCP")).value()
                               : QVariant();
    abreItens();
    if (!atual.isNull()) Q_ItemTabelaPCP.locate(QStringLiteral("ID_ITEM_TABELA_PCP"), atual);
}

// Keeps the values from before the change, as they can't be read from the fields once edited.
// registraAuditoriaRotulo compares the old label registration with the posted one.
void TF_ProgramacaoOrdemProducaoDetalhe::Q_ItemTabelaPCPBeforeEdit() {
    quantidade_anterior = numero(Q_ItemTabelaPCP, "QUANTIDADE_PRODUZIR");
    Registro_Rotulo_Anterior = Q_ItemTabelaPCP.fieldByName(QStringLiteral("REGISTRO_ROTULO")).asString();
    inserindo = false;
}

// Fills a new item in stages: key and fixed defaults, then what the latest item lends, then the
// values that depend on the line, the raw material and the program. The priority comes after the
// lent product because it is counted per product.
void TF_ProgramacaoOrdemProducaoDetalhe::Q_ItemTabelaPCPAfterInsert() {
    auto f = [this](const char* name) -> db::Field& {
        return Q_ItemTabelaPCP.fieldByName(QString::fromLatin1(name));
    };
    // Items are added only through the add command.
    if (sender_insert != QLatin1String("b_addItem")) {
        // b_addItemClick sets sender_insert just around the dialog's NovoRegistro. An insertion
        // started any other way, such as from the grid itself, is cancelled first so that no
        // half-filled record stays behind when the abort leaves the handler.
        Q_ItemTabelaPCP.cancel();
        ui::silentAbort();
    }
    // The key is taken now and not at the post, because geraPrioridadeProducao needs it further
    // down to leave this item out of its count.
    f("ID_ITEM_TABELA_PCP").setValue(ProximoSequencial(QStringLiteral("TELVA_PCP.SQ_ITEM_TABELA_PCP")));
    f("ID_TABELA_PCP").setValue(programa("ID_TABELA_PCP"));
    f("CODIGO_EMPRESA").setValue(programa("CODIGO_EMPRESA"));
    f("SITUACAO").setValue(QStringLiteral("A"));
    for (const char* zero :
         {"LIMITE_MINIMO_PESO", "LIMITE_MAXIMO_PESO", "PERCENTUAL_VARIACAO_EMBALAGEM", "PALLET_DISTINTO",
          "TOLERANCIA", "PERCENTUAL_DESOSSA", "IMPRIMIR_DATA_ABATE_REPROCESSO",
          "GERA_CONSUMO_AUTO_OP_DESTINO", "IMPRIME_ETIQUETA_PALLET", "ENDERECAR_AUTOMATICAMENTE"})
        f(zero).setValue(0.0);
    for (const char* um : {"IMPRIME_VALIDADE", "IMPRIME_DATA_PRODUCAO", "IMPRIME_RASTREABILIDADE"})
        f(um).setValue(1.0);
    // When the line asks for a number of pieces, the range is opened wide, from 0 to 999999999.
    // Otherwise minimum and maximum are both 1, which fixes the item at one piece.
    const bool pecas = linha("INFORMAR_QTDE_PECAS").toDouble() != 0;
    f("QTD_MINIMA_PECAS").setValue(pecas ? 0.0 : 1.0);
    f("QTD_MAXIMA_PECAS").setValue(pecas ? 999999999.0 : 1.0);
    f("QUANTIDADE_PRODUZIR").setValue(999999999.0);
    f("TIPO_UNIDADE_MEDIDA").setValue(QStringLiteral("P"));
    f("UNIDADE_PRODUZIDA_PALLET").setValue(QStringLiteral("C"));
    f("FORMATO_DATA_ETIQUETA").setValue(QStringLiteral("DD/MM/YYYY"));

    // The program's latest item lends its product, lot, language and layouts.
    Q_Verifica_Item.close();
    // The query is closed and opened again for each insertion, so an item added a moment ago is
    // already the one that lends its values.
    Q_Verifica_Item.paramByName(QStringLiteral("id_tabela_pcp")).setValue(programa("ID_TABELA_PCP"));
    Q_Verifica_Item.open();
    // Gives null both when the program has no item yet and when the latest item's column is null,
    // so the first item of a program simply starts with these fields empty.
    auto ultimo = [this](const char* name) {
        if (Q_Verifica_Item.isEmpty()) return QVariant();
        const db::Field& c = Q_Verifica_Item.fieldByName(QString::fromLatin1(name));
        return c.isNull() ? QVariant() : c.value();
    };
    for (const char* c : {"NUMERO_LOTE", "ID_PARAMETRO_LOTE", "ID_IDIOMA", "ID_LAYOUT_EXP", "CODIGO_PRODUTO",
                          "SEQUENCIAL_PRODUTO", "ID_PROCESSO", "DESCRICAO_PROCESSO", "DESCRICAO_LOTE",
                          "DESCRICAO_IDIOMA", "NOME_PRODUTO", "DESCRICAO_LAYOUT"})
        f(c).setValue(ultimo(c));
    // Copied apart from the others because the source column has a different name from the item's
    // field.
    f("FATOR_RASTREABILIDADE_DESOSSA").setValue(ultimo("FATOR_RASTREAB_DESOSSA_PRODUTO"));
    // These layouts are copied only when the latest item has one. A null or 0 leaves the new
    // item's field untouched, unlike the columns above, which are written even when null.
    for (const char* c : {"ID_LAYOUT_ETQ_INTERNA", "ID_LAYOUT_EXP_SECUNDARIO", "ID_LAYOUT_ETIQUETA_PALLET"})
        if (ultimo(c).toDouble() != 0) f(c).setValue(ultimo(c));

    // The SIF: with the slaughter plant's parameter, the current raw material's before the
    // line's; otherwise the line's when it has one.
    QVariant sif = linhaSelecionada("sif");
    // The raw material's SIF replaces the line's only if its list is open, has a current row and
    // that row has a value. If any of these fails, the line's value stays.
    if (habilitadoUE && Q_MateriaPrima.isActive() && !Q_MateriaPrima.isEmpty()) {
        const db::Field* sifMateria = Q_MateriaPrima.findField(QStringLiteral("SIF"));
        if (sifMateria && !sifMateria->isNull()) sif = sifMateria->value();
    }
    // With habilitadoUE the field is written even when no SIF was found, which leaves it null.
    // Without it, a line that has no SIF leaves the field as it was.
    if (habilitadoUE || !sif.isNull()) f("SIF").setValue(sif);
    // The first item of a program inherits no product, so there is nothing to count the priority
    // by and it stays unset here.
    if (f("SEQUENCIAL_PRODUTO").asFloat() != 0)
        f("PRIORIDADE_PRODUCAO")
            .setValue(double(geraPrioridadeProducao(programa("ID_TABELA_PCP").toDouble(),
                                                    f("ID_ITEM_TABELA_PCP").asFloat(),
                                                    f("SEQUENCIAL_PRODUTO").asFloat())));
    if (programa("DATA_PRODUCAO_IGUAL_PROGRAM").toDouble() == 1)
        f("DATA_PRODUCAO").setValue(programa("DATA_PROGRAMACAO"));
    // The item starts with the program's shifts. Only a 1 switches a shift on; null or another
    // value becomes an explicit 0, which the grid's check box can show as unticked.
    for (int n = 1; n <= 4; ++n) {
        // The name is held in a variable because constData() points into it and is used twice in
        // the next line.
        const QByteArray col = QByteArray("TURNO") + QByteArray::number(n);
        f(col.constData()).setValue(programa(col.constData()).toDouble() == 1 ? 1.0 : 0.0);
    }
}

// Returns the next priority among the other items of the same program and product. If they have 1,
// 2 and 4, the result is 5, so gaps aren't filled; if none has a priority, coalesce turns the null
// maximum into 0 and the result is 1. Leaving out the item itself keeps a recalculation from
// counting its own priority.
int TF_ProgramacaoOrdemProducaoDetalhe::geraPrioridadeProducao(double idTabelaPcp, double idItemTabelaPcp,
                                                               double sequencialProduto) {
    db::Query q;
    q.setSql({QStringLiteral("SELECT (coalesce(MAX(I.PRIORIDADE_PRODUCAO), 0) + 1) PROXIMO"),
              QStringLiteral("  FROM TELVA_PCP.ITEM_TABELA_PCP I"),
              QStringLiteral(" WHERE I.ID_TABELA_PCP = :ID_TABELA_PCP"),
              QStringLiteral("   AND I.ID_ITEM_TABELA_PCP <> :ID_ITEM_TABELA_PCP"),
              QStringLiteral("   AND I.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO"),
              QStringLiteral("   AND I.PRIORIDADE_PRODUCAO IS NOT NULL")});
    q.paramByName(QStringLiteral("ID_TABELA_PCP")).setFloat(idTabelaPcp);
    q.paramByName(QStringLiteral("ID_ITEM_TABELA_PCP")).setFloat(idItemTabelaPcp);
    q.paramByName(QStringLiteral("SEQUENCIAL_PRODUTO")).setFloat(sequencialProduto);
    q.open();
    return q.isEmpty() ? 1 : int(q.fieldByName(QStringLiteral("PROXIMO")).asFloat());
}

// Covers new and changed items alike, as both end in a post. The argument true asks for the audit
// of the label registration, which a deletion doesn't make.
void TF_ProgramacaoOrdemProducaoDetalhe::Q_ItemTabelaPCPAfterPost() {
    gravaItem(true);
}

void TF_ProgramacaoOrdemProducaoDetalhe::Q_ItemTabelaPCPAfterDelete() {
    gravaItem(false);
}

void TF_ProgramacaoOrdemProducaoDetalhe::gravaItem(bool postado) {
    // Each change of an item is written at once, in a transaction of its own unless a caller
    // (the save's checks) holds one; its audit row goes with it.
    db::Database& base = Q_ItemTabelaPCP.database();
    // Tells whether the transaction is opened here. Only then is it committed or rolled back here;
    // a caller that already holds one keeps control of when its work ends.
    const bool propria = !base.inTransaction();
    if (propria) base.startTransaction();
    try {
        // The item goes to the database before its audit row and before the inputs are updated, so
        // both work with the item as it now stands. An exception in any of the three steps undoes
        // them together when the transaction was opened here.
        Q_ItemTabelaPCP.applyUpdates();
        if (postado) registraAuditoriaRotulo();
        atualizaInsumos(0);
        if (propria) base.commit();
    } catch (...) {
        // The transaction may already have ended when the error arrives, for example in a failed
        // commit, so its state is checked before the rollback. The error is thrown on either way,
        // so a caller holding the transaction learns of it and the user sees the reason.
        if (propria && base.inTransaction()) base.rollback();
        throw;
    }
    // Reached only when the writes went through. On an error the throw above skips it, so the
    // cached changes are not confirmed for something the database refused.
    Q_ItemTabelaPCP.commitUpdates();
}

void TF_ProgramacaoOrdemProducaoDetalhe::registraAuditoriaRotulo() {
    const QString atual = Q_ItemTabelaPCP.fieldByName(QStringLiteral("REGISTRO_ROTULO")).asString();
    // A first registration is not logged: with nothing in the old value there is no change to
    // trace. Posting an item with the same registration leaves no row either.
    if (Registro_Rotulo_Anterior.isEmpty() || Registro_Rotulo_Anterior == atual) return;
    if (LeConfiguracao(QStringLiteral("ativa_log_auditoria")).toDouble() != 0) return;
    // The note names the program and the product in readable form and is cut to 2000 characters,
    // so a long product name can't make it longer than that.
    const QString observacao =
        (QStringLiteral("Ordem de Produção: ") + programaTexto("ID_TABELA_PCP") +
         QStringLiteral("; Produto: ") +
         Q_ItemTabelaPCP.fieldByName(QStringLiteral("CODIGO_PRODUTO")).asString() + QStringLiteral(" - ") +
         Q_ItemTabelaPCP.fieldByName(QStringLiteral("NOME_PRODUTO")).asString())
            .left(2000);
    db::Query log;
    // The user and the time come from database functions, so the row doesn't depend on the clock
    // of the workstation.
    log.setSql(
        {QStringLiteral("INSERT INTO telva.log_telva (usuario, data, form, action, observacao, campo,"),
         QStringLiteral("                             valor_anterior, valor_atual)"),
         QStringLiteral("VALUES (telva.usuario(), telva.sysdate(), :form, :action, :observacao,"),
         QStringLiteral("        'REGISTRO_ROTULO', :valor_anterior, :valor_atual)")});
    log.paramByName(QStringLiteral("form"))
        .setString(QStringLiteral("F_ProgramacaoOrdemProducaoDetalhe").left(50));
    log.paramByName(QStringLiteral("action")).setString(QStringLiteral("UPDATE"));
    log.paramByName(QStringLiteral("observacao")).setString(observacao);
    log.paramByName(QStringLiteral("valor_anterior")).setString(Registro_Rotulo_Anterior);
    log.paramByName(QStringLiteral("valor_atual")).setString(atual);
    log.execSql();
}

// Starts by hiding all four shifts, in the header and in the grid, and then shows those in use.
// Starting from nothing lets it be called again after the line changes, without shifts of the
// earlier line staying visible.
void TF_ProgramacaoOrdemProducaoDetalhe::AjustaQntdTurnos() {
    QCheckBox* caixas[] = {chkTurno1, chkTurno2, chkTurno3, chkTurno4};
    for (int n = 1; n <= 4; ++n) {
        caixas[n - 1]->setVisible(false);
        grdItens->setColumnHidden(QStringLiteral("TURNO%1").arg(n), true);
    }
    // Band 3 is the last one given to setBands in buildItemGrid. It is hidden along with its
    // columns, so a line without shifts shows no empty heading.
    grdItens->setBandVisible(3, false);
    if (linhaSelecionada("UTILIZA_TURNO_PRODUCAO").toDouble() != 1) return;
    grdItens->setBandVisible(3, true);
    // The list of shifts is opened at the first need and kept open, so later changes of line don't
    // read it again.
    if (!Q_TurnoProducao.isActive()) Q_TurnoProducao.open();
    for (int r = 0; r < Q_TurnoProducao.recordCount(); ++r) {
        const int id = Q_TurnoProducao.valueAt(r, 0).toInt();
        // There are four check boxes and four columns. A shift numbered outside 1 to 4 has
        // neither, and without this test it would index past the array. Shift 3 uses caixas[2] and
        // the column TURNO3.
        if (id < 1 || id > 4) continue;
        caixas[id - 1]->setVisible(true);
        grdItens->setColumnHidden(QStringLiteral("TURNO%1").arg(id), false);
    }
}

namespace {

// Two values of a column read by the data-set layer: equal when both are empty (the layer binds
// empty text as NULL), as numbers when both are numbers, else as text.
bool mesmoValor(const QVariant& a, const QVariant& b) {
    const auto vazio = [](const QVariant& v) {
        return v.isNull() || !v.isValid() || (v.typeId() == QMetaType::QString && v.toString().isEmpty());
    };
    // If one side is empty, the answer is settled here: equal only if the other is empty too. This
    // keeps a null from being taken for 0 in the numeric comparison below.
    if (vazio(a) || vazio(b)) return vazio(a) && vazio(b);
    bool n1 = false, n2 = false;
    const double x = a.toDouble(&n1), y = b.toDouble(&n2);
    // Numbers are compared by value only when neither side is text, so an integer 10 equals a
    // decimal 10.0. Codes held as text keep their form: "007" and "7" are different, although both
    // could be read as numbers.
    if (n1 && n2 && a.typeId() != QMetaType::QString && b.typeId() != QMetaType::QString) return x == y;
    return a.toString() == b.toString();
}

// The items as stored now, locked until the transaction ends: the columns the write-back writes
// and whether the item has production.
QStringList itensGuardadosSql(const QStringList& colunas) {
    // The join puts the alias before each name: the columns sif and turno1 give "i.sif,
    // i.turno1,". The list must have at least one column, or the statement would be left with a
    // bare "i.". FOR UPDATE OF i locks the items alone and not the entries counted in the
    // subquery.
    return {
        QStringLiteral("SELECT i.id_item_tabela_pcp, i.") + colunas.join(QStringLiteral(", i.")) +
            QStringLiteral(","),
        QStringLiteral("       (SELECT count(*) FROM telva_pcp.lote_entrada le"),
        QStringLiteral("         WHERE le.id_item_tabela_pcp = i.id_item_tabela_pcp AND le.producao = 1) "
                       "producoes"),
        QStringLiteral("  FROM telva_pcp.item_tabela_pcp i"),
        QStringLiteral(" WHERE i.id_item_tabela_pcp IN (SELECT numero FROM telva.clausula_in WHERE chave = "
                       ":chave)"),
        QStringLiteral("   FOR UPDATE OF i")};
}

} // namespace

// Deletes in two passes. The first works on the list as shown, dropping produced items and
// refusing everything if labels were printed; the second reads the rest again under lock and
// deletes what is unchanged. The question to the user comes before the transaction, so no lock is
// held while the answer is awaited.
void TF_ProgramacaoOrdemProducaoDetalhe::b_excluiItemClick() {
    HabilitaBotoes();
    const std::vector<int> linhas = grdItens->selectedRowsInSelectionOrder();
    if (linhas.empty()) {
        ui::information(tr("É necessário selecionar o(s) item(s) a ser(em) excluídos!"));
        grdItens->setFocus();
        ui::silentAbort();
    }
    if (ui::confirm(tr("Deseja excluir o(s) registro(s) selecionado(s)?")) != ui::mrYes) return;
    // The indexes are looked up once because valueAt reads any row by column number, without
    // moving the data set's current record.
    const int produzida = Q_ItemTabelaPCP.fieldByName(QStringLiteral("QUANTIDADE_PRODUZIDA")).index();
    const int chave = Q_ItemTabelaPCP.fieldByName(QStringLiteral("ID_ITEM_TABELA_PCP")).index();
    const int codigo = Q_ItemTabelaPCP.fieldByName(QStringLiteral("CODIGO_PRODUTO")).index();
    const QStringList colunas = colunasGravadasItem();
    // What was read of each item to delete: the values its write-back writes.
    struct Lido {
        double id;
        QString produto;
        std::vector<QVariant> valores;
    };
    std::vector<Lido> excluir;
    int pulados = 0;
    for (int row : linhas) {
        // With a single item selected, the refusal is reported and the command stops. With
        // several, a produced one is counted and passed over, so it doesn't hold back the others.
        if (Q_ItemTabelaPCP.valueAt(row, produzida).toDouble() != 0) {
            if (linhas.size() == 1) {
                ui::information(tr(" Exclusão não permitida, item já produzido!"));
                ui::silentAbort();
            }
            ++pulados;
            continue;
        }
        Lido lido{Q_ItemTabelaPCP.valueAt(row, chave).toDouble(),
                  Q_ItemTabelaPCP.valueAt(row, codigo).toString(),
                  {}};
        // The values are stored in the order of colunas. The comparison under lock pairs
        // valores[c] with colunas[c], so both must come from this same list.
        for (const QString& c : colunas)
            lido.valores.push_back(Q_ItemTabelaPCP.valueAt(row, Q_ItemTabelaPCP.fieldByName(c).index()));
        excluir.push_back(std::move(lido));
    }
    // The key's list is emptied first; ids left by an earlier deletion would otherwise be checked
    // and deleted with these.
    LimpaClausulaIn(kItensExcluidos);
    for (const Lido& l : excluir)
        InsereClausulaIn(kItensExcluidos, l.id);
    db::Query etiquetas;
    // One printed label on any of the items stops the entire deletion, unlike production, which
    // excludes just the item concerned. LIMIT 1 is enough, as only the existence matters.
    etiquetas.setSql({QStringLiteral("SELECT 1 FROM telva_pcp.impressao_etiqueta_interna"),
                      QStringLiteral(" WHERE id_item_tabela_pcp IN (SELECT numero FROM telva.clausula_in"
                                     " WHERE chave = :chave) LIMIT 1")});
    etiquetas.paramByName(QStringLiteral("chave")).setInteger(kItensExcluidos);
    etiquetas.open();
    if (!etiquetas.isEmpty()) {
        ui::information(tr(" Exclusão não permitida, existem etiquetas internas impressas!"));
        ui::silentAbort();
    }
    // The items are deleted only as they were read: one produced or changed by another session
    // since is left, and said.
    QStringList produzidos, alterados;
    int apagados = 0;
    db::Database& base = Q_ItemTabelaPCP.database();
    const bool propria = !base.inTransaction();
    // When each selected item was already passed over as produced, there is nothing to lock or
    // delete. The code goes straight to the reload and the closing message.
    if (!excluir.empty()) {
        if (propria) base.startTransaction();
        try {
            db::Query guardados;
            guardados.setSql(itensGuardadosSql(colunas));
            guardados.paramByName(QStringLiteral("chave")).setInteger(kItensExcluidos);
            // Opened after the transaction starts, because row locks last only until it ends. From
            // here to the commit or rollback, another session can't change or delete the rows
            // read, so the decision below still holds when the delete runs.
            guardados.open();
            std::vector<double> aceitos;
            for (const Lido& l : excluir) {
                // An item no longer found was deleted by someone else after the list was read. It
                // joins the changed ones, whose message speaks of both cases.
                if (!guardados.locate(QStringLiteral("ID_ITEM_TABELA_PCP"), l.id)) {
                    alterados << l.produto;
                    continue;
                }
                // Production is counted again from the stored entries, since the quantity in the
                // list may date from before they were made. It is tested before the comparison, so
                // an item both produced and changed is reported as produced.
                if (guardados.fieldByName(QStringLiteral("PRODUCOES")).asFloat() > 0) {
                    produzidos << l.produto;
                    continue;
                }
                bool igual = true;
                // The loop ends at the first difference: one changed column is enough to leave the
                // item alone.
                for (int c = 0; c < colunas.size() && igual; ++c)
                    igual = mesmoValor(guardados.fieldByName(colunas[c]).value(), l.valores[size_t(c)]);
                if (igual)
                    aceitos.push_back(l.id);
                else
                    alterados << l.produto;
            }
            if (linhas.size() == 1 && aceitos.empty()) {
                // The transaction is ended before the message, so the locks aren't kept while the
                // user reads it. The list is reloaded as well, to show the item's present state
                // behind the message.
                if (propria) base.rollback();
                reabreItensMantendoPosicao();
                if (!produzidos.isEmpty())
                    ui::information(tr(" Exclusão não permitida, item já produzido!"));
                else
                    ui::information(tr("Exclusão não permitida: o item foi alterado ou excluído por outro "
                                       "usuário desde a leitura da lista."));
                ui::silentAbort();
            }
            // The list still holds all the ids that were checked. If some were refused, it is
            // rebuilt with the accepted ones, because the delete takes its items from it. With
            // equal counts it is already right.
            if (aceitos.size() != excluir.size()) {
                LimpaClausulaIn(kItensExcluidos);
                for (double id : aceitos)
                    InsereClausulaIn(kItensExcluidos, id);
            }
            // The items' manual inputs go with them; both or neither.
            db::Query apaga;
            // The first part fixes the items, the second deletes their inputs of origin 'M' by
            // program and product, and the last deletes the items. PostgreSQL runs a DELETE inside
            // WITH to the end even though the main statement doesn't refer to it, and all parts
            // see the same snapshot, so the items can still be joined while they are being
            // deleted.
            apaga.setSql(
                {QStringLiteral(
                     "WITH itens AS (SELECT i.id_item_tabela_pcp, i.id_tabela_pcp, i.sequencial_produto"),
                 QStringLiteral("                 FROM telva_pcp.item_tabela_pcp i"),
                 QStringLiteral("                WHERE i.id_item_tabela_pcp IN (SELECT numero FROM "
                                "telva.clausula_in"
                                " WHERE chave = :chave)),"),
                 QStringLiteral(
                     "     insumos AS (DELETE FROM telva_pcp.item_tabela_pcp_insumo x USING itens"),
                 QStringLiteral("                  WHERE x.id_tabela_pcp = itens.id_tabela_pcp"),
                 QStringLiteral("                    AND x.sequencial_produto = itens.sequencial_produto AND "
                                "x.origem = 'M')"),
                 QStringLiteral("DELETE FROM telva_pcp.item_tabela_pcp i USING itens"),
                 QStringLiteral(" WHERE i.id_item_tabela_pcp = itens.id_item_tabela_pcp")});
            apaga.paramByName(QStringLiteral("chave")).setInteger(kItensExcluidos);
            // The count is that of the main DELETE, so it gives the items and leaves out their
            // inputs. With nothing accepted the statement isn't run, but the commit below still
            // ends the transaction and frees the locks.
            apagados = aceitos.empty() ? 0 : apaga.execSql();
            if (propria) base.commit();
        } catch (...) {
            if (propria && base.inTransaction()) base.rollback();
            throw;
        }
    }
    reabreItensMantendoPosicao();
    // What was and was not deleted is said, whatever the count.
    pulados += int(produzidos.size());
    // When everything selected was deleted, no message appears; the reloaded list shows the
    // result.
    if (pulados > 0 || !alterados.isEmpty()) {
        QString texto;
        if (pulados > 0) texto = tr(" Algum(ns) item(ns) não foram excluído(s), pois já estão produzidos.!");
        if (!alterados.isEmpty())
            texto +=
                (texto.isEmpty() ? QString() : QStringLiteral("\r")) +
                tr("Não excluído(s), pois foram alterados ou excluídos por outro usuário desde a leitura "
                   "da lista: %1.")
                    .arg(alterados.join(QStringLiteral(", ")));
        ui::information(
            texto +
            tr(" Excluídos: %1; não excluídos: %2.").arg(apagados).arg(pulados + int(alterados.size())));
    }
}

void TF_ProgramacaoOrdemProducaoDetalhe::btnAlterarTaraClick() {
    if (!btnAlterarTara->isEnabled()) return;
    // The selection is taken before the dialog opens, and the row numbers stay valid because the
    // list isn't reloaded until all the updates are done.
    const std::vector<int> linhas = grdItens->selectedRowsInSelectionOrder();
    auto dialog = std::make_unique<TF_ProgramacaoOrdemProducaoDetalheTara>(this);
    const int resposta = ui::execModal(*dialog);
    // Both answers are copied out before reset() destroys the dialog. Reading them afterwards
    // would touch a deleted object.
    const bool limpar = dialog->ckbLimparConteudo->isChecked();
    const std::optional<double> tara = dialog->Tara();
    dialog.reset();
    if (resposta == TFilter5::mrOk) {
        const int chave = Q_ItemTabelaPCP.fieldByName(QStringLiteral("ID_ITEM_TABELA_PCP")).index();
        const int taraLida = Q_ItemTabelaPCP.fieldByName(QStringLiteral("TARA_ORDEM_PRODUCAO")).index();
        int alterados = 0, falhas = 0;
        for (int row : linhas) {
            // Only over the tare read: another session's tare, or an item deleted since, is not
            // overwritten and counts as not changed.
            db::Query q;
            // IS NOT DISTINCT FROM treats two nulls as equal, where "=" would match no row for an
            // item that had no tare. If the list showed 1.5 and the stored tare is now 1.8, no row
            // is updated and the item counts as failed.
            q.setSql({QStringLiteral(
                          "UPDATE TELVA_PCP.ITEM_TABELA_PCP SET TARA_ORDEM_PRODUCAO = :TARA_ORDEM_PRODUCAO"),
                      QStringLiteral(" WHERE ID_ITEM_TABELA_PCP = :ID_ITEM_TABELA_PCP"),
                      QStringLiteral("   AND TARA_ORDEM_PRODUCAO IS NOT DISTINCT FROM :TARA_LIDA")});
            db::Param& valor = q.paramByName(QStringLiteral("TARA_ORDEM_PRODUCAO"));
            // The type is given explicitly because the value may be null, and an empty QVariant
            // carries no type of its own.
            valor.setDataType(db::FieldType::Float);
            // The clear box wins over a typed tare. Ticking it and leaving the tare empty have the
            // same result: null is stored.
            valor.setValue(limpar || !tara ? QVariant() : QVariant(*tara));
            db::Param& lida = q.paramByName(QStringLiteral("TARA_LIDA"));
            lida.setDataType(db::FieldType::Float);
            const QVariant lidaValor = Q_ItemTabelaPCP.valueAt(row, taraLida);
            lida.setValue(lidaValor.isNull() ? QVariant() : QVariant(lidaValor.toDouble()));
            q.paramByName(QStringLiteral("ID_ITEM_TABELA_PCP")).setValue(Q_ItemTabelaPCP.valueAt(row, chave));
            try {
                // An update that hits no row is not an error for the database, so it is turned
                // into one here and takes the same path as a real failure. "40001" is the SQL
                // state for a serialization failure.
                if (q.execSql() != 1) throw db::DbError(db::conflictMessage(), QStringLiteral("40001"));
                ++alterados;
            } catch (const std::exception& e) {
                // The exception is handled inside the loop, so one item's failure is reported and
                // the next ones are still tried. Updates already made stay.
                ++falhas;
                ui::warning(tr("Falha ao atualizar a tara dos itens selecionados. Erro: ") +
                            QString::fromUtf8(e.what()));
            }
        }
        // Said as it happened: done, partly done, or not done.
        if (falhas == 0)
            ui::information(tr("Processo de alteração da Tara Caixa Concluído!"));
        else
            ui::warning(tr("Alteração da Tara Caixa: %1 item(ns) alterado(s), %2 não alterado(s).")
                            .arg(alterados)
                            .arg(falhas));
    }
    // Runs after a cancelled dialog too. After an update it also brings in the stored tares, which
    // the next change will use as the values read.
    reabreItensMantendoPosicao();
}

// Holds the visible texts apart from buildItemGrid, which sets up the columns without them, so
// they can be set again when the language changes. Fields are matched by name, so the order of
// this table is free.
void TF_ProgramacaoOrdemProducaoDetalhe::retranslateItemGrid() {
    auto* grid = grdItens;
    const std::pair<const char*, QString> titles[] = {{"DESCRICAO_PROCESSO", tr("Processo")},
                                                      {"CODIGO_PRODUTO", tr("Produto")},
                                                      {"NOME_PRODUTO", tr("Descrição")},
                                                      {"UNIDADE_MEDIDA", tr("Und")},
                                                      {"ORDEM_VENDA_EFETIVA", tr("Ordem Venda")},
                                                      {"TOTAL_ALOCADO", tr("Programado")},
                                                      {"SALDO_CONTRATO", tr("A Programar")},
                                                      {"QUANTIDADE_PRODUZIR", tr("Quantidade")},
                                                      {"SIF", tr("SIF")},
                                                      {"TURNO1", tr("1o.")},
                                                      {"TURNO2", tr("2o.")},
                                                      {"TURNO3", tr("3o.")},
                                                      {"TURNO4", tr("4o.")}};
    // The group rows carry the process title too ("Processo: ...").
    for (const auto& [field, title] : titles)
        grid->dataSetModel()->setColumnTitle(QString::fromLatin1(field), title);
    // The captions go to the bands by position: product, sales order, quantity with SIF, and
    // shifts. The first and third are left empty on purpose, as their places still have to be
    // filled.
    grid->setBandCaptions({QString(), tr("Ordem de Venda"), QString(), tr("Turno")});
}

// Has three outcomes: true lets the caller go on, false stops it after a warning that no lot
// exists at all, and an abort ends the command when just some raw materials lack a lot. Callers
// need to handle only the first two.
bool TF_ProgramacaoOrdemProducaoDetalhe::validaLoteAbateMateriaPrima() {
    if (programa("LOTE_ABATE_ETIQUETA").toDouble() != 1) return true;
    // One read: whether any raw material of the program has a slaughter lot, and the first one
    // without (none when every one has).
    db::Query q;
    // The one-row table "um" with LEFT JOIN ... ON true makes the query return a row even when no
    // raw material lacks a lot. The fields can then be read without testing for an empty result,
    // and the product's columns come back null.
    q.setSql(
        {QStringLiteral("SELECT EXISTS (SELECT 1 FROM telva_pcp.ordem_producao_lote opl"),
         QStringLiteral("                 JOIN telva_pcp.ordem_producao o2 ON o2.id_ordem_producao = "
                        "opl.id_ordem_producao"),
         QStringLiteral("                WHERE o2.id_tabela_pcp = :id_tabela_pcp) algum_lote,"),
         QStringLiteral("       s.codigo_produto, s.descricao, s.id_ordem_producao"),
         QStringLiteral("  FROM (SELECT 1) um"),
         QStringLiteral("  LEFT JOIN LATERAL (SELECT pr.codigo_produto, pr.descricao, op.id_ordem_producao"),
         QStringLiteral("                       FROM telva_pcp.ordem_producao op"),
         QStringLiteral("                       LEFT JOIN telva_ven.produto pr ON pr.sequencial_produto = "
                        "op.sequencial_produto"),
         QStringLiteral("                      WHERE op.id_tabela_pcp = :id_tabela_pcp"),
         QStringLiteral(
             "                        AND NOT EXISTS (SELECT 1 FROM telva_pcp.ordem_producao_lote opl"),
         QStringLiteral("                                         WHERE opl.id_ordem_producao = "
                        "op.id_ordem_producao)"),
         QStringLiteral("                      ORDER BY op.id_ordem_producao LIMIT 1) s ON true")});
    q.paramByName(QStringLiteral("id_tabela_pcp")).setValue(programa("ID_TABELA_PCP"));
    q.open();
    const QString obrigatorio =
        tr("Atenção! Para esta OP é obrigatório informar Lote Abate na Aba \"Matéria Prima\"");
    // Also taken when the program has no raw material yet, since there is then no lot to find.
    if (!q.fieldByName(QStringLiteral("algum_lote")).asBoolean()) {
        ui::warning(obrigatorio);
        return false;
    }
    // With a lot on each raw material, the joined part finds nothing and its columns are null, so
    // the check passes.
    if (q.fieldByName(QStringLiteral("codigo_produto")).isNull() &&
        q.fieldByName(QStringLiteral("descricao")).isNull())
        return true;
    const QString produto = q.fieldByName(QStringLiteral("codigo_produto")).asString() + QLatin1Char('-') +
                            q.fieldByName(QStringLiteral("descricao")).asString();
    if (ui::confirm(obrigatorio + QLatin1Char('\r') +
                    tr("Deseja informar Lote Abate para a Matéria-Prima %1 ?").arg(produto)) == ui::mrYes &&
        b_modificaMateria->isEnabled()) {
        // The raw-material dialog opens on that raw material.
        if (!Q_MateriaPrima.isActive() || sobraAtual_ != 0) abreMateriaPrima(0);
        // The key comes from the query above, so the dialog opens on the raw material named in the
        // question. If it isn't in the list, no dialog opens.
        if (Q_MateriaPrima.locate(QStringLiteral("ID_ORDEM_PRODUCAO"),
                                  q.fieldByName(QStringLiteral("id_ordem_producao")).value()))
            b_modificaMateriaClick(false);
    }
    // Reached after either answer. Even when the user has just entered the lot, the add or change
    // command stops here and has to be started again, which repeats the check for the next raw
    // material without one.
    ui::silentAbort();
}

// The item dialog is a single object kept between uses, so the state of these controls is set
// before each opening and doesn't depend on how the last use left them.
void TF_ProgramacaoOrdemProducaoDetalhe::preparaDialogoItem() {
    HabilitaBotoes();
    auto* d = itemDialog();
    for (QWidget* w :
         std::initializer_list<QWidget*>{d->B_Novo, d->DBEdit1, d->DBEdit4, d->b_lote, d->b_produto})
        w->setEnabled(true);
}

// Creates the dialog at the first request and returns the same one afterwards. Callers must go
// through this method, as itemDialog_ is null until then. The editor is its parent and is also
// handed over through setEditor.
TF_ProgramacaoOrdemProducaoDetalheItem* TF_ProgramacaoOrdemProducaoDetalhe::itemDialog() {
    if (!itemDialog_) {
        itemDialog_ = new TF_ProgramacaoOrdemProducaoDetalheItem(this);
        itemDialog_->setEditor(this);
    }
    return itemDialog_;
}

// Goes through the checks first, then saves the header, and only then opens the dialog. A refused
// check therefore leaves the program unsaved and the item list untouched.
void TF_ProgramacaoOrdemProducaoDetalhe::b_addItemClick() {
    // Some lines need the raw material first.
    if (habilitadoUE && linha("POSSUI_ETAPAS_PRODUCAO").toDouble() == 0 &&
        programaTexto("OPERACAO") == QLatin1String("P")) {
        db::Query materia;
        materia.setSql(
            {QStringLiteral("SELECT 1 FROM telva_pcp.ordem_producao WHERE id_tabela_pcp = :id_tabela_pcp "
                            "LIMIT 1")});
        materia.paramByName(QStringLiteral("id_tabela_pcp")).setValue(programa("ID_TABELA_PCP"));
        materia.open();
        const QString tipo = tipoProcessoLinha();
        // The raw material is demanded only for process types "T" and "D", and only under the
        // three conditions above. LIMIT 1 keeps the read small, as one raw material is enough.
        if (materia.isEmpty() && (tipo == QLatin1String("T") || tipo == QLatin1String("D"))) {
            ui::warning(tr("Para esta linha  de Produção é Necessário Primeiro informar a Matéria-Prima"));
            ui::silentAbort();
        }
    }
    if (!validaLoteAbateMateriaPrima()) return;
    // The header is saved first, so that its items hang on a stored program.
    if (editandoPrograma() && DataSetAlterado(MainTable)) {
        // Grava ends the editing of the header, so Altera puts it back into editing and the user
        // can carry on with it after the item dialog. With no pending change, neither is called.
        Grava();
        Altera();
    }
    preparaDialogoItem();
    // Opens the way for Q_ItemTabelaPCPAfterInsert, which cancels an insertion without this mark.
    // It must be set before NovoRegistro, which is where the insertion takes place.
    sender_insert = QStringLiteral("b_addItem");
    try {
        itemDialog()->NovoRegistro(Q_ItemTabelaPCP);
    } catch (...) {
        // The mark is removed on the error path as well. If it stayed, a later insertion from the
        // grid would be accepted as if it came from the add command.
        sender_insert.clear();
        reabreItensMantendoPosicao();
        throw;
    }
    sender_insert.clear();
    // The reload fills in what the query works out for the new item, such as its place in the
    // process groups, and returns to the item that was current.
    reabreItensMantendoPosicao();
}

void TF_ProgramacaoOrdemProducaoDetalhe::b_modificaItemClick() {
    // The double click and the menu lead here as well, so an empty or closed list is ruled out
    // before the dialog is given a record.
    if (!Q_ItemTabelaPCP.isActive() || Q_ItemTabelaPCP.isEmpty()) return;
    if (!validaLoteAbateMateriaPrima()) return;
    preparaDialogoItem();
    itemDialog()->AlteraRegistro(Q_ItemTabelaPCP);
}

void TF_ProgramacaoOrdemProducaoDetalhe::pesquisaOrdemVendaItem() {
    // Only an item of a program without a sales order takes one of its own.
    if (!aberto_ || programa("ID_ORDEM_VENDA").toDouble() != 0) return;
    // The search needs the product of the current item, so without a current item there is nothing
    // to look for.
    if (!Q_ItemTabelaPCP.isActive() || Q_ItemTabelaPCP.isEmpty()) return;
    // The product is a number read from the database.
    const QString produto = QString::fromLatin1(
        db::numberText(Q_ItemTabelaPCP.fieldByName(QStringLiteral("SEQUENCIAL_PRODUTO")).asFloat()));
    // Offers the orders that contain the item's product and whose situacao_conclusao_expedicao is
    // 0 or null. The three texts are passed in a single arg() call, which replaces them in one
    // pass, so a percent sign in a translated heading can't be taken for a marker.
    const QString sql = QStringLiteral("SELECT c.id_ordem_venda \"%1\", c.descricao \"%2\"\n"
                                       "  FROM telva_ven.ordem_venda c\n"
                                       " WHERE EXISTS (SELECT 1 FROM telva_ven.ordem_venda_item i\n"
                                       "                WHERE i.id_ordem_venda = c.id_ordem_venda\n"
                                       "                  AND i.sequencial_produto = %3)\n"
                                       "   AND coalesce(c.situacao_conclusao_expedicao,0) = 0")
                            .arg(tr("Código"), tr("Descrição"), produto);
    const QVariant escolhida = pesquisa().Open(sql, 1, 1, 3, pgWordSearch);
    // Nothing chosen leaves the item as it is; the test comes before edit() so that a dismissed
    // search doesn't open the record for editing.
    if (escolhida.isNull()) return;
    // A field can be set only while its record is being edited. A record already being inserted or
    // edited is left in that state, and what was typed in it is kept.
    if (Q_ItemTabelaPCP.state() == db::DataSetState::Browse) Q_ItemTabelaPCP.edit();
    // Written to the shown field and not to ID_ORDEM_VENDA, so that its onChange copies the order
    // to the item and updates the allocation, just as if it had been typed. The record isn't
    // posted here and stays in editing.
    Q_ItemTabelaPCP.fieldByName(QStringLiteral("ORDEM_VENDA_EFETIVA")).setValue(escolhida);
}

} // namespace pcp
