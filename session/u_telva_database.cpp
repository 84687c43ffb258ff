// U_TELVA: the routines that read or write the database. Each statement runs on a query
// of its own ("Data_Base"), destroyed on return, also when the statement fails.
#include "platform/db/query.h"
#include "platform/db/sql_text.h"
#include "session/library_state.h"
#include "session/u_telva.h"

#include <QImage>

#include <stdexcept>

namespace pcp {

using platform::db::DbError;
using platform::db::Query;

namespace {

// A value as the text the database converts back with the column's type: numbers in full
// precision and never in exponent form, dates in ISO form, which any DateStyle reads.
QString valueText(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return {};
    switch (platform::db::fieldTypeOf(v)) {
    case platform::db::FieldType::Float:
        return QString::fromLatin1(platform::db::numberText(v.toDouble()));
    case platform::db::FieldType::Date:
        return (v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate())
            .toString(Qt::ISODate);
    case platform::db::FieldType::DateTime:
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    default:
        return v.toString();
    }
}

QStringList lookupSql(const QString& Tabela, const QString& Campo, const QString& Chave,
                      const QString& Filtro) {
    // The layer's parameter names start with a letter, so the original ":1" is ":VALOR" here.
    QStringList sql{"SELECT " + Campo + " FROM " + Tabela + " WHERE " + Chave + " = :VALOR"};
    if (!Filtro.isEmpty()) sql << "AND (" + Filtro + ")";
    return sql;
}

} // namespace

void GravaLogAuditoria(const QString& Log, const QString& Acao, const QString& Form) {
    const QVariant ativa = LeConfiguracao(QStringLiteral("ativa_log_auditoria"));
    bool numeric = false;
    if (ativa.isNull() || ativa.toDouble(&numeric) != 0 || !numeric) return;
    if (UsuarioBanco() == QLatin1String("TELVA") || !browseScreenCreated()) return;
    // One insert in the caller's transaction: the original block committed whatever the
    // session had pending. Inside a transaction the layer runs it under a savepoint, so a
    // failure here leaves the caller's work untouched.
    try {
        Query q;
        q.sql() << "  insert into TELVA.LOG_TELVA (USUARIO, DATA, FORM, ACTION, OBSERVACAO)"
                << "    values (telva.usuario(), telva.sysdate(), :form, :action, :log ) ";
        q.paramByName(QStringLiteral("form")).setString(Form);
        q.paramByName(QStringLiteral("action")).setString(Acao);
        q.paramByName(QStringLiteral("log")).setString(Log);
        q.execSql();
    } catch (const std::exception&) {
        // The audit trail never stops the user's work.
    }
}

QString NomeEmpresa(double CodigoEmpresa) {
    if (CodigoEmpresa <= 0) return QStringLiteral("<Todas>");
    Query q;
    q.sql() << "select RAZAO_SOCIAL NOME from TELVA_FIS.EMPRESA WHERE Codigo_Empresa=:empresa";
    q.paramByName(QStringLiteral("empresa")).setFloat(CodigoEmpresa);
    q.open();
    if (q.isEmpty()) return {};
    return q.fieldByName(QStringLiteral("NOME")).asString().toUpper();
}

QImage LogotipoEmpresa() {
    try {
        Query q;
        q.sql() << "SELECT LOGOTIPO FROM TELVA_FIS.EMPRESA"
                << " WHERE CODIGO_EMPRESA = telva.pkg_telva__get_empresa()";
        q.open();
        if (q.isEmpty()) return {};
        const platform::db::Field& logo = q.fieldByName(QStringLiteral("LOGOTIPO"));
        if (logo.isNull()) return {};
        return QImage::fromData(logo.asBytes());
    } catch (const std::exception&) {
        // A report without a logo is better than no report.
        return {};
    }
}

QString UsuarioBanco() {
    Query q;
    q.sql() << "select telva.usuario() \"USER\"";
    q.open();
    return q.fieldByName(QStringLiteral("USER")).asString();
}

int CodigoUsuarioBanco() {
    Query q;
    q.sql() << "select telva.uid() \"CODIGO_USER\"";
    q.open();
    return int(q.fieldByName(QStringLiteral("CODIGO_USER")).asInteger());
}

QVariant BuscaValor(const QString& Tabela, const QString& Campo, const QString& Chave, const QVariant& Valor,
                    const QString& Filtro) {
    Query q;
    q.setSql(lookupSql(Tabela, Campo, Chave, Filtro));
    q.paramByName(QStringLiteral("VALOR")).setString(valueText(Valor));
    q.open();
    if (q.isEmpty()) return {};
    return q.field(0).value();
}

std::unique_ptr<platform::db::Params> BuscaRegistro(const QString& Tabela, const QString& Campos,
                                                    const QString& Chave, const QVariant& Valor,
                                                    const QString& Filtro) {
    Query q;
    q.setSql(lookupSql(Tabela, Campos, Chave, Filtro));
    q.paramByName(QStringLiteral("VALOR")).setValue(Valor);
    q.open();
    if (q.isEmpty()) return nullptr;
    auto result = std::make_unique<platform::db::Params>();
    result->rebuild(q.fieldNames());
    for (int i = 0; i < q.fieldCount(); ++i) {
        const platform::db::Field& f = q.field(i);
        platform::db::Param& p = (*result)[i];
        p.setString(f.isNull() ? QString() : f.asString());
        p.setDataType(f.dataType());
    }
    return result;
}

QVariant LeConfiguracao(const QString& Campo) {
    Query q;
    q.sql() << "SELECT " + Campo + " FROM TELVA.CONFIG_TELVA";
    q.open();
    if (q.isEmpty()) return {};
    return q.fieldByName(Campo).value();
}

QVariant EmpresaAtual() {
    Query q;
    q.sql() << "select telva.pkg_telva__get_empresa() EMPRESA";
    q.open();
    return QVariant(int(q.fieldByName(QStringLiteral("EMPRESA")).asInteger()));
}

double ProximoSequencial(const QString& Sequence) {
    const QString name = Sequence.trimmed();
    try {
        // The name goes as a literal: whatever it holds, it can only name a sequence or fail.
        Query q;
        q.sql() << "SELECT nextval(" + platform::db::quoteLiteral(name) + ") SEQUENCIAL";
        q.open();
        return q.fieldByName(QStringLiteral("SEQUENCIAL")).asFloat();
    } catch (const std::exception&) {
        throw DbError("Sequence " + name + " não existe!");
    }
}

QDateTime DataHoraServidor() {
    Query q;
    q.sql() << "SELECT telva.sysdate() \"Data\"";
    q.open();
    return q.fieldByName(QStringLiteral("Data")).asDateTime();
}

void LimpaClausulaIn(int Chave) {
    Query q;
    q.sql() << "DELETE FROM TELVA.CLAUSULA_IN WHERE CHAVE = :Chave";
    q.paramByName(QStringLiteral("Chave")).setInteger(Chave);
    q.execSql();
}

void InsereClausulaIn(int Chave, const QVariant& Valor) {
    QString coluna;
    if (Valor.isValid() && !Valor.isNull()) {
        switch (Valor.typeId()) {
        case QMetaType::Short:
        case QMetaType::Int:
        case QMetaType::Float:
        case QMetaType::Double:
        case QMetaType::UChar:
            coluna = QStringLiteral("NUMERO ) ");
            break;
        case QMetaType::QDate:
        case QMetaType::QDateTime:
            coluna = QStringLiteral("DATA )");
            break;
        case QMetaType::QString:
            coluna = QStringLiteral("CARACTER ) ");
            break;
        default:
            break;
        }
    }
    if (coluna.isEmpty()) throw std::runtime_error("Tipo de dado inválido!");
    Query q;
    q.sql() << "INSERT INTO TELVA.CLAUSULA_IN ( CHAVE , " << coluna << "VALUES ( :CHAVE , :DADOS )";
    q.paramByName(QStringLiteral("CHAVE")).setInteger(Chave);
    q.paramByName(QStringLiteral("DADOS")).setString(valueText(Valor));
    q.execSql();
}

QString LeParametrosSessao() {
    QStringList lines;
    {
        Query q;
        q.sql() << "select * from telva.telva_session where name like '*BDE*%' order by n_value";
        q.open();
        for (q.first(); !q.eof(); q.next())
            lines << q.fieldByName(QStringLiteral("name")).asString().remove(QStringLiteral("*BDE*")) + u'=' +
                         q.fieldByName(QStringLiteral("c_value")).asString();
    }
    Query q;
    q.sql() << "delete from telva.telva_session where name like '*BDE*%'";
    q.execSql();
    return lines.join(u'\n');
}

} // namespace pcp
