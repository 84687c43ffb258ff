#pragma once
// What ending and closing a program need to know of it, read in one round trip: the stored
// program, its line's rules, its latest partial closing, its last production day and whether
// costing has closed the day it is costed on.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace pcp {

struct EstadoOP {
    bool encontrado = false;
    double id = 0;
    QString situacao, operacao, tipoProcesso;
    QVariant dataEncerramento, dataFechamento, usuarioFechamento, dataFinalizacaoConsumo, dataProgramacao;
    double codigoEmpresa = 0;
    // The program's line.
    QString validaDataEncerramento; // M not earlier than the last production, I the same day
    int dataProducaoIgualProgram = 0;
    QVariant reaberturaProducao; // days
    int preEtiqueta = 0;
    // The latest partial closing (encerramento == 0: none).
    double encerramento = 0;
    QString tipoEncerramento;
    QVariant encerramentoDataFechamento;
    QVariant encerramentoDataFinalizacaoConsumo;
    // Last production day (entries and deboning weighings); null without production.
    QDate ultimaProducao;
    QDate hoje;
    // Costing: the day the program is costed on and whether that day is closed.
    QDate diaCusto;
    bool custoFechado = false;
};

// Reads the program's state; `elaboracao` is whether the selected line closes in elaboration
// (it decides which end day costing counts). Throws when the read fails.
EstadoOP leEstadoOP(double id, bool elaboracao);

} // namespace pcp
