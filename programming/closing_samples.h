#pragma once
// Lot sampling of pre-labels when a program ends: which labels of each separation lot become
// samples (the first box, the last box, random boxes by weight, as the lot's slaughter
// destination asks). Pure: the screen reads the labels and writes the marks.
#include <optional>
#include <vector>

namespace pcp {

struct EtiquetaAmostragem {
    double idPreEtiqueta = 0;
    double idLoteSeparacao = 0;
    double sequenciaEtiqueta = 0;
    std::optional<double> pesoLiquido;
    std::optional<double> ultimaEtiquetaLote;
    std::optional<double> pesoLimiteLote;
    bool amostra = false;  // already a sample (AMOSTRA 'S')
    bool coletada = false; // its sample was collected (DATA_COLETA_AMOSTRA)
    // The destination's rules.
    int coletaPrimeira = 0, coletaAleatoria = 0, coletaUltima = 0, qtdeCaixaColeta = 0;

    // Results.
    bool marcada = false;        // becomes a sample now
    bool ultimaAjustada = false; // ULTIMA_ETIQUETA_LOTE set to 1
};

// Walks the labels, which come ordered by lot and then label sequence, and sets the results.
// Weights are rounded to whole units, halves to even. A lot without a weight limit, or whose
// destination leaves no random boxes to take, gets no random samples.
void marcaAmostras(std::vector<EtiquetaAmostragem>& etiquetas);

// Whether any sample of the labels is still to be collected (after marking).
bool amostrasPendentes(const std::vector<EtiquetaAmostragem>& etiquetas);

} // namespace pcp
