#pragma once
// Releasing a program to production and returning it to typing, apart from any screen. The
// program editor's "&Liberar OP" asks and proves the user around these steps; the programming
// screen's batch release calls liberaProgramacao once per ticked program.
//
// Costs: the checks read everything they need in one round trip (LeituraLiberacao); the writes
// take one trip per statement (the change with its date and user, the history row, for a
// release the reception certificate, for made-to-order companies the orders' status) and the
// commit, all in one transaction.
#include "platform/db/query.h"
#include "platform/ui/messages.h"

#include <QString>
#include <QVariant>

#include <stdexcept>

namespace pcp {

// A refusal of a release: the message and how it is shown. Nothing was written.
struct RecusaLiberacao {
    platform::ui::MessageKind tipo = platform::ui::MessageKind::Warning;
    QString mensagem;
    explicit operator bool() const { return !mensagem.isEmpty(); }
};

class LiberacaoRecusada : public std::runtime_error {
public:
    explicit LiberacaoRecusada(RecusaLiberacao recusa);
    const RecusaLiberacao& recusa() const { return recusa_; }

private:
    RecusaLiberacao recusa_;
};

// What the checks of one release (liberar) or undoing read, in one round trip: the program's
// state and line, and for a release its items against their destinations and export lines and
// its raw materials. Throws the layer's "registro não foi encontrado" error for a program that
// is not there.
class LeituraLiberacao {
public:
    LeituraLiberacao(double idTabelaPcp, bool liberar);

    // Undoing: an ended or closed program. Releasing: the slaughter destinations' limits, then
    // the raw material from a reception that the line requires.
    RecusaLiberacao antesDaPermissao();
    // Releasing: the slaughter date of the raw materials, then the export items' sales orders.
    RecusaLiberacao depoisDaPermissao();
    // The program's company produces to order: its customer orders follow the release.
    bool producaoPorEncomenda() const;
    // The program's situation as read: an undoing is written only while it still stands.
    QString situacao() const;

    platform::db::Query Q_SituacaoOP;
    platform::db::Query Q_DestinoOP;
    platform::db::Query Q_ExigeDataAbate;
    platform::db::Query Q_ValidaOV_OP;

private:
    bool liberar_;
    RecusaLiberacao validaOrdemVendaExportacao();
};

// The program's release columns after the change (DATA_LIBERADO and USUARIO_LIBERADO null when
// undone).
struct LiberacaoGravada {
    double liberado = 0;
    QVariant data;
    QVariant usuario;
};

// The change, its history row (registraLiberacao), for a release the reception certificate, and
// with porEncomenda the customer orders' status: one transaction, committed here, or the
// caller's when one is open. Throws the failing statement's error; with a transaction of its
// own nothing of it stays. An undoing requires the program still in the situation the checks
// read (`situacaoLida`) and not closed: a program another session ended or closed since is
// refused with LiberacaoRecusada ("... está Encerrada"/"Fechada").
LiberacaoGravada gravaLiberacao(double idTabelaPcp, bool liberar, bool porEncomenda,
                                const QString& situacaoLida);

// Checks and writes, asking nothing. Throws LiberacaoRecusada with the first refusal, or the
// failing statement's error.
LiberacaoGravada liberaProgramacao(double idTabelaPcp, bool liberar);

} // namespace pcp
