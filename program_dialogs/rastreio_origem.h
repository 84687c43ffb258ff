#pragma once
// What a traced reception item received and what the programs already take of it, for one
// product, leaving out the raw-material line being edited. One read per call, on the shared
// session. The caller adds the line's own quantity and computes the balance.
#include <QDateTime>
#include <QString>

namespace pcp {

struct TRastreioOrigem {
    double idOrdemRecebimento = 0;
    QDateTime dataRecebimento;
    double idRastreioOrigem = 0;
    double pesoRecepcionado = 0;
    double pesoProduzido = 0;
    double saldoProduzir = 0;
    QString unidadeMedida;
};

// Received: the entry lots of the item's reception items (weight, or pieces). Programmed: the
// quantity of the other lines on programs not finally closed, plus what the lines of finally
// closed programs had weighed on deboning (weight, or the number of weighings). Every program
// counts whatever its situation, cancelled ones too, as the stored balance reports do.
void CarregaRastreioOrigemPeso(const QString& codigoProduto, TRastreioOrigem& rastreio,
                               double idRecepcaoItemRastreado, double idOrdemProducao);
void CarregaRastreioOrigemQuantidade(const QString& codigoProduto, TRastreioOrigem& rastreio,
                                     double idRecepcaoItemRastreado, double idOrdemProducao);

} // namespace pcp
