// The item dialog's "Ficha Técnica": the product's technical sheet, its processes and units,
// and its items as a tree in which each component shows its own sheet beneath it. A sheet that
// contains itself, at any depth, is shown once and marked instead of being expanded forever;
// a sub-assembly used in several places is read once and shown under each of them.
#include "program_dialogs/item_dialog.h"

#include "platform/db/field.h"
#include "platform/db/params.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/db_text.h"

#include <QApplication>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QStyle>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace pcp {

namespace db = platform::db;
namespace ui = platform::ui;

namespace {

// Role on column 0 under which create_node stores a node's whole TOption. opcao returns a copy, so
// a change to the record takes effect only once it is stored again under this role.
constexpr int kOpcao = Qt::UserRole;

// The sheet's item hierarchy, each row with its depth plus :parametro_level. The walk refuses
// to revisit an item on its own path, so a parent link that loops cannot make it endless.
QStringList hierarquia() {
    // The anchor takes the sheet's items without a parent as nivel 1, and each recursive step adds
    // the children of the rows just found. caminho carries the ids from the top: item 10 has {10},
    // its child 25 has {10,25}, and a step leading back to 10 fails the <> ALL test. Ordering by
    // nivel first puts a parent before its children, which create_menu and expandeComponente need
    // to find the parent's node.
    return {
        QStringLiteral("WITH RECURSIVE arvore AS ("),
        QStringLiteral("  SELECT fi.id_ficha_tecnica_item, 1 AS nivel, "
                       "ARRAY[fi.id_ficha_tecnica_item]::numeric[] AS caminho"),
        QStringLiteral("    FROM telva_pcp.ficha_tecnica_item fi"),
        QStringLiteral("   WHERE fi.id_ficha_tecnica = :id_ficha_tecnica"),
        QStringLiteral("     AND fi.id_ficha_tecnica_item_pai IS NULL"),
        QStringLiteral("  UNION ALL"),
        QStringLiteral(
            "  SELECT fi.id_ficha_tecnica_item, a.nivel + 1, a.caminho || fi.id_ficha_tecnica_item"),
        QStringLiteral("    FROM telva_pcp.ficha_tecnica_item fi"),
        QStringLiteral("    JOIN arvore a ON fi.id_ficha_tecnica_item_pai = a.id_ficha_tecnica_item"),
        QStringLiteral("   WHERE fi.id_ficha_tecnica_item <> ALL (a.caminho))"),
        QStringLiteral(
            "SELECT /*PRG# 7180*/ fi.id_ficha_tecnica_item, fi.id_ficha_tecnica_item_pai, fi.tipo,"),
        QStringLiteral(
            "       fi.id_ficha_tecnica, fi.id_ficha_tecnica_componente, fi.quantidade, fi.consumo_real,"),
        QStringLiteral(
            "       CASE fi.tipo WHEN 'C' THEN f.descricao WHEN 'M' THEN m.nome ELSE fi.descricao END "
            "descricao_item,"),
        QString::fromUtf8("       CASE fi.tipo WHEN 'C' THEN 'Componente' WHEN 'M' THEN 'Matéria-Prima' ELSE "
                          "'Grupo' END descricao_tipo,"),
        QStringLiteral("       c.descricao descricao_cor, p.descricao descricao_processo,"),
        QStringLiteral(
            "       COALESCE(u.descricao, '?') descricao_unidade, fi.codigo_unidade_medida, ft.fator,"),
        QStringLiteral("       a.nivel + :parametro_level \"LEVEL\""),
        QStringLiteral("  FROM arvore a"),
        QStringLiteral(
            "  JOIN telva_pcp.ficha_tecnica_item fi ON fi.id_ficha_tecnica_item = a.id_ficha_tecnica_item"),
        QStringLiteral("  JOIN telva_pcp.ficha_tecnica ft ON ft.id_ficha_tecnica = fi.id_ficha_tecnica"),
        QStringLiteral(
            "  LEFT JOIN telva_pcp.ficha_tecnica f ON f.id_ficha_tecnica = fi.id_ficha_tecnica_componente"),
        QStringLiteral("  LEFT JOIN telva_mat.material m ON m.codigo_material = fi.codigo_material"),
        QStringLiteral("  LEFT JOIN telva_pcp.cor c ON c.id_cor = fi.id_cor"),
        QStringLiteral("  LEFT JOIN telva_pcp.processo p ON p.id_processo = fi.id_processo"),
        QStringLiteral(
            "  LEFT JOIN telva_mat.unidade_medida u ON u.codigo_unidade_medida = fi.codigo_unidade_medida"),
        QStringLiteral(" ORDER BY a.nivel, fi.tipo, fi.sequencia")};
}

QMap<QString, QVariant> linhaAtual(const db::Query& q) {
    QMap<QString, QVariant> row;
    for (int i = 0; i < q.fieldCount(); ++i)
        row.insert(q.field(i).name().toLower(), q.field(i).isNull() ? QVariant() : q.field(i).value());
    return row;
}

// Zero, which a null quantity has become by now, leaves the cell blank. Other values use the
// default locale and up to 15 significant digits: 1.25 reads 1,25 where the comma is the decimal
// sign.
QString consumo(double v) {
    return v == 0 ? QString() : QLocale().toString(v, 'g', 15);
}

} // namespace

// Sets the SQL without opening anything. Q_Item and Q_ItemComponente share one text so that
// create_node gets the same columns from both, yet they are two queries: Q_Item holds the
// product's sheet while the other is reopened for one component after another.
void TF_ProgramacaoOrdemProducaoDetalheItem::defineFichaQueries() {
    qryFichaTecnica.setSql(
        {QStringLiteral("SELECT /*PRG# 7180*/ F.*,"),
         QStringLiteral("       CASE F.tipo WHEN 'P' THEN 'Produto Acabado' WHEN 'C' THEN 'Componente' END "
                        "descricao_tipo,"),
         QStringLiteral("       C.descricao descricao_cor"),
         QStringLiteral("  FROM telva_pcp.ficha_tecnica F"),
         QStringLiteral("  LEFT JOIN telva_pcp.cor C ON C.id_cor = F.id_cor"),
         QStringLiteral(" WHERE F.id_ficha_tecnica = :id_ficha_tecnica")});
    Q_Item.setSql(hierarquia());
    Q_ItemComponente.setSql(hierarquia());
    Q_Processo.setSql({QStringLiteral("SELECT /*PRG# 7180*/ fp.id_processo, p.descricao, fp.ordem"),
                       QStringLiteral("  FROM telva_pcp.ficha_tecnica_processo fp"),
                       QStringLiteral("  JOIN telva_pcp.processo p ON p.id_processo = fp.id_processo"),
                       QStringLiteral(" WHERE fp.id_ficha_tecnica = :id_ficha_tecnica"),
                       QStringLiteral(" ORDER BY fp.ordem")});
    // The left join keeps a unit whose code has no row in the unit table, with an empty
    // description. The process list above uses an inner join, so a process needs its own row to
    // appear.
    Q_Unidade.setSql({QStringLiteral("SELECT /*PRG# 7180*/ fu.codigo_unidade_medida, u.descricao, fu.fator"),
                      QStringLiteral("  FROM telva_pcp.ficha_tecnica_unidade fu"),
                      QStringLiteral("  LEFT JOIN telva_mat.unidade_medida u ON u.codigo_unidade_medida = "
                                     "fu.codigo_unidade_medida"),
                      QStringLiteral(" WHERE fu.id_ficha_tecnica = :id_ficha_tecnica"),
                      QStringLiteral(" ORDER BY fu.codigo_unidade_medida")});
    // Q_ItemComponente is left out because its rows go to the tree alone, and the tree has no
    // column for the factor.
    for (db::Query* q : {&qryFichaTecnica, &Q_Item, &Q_Unidade})
        q->afterOpen = [](db::Query& opened) {
            if (db::Field* f = opened.findField(QStringLiteral("fator")))
                f->displayFormat = QStringLiteral(",0.0000");
        };
}

void TF_ProgramacaoOrdemProducaoDetalheItem::buildFicha() {
    tabFichaTecnica = new QWidget(PgControlDetalhes);
    tabFichaTecnica->setObjectName(QStringLiteral("tabFichaTecnica"));
    PgControlDetalhes->addTab(tabFichaTecnica, QString());
    auto* column = new QVBoxLayout(tabFichaTecnica);
    auto* head = new QWidget(tabFichaTecnica);
    auto* g = new QGridLayout(head);
    g->setContentsMargins(0, 0, 0, 0);
    const struct {
        const char* name;
        const char* field;
        const char* caption;
    } textos[] = {{"DBTextFicha", "ID_FICHA_TECNICA", QT_TR_NOOP("Ficha")},
                  {"DBTextFichaTipo", "DESCRICAO_TIPO", QT_TR_NOOP("Tipo")},
                  {"DBTextFichaDescricao", "DESCRICAO", QT_TR_NOOP("Descrição")},
                  {"DBTextFichaUnidade", "CODIGO_UNIDADE_MEDIDA", QT_TR_NOOP("Unidade")},
                  {"DBTextFichaFator", "FATOR", QT_TR_NOOP("Fator")}};
    int col = 0;
    for (const auto& t : textos) {
        auto* l = new QLabel(head);
        // QT_TR_NOOP marks the caption without translating it, so the label is kept beside its
        // source text for the wording to be set later.
        legendas_.append({l, t.caption});
        auto* v = new ui::DBText(head);
        v->setObjectName(QString::fromLatin1(t.name));
        v->setFrameShape(QFrame::StyledPanel);
        v->bind(&DS_FichaTecnica, QString::fromLatin1(t.field));
        g->addWidget(l, 0, col);
        // Caption and value share a column, so col moves on only after both are placed.
        g->addWidget(v, 1, col++);
    }
    // Column 2 is the description, third in textos; reordering that table would give the spare
    // width to another field.
    g->setColumnStretch(2, 1);
    column->addWidget(head);

    PgFichaTecnica = new QTabWidget(tabFichaTecnica);
    PgFichaTecnica->setObjectName(QStringLiteral("PgFichaTecnica"));
    column->addWidget(PgFichaTecnica, 1);
    tabItensFicha = new QWidget(PgFichaTecnica);
    auto* itens = new QVBoxLayout(tabItensFicha);
    itens->setContentsMargins(0, 0, 0, 0);
    TreeList1 = new QTreeWidget(tabItensFicha);
    TreeList1->setObjectName(QStringLiteral("TreeList1"));
    // create_node fills these by number: description, quantity, real consumption, unit and colour.
    TreeList1->setColumnCount(5);
    TreeList1->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    TreeList1->header()->setStretchLastSection(false);
    itens->addWidget(TreeList1);
    PgFichaTecnica->addTab(tabItensFicha, QString());

    grdProcessos = new ui::DataGrid(PgFichaTecnica);
    grdProcessos->setObjectName(QStringLiteral("grdProcessos"));
    std::vector<ui::GridColumn> processos{ui::shownColumn("id_processo", 80),
                                          ui::shownColumn("descricao", 300), ui::shownColumn("ordem", 60)};
    processos[0].title = tr("Processo");
    processos[1].title = tr("Descrição");
    processos[2].title = tr("Ordem");
    grdProcessos->setColumns(processos);
    grdProcessos->setDataSet(&Q_Processo);
    grdProcessos->setReadOnly(true);
    PgFichaTecnica->addTab(grdProcessos, QString());

    grdUnidades = new ui::DataGrid(PgFichaTecnica);
    grdUnidades->setObjectName(QStringLiteral("grdUnidades"));
    std::vector<ui::GridColumn> unidades{ui::shownColumn("codigo_unidade_medida", 80),
                                         ui::shownColumn("descricao", 300), ui::shownColumn("fator", 100)};
    unidades[0].title = tr("Unidade");
    unidades[1].title = tr("Descrição");
    unidades[2].title = tr("Fator");
    grdUnidades->setColumns(unidades);
    grdUnidades->setDataSet(&Q_Unidade);
    grdUnidades->setReadOnly(true);
    PgFichaTecnica->addTab(grdUnidades, QString());
}

// Loads the sheet of the product on show: the header first, then its three lists together, then
// the tree from Q_Item, and last the sheets of the components in it. Without the parameter or a
// sheet number the tab is hidden and the tree emptied.
void TF_ProgramacaoOrdemProducaoDetalheItem::carregaFichaTecnica() {
    const int aba = PgControlDetalhes->indexOf(tabFichaTecnica);
    const bool mostra =
        parametro("exibir_fator_ficha").toDouble() == 1 && produtoNumero("ID_FICHA_TECNICA") != 0;
    PgControlDetalhes->setTabVisible(aba, mostra);
    if (!mostra) {
        TreeList1->clear();
        // clear() has just deleted the nodes, so CurrentNode would otherwise point at freed
        // memory.
        CurrentNode = nullptr;
        return;
    }
    PgFichaTecnica->setCurrentWidget(tabItensFicha);
    qryFichaTecnica.close();
    qryFichaTecnica.paramByName(QStringLiteral("id_ficha_tecnica")).setValue(produto("ID_FICHA_TECNICA"));
    qryFichaTecnica.open();
    // The id is taken from the row found, not from the product. If the sheet does not exist it is
    // null, and as nothing equals null in SQL, the three lists come back empty.
    const QVariant ficha = qryFichaTecnica.isEmpty()
                               ? QVariant()
                               : qryFichaTecnica.fieldByName(QStringLiteral("ID_FICHA_TECNICA")).value();
    for (db::Query* q : {&Q_Item, &Q_Processo, &Q_Unidade}) {
        q->close();
        q->paramByName(QStringLiteral("id_ficha_tecnica")).setValue(ficha);
    }
    Q_Item.paramByName(QStringLiteral("parametro_level")).setValue(0.0);
    db::openTogether({&Q_Item, &Q_Processo, &Q_Unidade});
    // Component sheets are cached for one load only; rows kept from an earlier load could be out
    // of date.
    componentes_.clear();
    create_menu();
    GeraSubComponentes();
}

// Builds the product's own level of the tree in one pass over Q_Item, which must be open.
// Components are not expanded here; GeraSubComponentes does that once every row has its place.
void TF_ProgramacaoOrdemProducaoDetalheItem::create_menu() {
    TreeList1->clear();
    CurrentNode = nullptr;
    // Within one sheet an item id is one item: its children go under it.
    QMap<double, QTreeWidgetItem*> nos;
    for (Q_Item.first(); !Q_Item.eof(); Q_Item.next()) {
        const QMap<QString, QVariant> r = linhaAtual(Q_Item);
        // A null parent reads as 0, and 0 stands for a top-level item.
        const double pai = r.value(QStringLiteral("id_ficha_tecnica_item_pai")).toDouble();
        QTreeWidgetItem* parent = nos.value(pai, nullptr);
        // A row whose parent has no node is left out, and since it never enters nos, so are its
        // children.
        if (pai != 0 && !parent) continue;
        const double level = r.value(QStringLiteral("level")).toDouble();
        QTreeWidgetItem* no = create_node(TreeList1, pai == 0 ? nullptr : parent, int(level),
                                          r.value(QStringLiteral("id_ficha_tecnica_item")).toDouble(), level,
                                          r.value(QStringLiteral("descricao_item")).toString(),
                                          r.value(QStringLiteral("id_ficha_tecnica_componente")).toDouble(),
                                          r.value(QStringLiteral("tipo")).toString(),
                                          r.value(QStringLiteral("id_ficha_tecnica")).toDouble(),
                                          r.value(QStringLiteral("quantidade")).toDouble(),
                                          r.value(QStringLiteral("consumo_real")).toDouble(),
                                          r.value(QStringLiteral("descricao_cor")).toString(),
                                          r.value(QStringLiteral("codigo_unidade_medida")).toString());
        nos.insert(r.value(QStringLiteral("id_ficha_tecnica_item")).toDouble(), no);
    }
}

void TF_ProgramacaoOrdemProducaoDetalheItem::GeraSubComponentes() {
    const double raiz = qryFichaTecnica.isEmpty()
                            ? 0
                            : qryFichaTecnica.fieldByName(QStringLiteral("ID_FICHA_TECNICA")).asFloat();
    QList<QTreeWidgetItem*> todos;
    // The nodes are listed before any is expanded, because expansion adds nodes and a running
    // iterator would walk into those as well.
    for (QTreeWidgetItemIterator it(TreeList1); *it; ++it)
        todos << *it;
    for (QTreeWidgetItem* no : todos) {
        const TOption o = opcao(no);
        if (o.Tipo == QLatin1String("C") && no->childCount() == 0) {
            // The sheets above this node: the product's and those of the components it sits in.
            QList<double> caminho{raiz};
            // Climbing from the node collects the sheets it sits in: with product sheet 5 and a
            // component of sheet 8 above it, caminho becomes {5, 8}. Groups are passed over, as
            // they stand for no sheet.
            for (QTreeWidgetItem* p = no->parent(); p; p = p->parent())
                if (opcao(p).Tipo == QLatin1String("C")) caminho << opcao(p).IdFichaTecnicaComponente;
            expandeComponente(no, caminho);
        }
    }
}

// Hangs a component's sheet under its node and goes on into the components found there. caminho is
// passed by value, so siblings do not see each other's sheets: 8 may appear under two of them, but
// not beneath itself. Each level adds a sheet not yet on the path, so the recursion ends.
void TF_ProgramacaoOrdemProducaoDetalheItem::expandeComponente(QTreeWidgetItem* node, QList<double> caminho) {
    TOption o = opcao(node);
    const double ficha = o.IdFichaTecnicaComponente;
    if (caminho.contains(ficha)) {
        o.ciclo = true;
        node->setData(0, kOpcao, QVariant::fromValue(o));
        // The mark changes only the text shown; o.descricao keeps the plain description.
        node->setText(0, tr("%1 (contém a si mesma)").arg(o.descricao));
        node->setToolTip(0, tr("Esta ficha já aparece acima deste item; não é expandida de novo."));
        node->setForeground(0, QBrush(Qt::red));
        return;
    }
    if (!componentes_.contains(ficha)) {
        Q_ItemComponente.close();
        Q_ItemComponente.paramByName(QStringLiteral("id_ficha_tecnica")).setValue(ficha);
        // The rows are cached with levels counted from the sheet's own top, so that they fit any
        // place of use.
        Q_ItemComponente.paramByName(QStringLiteral("parametro_level")).setValue(0.0);
        Q_ItemComponente.open();
        QList<QMap<QString, QVariant>> rows;
        for (Q_ItemComponente.first(); !Q_ItemComponente.eof(); Q_ItemComponente.next())
            rows << linhaAtual(Q_ItemComponente);
        // The rows are copied and the query closed before the recursion below, which uses the same
        // query. An empty sheet is cached too and not read again.
        Q_ItemComponente.close();
        componentes_.insert(ficha, rows);
    }
    caminho << ficha;
    // Each use of a sheet gets its own nodes: a row goes under its parent in this use.
    QMap<double, QTreeWidgetItem*> nos;
    QList<QTreeWidgetItem*> novos;
    for (const QMap<QString, QVariant>& r : componentes_.value(ficha)) {
        // A row without a parent, or whose parent has no node here, hangs directly under the
        // component.
        QTreeWidgetItem* parent =
            nos.value(r.value(QStringLiteral("id_ficha_tecnica_item_pai")).toDouble(), node);
        // A component at level 2 puts its sheet's top rows, level 1, at level 3.
        const double level = r.value(QStringLiteral("level")).toDouble() + o.level;
        QTreeWidgetItem* no = create_node(TreeList1, parent, int(level),
                                          r.value(QStringLiteral("id_ficha_tecnica_item")).toDouble(), level,
                                          r.value(QStringLiteral("descricao_item")).toString(),
                                          r.value(QStringLiteral("id_ficha_tecnica_componente")).toDouble(),
                                          r.value(QStringLiteral("tipo")).toString(),
                                          r.value(QStringLiteral("id_ficha_tecnica")).toDouble(),
                                          r.value(QStringLiteral("quantidade")).toDouble(),
                                          r.value(QStringLiteral("consumo_real")).toDouble(),
                                          r.value(QStringLiteral("descricao_cor")).toString(),
                                          r.value(QStringLiteral("codigo_unidade_medida")).toString());
        nos.insert(r.value(QStringLiteral("id_ficha_tecnica_item")).toDouble(), no);
        novos << no;
    }
    // Recursion waits until all rows are placed, because childCount() tells whether a component
    // has items of its own only after its children are attached. One that has them is not
    // expanded.
    for (QTreeWidgetItem* no : novos)
        if (opcao(no).Tipo == QLatin1String("C") && no->childCount() == 0) expandeComponente(no, caminho);
}

// Makes one node, with formatted text for display and the raw values in its TOption. The node
// belongs to the tree from its construction: under ParentNode, or at the top when that is null.
// NodeType is not used.
QTreeWidgetItem* TF_ProgramacaoOrdemProducaoDetalheItem::create_node(
    QTreeWidget* TargetTreeView, QTreeWidgetItem* ParentNode, int NodeType, double IdFichaTecnicaItem,
    double level, const QString& Descricao, double IdFichaTecnicaComponente, const QString& Tipo,
    double IdFichaTecnica, double Quantidade, double ConsumoReal, const QString& Cor,
    const QString& Unidade) {
    Q_UNUSED(NodeType);
    auto* node = ParentNode ? new QTreeWidgetItem(ParentNode) : new QTreeWidgetItem(TargetTreeView);
    node->setText(0, Descricao);
    node->setText(1, consumo(Quantidade));
    node->setText(2, consumo(ConsumoReal));
    node->setText(3, Unidade);
    node->setText(4, Cor);
    node->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    node->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    TOption o;
    o.IdFichaTecnicaItem = IdFichaTecnicaItem;
    o.level = level;
    o.descricao = Descricao;
    o.IdFichaTecnicaComponente = IdFichaTecnicaComponente;
    o.Tipo = Tipo;
    o.IdFichaTecnica = IdFichaTecnica;
    o.Quantidade = Quantidade;
    o.ConsumoReal = ConsumoReal;
    o.Cor = Cor;
    o.Unidade = Unidade;
    node->setData(0, kOpcao, QVariant::fromValue(o));
    // Components get a folder, groups a list, and any other type, raw materials included, a plain
    // file.
    const QStyle::StandardPixmap imagem = Tipo == QLatin1String("C")   ? QStyle::SP_DirIcon
                                          : Tipo == QLatin1String("G") ? QStyle::SP_FileDialogListView
                                                                       : QStyle::SP_FileIcon;
    node->setIcon(0, QApplication::style()->standardIcon(imagem));
    // A parent is opened as soon as it gains a child, so the tree comes up fully unfolded.
    if (ParentNode) ParentNode->setExpanded(true);
    CurrentNode = node;
    return node;
}

// A null node, or one without a stored record, gives a default TOption.
TOption TF_ProgramacaoOrdemProducaoDetalheItem::opcao(const QTreeWidgetItem* node) {
    return node ? node->data(0, kOpcao).value<TOption>() : TOption{};
}

} // namespace pcp
