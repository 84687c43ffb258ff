// Round trips of the final closing: 50 ended programs of an industrialised line closed one by
// one as "&Fechar" closes the ticked ones (each its reads, its transaction with the costing
// routine, the inputs-without-stock check and the integration posting, and its commit), then
// reopened. The figure is the closing's trips per program; reads over a program's items or
// inputs are set-based inside the routine, so it does not grow with them. The raw side
// replays the same trips through libpq.
#include "bench/bench_support.h"
#include "bench/trip_replay.h"

#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/messages.h"
#include "programming/programacao_ordem_producao.h"

#include <QTabWidget>

#include <memory>
#include <stdexcept>
#include <string>

using pcp::TF_ProgramacaoOrdemProducao;
using pcp::bench::TripReplay;

namespace {

constexpr int kPrograms = 50;
constexpr int kFirst = 990001;

// A message box in the measured path is a failure of the measurement (nothing waits for a click).
class NoMessages : public platform::ui::MessageService {
public:
    int show(const platform::ui::Message& m) override {
        if (first.isEmpty()) first = m.text;
        return platform::ui::mrYes;
    }
    void check() {
        if (first.isEmpty()) return;
        const std::string text = "close_program: " + first.toStdString();
        first.clear();
        throw std::runtime_error(text);
    }
    QString first;
};

struct Setup {
    bool ready = false;
    NoMessages messages;
    std::unique_ptr<TF_ProgramacaoOrdemProducao> screen;
    TripReplay closing, reopening;
};

Setup& setup() {
    static Setup s;
    return s;
}

// Closes ("F") or reopens ("R") every program; the round trips it took.
quint64 run(const QString& operacao) {
    auto& s = setup();
    auto& db = pcp::bench::database();
    auto& list = s.screen->MainTable;
    const quint64 before = db.roundTrips();
    for (int i = 0; i < kPrograms; ++i) {
        if (!list.locate(QStringLiteral("ID_TABELA_PCP"), double(kFirst + i)))
            throw std::runtime_error("close_program: a program left the list (" +
                                     std::to_string(list.recordCount()) + " listed)");
        if (s.screen->FecharReabrirOP(operacao, s.screen->B_Fechar) !=
            TF_ProgramacaoOrdemProducao::ResultadoOP::Feito)
            throw std::runtime_error("close_program: a program was not closed");
    }
    return db.roundTrips() - before;
}

TripReplay record(const QString& operacao) {
    platform::db::TripLog log;
    pcp::bench::database().setTripLog(&log);
    try {
        run(operacao);
    } catch (...) {
        pcp::bench::database().setTripLog(nullptr);
        throw;
    }
    pcp::bench::database().setTripLog(nullptr);
    return TripReplay(std::move(log));
}

void prepare(PGconn* conn) {
    auto& s = setup();
    const std::string first = std::to_string(kFirst), last = std::to_string(kFirst + kPrograms - 1);
    // An industrialised line of the session's user with 50 programs ended today, each with two
    // inputs the warehouse holds.
    pcp::bench::exec(
        conn,
        "INSERT INTO telva_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, ativa, "
        "tipo_processo)"
        " VALUES (99001, 1, 'Bench fechamento', 1, 'I') ON CONFLICT DO NOTHING;"
        "INSERT INTO telva_pcp.usuario_linha_producao VALUES (trim(telva.usuario()), 99001) ON CONFLICT DO "
        "NOTHING;"
        "INSERT INTO telva_rh.funcionario (nome, username, encerrar_ordem_producao)"
        " VALUES ('Bench', telva.usuario(), 1) ON CONFLICT DO NOTHING;"
        "INSERT INTO telva_mat.unidade_medida VALUES ('UN', 'Unidade') ON CONFLICT DO NOTHING;"
        "INSERT INTO telva_mat.material (codigo_material, nome, codigo_unidade_medida)"
        " VALUES (99001, 'Filme', 'UN'), (99002, 'Caixa', 'UN') ON CONFLICT DO NOTHING;"
        "INSERT INTO telva_mat.almoxarifado (codigo_almoxarifado, codigo_empresa, nome) VALUES (99001, 1, "
        "'Bench')"
        " ON CONFLICT DO NOTHING;"
        "INSERT INTO telva_mat.saldo_estoque VALUES (99001, 99001, 1e9), (99002, 99001, 1e9) ON CONFLICT DO "
        "NOTHING;"
        "INSERT INTO telva_pcp.tabela_pcp (id_tabela_pcp, codigo_empresa, id_linha_producao, "
        "data_programacao,"
        " situacao, origem, descricao, liberado, data_encerramento)"
        " SELECT g, 1, 99001, current_date, 'C', 'I', 'Bench ' || g, 1, current_date"
        "   FROM generate_series(" +
            first + ", " + last +
            ") g ON CONFLICT DO NOTHING;"
            "INSERT INTO telva_pcp.item_tabela_pcp_insumo (id_tabela_pcp, codigo_material, "
            "codigo_almoxarifado, consumo_real)"
            " SELECT g, m, 99001, 3 FROM generate_series(" +
            first + ", " + last +
            ") g,"
            " (VALUES (99001), (99002)) AS x(m)"
            "  WHERE NOT EXISTS (SELECT 1 FROM telva_pcp.item_tabela_pcp_insumo i WHERE i.id_tabela_pcp = g);"
            "SELECT telva.pkg_telva__set_empresa(1)");
    platform::ui::setMessageService(&s.messages);
    s.screen = std::make_unique<TF_ProgramacaoOrdemProducao>();
    s.screen->show();
    auto* line = s.screen->DBLookupComboBox1;
    const int index = line->findData(99001.0);
    if (index < 0) throw std::runtime_error("close_program: the bench line is not listed");
    line->setCurrentIndex(index);
    emit line->activated(index);
    // A company that uses generic programs opens on their tab.
    s.screen->PageControl1->setCurrentWidget(s.screen->TabIndustrializados);
    s.messages.check();
    auto& i = s.screen->integracaoFechamento;
    i.recursoExiste = [](const QString&, const QString& r) { return r == QLatin1String("OrdemProducao"); };
    i.postaOrdemProducao = [](const QString&, const QString&, const QString&) {
        return QStringLiteral("OK");
    };
    // Twice first, so that what runs again is prepared.
    for (int k = 0; k < 2; ++k) {
        run(QStringLiteral("F"));
        run(QStringLiteral("R"));
    }
    s.closing = record(QStringLiteral("F"));
    s.reopening = record(QStringLiteral("R"));
    s.closing.prepare(conn);
    s.reopening.prepare(conn);
    s.ready = true;
}

void CloseProgramOurs(benchmark::State& state) {
    if (!setup().ready) {
        state.SkipWithError("close_program: not prepared");
        return;
    }
    quint64 trips = 0;
    int64_t runs = 0;
    try {
        for (auto _ : state) {
            trips += run(QStringLiteral("F"));
            run(QStringLiteral("R"));
            ++runs;
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    state.counters["round_trips"] = runs ? double(trips) / double(runs * kPrograms) : 0.0;
}

void CloseProgramRaw(benchmark::State& state) {
    if (!setup().ready) {
        state.SkipWithError("close_program: not prepared");
        return;
    }
    for (auto _ : state) {
        setup().closing.run(pcp::bench::connection());
        setup().reopening.run(pcp::bench::connection());
    }
}

const bool registered = [] {
    pcp::bench::addSetup(prepare);
    pcp::bench::addTeardown([] {
        setup().screen.reset();
        platform::ui::setMessageService(nullptr);
    });
    pcp::bench::addPair("close_program", 1.2, CloseProgramOurs, CloseProgramRaw);
    pcp::bench::addFigure("round_trips", "close_program", "round_trips", 1, "12");
    return true;
}();

} // namespace
