// "Programadas": the week planner of the programmed programs, one item per program.
#include "programming/programacao_ordem_producao.h"

#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/ui/abort.h"
#include "platform/ui/messages.h"
#include "platform/ui/planner.h"
#include "programming/program_labels.h"

#include <QDateEdit>
#include <QFontMetrics>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace pcp {

namespace db = platform::db;
namespace ui = platform::ui;

void TF_ProgramacaoOrdemProducao::buildProgrammedTab() {
    TabProgramada = new QWidget(PageControl1);
    TabProgramada->setObjectName(QStringLiteral("TabProgramada"));
    auto* layout = new QVBoxLayout(TabProgramada);
    layout->setContentsMargins(2, 2, 2, 2);
    DBPlanner2 = new ui::Planner(TabProgramada);
    DBPlanner2->setObjectName(QStringLiteral("DBPlanner2"));
    DBPlanner2->setSlotCount(100);
    QFont font = DBPlanner2->itemFont();
    font.setPointSize(7);
    DBPlanner2->setItemFont(font);
    // Four lines: the number, the process and the description, which may take two.
    DBPlanner2->setSlotHeight(QFontMetrics(font).lineSpacing() * 4 + 8);
    layout->addWidget(DBPlanner2);
    PageControl1->addTab(TabProgramada, QString());

    DBPlanner2->setItemStyler([this](int row, ui::Planner::ItemStyle& s) {
        // The statement's card text is Portuguese; the card is written in the user's language.
        s.text = programCardText(isMotherRow(row), rowValue(row, "ID_TABELA_PCP"), rowValue(row, "DESC_TIPO_PROCESSO").toString(),
                                 rowValue(row, "DESCRICAO").toString());
        s.bold = true;
        if (isMotherRow(row)) {
            s.textColor = QColor(255, 143, 32);
            return;
        }
        if (rowValue(row, "liberado").toString() == QLatin1String("0")) {
            s.textColor = Qt::gray;
            return;
        }
        const bool processado = rowValue(row, "processado").toString() == QLatin1String("1");
        s.background = processado ? QColor(207, 253, 200) : QColor(255, 255, 128);
        s.bold = !processado;
        const QString situacao = rowValue(row, "situacao").toString();
        if (!rowValue(row, "DATA_FECHAMENTO").isNull()) s.textColor = Qt::darkGreen;
        else if (situacao == QLatin1String("A")) s.textColor = Qt::blue;
        else if (situacao == QLatin1String("C")) s.textColor = Qt::black;
        else if (situacao == QLatin1String("P")) s.textColor = Qt::red;
    });
    // A move saves at once, so it needs the right to update; a mother order is not a program.
    DBPlanner2->setCanMove([this](int row, QDate newDate) {
        if (isMotherRow(row) || sameDay(row, newDate)) return false;
        if (NO_Update) {
            ui::warning(tr("Usuário sem permissão para alterar registros nesta tela."));
            return false;
        }
        return true;
    });
    connect(DBPlanner2, &ui::Planner::itemMoved, this,
            ui::guard([this](int row, QDate newDate, int) { DBPlanner2ItemMove(row, newDate); }));
    connect(DBPlanner2, &ui::Planner::itemDoubleClicked, this, ui::guard([this] { DBPlanner2ItemDblClick(); }));
    connect(DBPlanner2, &ui::Planner::itemSelected, this, ui::guard([this] { DBPlanner2ItemSelect(); }));
}

bool TF_ProgramacaoOrdemProducao::sameDay(int row, QDate date) const {
    return rowValue(row, "DATA_PROGRAMACAO").toDateTime().date() == date;
}

void TF_ProgramacaoOrdemProducao::DBPlanner2ItemMove(int row, QDate newDate) {
    // Within its own day an item has nowhere to go: its place there follows the list's order,
    // and writing the day's start would lose its time.
    if (isMotherRow(row) || NO_Update || !newDate.isValid() || sameDay(row, newDate)) return;
    if (MainTable.recNo() != row + 1) MainTable.setRecNo(row + 1);
    db::Database& database = MainTable.database();
    if (!database.inTransaction()) database.startTransaction();
    try {
        MainTable.edit();
        MainTable.fieldByName(QStringLiteral("data_programacao")).setAsDateTime(newDate.startOfDay());
        MainTable.post(); // written by MainTableAfterPost
        database.commit();
    } catch (...) {
        // Nothing half-moved: the database keeps the old date, and the list is read again so
        // the row shows it too (a failed commit comes after the row's change was settled).
        const std::exception_ptr failure = std::current_exception();
        try {
            if (database.inTransaction()) database.rollback();
            if (MainTable.state() != db::DataSetState::Browse) MainTable.cancel();
            MainTable.cancelUpdates();
            AtualizaGrid();
        } catch (...) {
            // The failure of the move is what the user is told.
        }
        std::rethrow_exception(failure);
    }
    // The moved program takes its place among the rows of its new day, in the list's order.
    AtualizaGrid();
}

void TF_ProgramacaoOrdemProducao::DBPlanner2ItemDblClick() {
    runAlteraIfEnabled();
}

void TF_ProgramacaoOrdemProducao::DBPlanner2ItemSelect() {
    if (!vAbrindoQuery) setarCaptionBotaoFechar(B_Fechar);
}

void TF_ProgramacaoOrdemProducao::ReposicionarCalendario() {
    // The planner shows a week at a time: the base date's week, from its first slot.
    DBPlanner2->reposition(cxDatePeriodo->date());
}

} // namespace pcp
