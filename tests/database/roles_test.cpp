// Roles and rights: planner logins get the application role's rights only after
// SET ROLE telva_user, and the application role can do what the library does and no more.
#include "tests/database/pq.h"

#include <gtest/gtest.h>

using namespace pcp::test;
using namespace pcp::test::db;

namespace {

// What the library runs, as carried over (the integration log and resource rows refer to the
// fixture resource 900).
const char* const kLibraryStatements[] = {
    "select * from telva.telva_session where name like '*BDE*%' order by n_value",
    "insert into telva.telva_session (name, n_value, c_value) values ('*BDE*LANGUAGE', 1, '1')",
    "delete from telva.telva_session where name like '*BDE*%'",
    "INSERT INTO TELVA.CLAUSULA_IN ( CHAVE , \nNUMERO ) \nVALUES ( 99 , '15' )",
    "INSERT INTO TELVA.CLAUSULA_IN ( CHAVE , \nDATA )\nVALUES ( 99 , '05/11/2025' )",
    "SELECT NUMERO FROM TELVA.CLAUSULA_IN WHERE CHAVE = 99",
    "DELETE FROM TELVA.CLAUSULA_IN WHERE CHAVE = 99",
    "SELECT nextval('telva_mat.sq_integracao_log') SEQUENCIAL",
    "insert into TELVA.LOG_TELVA (USUARIO, DATA, FORM, ACTION, OBSERVACAO)\n"
    "  values (telva.usuario(), telva.sysdate(), 'F_ProgramacaoOrdemProducao', 'UPDATE', 'teste' )",
    "SELECT ativa_log_auditoria FROM TELVA.CONFIG_TELVA",
    "select RAZAO_SOCIAL NOME from TELVA_FIS.EMPRESA WHERE Codigo_Empresa=1",
    "SELECT LOGOTIPO FROM TELVA_FIS.EMPRESA\n WHERE CODIGO_EMPRESA = TELVA.PKG_TELVA__GET_EMPRESA()",
    "select codigo_empresa from telva.empresas_permitidas",
    "SELECT ativo FROM telva_ven.layout_exp WHERE id_layout_exp = 1",
    " SELECT 1 \n   FROM TELVA_MAT.INTEGRACAO_API I \n  WHERE UPPER(I.NOME) LIKE '%PROTHEUS%'  \n    AND "
    "I.URL IS NOT NULL ",
    "select r.* from telva_mat.integracao_recurso r where upper(r.nome_recurso) = upper('OrdemProducao')",
    "update telva_mat.integracao_recurso set ponteiro_integracao = '05/11/2025 14:30:00',\n"
    "  ultima_mensagem = 'Integração OK' where id_integracao_recurso = 900",
    "insert into telva_mat.integracao_log (id_integracao_log, id_integracao_recurso, timestamp_log, "
    "identificador,\n"
    "  chave, situacao, json_envio, json_retorno, mensagem_retorno, resolve_integracao)\n"
    "  values (nextval('telva_mat.sq_integracao_log'), 900, '05/11/2025 14:30:00', 'INCLUSÃO', '123',\n"
    "  'Integração Pendente (Servidor)', '{}', '{}', 'erro', 1)",
    "update telva_mat.integracao_log set id_resolve_integracao = null, resolve_integracao = 0\n"
    "  where id_integracao_recurso = 900",
    "UPDATE telva_ven.pedido SET situacao_producao = 'FI' WHERE sequencial_pedido = -1",
    "update telva_pcp.lote_separacao set situacao = 'F' where id_lote_separacao = -1",
    "update telva_pcp.pre_etiqueta set amostra = 'S', amostra_automatica = 1, data_separacao_amostra = "
    "telva.sysdate(),\n"
    "  user_separacao_amostra = telva.usuario(), ultima_etiqueta_lote = 1, amostra_setada_enc_op = 1\n"
    "  where id_pre_etiqueta = -1",
    "select telva.set_nls_parameters()",
    "select telva.pkg_telva__set_empresa(1)",
    "select telva.pkg_telva__get_empresa() EMPRESA",
    "SELECT COALESCE(telva.pkg_telva__get_no_insert(),0) NO_INSERT, "
    "COALESCE(telva.pkg_telva__get_no_update(),0) "
    "NO_UPDATE, COALESCE(telva.pkg_telva__get_no_delete(),0) NO_DELETE",
    "select telva.pkg_erro__mensagem_erro('ERROR:  x') mensagem",
    "select telva_fis.pkg_inconsistencia_contabil__registra_inconsistencia(1, telva.sysdate(), 'k', 'NF', "
    "'1', 'e')",
    "select telva_fis.pkg_inconsistencia_contabil__grava_inconsistencia()",
    "select i.*, substr(i.descricao_erro, 1, 250) descricao from telva_fis.inconsistencia_contabilizacao i",
    "select telva_fis.pkg_inconsistencia_contabil__zera_inconsistencia()",
    "delete from telva_fis.inconsistencia_contabilizacao",
    "SELECT telva.sysdate() \"Data\"",
    "select telva.usuario() \"USER\"",
    "select telva.uid() \"CODIGO_USER\"",
    "select telva.dias_entre(telva.sysdate(), telva.sysdate() - interval '1 day')",
};

// Shared setup for the tests below that need rows to work on. It keeps no members: each test opens
// its own connections, and only the inserted rows are shared.
class Roles : public ::testing::Test {
protected:
    // Runs once, before the first test of this class. The inserts use "on conflict do nothing", so
    // a database that already holds these rows from an earlier run is accepted as it is, and the
    // existing rows are not overwritten.
    static void SetUpTestSuite() {
        auto admin = connect();
        // The order matters for a reader of the data: interface 900 is inserted before resource
        // 900, which names it in id_integracao_api. Id 900 is also written into the log and
        // resource statements of kLibraryStatements, so changing it here means changing it there
        // too.
        execSql(
            admin.get(),
            "insert into telva_fis.empresa (codigo_empresa, razao_social) values (1, 'Frigorífico Teste')"
            " on conflict do nothing;"
            "insert into telva_mat.integracao_api (id_integracao_api, nome, url)"
            " values (900, 'BrevandoWebhooks', 'http://127.0.0.1:1/') on conflict do nothing;"
            "insert into telva_mat.integracao_recurso (id_integracao_recurso, id_integracao_api, "
            "nome_recurso,"
            " stored_procedure) values (900, 900, 'OrdemProducao', 'ordemproducao') on conflict do nothing");
    }
};

} // namespace

// Runs every statement of the list twice for the same login, once without and once with the
// application role. The login is the same in both sessions, so a different outcome can only come
// from SET ROLE.
TEST_F(Roles, PlannerCanRunTheLibrarysStatementsOnlyAfterSetRole) {
    // This session stays in the login's own role. It shows that a planner who connects with
    // another client gets nothing from the login alone.
    auto withoutRole = connect("planejador1");
    auto withRole = plannerSession("planejador1");
    // The statements run in list order on the same two connections, and a few build on earlier
    // ones: the row put into clausula_in with CHAVE 99 is read and then deleted, and the company
    // is set to 1 before it is read back. Keep such groups in order when adding statements.
    for (const char* sql : kLibraryStatements) {
        SCOPED_TRACE(sql);
        // Only part of the message is compared, because the rest names whichever object was
        // refused first, and that may be a schema, a table or a function.
        EXPECT_NE(failure(withoutRole.get(), sql).find("permission denied"), std::string::npos);
        // failure() gives an empty string when the statement succeeds. Several updates use id -1
        // so that they match no row: PostgreSQL checks the rights before it looks for rows, so the
        // right is still proved while no data changes.
        EXPECT_EQ(failure(withRole.get(), sql), "");
    }
}

// The application role is not the owner: what the library never does stays forbidden.
TEST_F(Roles, ApplicationRoleCannotDoWhatTheLibraryDoesNot) {
    // A statement and the message it must fail with. The text in error leaves out the "ERROR:  "
    // prefix, which the loop adds.
    struct Case {
        const char* sql;
        const char* error;
    };
    // Several statements have no WHERE clause and would touch the whole table if they were
    // permitted. They change nothing because PostgreSQL refuses them before reading a row. The
    // message also names the kind of object, so the accounting inconsistencies expect "view" where
    // the others expect "table", and a missing right on the schema is reported before the table in
    // it is considered.
    const Case cases[] = {
        {"select * from telva.direito_usuario", "permission denied for table direito_usuario"},
        {"select * from telva.usuario_empresa", "permission denied for table usuario_empresa"},
        {"update telva.config_telva set estoque_on_line = 1", "permission denied for table config_telva"},
        {"update telva.log_telva set observacao = 'x'", "permission denied for table log_telva"},
        {"delete from telva.log_telva", "permission denied for table log_telva"},
        {"insert into telva_fis.empresa (codigo_empresa, razao_social) values (99, 'x')",
         "permission denied for table empresa"},
        {"update telva_ven.layout_exp set ativo = 0", "permission denied for table layout_exp"},
        // Of the rows it updates, the library writes only some columns; the rest stays the
        // console's, the sales' or the label printer's.
        {"update telva_mat.integracao_recurso set stored_procedure = 'telva.outra_rotina' where "
         "id_integracao_recurso = 900",
         "permission denied for table integracao_recurso"},
        {"update telva_mat.integracao_recurso set nome_recurso = 'x'",
         "permission denied for table integracao_recurso"},
        {"update telva_mat.integracao_log set json_envio = '{}'",
         "permission denied for table integracao_log"},
        {"update telva_ven.pedido set situacao = 'C'", "permission denied for table pedido"},
        {"update telva_ven.pedido set codigo_cliente = 1", "permission denied for table pedido"},
        {"update telva_pcp.lote_separacao set peso_limite_lote = 1",
         "permission denied for table lote_separacao"},
        {"update telva_pcp.pre_etiqueta set peso_liquido = 1", "permission denied for table pre_etiqueta"},
        {"delete from telva_mat.integracao_log", "permission denied for table integracao_log"},
        {"insert into telva_mat.integracao_api (nome) values ('x')",
         "permission denied for table integracao_api"},
        {"insert into telva_fis.inconsistencia_contabilizacao (chave) values ('x')",
         "permission denied for view inconsistencia_contabilizacao"},
        {"select * from telva_sessao.clausula_in", "permission denied for schema telva_sessao"},
        {"create table telva.x (a int)", "permission denied for schema telva"},
    };
    // One session serves all cases. No transaction is opened here, so a refused statement does not
    // make the following ones fail with "current transaction is aborted".
    auto c = plannerSession("planejador1");
    for (const auto& tc : cases) {
        // The server may add further lines such as a position or a hint, so only the first line is
        // kept. For "ERROR:  permission denied for table pedido\n" the cut falls at the line
        // break. Without a line break find() gives npos and substr() keeps the whole text.
        const std::string error = failure(c.get(), tc.sql);
        // PostgreSQL puts two spaces after "ERROR:", and the prefix repeats them. A statement that
        // succeeds gives an empty string, which differs from every expected text, so a right
        // granted by mistake fails the test.
        EXPECT_EQ(error.substr(0, error.find('\n')), std::string("ERROR:  ") + tc.error) << tc.sql;
    }
}

// The rights a DBA grants on a host database (docs/database.md): on the tables the library
// updates only in part, exactly the columns it writes.
TEST_F(Roles, PartlyUpdatedTablesGrantExactlyTheColumnsTheLibraryWrites) {
    // Reads the catalogue instead of trying each column, so a column granted in excess is found as
    // well as a missing one. A grant of UPDATE on a whole table appears in column_privileges as
    // one row per column, and would therefore show up here as extra names. When the library starts
    // to write another column of these tables, the grant and this list must change together. The
    // list is in the sort order of the query.
    auto admin = connect();
    EXPECT_EQ(
        column(admin.get(),
               "select table_schema || '.' || table_name || '.' || column_name"
               "  from information_schema.column_privileges"
               " where grantee = 'telva_user' and privilege_type = 'UPDATE'"
               "   and table_name in ('integracao_recurso', 'integracao_log', 'pedido', 'lote_separacao',"
               "                      'pre_etiqueta')"
               " order by 1"),
        (std::vector<std::string>{
            "telva_mat.integracao_log.id_resolve_integracao",
            "telva_mat.integracao_log.resolve_integracao",
            "telva_mat.integracao_recurso.ponteiro_integracao",
            "telva_mat.integracao_recurso.ultima_mensagem",
            "telva_pcp.lote_separacao.situacao",
            "telva_pcp.pre_etiqueta.amostra",
            "telva_pcp.pre_etiqueta.amostra_automatica",
            "telva_pcp.pre_etiqueta.amostra_setada_enc_op",
            "telva_pcp.pre_etiqueta.data_separacao_amostra",
            "telva_pcp.pre_etiqueta.ultima_etiqueta_lote",
            "telva_pcp.pre_etiqueta.user_separacao_amostra",
            "telva_ven.pedido.situacao_producao",
        }));
}

// telva owns the objects and telva_user carries the application's rights, so both are reached
// through other logins and must not open a connection themselves.
TEST_F(Roles, OnlyPlannerLoginsCanConnect) {
    // The connection is dropped at once; only the fact that it opens matters.
    for (const char* login : {"planejador1", "planejador2", "supervisor1"})
        EXPECT_NO_THROW(connect(login)) << login;
    // connect() reports a refused connection by throwing std::runtime_error.
    for (const char* role : {"telva", "telva_user"})
        EXPECT_THROW(connect(role), std::runtime_error) << role;
}

// Schemas, tables and routines belong to telva, so a planner can never change them.
TEST_F(Roles, EverythingIsOwnedByTelva) {
    // Each of the three queries lists what breaks the rule, so an empty result is the pass and a
    // failure prints the names of the objects to correct.
    auto admin = connect();
    // pg_class holds views, sequences and indexes besides tables, so those are covered too. The
    // pattern 'telva%' takes in each schema with that prefix, and a new one is checked without any
    // change here.
    EXPECT_EQ(column(admin.get(),
                     "select n.nspname || '.' || c.relname from pg_class c join pg_namespace n on n.oid = "
                     "c.relnamespace"
                     " where n.nspname like 'telva%' and pg_get_userbyid(c.relowner) <> 'telva'"),
              std::vector<std::string>{});
    // The cast to regprocedure prints the argument types with the name, which tells overloaded
    // routines apart in a failure.
    EXPECT_EQ(
        column(admin.get(),
               "select p.oid::regprocedure::text from pg_proc p join pg_namespace n on n.oid = p.pronamespace"
               " where n.nspname like 'telva%' and pg_get_userbyid(p.proowner) <> 'telva'"),
        std::vector<std::string>{});
    // Schemas are checked separately because the owner of a schema may drop the objects in it,
    // even those that belong to someone else.
    EXPECT_EQ(column(admin.get(), "select nspname from pg_namespace where nspname like 'telva%'"
                                  " and pg_get_userbyid(nspowner) <> 'telva'"),
              std::vector<std::string>{});
}
