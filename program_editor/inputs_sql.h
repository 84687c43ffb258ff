#pragma once
// The statements of the program editor's inputs (inputs.cpp): the list and its write-back, the
// products without technical sheet, the closing selectors' list, and the reads of an input's
// checks before it is written. Each is one round trip.
#include <QStringList>

namespace pcp::inputs_sql {

// Q_Insumos: parameters :ID_TABELA_PCP and :ID_TABELA_PCP_ENCERRAMENTO (0 every closing).
QStringList lista();
QStringList modifica();
QStringList insere();
QStringList verificaFichaTecnica();
QStringList encerramentos();
// Regeneration and reading again, for the whole program or its latest partial closing.
QStringList calculaConsumido();
QStringList calculaParcial();
// The checks' answers for one input (:id_tabela_pcp, :sequencial_produto, :codigo_material,
// :id_linha_producao): product among the items, material already an input of the product,
// ledger account, weighing of the material's product.
QStringList verificacoes();

} // namespace pcp::inputs_sql
