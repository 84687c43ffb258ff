// The item dialog's label settings: the language of the labels and the six label layouts, each
// with its search and the check made when it is left.
#include "program_dialogs/item_dialog.h"

#include "platform/db/field.h"
#include "platform/ui/abort.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/messages.h"
#include "session/u_telva.h"

#include <QToolButton>

namespace pcp {

namespace db = platform::db;
namespace ui = platform::ui;

namespace {

// Checks the label language and the six layouts of an item and fills in their descriptions. One
// row of settings per layout lets a single search and a single check serve all six; the language
// has its own pair because it depends on the product. Each search writes the chosen code to the
// item and then runs the field's check. A check that refuses shows its message, moves the focus
// and returns false, which the search turns into silentAbort. The language check reads Q_Produto,
// which must already be open on the item's product.
struct LayoutCampo {
    const char* coluna;
    const char* descricao;
    bool somenteAtivos;   // the search lists active layouts only
    bool descricaoAtivos; // the description is looked up among active layouts only
    bool cadastro;        // refused when it does not exist, rather than when it is inactive
    bool pallet;          // the pallet's own inactive message
};

// A new layout needs a case here and its widget at the matching place in layoutExit's array.
LayoutCampo campo(TF_ProgramacaoOrdemProducaoDetalheItem::Layout which) {
    using L = TF_ProgramacaoOrdemProducaoDetalheItem::Layout;
    switch (which) {
    case L::Padrao:
        return {"ID_LAYOUT_EXP", "DESCRICAO_LAYOUT", true, true, false, false};
    case L::Secundario:
        return {"ID_LAYOUT_EXP_SECUNDARIO", "DESCRICAO_LAYOUT_SECUNDARIO", true, true, false, false};
    case L::Interna:
        return {"ID_LAYOUT_ETQ_INTERNA", "DESCRICAO_LAYOUT_INTERNA", false, false, true, false};
    case L::InternaSecundaria:
        return {"ID_LAYOUT_ETQ_INTERNA_SEC", "DESC_LAYOUT_ETQ_INTERNA_SEC", false, false, true, false};
    case L::Reprocesso:
        return {"id_layout_exp_reprocesso", "descricao_layout_reprocesso", true, false, false, false};
    case L::Pallet:
        return {"ID_LAYOUT_ETIQUETA_PALLET", "DESC_LAYOUT_ETQ_PALLET", true, false, false, true};
    }
    return {};
}

// Going through qint64 keeps long codes whole: QString::number on the double 1234567 would give
// 1.23457e+06.
QString numeroTexto(double v) {
    return QString::number(qint64(v));
}

} // namespace

void TF_ProgramacaoOrdemProducaoDetalheItem::b_idiomaClick() {
    DBEdit2->setFocus(Qt::OtherFocusReason);
    // The product is demanded only while its field can take input, since the message sends the
    // user there.
    if (valor("SEQUENCIAL_PRODUTO").isNull() && DBEdit4->isEnabled() && DBEdit4->isVisible()) {
        ui::warning(tr("É Necessário Informar o Produto!"));
        DBEdit4->setFocus(Qt::OtherFocusReason);
        ui::silentAbort();
    }
    // The languages come from two places, the product's list and its own label language; UNION
    // drops the one found in both.
    const QStringList sql{
        QStringLiteral("SELECT I.ID_IDIOMA \"%1\", I.DESCRICAO \"%2\"").arg(tr("Código"), tr("Descrição")),
        QStringLiteral("  FROM TELVA_PCP.IDIOMA I"),
        QStringLiteral("  JOIN TELVA_VEN.PRODUTO_PCP PP ON PP.ID_IDIOMA = I.ID_IDIOMA"),
        QStringLiteral(" WHERE PP.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO"),
        QStringLiteral("UNION"),
        QStringLiteral("SELECT I.ID_IDIOMA, I.DESCRICAO"),
        QStringLiteral("  FROM TELVA_PCP.IDIOMA I"),
        QStringLiteral("  JOIN TELVA_VEN.PRODUTO PP ON PP.ID_IDIOMA_ETIQUETA = I.ID_IDIOMA"),
        QStringLiteral(" WHERE PP.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO")};
    const QVariant escolhido =
        pesquisar(sql, {{QStringLiteral("SEQUENCIAL_PRODUTO"), valor("SEQUENCIAL_PRODUTO")}}, 2, 3);
    if (escolhido.isNull()) return;
    item("ID_IDIOMA").setValue(escolhido);
    if (!DBEdit2Exit()) ui::silentAbort();
}

// An empty or zero language is accepted and only loses its description. One that the product does
// not have is cleared together with its description, so no refused code stays on the item.
bool TF_ProgramacaoOrdemProducaoDetalheItem::DBEdit2Exit() {
    if (numero("ID_IDIOMA") == 0) {
        define("DESCRICAO_IDIOMA", {});
        return true;
    }
    if (valor("SEQUENCIAL_PRODUTO").isNull() && DBEdit4->isEnabled() && DBEdit4->isVisible()) {
        ui::warning(tr("É Necessário Informar o Produto!"));
        DBEdit4->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // The list is reopened for the product in Q_Produto, and locate then leaves it on the row
    // whose description is copied below.
    reabreIdioma(produto("SEQUENCIAL_PRODUTO"));
    if (!Q_Idioma.locate(QStringLiteral("ID_IDIOMA"), valor("ID_IDIOMA"))) {
        ui::warning(tr("Idioma não cadastrado para este Produto! Verifique o Cadastro de Produtos."));
        DBEdit2->setFocus(Qt::OtherFocusReason);
        define("ID_IDIOMA", {});
        define("DESCRICAO_IDIOMA", {});
        return false;
    }
    define("DESCRICAO_IDIOMA", Q_Idioma.fieldByName(QStringLiteral("DESCRICAO")).value());
    return true;
}

void TF_ProgramacaoOrdemProducaoDetalheItem::layoutClick(Layout which) {
    const LayoutCampo c = campo(which);
    QStringList sql{QStringLiteral("SELECT id_layout_exp \"%1\", descricao \"%2\", codigo_empresa \"%3\"")
                        .arg(tr("Código"), tr("Descrição"), tr("Empresa")),
                    QStringLiteral("  FROM telva_ven.layout_exp")};
    if (c.somenteAtivos) sql << QStringLiteral(" WHERE ativo = 1");
    const QVariant escolhido = pesquisar(sql, {}, 2, 3);
    if (escolhido.isNull()) return;
    item(c.coluna).setValue(escolhido);
    if (!layoutExit(which)) ui::silentAbort();
}

bool TF_ProgramacaoOrdemProducaoDetalheItem::layoutExit(Layout which) {
    const LayoutCampo c = campo(which);
    // Indexed by the enum's number, so the order must follow Layout: Padrao is 0 and gives
    // DBEdit3, Pallet is 5 and gives edtLayoutEtiquetaPallet.
    QWidget* campos[] = {
        DBEdit3,  edtLayoutEtiquetaSecundaria, edtLayoutEtiquetaInterna, EdtLayoutEtiquetaInternaSecundaria,
        DBEdit19, edtLayoutEtiquetaPallet};
    QWidget* proprio = campos[int(which)];
    const QVariant id = valor(c.coluna);
    // Zero means no layout only for the two internal labels; for the others it goes on to the
    // checks.
    if (id.isNull() || (c.cadastro && id.toDouble() == 0)) {
        define(c.descricao, {});
        return true;
    }
    const QVariant descricao = BuscaValor(QStringLiteral("TELVA_VEN.LAYOUT_EXP"), QStringLiteral("DESCRICAO"),
                                          QStringLiteral("ID_LAYOUT_EXP"), id,
                                          c.descricaoAtivos ? QStringLiteral("ativo = 1") : QString());
    // For the internal labels existence is the whole test: an inactive layout is accepted, and an
    // unknown one is cleared.
    if (c.cadastro) {
        if (descricao.isNull()) {
            ui::warning(tr("Layout de etiqueta Inválido!"));
            define(c.coluna, {});
            define(c.descricao, {});
            proprio->setFocus(Qt::OtherFocusReason);
            return false;
        }
        define(c.descricao, descricao);
        return true;
    }
    define(c.descricao, descricao);
    if (LayoutAtivo(id.toDouble()) != 1) {
        // The value stays: the save refuses it.
        ui::error(c.pallet ? tr("O Layout Etiqueta Pallet (%1) encontra-se inativo! Por favor, verifique! ")
                                 .arg(numeroTexto(id.toDouble()))
                           : tr("O Layout (%1) encontra-se inativo! Por favor, verifique! ")
                                 .arg(numeroTexto(id.toDouble())));
        proprio->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

} // namespace pcp
