// Whether a program's sales orders send it to a slaughter destination that requires the slaughter
// date: asked by the raw-material save and by the release.
#include "program_editor/programacao_ordem_producao_detalhe.h"

#include "platform/db/query.h"

namespace pcp {

QStringList TF_ProgramacaoOrdemProducaoDetalhe::exigeDataAbateSql() {
    return {QStringLiteral("SELECT 1"),
            QStringLiteral("  FROM telva_pcp.item_tabela_pcp i"),
            QStringLiteral("  JOIN telva_ven.ordem_venda ov ON ov.id_ordem_venda = i.id_ordem_venda"),
            QStringLiteral("  JOIN telva_pec.destino_abate da ON da.id_destino_abate = ov.id_destino_abate"),
            QStringLiteral(" WHERE i.id_tabela_pcp = :id_tabela_pcp"),
            QStringLiteral("   AND COALESCE(da.data_abate, 0) = 1"),
            QStringLiteral(" LIMIT 1")};
}

bool TF_ProgramacaoOrdemProducaoDetalhe::ExigeDataAbate(double idTabelaPcp) {
    platform::db::Query q;
    q.setSql(exigeDataAbateSql());
    q.paramByName(QStringLiteral("id_tabela_pcp")).setValue(idTabelaPcp);
    q.open();
    return !q.isEmpty();
}

} // namespace pcp
