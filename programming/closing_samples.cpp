// Lot sampling of a program's pre-labels at its ending: which labels become samples, written
// in one statement that also moves the lots met to pending, finished or open.
#include "programming/closing_samples.h"

#include "platform/db/field.h"
#include "platform/ui/messages.h"
#include "programming/programacao_ordem_producao.h"

#include <cfenv>
#include <cmath>

namespace pcp {

namespace db = platform::db;
namespace ui = platform::ui;

namespace {

// Nearest integer, halves to even.
double arredonda(double v) {
    // The rounding mode is floating-point state of the whole thread and std::nearbyint obeys it.
    // The mode in force is therefore saved here and put back before returning; without that, later
    // arithmetic on this thread could round differently.
    const int modo = std::fegetround();
    std::fesetround(FE_TONEAREST);
    // A tie goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4, where std::round would give 3
    // and 4.
    const double r = std::nearbyint(v);
    std::fesetround(modo);
    return r;
}

// Keeps a null apart from a stored 0, which marcaAmostras relies on: a null weight adds nothing, a
// null last label matches no sequence, and a null weight limit rules out random samples.
std::optional<double> numero(const db::Field& f) {
    if (f.isNull()) return std::nullopt;
    return f.asFloat();
}

// Builds the text of a PostgreSQL array, such as {101,102}, for the ::numeric[] casts of the
// update. An empty vector gives {}, an array that matches no row.
QString lista(const std::vector<double>& ids) {
    QStringList out;
    for (double id : ids)
        out << QString::number(id, 'f', 0);
    // The ids above are written with 'f' and no decimals because the default format keeps six
    // significant digits: 1234567 would become 1.23457e+06 and match another id or none.
    return QLatin1Char('{') + out.join(QLatin1Char(',')) + QLatin1Char('}');
}

} // namespace

// One pass with two running values per lot: total, the weight so far, and n, the samples so far,
// both those already stored and those marked here. Both restart when the lot id changes, so labels
// of one lot scattered through the vector would be counted as several lots.
void marcaAmostras(std::vector<EtiquetaAmostragem>& etiquetas) {
    double lote = 0, total = 0;
    int n = 0;
    // Makes the first label open a lot even if its lot id is 0, the value lote starts with.
    bool primeiro = true;
    for (EtiquetaAmostragem& e : etiquetas) {
        if (primeiro || e.idLoteSeparacao != lote) {
            lote = e.idLoteSeparacao;
            total = 0;
            n = 0;
            primeiro = false;
        }
        // Rounding comes before adding, so 10.5 and 11.5 make 10 + 12 = 22. The label's own weight
        // is in the total before it is judged, so the label that reaches a step is the one taken.
        total += arredonda(e.pesoLiquido.value_or(0));
        const bool ultimaDoLote = e.ultimaEtiquetaLote && *e.ultimaEtiquetaLote == e.sequenciaEtiqueta;
        // An existing sample is not marked again but still counts in n, which raises the weight
        // the next random sample has to reach.
        if (e.amostra) {
            ++n;
        } else {
            // The first and last boxes are taken whatever the weight. A label that is both is
            // marked once and counts once in n.
            bool marca =
                (e.coletaPrimeira == 1 && e.sequenciaEtiqueta == 1) || (e.coletaUltima == 1 && ultimaDoLote);
            if (!marca && e.coletaAleatoria == 1) {
                // A lot without a weight limit, or a destination whose boxes leave no random
                // ones, has no step: nothing to take by weight. Any other limit follows the
                // rule as it stands, also when its step rounds to 0 (every label is then taken).
                const int caixas = e.coletaUltima + e.coletaPrimeira + e.qtdeCaixaColeta - 1;
                // With first 1, last 1 and a quantity of 3, caixas is 1 + 1 + 3 - 1 = 4, and a
                // limit of 1000 gives a step of 250.
                if (caixas > 0 && e.pesoLimiteLote && *e.pesoLimiteLote != 0) {
                    const double passo = arredonda(*e.pesoLimiteLote / caixas);
                    // k is the number of the step to reach next, leaving the first box out of the
                    // count. With a step of 250 and the first box taken, n = 1 gives k = 1 and
                    // 250, then n = 2 gives 500. If the first box is asked for but no sample
                    // exists yet, k is 0; the clamp below then still asks for one full step
                    // instead of a weight of 0.
                    const int k = n - e.coletaPrimeira + 1;
                    const double limite = k <= 1 ? passo : k * passo;
                    marca = total >= limite;
                }
            }
            // Counting the new sample at once moves the next label on to the following step. A
            // heavy label that passes two steps is one sample; the label after it already meets
            // the second step and is taken too.
            if (marca) {
                e.marcada = true;
                ++n;
            }
        }
        // Independent of sampling: the last label's column holds its own sequence number, say 12,
        // and is to be stored as 1. When it already holds 1 there is nothing to write.
        if (ultimaDoLote && *e.ultimaEtiquetaLote != 1) e.ultimaAjustada = true;
    }
}

// The same test builds the list of pending lots in amostragemPreEtiquetas, so the two have to
// change together.
bool amostrasPendentes(const std::vector<EtiquetaAmostragem>& etiquetas) {
    for (const EtiquetaAmostragem& e : etiquetas)
        if ((e.amostra || e.marcada) && !e.coletada) return true;
    return false;
}

// Returns true when the ending may go on: no label falls under lot sampling, or no sample is left
// to collect. Otherwise the user gets a message and the result is false, with the new marks
// already stored.
bool TF_ProgramacaoOrdemProducao::amostragemPreEtiquetas(double id) {
    db::Query& q = Q_ValidaDestinoPreEtiqueta;
    if (q.sql().isEmpty()) {
        // The joins can repeat a label, and "distinct on" keeps one row of it; PostgreSQL wants
        // the inner order to begin with that same column. The outer order, by lot and then
        // sequence, is the one marcaAmostras needs.
        q.setSql(
            {QStringLiteral("select x.*,"),
             QStringLiteral("       sum(round(coalesce(x.PESO_LIQUIDO, 0))) over (partition by "
                            "x.ID_LOTE_SEPARACAO) PESO_LOTE,"),
             QStringLiteral("       count(*) filter (where x.AMOSTRA = 'S') over (partition by "
                            "x.ID_LOTE_SEPARACAO) QTDE_AMOSTRA_LOTE,"),
             QStringLiteral("       count(*) filter (where x.AMOSTRA_AUTOMATICA = 1) over (partition by "
                            "x.ID_LOTE_SEPARACAO)"
                            " TOTAL_AMOSTRA_AUTOMATICA"),
             QStringLiteral("  from (select distinct on (pe.ID_PRE_ETIQUETA)"),
             QStringLiteral("               d.COLETA_PRIMEIRA_CAIXA_LOTE, d.COLETA_ALEATORIA_CAIXA_LOTE, "
                            "d.COLETA_ULTIMA_CAIXA_LOTE,"),
             QStringLiteral("               d.QTDE_CAIXA_COLETA_LOTE, pe.PESO_LIQUIDO, pe.AMOSTRA, "
                            "pe.AMOSTRA_AUTOMATICA,"),
             QStringLiteral("               pe.SEQUENCIA_ETIQUETA, pe.ID_PRE_ETIQUETA, "
                            "pe.DATA_COLETA_AMOSTRA, pe.DATA_SEPARACAO_AMOSTRA,"),
             QStringLiteral("               pe.USER_SEPARACAO_AMOSTRA, pe.ULTIMA_ETIQUETA_LOTE, "
                            "pe.AMOSTRA_SETADA_ENC_OP,"),
             QStringLiteral("               pr.CODIGO_PRODUTO, ls.ID_LOTE_SEPARACAO, ls.PESO_LIMITE_LOTE"),
             QStringLiteral("          from TELVA_PCP.PRE_ETIQUETA pe"),
             QStringLiteral(
                 "          join TELVA_PCP.ITEM_TABELA_PCP i on i.ID_TABELA_PCP = pe.ID_TABELA_PCP"),
             QStringLiteral(
                 "                                         and i.SEQUENCIAL_PRODUTO = pe.SEQUENCIAL_PRODUTO"),
             QStringLiteral(
                 "          join TELVA_VEN.ORDEM_VENDA ov on ov.ID_ORDEM_VENDA = i.ID_ORDEM_VENDA"),
             QStringLiteral(
                 "          join TELVA_PEC.DESTINO_ABATE d on d.ID_DESTINO_ABATE = ov.ID_DESTINO_ABATE"),
             QStringLiteral(
                 "          join TELVA_VEN.PRODUTO pr on pr.SEQUENCIAL_PRODUTO = pe.SEQUENCIAL_PRODUTO"),
             QStringLiteral(
                 "          join TELVA_PCP.LOTE_SEPARACAO ls on ls.ID_LOTE_SEPARACAO = pe.ID_LOTE_SEPARACAO"),
             QStringLiteral("         where pe.ID_TABELA_PCP = :ID_TABELA_PCP"),
             QStringLiteral("           and pr.UTILIZA_PRE_PESAGEM = 1"),
             QStringLiteral("           and d.UTILIZA_COLETA_LOTE = 1"),
             QStringLiteral("         order by pe.ID_PRE_ETIQUETA) x"),
             QStringLiteral(" order by x.ID_LOTE_SEPARACAO, x.SEQUENCIA_ETIQUETA, x.ID_PRE_ETIQUETA")});
    }
    q.close();
    q.paramByName(QStringLiteral("ID_TABELA_PCP")).setFloat(id);
    q.open();
    // No label of the program qualifies, so no lot is touched either and its situation stays as it
    // was.
    if (q.isEmpty()) {
        q.close();
        return true;
    }

    std::vector<EtiquetaAmostragem> etiquetas;
    etiquetas.reserve(q.recordCount());
    const auto f = [&q](const char* name) -> const db::Field& {
        return q.fieldByName(QString::fromLatin1(name));
    };
    for (q.first(); !q.eof(); q.next()) {
        EtiquetaAmostragem e;
        e.idPreEtiqueta = f("ID_PRE_ETIQUETA").asFloat();
        e.idLoteSeparacao = f("ID_LOTE_SEPARACAO").asFloat();
        e.sequenciaEtiqueta = f("SEQUENCIA_ETIQUETA").asFloat();
        e.pesoLiquido = numero(f("PESO_LIQUIDO"));
        e.ultimaEtiquetaLote = numero(f("ULTIMA_ETIQUETA_LOTE"));
        e.pesoLimiteLote = numero(f("PESO_LIMITE_LOTE"));
        e.amostra = f("AMOSTRA").asString() == QLatin1String("S");
        e.coletada = !f("DATA_COLETA_AMOSTRA").isNull();
        e.coletaPrimeira = int(f("COLETA_PRIMEIRA_CAIXA_LOTE").asFloat());
        e.coletaAleatoria = int(f("COLETA_ALEATORIA_CAIXA_LOTE").asFloat());
        e.coletaUltima = int(f("COLETA_ULTIMA_CAIXA_LOTE").asFloat());
        e.qtdeCaixaColeta = int(f("QTDE_CAIXA_COLETA_LOTE").asFloat());
        etiquetas.push_back(e);
    }
    q.close();
    marcaAmostras(etiquetas);

    // Labels arrive grouped by lot, so comparing with back() is enough to list a lot once: lots 7,
    // 7, 9 give {7,9}. A lot enters lotes even when none of its labels was marked, because its
    // situation is set anyway.
    std::vector<double> marcadas, ultimas, lotes, pendentes;
    for (const EtiquetaAmostragem& e : etiquetas) {
        if (e.marcada) marcadas.push_back(e.idPreEtiqueta);
        if (e.ultimaAjustada) ultimas.push_back(e.idPreEtiqueta);
        if (lotes.empty() || lotes.back() != e.idLoteSeparacao) lotes.push_back(e.idLoteSeparacao);
        if ((e.amostra || e.marcada) && !e.coletada &&
            (pendentes.empty() || pendentes.back() != e.idLoteSeparacao))
            pendentes.push_back(e.idLoteSeparacao);
    }

    // The marks and the lots' situations are kept whatever happens to the ending afterwards:
    // one statement, committed on its own (the ending's transaction starts after it).
    db::Query grava;
    // PostgreSQL runs the "marcas" update although the outer one never reads from it. A label in
    // both lists is written by one update, since a row cannot be updated twice in one statement;
    // the case expressions keep the sample columns of a label that is only in ULTIMAS.
    grava.setSql(
        {QStringLiteral("with marcas as ("), QStringLiteral("  update TELVA_PCP.PRE_ETIQUETA e"),
         QStringLiteral("     set AMOSTRA = case when e.ID_PRE_ETIQUETA = any(:MARCADAS::numeric[]) then 'S' "
                        "else e.AMOSTRA end,"),
         QStringLiteral(
             "         AMOSTRA_AUTOMATICA = case when e.ID_PRE_ETIQUETA = any(:MARCADAS::numeric[]) then 1"
             " else e.AMOSTRA_AUTOMATICA end,"),
         QStringLiteral(
             "         DATA_SEPARACAO_AMOSTRA = case when e.ID_PRE_ETIQUETA = any(:MARCADAS::numeric[])"
             " then telva.sysdate() else e.DATA_SEPARACAO_AMOSTRA end,"),
         QStringLiteral(
             "         USER_SEPARACAO_AMOSTRA = case when e.ID_PRE_ETIQUETA = any(:MARCADAS::numeric[])"
             " then telva.usuario() else e.USER_SEPARACAO_AMOSTRA end,"),
         QStringLiteral(
             "         AMOSTRA_SETADA_ENC_OP = case when e.ID_PRE_ETIQUETA = any(:MARCADAS::numeric[]) then 1"
             " else e.AMOSTRA_SETADA_ENC_OP end,"),
         QStringLiteral(
             "         ULTIMA_ETIQUETA_LOTE = case when e.ID_PRE_ETIQUETA = any(:ULTIMAS::numeric[]) then 1"
             " else e.ULTIMA_ETIQUETA_LOTE end"),
         QStringLiteral("   where e.ID_PRE_ETIQUETA = any(:MARCADAS::numeric[]) or e.ID_PRE_ETIQUETA = "
                        "any(:ULTIMAS::numeric[])"),
         QStringLiteral("  returning 1)"), QStringLiteral("update TELVA_PCP.LOTE_SEPARACAO l"),
         QStringLiteral(
             "   set SITUACAO = case when l.ID_LOTE_SEPARACAO = any(:PENDENTES::numeric[]) then 'I'"),
         QStringLiteral("                       when cardinality(:PENDENTES::numeric[]) = 0 then 'F'"),
         QStringLiteral("                       when l.SITUACAO = 'I' then 'I'"),
         QStringLiteral("                       else 'A' end"),
         QStringLiteral(" where l.ID_LOTE_SEPARACAO = any(:LOTES::numeric[])")});
    grava.paramByName(QStringLiteral("MARCADAS")).setString(lista(marcadas));
    grava.paramByName(QStringLiteral("ULTIMAS")).setString(lista(ultimas));
    // Decides SITUACAO, the first matching case winning. With lots 7 and 9 and only 7 pending, 7
    // becomes 'I' and 9 becomes 'A', or stays 'I' if it was. When the list is empty, all the lots
    // met become 'F'.
    grava.paramByName(QStringLiteral("PENDENTES")).setString(lista(pendentes));
    grava.paramByName(QStringLiteral("LOTES")).setString(lista(lotes));
    grava.execSql();

    if (pendentes.empty()) return true;
    ui::error(
        tr("ATENÇÃO! Operação não permitida! Coleta de Amostras pendentes, verifique o cadastro de Lotes de "
           "Separação"));
    return false;
}

} // namespace pcp
