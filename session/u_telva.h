#pragma once
// U_TELVA: the small routines every screen uses. Those that touch the database run each
// statement on a query of their own bound to "Data_Base", in the shared session and its
// transaction; none starts, commits or rolls back a transaction.
#include "platform/db/params.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <memory>

class QAbstractItemView;
class QImage;
class QWidget;

namespace platform::db {
class Query;
}

namespace pcp {

// Writes one row of TELVA.LOG_TELVA when the audit log is on (ativa_log_auditoria = 0), the
// login is not TELVA and a browse screen exists. The row joins the caller's transaction (it
// is undone with it); outside a transaction it commits on its own. Errors are swallowed.
void GravaLogAuditoria(const QString& Log, const QString& Acao, const QString& Form);

// Company name in upper case; "<Todas>" for codes <= 0 (no database access); "" if unknown.
QString NomeEmpresa(double CodigoEmpresa);
// Logo of the session's current company; a null image when there is none or it cannot be read.
QImage LogotipoEmpresa();

// Login of the session (upper case) and its numeric id.
QString UsuarioBanco();
int CodigoUsuarioBanco();

// Tabela, Campo(s), Chave and Filtro are put into the statement as they are: callers pass
// program constants (and their own numeric keys) there, never text a user typed, which goes
// only in Valor (always bound). Valor is bound as text; Null when no row.
QVariant BuscaValor(const QString& Tabela, const QString& Campo, const QString& Chave, const QVariant& Valor,
                    const QString& Filtro = {});
// The same statement with Valor bound in its own type; one parameter per column, named as the
// server reports it, of the column's type, holding its value as text ("" for null).
// nullptr when no row matches.
std::unique_ptr<platform::db::Params> BuscaRegistro(const QString& Tabela, const QString& Campos,
                                                    const QString& Chave, const QVariant& Valor,
                                                    const QString& Filtro = {});
// A column of TELVA.CONFIG_TELVA (a program constant, never typed text); Null without a row.
QVariant LeConfiguracao(const QString& Campo);

// The session's current company as an int (0 before one is set).
QVariant EmpresaAtual();

// Next value of the sequence; throws DbError "Sequence <name> não existe!" on any failure.
double ProximoSequencial(const QString& Sequence);

// Edits become read-only and buttons, check boxes, combos, date and spin edits and grids
// disabled (or the reverse), depth first through nested containers.
void HabilitaControles(QWidget* Container, bool Habilita);

// Server clock (SYSDATE).
QDateTime DataHoraServidor();

// Whether the current record of an editing or inserting data set holds a change.
bool DataSetAlterado(platform::db::Query* DataSet);

// IN-list staging in the session-private TELVA.CLAUSULA_IN, one integer key per caller.
void LimpaClausulaIn(int Chave);
// Numbers (short, int, float, double, unsigned char) go to NUMERO, QDate/QDateTime to DATA,
// QString to CARACTER; anything else throws "Tipo de dado inválido!" before touching the table.
void InsereClausulaIn(int Chave, const QVariant& Valor);

// The remote-desktop client's name (ClientName) when usable, else this machine's name; upper case.
QString NomeEstacao();

// Asks for the spreadsheet file; "" when cancelled or an existing file is not to be replaced.
QString EscolheArquivoExportacao();
// Exports the grid's shown columns to .xls or .xlsx; other extensions throw
// "Extensão de arquivo não suportada!".
void ExportaGridExcel(QAbstractItemView* Grid);

// `ativo` of the export layout; 0 when it does not exist.
double LayoutAtivo(double IdLayoutExp);

// A Protheus endpoint with a URL is registered in the integration console.
bool IntegracaoProtheusAtiva();

enum TRecursoIntegracaoProtheus {
    riGRUPO,
    riFAMILIA,
    riPRODUTO,
    riRECEBIMENTOANIMAIS,
    riACERTOPECUARISTA,
    riABATE,
    riQUARTEIO,
    riDESOSSA,
    riRECLASSIFICACAO,
    riREPROCESSO,
    riINVENTARIO,
    riROMANEIOEXPEDICAO,
    riDEVOLUCAOFISICA,
    riRECEPCAOPRODUTO
};

// Calls the procedure registered for the resource on the Protheus endpoint with the key, the
// operation letter (0 I, 1 U, 2 D) and, for reclassification, the complement. Every failure
// is shown as an information box and gives false.
bool ExecutaRecursoProtheus(TRecursoIntegracaoProtheus Recurso, const QString& Chave, int Operacao,
                            const QString& Complemento);

// Lays the bar's child controls out left to right in the order of their "tag" property.
void OrdenaBotoesBarra(QWidget* Barra);

// Reads and consumes the host's connection parameters: "name=value" lines joined by '\n'.
QString LeParametrosSessao();

QVariant Se(const QVariant& Condicao, const QVariant& SeVerdadeiro, const QVariant& SeFalso);

// The resource is registered for an endpoint whose name contains NomeApi and that has a URL.
bool RecursoIntegracaoExiste(const QString& NomeApi, const QString& NomeRecurso);

} // namespace pcp
