// Building the production-order document of a large program: one deboning program with 200
// production orders (2,000 weighings), 40 items with 1,500 entry lots, 400 inputs and 100
// withdrawn materials, added to the bench plant in the setup. Our side builds the whole
// envelope (statements, conversion, grouping of the inputs by product); the raw side replays
// its recorded round trips through libpq and reads nothing. The figure is the round trips of
// one document: its statements go together, so it stays one whatever the program's size.
#include "bench/bench_support.h"
#include "bench/trip_replay.h"

#include "integration/ordem_producao.h"
#include "platform/db/database.h"

#include <QString>

#include <cstdlib>
#include <iostream>
#include <stdexcept>
#include <string>

using pcp::bench::TripReplay;

namespace {

// Shared by prepare(), which fills it, and the two benchmarks, which look at ready before using
// anything else.
struct Setup {
    bool ready = false;
    // Set only when the volume plant is absent. If prepare() throws instead, this stays empty and
    // the benchmarks report a plain "not prepared".
    std::string missing;
    qint64 program = 0;
    TripReplay trips;
};

// A local static is constructed on first use, so it does not depend on the initialization order of
// other files.
Setup& setup() {
    static Setup s;
    return s;
}

platform::db::Database& db() {
    return pcp::bench::database();
}

// One measured unit of work: builds the document for the prepared program and drops it, keeping
// only the check of its status. Without that check, a program that yields no document would be
// timed as if it had been built.
void build() {
    const auto doc = pcp::MontaOrdemProducao(db(), setup().program, QStringLiteral("insert"));
    if (doc.situacao != pcp::DocumentoOrdemProducao::Situacao::Pronto)
        throw std::runtime_error("post_ordem_producao: the program has no document");
}

void prepare(PGconn* conn) {
    Setup& s = setup();
    if (pcp::bench::firstValue(
            conn, "SELECT 1 FROM telva_pcp.linha_producao WHERE id_linha_producao = 9001") != "1") {
        // Returns instead of throwing, so ready stays false and both benchmarks skip with this
        // text.
        s.missing = "post_ordem_producao: the bench database has no volume plant (run scripts/bench)";
        return;
    }
    // The temporary table bench_op holds the new program's id, one above the highest in use, and
    // the later inserts join it to attach their rows to that program. The cross joins set the
    // size: 200 orders by 10 weighings give 2,000, 40 items by 37 lots give 1,480, and 40 items by
    // 10 give 400 inputs. Items use products 9001 to 9040 and orders 9041 to 9050, so the two do
    // not overlap. The closing ANALYZE gives the planner statistics that include the new rows.
    pcp::bench::exec(conn, R"(
        INSERT INTO telva_mat.almoxarifado (codigo_almoxarifado, codigo_empresa, nome)
        SELECT 9100 + g, 1, 'Almoxarifado ' || g || ' (bench)' FROM generate_series(1, 4) g
        ON CONFLICT DO NOTHING;
        CREATE TEMPORARY TABLE bench_op AS
        SELECT (SELECT max(id_tabela_pcp) + 1 FROM telva_pcp.tabela_pcp) AS id;
        INSERT INTO telva_pcp.tabela_pcp (id_tabela_pcp, codigo_empresa, id_linha_producao, data_programacao,
                                          situacao, origem, operacao, id_familia, data_encerramento)
        SELECT id, 1, 9001, current_date - 1, 'C', 'P', 'P', 9001, current_date - 1 + time '17:00' FROM bench_op;
        INSERT INTO telva_pcp.item_tabela_pcp (id_tabela_pcp, codigo_empresa, sequencial_produto, quantidade_produzir,
                                               id_processo, id_parametro_lote)
        SELECT o.id, 1, 9000 + g, 1000, 901 + g % 3,
               (SELECT min(id_parametro_lote) FROM telva_pcp.parametro_lote WHERE codigo_empresa = 1)
          FROM bench_op o CROSS JOIN generate_series(1, 40) g;
        INSERT INTO telva_pcp.ordem_producao (id_tabela_pcp, codigo_empresa, sequencial_produto, id_processo, quantidade)
        SELECT o.id, 1, 9041 + g % 10, 901, 10 FROM bench_op o CROSS JOIN generate_series(1, 200) g;
        INSERT INTO telva_pec.pesagem_desossa (id_ordem_producao, numero, peso, sequencial_produto, data_movimento)
        SELECT op.id_ordem_producao, n, 60 + n, op.sequencial_produto, current_date - 1
          FROM telva_pcp.ordem_producao op JOIN bench_op o ON op.id_tabela_pcp = o.id
         CROSS JOIN generate_series(1, 10) n;
        INSERT INTO telva_pcp.lote_entrada (codigo_empresa, id_tabela_pcp, id_item_tabela_pcp, sequencial_produto,
                                            id_parametro_lote, peso, quantidade, data_producao, codigo_almoxarifado)
        SELECT 1, i.id_tabela_pcp, i.id_item_tabela_pcp, i.sequencial_produto, i.id_parametro_lote,
               18 + n % 5, 6, current_date - 1, 9101 + n % 3
          FROM telva_pcp.item_tabela_pcp i JOIN bench_op o ON i.id_tabela_pcp = o.id
         CROSS JOIN generate_series(1, 37) n;
        INSERT INTO telva_pcp.item_tabela_pcp_insumo (id_tabela_pcp, sequencial_produto, codigo_material, consumo_real,
                                                      codigo_almoxarifado, especie)
        SELECT i.id_tabela_pcp, i.sequencial_produto, 91000 + 1 + n % 2, 1.5 + n, 9104, 'I'
          FROM telva_pcp.item_tabela_pcp i JOIN bench_op o ON i.id_tabela_pcp = o.id
         CROSS JOIN generate_series(1, 10) n;
        INSERT INTO telva_mat.requisicao (id_requisicao, codigo_empresa, tipo, id_tabela_pcp, data)
        SELECT nextval('telva_mat.sq_requisicao'), 1, 'M', id, current_date - 1 FROM bench_op;
        INSERT INTO telva_mat.item_requisicao (id_requisicao, codigo_material, codigo_almoxarifado, quantidade_retirada)
        SELECT r.id_requisicao, 91001 + g % 2, 9104, g
          FROM telva_mat.requisicao r JOIN bench_op o ON r.id_tabela_pcp = o.id
         CROSS JOIN generate_series(1, 100) g;
        ANALYZE;)");
    // Has to go through the same connection as the script above, since a temporary table is
    // visible only to the session that created it.
    s.program = std::stoll(pcp::bench::firstValue(conn, "SELECT id FROM bench_op"));

    // Twice first, so that what runs again is prepared, as in every later closing.
    for (int i = 0; i < 2; ++i)
        build();
    // The log is a local object that the database holds by pointer, so it must be detached on both
    // the normal and the failing path before it is moved from or destroyed. Only the third build
    // is recorded, which keeps the trips of the two warm-up builds out of the replay.
    platform::db::TripLog log;
    db().setTripLog(&log);
    try {
        build();
    } catch (...) {
        db().setTripLog(nullptr);
        throw;
    }
    db().setTripLog(nullptr);
    s.trips = TripReplay(std::move(log));
    // Setting PCP_BENCH_TRIPS to any value prints the recorded trips, which shows what the raw
    // side will replay.
    if (std::getenv("PCP_BENCH_TRIPS")) std::cerr << "--- post_ordem_producao\n" << s.trips.describe();
    s.trips.prepare(conn);
    // Set last, so a failure in any earlier step leaves the benchmarks skipping rather than
    // running on half a setup.
    s.ready = true;
}

// Times whole builds and averages their round trips: 10 runs that took 10 trips report 1.0.
void PostOrdemProducaoOurs(benchmark::State& state) {
    Setup& s = setup();
    if (!s.ready) {
        state.SkipWithError(s.missing.empty() ? "post_ordem_producao: not prepared" : s.missing.c_str());
        return;
    }
    quint64 trips = 0;
    int64_t runs = 0;
    try {
        for (auto _ : state) {
            // The database's counter keeps running across builds, so each build is measured as a
            // difference.
            const quint64 before = db().roundTrips();
            build();
            trips += db().roundTrips() - before;
            ++runs;
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    // With no completed run the figure is 0.0 rather than a division by zero; after an error the
    // counter is not set at all.
    state.counters["round_trips"] = runs ? double(trips) / double(runs) : 0.0;
}

// Replays the trips recorded by prepare(), so it repeats the statements of that one build and does
// none of the document's conversion or grouping. It sets no round_trips counter; that comes from
// our side only.
void PostOrdemProducaoRaw(benchmark::State& state) {
    Setup& s = setup();
    if (!s.ready) {
        state.SkipWithError(s.missing.empty() ? "post_ordem_producao: not prepared" : s.missing.c_str());
        return;
    }
    try {
        for (auto _ : state)
            s.trips.run(pcp::bench::connection());
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

// Runs before main, so nothing here may touch the database; prepare() does that when the setups
// are run. The figure's name has to stay the same as the counter key written in
// PostOrdemProducaoOurs.
const bool registered = [] {
    pcp::bench::addSetup(prepare);
    pcp::bench::addPair("post_ordem_producao", 1.3, PostOrdemProducaoOurs, PostOrdemProducaoRaw);
    pcp::bench::addFigure("round_trips", "post_ordem_producao", "round_trips", 0, "1");
    return true;
}();

} // namespace
