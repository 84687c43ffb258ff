// Opening the item list of a program with 2,000 items: the program editor's own item data set
// (its statement with every computed column, prepared as the layer runs it) against the same
// statement and values prepared once through libpq. Both sides read every value of every row
// as text, as the grid showing them would.
#include "bench/bench_support.h"

#include "platform/db/field.h"
#include "platform/db/params.h"
#include "platform/db/query.h"
#include "platform/db/sql_text.h"
#include "platform/ui/abort.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/messages.h"
#include "program_editor/programacao_ordem_producao_detalhe.h"
#include "programming/programacao_ordem_producao.h"

#include <QString>
#include <QTabWidget>
#include <QToolButton>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using platform::db::Query;

namespace {

// While the item save is set up or measured, a message box is a failure of the measurement:
// it is answered at once, remembered, and turned into the benchmark's error.
class Messages : public platform::ui::MessageService {
public:
    Messages() : previous_(platform::ui::setMessageService(this)) {}
    ~Messages() override { platform::ui::setMessageService(previous_); }
    int show(const platform::ui::Message& m) override {
        if (first.empty()) first = m.text.toStdString();
        return m.buttons == platform::ui::MessageButtons::Ok ? platform::ui::mrOk : platform::ui::mrNo;
    }
    std::string first;

private:
    platform::ui::MessageService* previous_;
};

constexpr int kItens = 2000;
const char* const kRawStatement = "bench_item_list";

struct Setup {
    bool ready = false;
    std::string missing;
    double program = 0;
    double line = 0;
    std::unique_ptr<pcp::TF_ProgramacaoOrdemProducaoDetalhe> editor;
    // The programming screen on the program, its own editor shown on it: the item save.
    std::unique_ptr<pcp::TF_ProgramacaoOrdemProducao> screen;
    std::string saveMissing;
    std::vector<std::string> names;
    int rows = 0;
};

Setup& setup() {
    static Setup s;
    return s;
}

std::string paramText(const std::string& name) {
    const Setup& s = setup();
    if (name == "ID_TABELA_PCP") return std::to_string(qint64(s.program));
    if (name == "ID_LINHA_PRODUCAO") return std::to_string(qint64(s.line));
    if (name == "TIPO_ORDEM") return "P";
    return "0"; // CODIGO_EMPRESA: every item
}

void bindOurs(Query& q) {
    const Setup& s = setup();
    q.paramByName(QStringLiteral("id_tabela_pcp")).setFloat(s.program);
    q.paramByName(QStringLiteral("id_linha_producao")).setFloat(s.line);
    q.paramByName(QStringLiteral("tipo_ordem")).setString(QStringLiteral("P"));
    q.paramByName(QStringLiteral("codigo_empresa")).setFloat(0);
}

int readOurs(Query& q) {
    q.close();
    q.open();
    const int cols = q.fieldCount();
    for (int r = 0; r < q.recordCount(); ++r)
        for (int c = 0; c < cols; ++c)
            benchmark::DoNotOptimize(q.valueAt(r, c));
    return q.recordCount();
}

int readRaw(PGconn* conn) {
    std::vector<std::string> texts;
    for (const std::string& n : setup().names)
        texts.push_back(paramText(n));
    return pcp::bench::readPreparedAsText(conn, kRawStatement, texts);
}

// The programming screen on the program's line, the program current and its editor shown on
// it, as "&Altera" leaves it; the item save then changes one item's quantity and posts it.
void prepareSave() {
    Setup& s = setup();
    Messages messages;
    try {
        s.screen = std::make_unique<pcp::TF_ProgramacaoOrdemProducao>();
        s.screen->show();
        // The program's line, chosen as the user does.
        auto* combo = s.screen->DBLookupComboBox1;
        const int index = combo->findData(s.line);
        if (index < 0) {
            s.saveMissing = "item_save: the program's line is not offered to the bench's user";
            return;
        }
        combo->setCurrentIndex(index);
        emit combo->activated(index);
        // The programs of the day, as the "Programadas" tab lists them.
        s.screen->PageControl1->setCurrentWidget(s.screen->TabProgramada);
        s.screen->B_Localiza->click();
        auto& list = s.screen->MainTable;
        if (!list.locate(QStringLiteral("ID_TABELA_PCP"), s.program)) {
            s.saveMissing = "item_save: the program is not on its line's list";
            return;
        }
        auto& editor = *s.screen->F_ProgramacaoOrdemProducaoDetalhe;
        editor.MainTable = &list;
        if (list.state() == platform::db::DataSetState::Browse) list.edit();
        editor.OnShow();
        if (!editor.Q_ItemTabelaPCP.isActive() || editor.Q_ItemTabelaPCP.recordCount() != kItens)
            s.saveMissing = "item_save: the editor does not list the program's items";
        if (!messages.first.empty()) s.saveMissing = "item_save: " + messages.first;
    } catch (const std::exception& e) {
        s.saveMissing = std::string("item_save: ") + e.what();
    }
}

void prepare(PGconn* conn) {
    Setup& s = setup();
    if (pcp::bench::firstValue(conn, "SELECT count(*) > 100000 FROM telva_pcp.tabela_pcp") != "t") {
        s.missing = "item_list: the bench database has no volume plant (run scripts/bench)";
        return;
    }
    // A program of the first volume line with 2,000 items over the volume products, each with
    // what the list joins: the product's line, the lot and the language.
    pcp::bench::exec(conn, R"(
        INSERT INTO telva_ven.linha (sequencial_linha, codigo_linha, descricao) VALUES (9900, 9900, 'Bench')
            ON CONFLICT DO NOTHING;
        UPDATE telva_ven.produto SET sequencial_linha = 9900 WHERE sequencial_produto BETWEEN 9001 AND 9050;
        INSERT INTO telva_pcp.idioma (id_idioma, descricao) VALUES (9900, 'Bench') ON CONFLICT DO NOTHING;
        INSERT INTO telva_ven.produto_pcp (sequencial_produto, id_idioma)
            SELECT g.n, 9900 FROM generate_series(9001, 9050) AS g(n) ON CONFLICT DO NOTHING;
        INSERT INTO telva_pcp.tabela_pcp (id_tabela_pcp, codigo_empresa, id_linha_producao, data_programacao,
                                          situacao, prioridade, origem, operacao, descricao, liberado)
            VALUES (99000001, 1, 9001, current_date, 'A', 1, 'P', 'P', 'ITENS DO BENCH', 0);
        INSERT INTO telva_pcp.item_tabela_pcp (id_tabela_pcp, codigo_empresa, sequencial_produto, situacao,
                                               quantidade_produzir, tipo_unidade_medida, id_processo,
                                               id_parametro_lote, id_idioma, turno1, qtd_minima_pecas,
                                               qtd_maxima_pecas, limite_minimo_peso, limite_maximo_peso)
        SELECT 99000001, 1, 9001 + g.n % 50, 'A', 100 + g.n, 'P',
               901 + g.n % 2, pl.id_parametro_lote, 9900, 1, 1, 10, 1, 30
          FROM generate_series(1, 2000) AS g(n)
          JOIN telva_pcp.parametro_lote pl ON pl.codigo_empresa = 1 AND pl.numero_lote = 901;
        ANALYZE telva_pcp.item_tabela_pcp;)");
    s.program = 99000001;
    s.line = 9001;
    s.editor = std::make_unique<pcp::TF_ProgramacaoOrdemProducaoDetalhe>();
    const platform::db::ParsedSql parsed =
        platform::db::parseNamedParams(s.editor->Q_ItemTabelaPCP.sql().join(u'\n'));
    for (const QString& n : parsed.names)
        s.names.push_back(n.toUpper().toStdString());
    PGresult* prepared = PQprepare(conn, kRawStatement, parsed.text.constData(), 0, nullptr);
    const bool ok = PQresultStatus(prepared) == PGRES_COMMAND_OK;
    const std::string error = PQresultErrorMessage(prepared);
    PQclear(prepared);
    if (!ok) throw std::runtime_error("item_list: " + error);
    Query& q = s.editor->Q_ItemTabelaPCP;
    bindOurs(q);
    const int a = readOurs(q), b = readRaw(conn);
    if (a != b || a != kItens) throw std::runtime_error("item_list: the two sides read different rows");
    s.rows = a;
    s.ready = true;
    prepareSave();
}

template <class Read> void measure(benchmark::State& state, Read read) {
    const Setup& s = setup();
    if (!s.ready) {
        state.SkipWithError(s.missing.empty() ? "item_list: not prepared" : s.missing.c_str());
        return;
    }
    const double cpu = pcp::bench::serverCpuMs();
    try {
        for (auto _ : state)
            benchmark::DoNotOptimize(read());
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    state.counters["rows"] = s.rows;
    pcp::bench::reportServerCpu(state, cpu);
}

void ItemListOurs(benchmark::State& state) {
    Query& q = setup().editor->Q_ItemTabelaPCP;
    measure(state, [&] { return readOurs(q); });
}

void ItemSave(benchmark::State& state) {
    Setup& s = setup();
    if (!s.ready || !s.screen || !s.saveMissing.empty()) {
        state.SkipWithError(s.saveMissing.empty() ? "item_save: not prepared" : s.saveMissing.c_str());
        return;
    }
    Query& itens = s.screen->F_ProgramacaoOrdemProducaoDetalhe->Q_ItemTabelaPCP;
    platform::db::Database& db = pcp::bench::database();
    quint64 trips = 0, saves = 0;
    Messages messages;
    try {
        for (auto _ : state) {
            itens.first();
            itens.edit();
            const double q = itens.fieldByName(QStringLiteral("QUANTIDADE_PRODUZIR")).asFloat();
            itens.fieldByName(QStringLiteral("QUANTIDADE_PRODUZIR")).setValue(q == 100 ? 101.0 : 100.0);
            const quint64 before = db.roundTrips();
            // A refused check is a silent stop after its message: the message is the error.
            if (!platform::ui::guarded([&] { itens.post(); }) || !messages.first.empty())
                throw std::runtime_error("item_save: " +
                                         (messages.first.empty() ? std::string("refused") : messages.first));
            trips += db.roundTrips() - before;
            ++saves;
        }
    } catch (const std::exception& e) {
        if (itens.state() != platform::db::DataSetState::Browse) itens.cancel();
        state.SkipWithError(e.what());
        return;
    }
    state.counters["round_trips"] = saves ? double(trips) / double(saves) : 0;
}

void ItemListRaw(benchmark::State& state) {
    measure(state, [] { return readRaw(pcp::bench::connection()); });
}

const bool registered = [] {
    pcp::bench::addSetup(prepare);
    // The editor goes before the session and the application do.
    pcp::bench::addTeardown([] {
        setup().editor.reset();
        setup().screen.reset();
    });
    pcp::bench::addPair("item_list", 1.2, ItemListOurs, ItemListRaw);
    pcp::bench::addExtra("item_save/ours", ItemSave);
    pcp::bench::addFigure("round_trips", "item_save", "round_trips", 0, "4");
    return true;
}();

} // namespace
