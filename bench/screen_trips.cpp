// Round trips of the production programming screen over the volume plant: opening the screen
// until its list and planner are filled, showing the program editor on one program of the list,
// and saving a changed description of a program the way the detail editor saves. Each pair
// compares our side with the same trips replayed through plain libpq (trip_replay.h), recorded
// from our side once it runs with its statements prepared; the figure is the number of round
// trips our side used. PCP_BENCH_TRIPS=1 prints which statements went in which trip.
#include "bench/bench_support.h"
#include "bench/trip_replay.h"

#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/messages.h"
#include "program_editor/programacao_ordem_producao_detalhe.h"
#include "programming/programacao_ordem_producao.h"

#include <QCoreApplication>

#include <cstdlib>
#include <functional>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>

using pcp::TF_ProgramacaoOrdemProducao;
using pcp::TF_ProgramacaoOrdemProducaoDetalhe;
using pcp::bench::TripReplay;

namespace {

// A message box in a measured path is a failure of the measurement (nothing waits for a click).
class Refusals : public platform::ui::MessageService {
public:
    int show(const platform::ui::Message& m) override {
        if (last.isEmpty()) last = m.text;
        return m.buttons == platform::ui::MessageButtons::Ok ? platform::ui::mrOk : platform::ui::mrNo;
    }
    // Throws the first message shown since the last call.
    void check(const char* what) {
        if (last.isEmpty()) return;
        const std::string text = std::string(what) + ": " + last.toStdString();
        last.clear();
        throw std::runtime_error(text);
    }
    QString last;
};

struct Setup {
    bool ready = false;
    std::string missing;
    Refusals messages;
    // The screen the editor and the save work on, and two programs of its list: the first for
    // our side, the second for the raw side's recordings.
    std::unique_ptr<TF_ProgramacaoOrdemProducao> host;
    QVariantList ours, raw;
    QString oursText, rawText;
    TripReplay screen, editor;
    TripReplay save[2]; // the raw program's description changed, then back
};

Setup& setup() {
    static Setup s;
    return s;
}

platform::db::Database& db() {
    return pcp::bench::database();
}

std::unique_ptr<TF_ProgramacaoOrdemProducao> openScreen() {
    auto screen = std::make_unique<TF_ProgramacaoOrdemProducao>();
    screen->show();
    setup().messages.check("screen_open");
    if (!screen->MainTable.isActive() || screen->MainTable.isEmpty())
        throw std::runtime_error("screen_open: the list is empty");
    return screen;
}

void showEditor(TF_ProgramacaoOrdemProducaoDetalhe& editor) {
    editor.OnShow();
    setup().messages.check("editor_open");
}

// The editor on the program, as its opening leaves it before the show: bound to the screen's
// list, the record in editing.
std::unique_ptr<TF_ProgramacaoOrdemProducaoDetalhe> editorOn(const QVariantList& program) {
    Setup& s = setup();
    auto& list = s.host->MainTable;
    if (list.state() != platform::db::DataSetState::Browse) list.cancel();
    if (!list.locate(QStringLiteral("ID_TABELA_PCP;TABELA_MAE"), program))
        throw std::runtime_error("editor_open: the program left the list");
    auto editor = std::make_unique<TF_ProgramacaoOrdemProducaoDetalhe>();
    editor->MainTable = &list;
    editor->setProgramacao(s.host.get());
    list.edit();
    return editor;
}

// Changes the program's description and saves it as the detail editor does: post and apply
// in a transaction, commit, then settle the cache.
void saveDescription(const QVariantList& program, const QString& text) {
    Setup& s = setup();
    auto& list = s.host->MainTable;
    auto& base = db();
    if (!list.locate(QStringLiteral("ID_TABELA_PCP;TABELA_MAE"), program))
        throw std::runtime_error("header_save: the program left the list");
    if (!base.inTransaction()) base.startTransaction();
    try {
        list.edit();
        list.fieldByName(QStringLiteral("DESCRICAO")).setAsString(text);
        list.post();
        list.applyUpdates();
        base.commit();
    } catch (...) {
        if (base.inTransaction()) base.rollback();
        list.cancelUpdates();
        throw;
    }
    list.commitUpdates();
    s.messages.check("header_save");
}

QString toggled(const QString& base, int round) {
    return round % 2 ? base + QStringLiteral(" *") : base;
}

TripReplay record(const char* name, const std::function<void()>& step) {
    platform::db::TripLog log;
    db().setTripLog(&log);
    try {
        step();
    } catch (...) {
        db().setTripLog(nullptr);
        throw;
    }
    db().setTripLog(nullptr);
    TripReplay replay(std::move(log));
    if (std::getenv("PCP_BENCH_TRIPS")) std::cerr << "--- " << name << "\n" << replay.describe();
    return replay;
}

void prepare(PGconn* conn) {
    Setup& s = setup();
    PGresult* r = PQexec(conn, "SELECT count(*) > 100000 FROM telva_pcp.tabela_pcp");
    const bool volume = PQresultStatus(r) == PGRES_TUPLES_OK && std::string(PQgetvalue(r, 0, 0)) == "t";
    PQclear(r);
    if (!volume) {
        s.missing = "screen trips: the bench database has no volume plant (run scripts/bench)";
        return;
    }
    platform::ui::setMessageService(&s.messages);
    // As the host leaves its session: the company chosen.
    pcp::bench::exec(conn, "SELECT telva.pkg_telva__set_empresa(1)");

    // Twice first, so that what runs again is prepared, as in every later opening.
    for (int i = 0; i < 2; ++i)
        openScreen();
    s.screen = record("screen_open", [] { openScreen(); });

    s.host = openScreen();
    auto& list = s.host->MainTable;
    const int id = list.fieldByName(QStringLiteral("ID_TABELA_PCP")).index(),
              mother = list.fieldByName(QStringLiteral("TABELA_MAE")).index(),
              text = list.fieldByName(QStringLiteral("DESCRICAO")).index();
    for (int row = 0; row < list.recordCount() && s.raw.isEmpty(); ++row) {
        if (list.valueAt(row, mother).toDouble() != 0) continue;
        const QVariantList program{list.valueAt(row, id), list.valueAt(row, mother)};
        if (s.ours.isEmpty()) {
            s.ours = program;
            s.oursText = list.valueAt(row, text).toString();
        } else {
            s.raw = program;
            s.rawText = list.valueAt(row, text).toString();
        }
    }
    if (s.raw.isEmpty()) throw std::runtime_error("screen trips: the list has fewer than two programs");

    for (int i = 0; i < 2; ++i)
        showEditor(*editorOn(s.ours));
    {
        auto editor = editorOn(s.raw);
        s.editor = record("editor_open", [&] { showEditor(*editor); });
        list.cancel();
    }

    for (int i = 0; i < 4; ++i)
        saveDescription(s.raw, toggled(s.rawText, i + 1));
    for (int i = 0; i < 2; ++i)
        s.save[i] = record("header_save", [&] { saveDescription(s.raw, toggled(s.rawText, i + 1)); });

    for (TripReplay* t : {&s.screen, &s.editor, &s.save[0], &s.save[1]})
        t->prepare(conn);
    s.ready = true;
}

template <class Step> void measure(benchmark::State& state, Step step) {
    Setup& s = setup();
    if (!s.ready) {
        state.SkipWithError(s.missing.empty() ? "screen trips: not prepared" : s.missing.c_str());
        return;
    }
    quint64 trips = 0;
    int64_t runs = 0;
    const double cpu = pcp::bench::serverCpuMs();
    try {
        for (auto _ : state) {
            trips += step(state);
            ++runs;
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    state.counters["round_trips"] = runs ? double(trips) / double(runs) : 0.0;
    pcp::bench::reportServerCpu(state, cpu);
}

quint64 replay(const TripReplay& t) {
    t.run(pcp::bench::connection());
    return t.log().trips.size();
}

void ScreenOpenOurs(benchmark::State& state) {
    measure(state, [](benchmark::State& st) {
        st.PauseTiming();
        auto screen = std::make_unique<TF_ProgramacaoOrdemProducao>();
        st.ResumeTiming();
        const quint64 before = db().roundTrips();
        screen->show();
        const quint64 trips = db().roundTrips() - before;
        setup().messages.check("screen_open");
        st.PauseTiming();
        screen.reset();
        st.ResumeTiming();
        return trips;
    });
}

void ScreenOpenRaw(benchmark::State& state) {
    measure(state, [](benchmark::State&) { return replay(setup().screen); });
}

void EditorOpenOurs(benchmark::State& state) {
    measure(state, [](benchmark::State& st) {
        st.PauseTiming();
        auto editor = editorOn(setup().ours);
        st.ResumeTiming();
        const quint64 before = db().roundTrips();
        showEditor(*editor);
        const quint64 trips = db().roundTrips() - before;
        st.PauseTiming();
        setup().host->MainTable.cancel();
        editor.reset();
        st.ResumeTiming();
        return trips;
    });
}

void EditorOpenRaw(benchmark::State& state) {
    measure(state, [](benchmark::State&) { return replay(setup().editor); });
}

void HeaderSaveOurs(benchmark::State& state) {
    static int round = 0;
    measure(state, [](benchmark::State&) {
        const quint64 before = db().roundTrips();
        saveDescription(setup().ours, toggled(setup().oursText, ++round));
        return db().roundTrips() - before;
    });
}

void HeaderSaveRaw(benchmark::State& state) {
    static int round = 0;
    measure(state, [](benchmark::State&) {
        const quint64 trips = replay(setup().save[round % 2]);
        ++round;
        return trips;
    });
}

const bool registered = [] {
    pcp::bench::addSetup(prepare);
    pcp::bench::addTeardown([] {
        setup().host.reset();
        platform::ui::setMessageService(nullptr);
    });
    pcp::bench::addPair("screen_open", 1.2, ScreenOpenOurs, ScreenOpenRaw);
    pcp::bench::addPair("editor_open", 1.2, EditorOpenOurs, EditorOpenRaw);
    pcp::bench::addPair("header_save", 1.2, HeaderSaveOurs, HeaderSaveRaw);
    pcp::bench::addFigure("round_trips", "screen_open", "round_trips", 0, "20");
    pcp::bench::addFigure("round_trips", "editor_open", "round_trips", 0, "8");
    pcp::bench::addFigure("round_trips", "header_save", "round_trips", 0, "3");
    return true;
}();

} // namespace
