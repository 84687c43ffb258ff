// The program list's labels in the user's language.
#include "programming/program_labels.h"

#include "platform/db/field.h"
#include "platform/db/query.h"

#include <QCoreApplication>

namespace pcp {

// The texts of this file, translated under the context "pcp::ProgramLabels".
class ProgramLabels {
    Q_DECLARE_TR_FUNCTIONS(pcp::ProgramLabels)
};

namespace {

// Every label the statement and the history routines give these fields; the list is what keeps
// their translations in the .ts files.
[[maybe_unused]] const char* const kLabels[] = {
    // DESCRICAO_SITUACAO
    QT_TRANSLATE_NOOP("pcp::ProgramLabels", "Ativa"),
    QT_TRANSLATE_NOOP("pcp::ProgramLabels", "Concluída"),
    QT_TRANSLATE_NOOP("pcp::ProgramLabels", "Pausa"),
    QT_TRANSLATE_NOOP("pcp::ProgramLabels", "Ag.Aprovação"),
    QT_TRANSLATE_NOOP("pcp::ProgramLabels", "Cancelada"),
    // ... and as a save of the header writes them
    QT_TRANSLATE_NOOP("pcp::ProgramLabels", "Concluida"),
    QT_TRANSLATE_NOOP("pcp::ProgramLabels", "Cancelado"),
    // DESCRICAO_ORIGEM and DESC_TIPO_PROCESSO
    QT_TRANSLATE_NOOP("pcp::ProgramLabels", "Produção"),
    QT_TRANSLATE_NOOP("pcp::ProgramLabels", "Desossa"),
    QT_TRANSLATE_NOOP("pcp::ProgramLabels", "Miúdos"),
    QT_TRANSLATE_NOOP("pcp::ProgramLabels", "Tendal"),
    QT_TRANSLATE_NOOP("pcp::ProgramLabels", "Embutidos"),
    QT_TRANSLATE_NOOP("pcp::ProgramLabels", "Industrializado"),
    // SITUACAO_TABELA_PCP and D_SITUACAO_TABELA_PCP
    QT_TRANSLATE_NOOP("pcp::ProgramLabels", "Programada"),
    QT_TRANSLATE_NOOP("pcp::ProgramLabels", "Iniciada"),
    QT_TRANSLATE_NOOP("pcp::ProgramLabels", "Finalizada"),
    QT_TRANSLATE_NOOP("pcp::ProgramLabels", "Desativada"),
    QT_TRANSLATE_NOOP("pcp::ProgramLabels", "Encerrada"),
    QT_TRANSLATE_NOOP("pcp::ProgramLabels", "Fechada"),
    // DESC_POSSUI_INSUMOS
    QT_TRANSLATE_NOOP("pcp::ProgramLabels", "Possui"),
};

const char* const kLabelFields[] = {"DESCRICAO_SITUACAO",  "DESCRICAO_ORIGEM",      "DESC_TIPO_PROCESSO",
                                    "SITUACAO_TABELA_PCP", "D_SITUACAO_TABELA_PCP", "DESC_POSSUI_INSUMOS"};

} // namespace

QString programLabel(const QString& label) {
    // Qt hands back the source text when it has no translation for it.
    const QByteArray source = label.toUtf8();
    return ProgramLabels::tr(source.constData());
}

QString programCardText(bool mother, const QVariant& id, const QString& processType,
                        const QString& description) {
    const QString number = id.isNull() ? QString() : QString::number(id.toDouble(), 'f', 0);
    const QString first =
        mother ? ProgramLabels::tr("OP Mãe: %1").arg(number) : ProgramLabels::tr("OP: %1").arg(number);
    return first + u'\n' + ProgramLabels::tr("Processo: %1").arg(programLabel(processType)) +
           QStringLiteral("\n\n") + description.left(60);
}

void showProgramLabelsTranslated(platform::db::Query& list) {
    for (const char* name : kLabelFields)
        list.declareField(QString::fromLatin1(name)).onGetText =
            [](const platform::db::Field&, const QVariant& v) { return programLabel(v.toString()); };
}

} // namespace pcp
