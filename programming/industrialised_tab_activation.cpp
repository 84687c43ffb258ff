// "Ent" and "Saí" of the industrialised tab: switching the entry and the exit of production of
// the ticked programs, with their checks, the stop reason and the time history.
#include "programming/programacao_ordem_producao.h"

#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/abort.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal.h"
#include "program_dialogs/motivo_dialog.h"

#include <exception>

namespace pcp {

namespace db = platform::db;
namespace ui = platform::ui;

namespace {

// Null counts as 0, so an unset LIBERADO reads as not released and a null side flag equals a
// stored 0 when rows are compared.
double flag(const QVariant& v) {
    return v.isNull() ? 0 : v.toDouble();
}

// Used for message texts; a null or invalid date gives an empty string rather than an error.
QString dia(const QVariant& v) {
    return v.toDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
}

// Ids travel as doubles. Format 'f' with no decimals keeps all the digits: 1234567 gives
// "1234567", where the default format would give "1.23457e+06".
QString numero(double id) {
    return QString::number(id, 'f', 0);
}

// Ends a command after its refusal was shown; the list is read again on the way out.
struct Abandona {};

} // namespace

// Loads the production control record of one program into the shared Q_ControleProducao.
// controle(), both AtivaDesativa methods and both destination checks read whatever record is open
// there, so call this for a program before using any of them on it. The result can be empty, which
// callers test before going on.
void TF_ProgramacaoOrdemProducao::abreControleProducao(double id) {
    Q_ControleProducao.close();
    Q_ControleProducao.paramByName(QStringLiteral("id_linha_producao")).setValue(linha("id_linha_producao"));
    Q_ControleProducao.paramByName(QStringLiteral("id_tabela_pcp")).setFloat(id);
    Q_ControleProducao.paramByName(QStringLiteral("pecas")).setFloat(0);
    Q_ControleProducao.open();
}

// Reads from the record left open by abreControleProducao, so the answer belongs to the last
// program opened, not to the clicked row.
QString TF_ProgramacaoOrdemProducao::controle(const char* field) const {
    return Q_ControleProducao.fieldByName(QString::fromLatin1(field)).asString();
}

// Returns whether the dialog was confirmed. On cancel motivo is emptied, which matters because the
// handlers take a non-empty motivo as a sign that the reason was already given in this command.
bool TF_ProgramacaoOrdemProducao::pedeMotivo(QString& motivo) {
    TF_ControleProducaoMotivo dialogo(this);
    ui::execModal(dialogo);
    motivo = dialogo.Confirma ? dialogo.Motivo() : QString();
    return dialogo.Confirma;
}

// Common gate of both columns, run before anything is switched. The first failing test supplies
// the message: row not released, row not ticked, nothing ticked, then a ticked program that
// differs from the clicked one in situation or in the flag named by campo. Returns true when the
// command may go on; on refusal it shows the message and rereads the grid itself, so the caller
// just returns.
bool TF_ProgramacaoOrdemProducao::verificaAtivacao(int row, const char* campo, double valor,
                                                   const QString& desativar, const QString& ativar) {
    // Taken before any refresh, because the row index may point to another program once the grid
    // is read again, while the id still finds the same one.
    const double clicado = rowValue(row, "ID_TABELA_PCP").toDouble();
    QString recusa;
    if (flag(rowValue(row, "LIBERADO")) == 0) {
        recusa = tr("Atenção! Não foi possível ativar, essa Ordem de Produção ainda não foi liberada!");
    } else if (!marcado(row)) {
        // The command acts on the ticked programs, not on the clicked row as such, so a click on
        // an unticked row would otherwise switch other programs.
        recusa = tr("Atenção! Está OP não esta selecionada. Por favor, verifique!");
    } else if (listaSelecionados.empty()) {
        recusa = tr("Atenção! É necessário selecionar ao menos uma O.P. para prosseguir!");
    } else {
        // Every ticked program stands where the clicked one does.
        const QString situacao = rowValue(row, "SITUACAO_TABELA_PCP").toString();
        const double s = flag(rowValue(row, campo));
        for (const double id : listaSelecionados) {
            const int r = linhaDoPrograma(id);
            // A ticked program with no row in the current grid cannot be compared and is passed
            // over; the handlers skip it as well.
            if (r < 0) continue;
            if (rowValue(r, "SITUACAO_TABELA_PCP").toString() != situacao ||
                (r != row && flag(rowValue(r, campo)) != s)) {
                // The message follows the state asked for: valor 1 shows the text about
                // activating, any other value the text about deactivating.
                recusa = valor == 1 ? ativar : desativar;
                break;
            }
        }
    }
    if (recusa.isEmpty()) return true;
    ui::error(recusa);
    // The reread puts the stored value back in the clicked cell, which would otherwise go on
    // showing the refused edit.
    AtualizaGridMantendoSelecao(clicado);
    return false;
}

// ---------------------------------------------------------------------------------------------
// "Ent"

void TF_ProgramacaoOrdemProducao::cxGrid2DBBandedTableView1Column6PropertiesEditValueChanged(int row,
                                                                                             double valor) {
    // Kept for the refresh at the end, when row may no longer point to this program.
    const double clicado = rowValue(row, "ID_TABELA_PCP").toDouble();
    if (!verificaAtivacao(
            row, "ATIVA_ENTRADA", valor,
            tr("Atenção! Somente é possivel desativar a Entrada da Produção das OPs que estejam Ativas!"),
            tr("Atenção! Somente é possivel ativar a Entrada da Produção das OPs que estejam Programadas ou "
               "Desativadas!")))
        return;
    // Holds a failure from the loop so that the grid is still reread before the error goes on to
    // the caller.
    std::exception_ptr falha;
    try {
        QString motivo;
        bool recusado = false;
        // Walks a copy, because the dialogs and messages opened inside the loop let other events
        // run, and a change to listaSelecionados would invalidate the iteration.
        for (const double id : std::vector<double>(listaSelecionados)) {
            const int r = linhaDoPrograma(id);
            // Closed programs are skipped without a message, so a mixed selection still has its
            // open ones switched.
            if (r < 0 || !rowValue(r, "DATA_ENCERRAMENTO").isNull()) continue;
            abreControleProducao(id);
            if (Q_ControleProducao.isEmpty()) continue; // not under production control
            const QString entrada = controle("situacao_entrada");
            const QString saida = controle("situacao_saida");
            if (entrada == QLatin1String("A")) continue; // awaiting approval
            // Already where the click asks (another session switched it since the list was
            // read): left alone, never toggled back, and the user is told.
            if ((entrada == QLatin1String("I")) == (valor == 1)) {
                // "I" is the switched-on state and any other value counts as off. With valor 1 and
                // entrada "I" both sides are true, with valor 0 and entrada "F" both are false: in
                // either case the program is already where the click asks.
                avisaAlteradoPorOutro(id, true);
                continue;
            }
            // After a cancelled reason this block is no longer entered, so AceitaMotivo stays
            // false and the remaining programs are passed over without asking again.
            if (!recusado) {
                // A reason is needed when the entry goes off while the exit is not "I", since
                // nothing is then left running. With both sides at "I" the last branch accepts at
                // once, and AtivaDesativaEntrada gets an empty reason unless an earlier program
                // supplied one.
                if (entrada == QLatin1String("I") && saida != QLatin1String("I") && motivo.isEmpty()) {
                    // Switching the entry off stops the program: once per command, the reason.
                    AceitaMotivo = pedeMotivo(motivo);
                    recusado = !AceitaMotivo;
                } else if (entrada != QLatin1String("I")) {
                    // Switching on: looks for active programs that conflict with this one on the
                    // same line, given its scheduled date. Any row found refuses the activation.
                    Q_VerificaOPAtiva.close();
                    Q_VerificaOPAtiva.paramByName(QStringLiteral("id_linha_producao"))
                        .setValue(linha("id_linha_producao"));
                    Q_VerificaOPAtiva.paramByName(QStringLiteral("id_tabela_pcp")).setFloat(id);
                    Q_VerificaOPAtiva.paramByName(QStringLiteral("data"))
                        .setValue(Q_ControleProducao.fieldByName(QStringLiteral("data_programacao")).value());
                    Q_VerificaOPAtiva.open();
                    if (!Q_VerificaOPAtiva.isEmpty()) {
                        QStringList ops;
                        // Gathers all the conflicting programs, so that the user sees the full
                        // list in one warning.
                        for (Q_VerificaOPAtiva.first(); !Q_VerificaOPAtiva.eof(); Q_VerificaOPAtiva.next())
                            ops << Q_VerificaOPAtiva.fieldByName(QStringLiteral("descricao")).asString();
                        ui::warning(
                            tr("Operação não Permitida! Existem mais de uma OP Ativa para a Matéria-Prima ") +
                            QLatin1Char('\n') + ops.join(QLatin1Char(',')) + QLatin1Char('\n'));
                        // Ends the whole loop, not just this program: the ticked ones after it are
                        // not tried, those before it stay switched, and the grid refresh below
                        // still runs.
                        break;
                    }
                    AceitaMotivo = true;
                } else {
                    AceitaMotivo = true;
                }
            }
            // The result is not needed here: a refusal has already been shown by the method, and
            // the loop goes on with the next program.
            if (AceitaMotivo) AtivaDesativaEntrada(motivo, valor);
        }
    } catch (...) {
        falha = std::current_exception();
    }
    // Whatever was switched stays; the grid shows what is stored, with the ticks kept.
    try {
        AtualizaGridMantendoSelecao(clicado);
    } catch (...) {
        // When the loop failed as well, its error is the one worth reporting, so a second failure
        // in the refresh is dropped. A refresh that fails alone is passed on.
        if (!falha) throw;
    }
    if (falha) std::rethrow_exception(falha);
}

namespace {

// Switches one side of the program's production to the state asked; false when it already was
// (another session switched it since the list was read).
bool chamaAtivaDesativa(double id, const QString& motivo, const char* lado, double valor) {
    // The state change happens inside a database function called through a SELECT, so the
    // statement is opened to read its result rather than run with execSql. Running it is not a
    // harmless read.
    db::Query bloco;
    bloco.setSql(
        {QStringLiteral("SELECT /*PRG# 7994*/ telva_pcp.pkg_historico_horas_tabela_pcp__ativa_desativa("),
         QStringLiteral("           p_id_tabela_pcp => :p_id_tabela_pcp,"),
         QStringLiteral("           p_motivo_parada => :p_motivo_parada,"),
         QStringLiteral("           p_tipo => :p_tipo,"),
         QStringLiteral("           p_ativar => :p_ativar) ALTERADO")});
    bloco.paramByName(QStringLiteral("p_id_tabela_pcp")).setFloat(id);
    bloco.paramByName(QStringLiteral("p_motivo_parada")).setString(motivo);
    // "E" is the entry side and "S" the exit side, as the callers pass them.
    bloco.paramByName(QStringLiteral("p_tipo")).setString(QString::fromLatin1(lado));
    // Anything other than exactly 1 is sent as 0, a request to switch off.
    bloco.paramByName(QStringLiteral("p_ativar")).setFloat(valor == 1 ? 1 : 0);
    bloco.open();
    return bloco.fieldByName(QStringLiteral("ALTERADO")).asBoolean();
}

// The side asked was found already switched: nothing of this program's switch stays.
struct JaAlterado {};

} // namespace

// Serves both the check made in the loops, before any write, and the later case where the database
// function reports that nothing changed. The two sentences are kept whole so that each can be
// translated on its own.
void TF_ProgramacaoOrdemProducao::avisaAlteradoPorOutro(double id, bool entrada) {
    ui::information((entrada ? tr("Atenção! A Entrada da Produção da Ordem de Produção %1 foi alterada por "
                                  "outro usuário depois que a lista foi lida; nada foi alterado nela.")
                             : tr("Atenção! A Saída da Produção da Ordem de Produção %1 foi alterada por "
                                  "outro usuário depois que a lista foi lida; nada foi alterado nela."))
                        .arg(numero(id)));
}

// Switches the entry of the program open in Q_ControleProducao and returns true only when the
// change was made. AceitaMotivo must have been set for this program by the caller.
bool TF_ProgramacaoOrdemProducao::AtivaDesativaEntrada(const QString& motivo, double valor) {
    const double id = Q_ControleProducao.fieldByName(QStringLiteral("id_tabela_pcp")).asFloat();
    // The loop tested DATA_ENCERRAMENTO on the grid row, which may be old by now, so closure is
    // asked again just before the write.
    if (OPEncerrada(id)) {
        ui::error(tr("ATENÇÃO! Não é possível Ativar/Desativar a Ordem de Produção %1 pois ela já foi "
                     "encerrada. Por favor verifique.")
                      .arg(numero(id)));
        return false;
    }
    if (controle("situacao_entrada") == QLatin1String("A") || !AceitaMotivo) return false;
    // Programs of origin "T" have both sides moved together: switching the entry on also switches
    // the exit on, and likewise for off.
    const bool tendal = controle("origem") == QLatin1String("T");
    try {
        // Both sides go in one transaction, so an error on the second does not leave the first
        // switched alone.
        emTransacao([&] {
            if (!chamaAtivaDesativa(id, motivo, "E", valor)) throw JaAlterado{};
            // The result is ignored on purpose of the rule above: the exit may already be in the
            // wanted state, which is no reason to undo the entry.
            if (tendal) chamaAtivaDesativa(id, motivo, "S", valor);
        });
    } catch (const JaAlterado&) {
        avisaAlteradoPorOutro(id, true);
        return false;
    }
    return true;
}

// Exit counterpart of AtivaDesativaEntrada, with the sides swapped for origin "T". It does not
// look at AceitaMotivo, so the caller must test it first. An idDestino of 0 means that there is no
// destination to link.
bool TF_ProgramacaoOrdemProducao::AtivaDesativaSaida(const QString& motivo, double valor, double idDestino) {
    const double id = Q_ControleProducao.fieldByName(QStringLiteral("id_tabela_pcp")).asFloat();
    const bool tendal = controle("origem") == QLatin1String("T");
    try {
        emTransacao([&] {
            // The link is written before the switch but in the same transaction, so it is undone
            // if the exit turns out to be already switched.
            if (idDestino != 0) {
                // The items consume automatically from the destination's raw material of their
                // product.
                db::Query vinculo;
                // MAX with GROUP BY leaves one order per product, so an item never matches two
                // rows. If the destination has orders 501 and 507 for a product, its items get
                // 507. Items whose product is not in the destination keep their old link.
                vinculo.setSql(
                    {QStringLiteral("UPDATE TELVA_PCP.ITEM_TABELA_PCP I"),
                     QStringLiteral("   SET ID_ORDEM_PRODUCAO_PROCESSO = OP.ID_ORDEM_PRODUCAO"),
                     QStringLiteral(
                         "  FROM (SELECT SEQUENCIAL_PRODUTO, MAX(ID_ORDEM_PRODUCAO) ID_ORDEM_PRODUCAO"),
                     QStringLiteral("          FROM TELVA_PCP.ORDEM_PRODUCAO"),
                     QStringLiteral("         WHERE ID_TABELA_PCP = :ID_TABELA_PCP_DESTINO"),
                     QStringLiteral("         GROUP BY SEQUENCIAL_PRODUTO) OP"),
                     QStringLiteral(" WHERE I.ID_TABELA_PCP = :ID_TABELA_PCP"),
                     QStringLiteral("   AND I.SEQUENCIAL_PRODUTO = OP.SEQUENCIAL_PRODUTO")});
                vinculo.paramByName(QStringLiteral("ID_TABELA_PCP_DESTINO")).setFloat(idDestino);
                vinculo.paramByName(QStringLiteral("ID_TABELA_PCP")).setFloat(id);
                vinculo.execSql();
            }
            // This side decides the outcome; the entry call after it is a companion whose result
            // is not tested.
            if (!chamaAtivaDesativa(id, motivo, "S", valor)) throw JaAlterado{};
            if (tendal) chamaAtivaDesativa(id, motivo, "E", valor);
        });
    } catch (const JaAlterado&) {
        avisaAlteradoPorOutro(id, false);
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// "Saí"

bool TF_ProgramacaoOrdemProducao::verificaProximoProcesso() {
    // Checks that what the open program makes can be consumed by the following process. True means
    // either that it can or that there is nothing to check: no process, no next one, or a next one
    // whose PESAGEM_ENTRADA is not "A". False means that the refusal was already shown.
    const QVariant processo = Q_ControleProducao.fieldByName(QStringLiteral("ID_PROCESSO")).value();
    if (processo.isNull()) return true;
    Q_BuscaProximoProcesso.close();
    Q_BuscaProximoProcesso.paramByName(QStringLiteral("ID_LINHA_PRODUCAO"))
        .setValue(linha("id_linha_producao"));
    Q_BuscaProximoProcesso.paramByName(QStringLiteral("ID_PROCESSO")).setValue(processo);
    Q_BuscaProximoProcesso.open();
    if (Q_BuscaProximoProcesso.isEmpty() ||
        Q_BuscaProximoProcesso.fieldByName(QStringLiteral("PESAGEM_ENTRADA")).asString() !=
            QLatin1String("A"))
        return true;
    const QString proximo = Q_BuscaProximoProcesso.fieldByName(QStringLiteral("descricao")).asString();
    const QVariant idProximo = Q_BuscaProximoProcesso.fieldByName(QStringLiteral("ID_PROCESSO")).value();
    const QVariant data = Q_ControleProducao.fieldByName(QStringLiteral("data_programacao")).value();

    // Any product, and each item's product, read together.
    db::Query& materias = Q_BuscaMateriaPrimaProcesso;
    db::Query& itens = Q_BuscaItensProduzir;
    materias.close();
    itens.close();
    materias.paramByName(QStringLiteral("ID_LINHA_PRODUCAO")).setValue(linha("id_linha_producao"));
    materias.paramByName(QStringLiteral("ID_PROCESSO")).setValue(idProximo);
    materias.paramByName(QStringLiteral("DATA_PROGRAMACAO")).setValue(data);
    // Product 0 stands for no particular product, so this query answers whether the next process
    // has any active program at all; the items query then goes product by product.
    materias.paramByName(QStringLiteral("SEQUENCIAL_PRODUTO")).setFloat(0);
    itens.paramByName(QStringLiteral("ID_LINHA_PRODUCAO")).setValue(linha("id_linha_producao"));
    itens.paramByName(QStringLiteral("ID_PROCESSO_PROXIMO")).setValue(idProximo);
    itens.paramByName(QStringLiteral("DATA_PROGRAMACAO")).setValue(data);
    itens.paramByName(QStringLiteral("ID_TABELA_PCP"))
        .setValue(Q_ControleProducao.fieldByName(QStringLiteral("id_tabela_pcp")).value());
    itens.paramByName(QStringLiteral("ID_PROCESSO")).setValue(processo);
    // Both queries were closed above and have all their parameters set by now, as opening them
    // together requires.
    db::openTogether({&materias, &itens});
    // Tested before the items, because with no active program at all one general message serves
    // better than a complaint about the first product.
    if (materias.isEmpty()) {
        ui::error(tr("Atenção!  Não possui uma O.P ativa de entrada da produção com o processo: %1 com a "
                     "data de Programação maior ou igual: %2!")
                      .arg(proximo, dia(data)));
        return false;
    }
    // Exactly one program per product is accepted. QTDE_OP 2 is ambiguous and lists the
    // candidates, 0 means the product is not a raw material there, and 1 passes. The first bad
    // item ends the check, and an empty list passes.
    for (itens.first(); !itens.eof(); itens.next()) {
        const double qtde = itens.fieldByName(QStringLiteral("QTDE_OP")).asFloat();
        const QString produto = itens.fieldByName(QStringLiteral("produto")).asString();
        if (qtde > 1) {
            ui::error(
                tr("Atenção! A Produção de %1 gera consumo automático no processo de %2, e foram localizados "
                   "mais de uma O.P ativa (%3)!")
                    .arg(produto, proximo, itens.fieldByName(QStringLiteral("DESCRICAO_OPS")).asString()));
            return false;
        }
        if (qtde < 1) {
            ui::error(tr("Atenção! A Produção de %1 gera consumo automático no processo de %2, não foi "
                         "localizado este produto cadastrado como Matéria-Prima!")
                          .arg(produto, proximo));
            return false;
        }
    }
    return true;
}

// Finds the single program that will consume what the open one produces and returns its id. A
// return of 0 means refused, with the message already shown, so the caller must not read it as "no
// destination needed".
double TF_ProgramacaoOrdemProducao::verificaOpDestino() {
    const double id = Q_ControleProducao.fieldByName(QStringLiteral("id_tabela_pcp")).asFloat();
    const QDate programada =
        Q_ControleProducao.fieldByName(QStringLiteral("data_programacao")).asDateTime().date();
    db::Query& destinos = Q_VerificaOpDestino;
    destinos.close();
    destinos.paramByName(QStringLiteral("ID_TABELA_PCP")).setFloat(id);
    destinos.paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(linha("codigo_empresa"));
    destinos.open();
    // Reads the current record of destinos, so the same call gives another value once the cursor
    // moves.
    const auto campo = [&destinos](const char* name) {
        return destinos.fieldByName(QString::fromLatin1(name));
    };
    // Line and process names are taken from the first record, before the search moves the cursor,
    // and serve all the messages below.
    const QString linhaDestino = campo("DESC_LINHA_PROD_DESTINO").asString();
    const QString processoDestino = campo("DESC_PROCESSO_DESTINO").asString();
    const QString diaTexto = programada.toString(QStringLiteral("dd/MM/yyyy"));
    const QString semOp = tr("Atenção! É preciso existir OP com Entrada ativada para a Linha de Produção: %1 "
                             "e Processo: %2 na Data de Programação: %3!")
                              .arg(linhaDestino, processoDestino, diaTexto);
    bool achou = false;
    // Stops on the first destination scheduled for the same day, time of day ignored, and leaves
    // the cursor there for the reads that follow.
    for (destinos.first(); !destinos.eof(); destinos.next())
        if (campo("DATA_PROGRAMACAO").asDateTime().date() == programada) {
            achou = true;
            break;
        }
    if (achou) {
        // On the matching day exactly one active program is accepted: 0 gives the "must exist"
        // message, 2 the "more than one" message.
        const double ativas = campo("QTDE_OP_ATIVA").asFloat();
        if (ativas < 1) {
            ui::error(semOp);
            return 0;
        }
        if (ativas > 1) {
            ui::error(tr("Atenção! Existe mais de uma OP com Entrada ativada para a Linha de Produção: %1 e "
                         "Processo: %2 na Data de Programação: %3!")
                          .arg(linhaDestino, processoDestino, diaTexto));
            return 0;
        }
    } else {
        // The search ran past the last record, so the cursor goes back to give the checks below a
        // record to report on.
        destinos.first();
    }
    if (campo("ID_TABELA_PCP").isNull() || campo("SITUACAO_ENTRADA").asString() == QLatin1String("F")) {
        ui::error(semOp);
        return 0;
    }
    const double destino = campo("ID_TABELA_PCP").asFloat();
    // Reached with a different day only when the search found no match. With a program scheduled
    // for 10/05 and a first destination on 08/05, the message names that destination and the day
    // it should have had.
    if (campo("DATA_PROGRAMACAO").asDateTime().date() != programada) {
        ui::error(tr("Atenção! A OP %1 da Linha de Produção %2 e Processo %3 não está com Data Programação "
                     "igual a %4")
                      .arg(numero(destino), linhaDestino, processoDestino, diaTexto));
        return 0;
    }
    db::Query& materias = Q_VerificaMateriaPrimaOPDestino;
    materias.close();
    materias.paramByName(QStringLiteral("ID_TABELA_PCP")).setFloat(id);
    materias.paramByName(QStringLiteral("ID_TABELA_PCP_DESTINO")).setFloat(destino);
    materias.open();
    // The query returns products that the destination lacks as raw material, so any row is a
    // refusal; the first one is named.
    if (!materias.isEmpty()) {
        ui::error(tr("Atenção! O Produto %1 - %2 não está cadastrado como Matéria-Prima na OP %3 da Linha de "
                     "Produção %4 e Processo %5")
                      .arg(materias.fieldByName(QStringLiteral("CODIGO_PRODUTO")).asString(),
                           materias.fieldByName(QStringLiteral("DESCRICAO")).asString(), numero(destino),
                           linhaDestino, processoDestino));
        return 0;
    }
    return destino;
}

void TF_ProgramacaoOrdemProducao::cxGrid2DBBandedTableView1Column7PropertiesEditValueChanged(int row,
                                                                                             double valor) {
    // Kept for the final refresh, as row may point elsewhere by then.
    const double clicado = rowValue(row, "ID_TABELA_PCP").toDouble();
    if (!verificaAtivacao(
            row, "ATIVA_SAIDA", valor,
            tr("Atenção! Somente é possivel desativar a Saída da Produção das OPs que estejam Ativas!"),
            tr("Atenção! Somente é possivel ativar a Saída da Produção das OPs que estejam Programadas ou "
               "Desativadas!")))
        return;
    std::exception_ptr falha;
    try {
        // One copy serves both passes, so the programs checked are the same ones that are
        // switched, even if the ticks change while a dialog is open.
        const std::vector<double> marcados = listaSelecionados;
        // Judged from the grid: false for a program without a row or with a closing date. Both
        // passes use it to skip the same programs.
        const auto emProducao = [this](double id) {
            const int r = linhaDoPrograma(id);
            return r >= 0 && rowValue(r, "DATA_ENCERRAMENTO").isNull();
        };
        // Switching on: what the programs produce must have exactly one program to go into
        // in the next process; the first refusal ends the command before anything is switched.
        if (valor == 1)
            for (const double id : marcados) {
                if (!emProducao(id)) continue;
                abreControleProducao(id);
                // The check reads the record just opened, so the two calls must stay in this
                // order.
                if (!Q_ControleProducao.isEmpty() && !verificaProximoProcesso()) throw Abandona{};
            }

        QString motivo;
        // Starts from false, since the member may still hold the answer of an earlier command on
        // either column.
        AceitaMotivo = false;
        bool recusado = false;
        for (const double id : marcados) {
            if (!emProducao(id)) continue;
            // Opened again because the first pass left the query on its last program, and so that
            // the state compared below is fresh.
            abreControleProducao(id);
            if (Q_ControleProducao.isEmpty()) continue;
            const QString entrada = controle("situacao_entrada");
            const QString saida = controle("situacao_saida");
            if (saida == QLatin1String("A")) continue;           // awaiting approval
            if ((saida == QLatin1String("I")) == (valor == 1)) { // already so: left alone, and told
                avisaAlteradoPorOutro(id, false);
                continue;
            }
            // Reached only when switching on: with valor 0, "F" is not "I", so the test above has
            // already passed the program over.
            if (saida == QLatin1String("F")) {
                db::Query abertas;
                abertas.setSql({QStringLiteral("select telva_pcp.pkg_tabela_pcp__OP_ABERTAS "
                                               "(:P_ID_TABELA_PCP,:P_ID_LINHA_PRODUCAO) retorno")});
                abertas.paramByName(QStringLiteral("P_ID_TABELA_PCP")).setFloat(id);
                abertas.paramByName(QStringLiteral("P_ID_LINHA_PRODUCAO"))
                    .setValue(linha("id_linha_producao"));
                abertas.open();
                const QString retorno = abertas.fieldByName(QStringLiteral("retorno")).asString();
                // The function answers with the text of the programs still open, used as it is in
                // the message; an empty answer lets the activation go on.
                if (!retorno.isEmpty()) {
                    ui::error(
                        tr("Não é possível ativar a OP pois existem OPs não finalizadas: %1.").arg(retorno));
                    throw Abandona{};
                }
            }
            if (!recusado) {
                // The reason is needed only when the exit goes off while the entry is not "I".
                // Switching on, an entry still running, or a reason given earlier in this command
                // are accepted without asking.
                if (saida != QLatin1String("I") || entrada == QLatin1String("I") || !motivo.isEmpty()) {
                    AceitaMotivo = true;
                } else {
                    // Switching the exit off stops the program: once per command, the reason.
                    AceitaMotivo = pedeMotivo(motivo);
                    recusado = !AceitaMotivo;
                }
            }
            // After a cancelled reason the later programs also end here, because AceitaMotivo
            // stays false.
            if (!AceitaMotivo) continue;
            double destino = 0;
            // A destination is looked for only when the exit leaves "F" and the program consumes
            // automatically in another one. In other cases destino stays 0 and AtivaDesativaSaida
            // writes no link.
            if (saida == QLatin1String("F") &&
                Q_ControleProducao.fieldByName(QStringLiteral("gera_consumo_auto_op_destino")).asFloat() ==
                    1) {
                destino = verificaOpDestino();
                // Here 0 can only be a refusal, and it must stop the command: passed on, it would
                // switch the exit without linking the items.
                if (destino == 0) throw Abandona{};
            }
            // Runs a transaction of its own for this program, so a later failure does not undo it.
            // When it returns false the user was already told, and the loop goes on.
            AtivaDesativaSaida(motivo, valor, destino);
        }
    } catch (const Abandona&) {
        // Shown already; the programs switched before stay switched.
    } catch (...) {
        falha = std::current_exception();
    }
    // Runs after success, refusal and failure alike, since some programs may have been switched in
    // any of these cases.
    try {
        AtualizaGridMantendoSelecao(clicado);
    } catch (...) {
        // The loop's own error takes precedence over one from the refresh.
        if (!falha) throw;
    }
    if (falha) std::rethrow_exception(falha);
}

} // namespace pcp
