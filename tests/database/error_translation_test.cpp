// telva.pkg_erro__mensagem_erro over the texts libpq really reports: each case breaks a rule
// of a small fixture schema, and the error dialog's translation query turns the report into
// the message the user reads.
#include "tests/database/pq.h"

#include <gtest/gtest.h>

using namespace pcp::test;
using namespace pcp::test::db;

namespace {

// The statements fail on one connection and their reports are translated on another, so a
// translation depends only on the text it is given.
class ErrorTranslation : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        auto admin = connect();
        // Every statement can be repeated over what an earlier run left behind. The rows matter to
        // the cases: pai 1 makes a second insert a duplicate, and filho 1, which refers to it,
        // blocks its deletion and gives the updates a row to fail on.
        execSql(admin.get(), R"sql(
            create schema if not exists teste_erro;
            create table if not exists teste_erro.pai (id numeric constraint pk_pai primary key);
            create table if not exists teste_erro.filho (
                id     numeric constraint pk_filho primary key,
                id_pai numeric constraint fk_filho_pai references teste_erro.pai,
                nome   varchar(5) not null,
                qtd    numeric(3) constraint ck_filho_qtd check (qtd > 0));
            insert into teste_erro.pai values (1) on conflict do nothing;
            insert into teste_erro.filho values (1, 1, 'a', 1) on conflict do nothing;
            create or replace function teste_erro.valida_layout(p_id numeric) returns void
                language plpgsql as $$
            begin
                raise exception 'O Layout (%) encontra-se inativo! Por favor, verifique! ', p_id;
            end $$;
            create or replace function teste_erro.duas_linhas() returns void
                language plpgsql as $$
            begin
                raise exception E'Produto sem ficha técnica.\nVerifique o cadastro.'
                    using detail = 'produto 10', hint = 'cadastre a ficha';
            end $$;
        )sql");
    }

    // The user's message for `raw`, through the query of the error dialog.
    static std::string translate(const std::optional<std::string>& raw) {
        auto c = plannerSession("planejador1");
        // The report is bound as a parameter, so its quotes and line breaks need no escaping.
        auto r = runParams(c.get(), "select telva.pkg_erro__mensagem_erro($1) mensagem", {raw});
        EXPECT_EQ(PQresultStatus(r.get()), PGRES_TUPLES_OK) << PQresultErrorMessage(r.get());
        // PQgetvalue returns empty text for null as well, so null gets a marker of its own.
        return PQgetisnull(r.get(), 0, 0) ? "<null>" : PQgetvalue(r.get(), 0, 0);
    }
};

} // namespace

TEST_F(ErrorTranslation, ServerErrorsBecomeUserMessages) {
    struct Case {
        const char* sql;
        const char* message;
    };
    // Each statement fails and changes nothing, so the cases do not depend on their order. A
    // quantity of 1000 exceeds numeric(3) and is refused for its size, while 0 fits the type and
    // reaches the check constraint. The last two raise their own text, which must come through as
    // written: the trailing space and the second line stay, the detail and the hint go.
    const Case cases[] = {
        {"insert into teste_erro.pai values (1)", "Registro já existe (chave duplicada: ID = 1)."},
        {"insert into teste_erro.filho values (2, 9, 'b', 1)",
         "Registro relacionado não encontrado em PAI (ID_PAI = 9)."},
        {"update teste_erro.filho set id_pai = 7",
         "Registro relacionado não encontrado em PAI (ID_PAI = 7)."},
        {"delete from teste_erro.pai where id = 1",
         "Registro não pode ser excluído nem alterado: está sendo utilizado em FILHO."},
        {"insert into teste_erro.filho (id, id_pai, qtd) values (3, 1, 1)",
         "Campo obrigatório não informado: NOME."},
        {"update teste_erro.filho set qtd = 0",
         "Valor não permitido: a regra CK_FILHO_QTD da tabela FILHO não foi atendida."},
        {"update teste_erro.filho set nome = 'abcdef'",
         "Valor excede o tamanho máximo do campo (5 caracteres)."},
        {"update teste_erro.filho set qtd = 1000", "Valor numérico excede o limite do campo."},
        {"update teste_erro.filho set qtd = 'abc'", "Número inválido: \"abc\"."},
        {"select '31/02/2025'::timestamp", "Data inválida: \"31/02/2025\"."},
        {"select 'amanhã'::date", "Data inválida: \"amanhã\"."},
        {"select 1 / 0", "Divisão por zero."},
        {"select teste_erro.valida_layout(5)", "O Layout (5) encontra-se inativo! Por favor, verifique! "},
        {"select teste_erro.duas_linhas()", "Produto sem ficha técnica.\nVerifique o cadastro."},
    };
    auto c = connect();
    // Day first, as planner sessions read dates, so 31/02/2025 means 31 February.
    execSql(c.get(), "set datestyle = 'ISO, DMY'");
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.sql);
        // The verbose form adds the error code after the severity and a LOCATION line. The user's
        // message must be the same for both.
        for (auto verbosity : {PQERRORS_DEFAULT, PQERRORS_VERBOSE}) {
            PQsetErrorVerbosity(c.get(), verbosity);
            const std::string raw = failure(c.get(), tc.sql);
            // Empty text means that the statement succeeded, which leaves nothing to translate.
            ASSERT_FALSE(raw.empty());
            EXPECT_EQ(translate(raw), tc.message) << raw;
        }
    }
}

TEST_F(ErrorTranslation, RightsAndLocksOfOtherUsers) {
    // Needs a planner session, since the point is a table that the application role may not read.
    auto planner = plannerSession("planejador1");
    EXPECT_EQ(translate(failure(planner.get(), "select * from telva.direito_usuario")),
              "Usuário sem permissão de acesso a DIREITO_USUARIO.");

    auto holder = connect();
    auto waiter = connect();
    // The transaction stays open so that the row lock lasts until the rollback below. With nowait
    // the second session fails at once; without it the test would hang, because the lock is
    // released only after that statement returns.
    execSql(holder.get(), "begin; select * from teste_erro.pai where id = 1 for update");
    EXPECT_EQ(translate(failure(waiter.get(), "select * from teste_erro.pai where id = 1 for update nowait")),
              "Registro em uso por outro usuário. Tente novamente.");
    execSql(holder.get(), "rollback");
}

TEST_F(ErrorTranslation, TextsThatDidNotComeFromTheServerPassUnchanged) {
    struct Case {
        std::optional<std::string> raw;
        const char* message;
    };
    // The first two are the texts thrown by ProximoSequencial and InsereClausulaIn. The third has
    // a prefix close to the server's ERROR but not equal to it, so it must not be treated as a
    // report. Empty text stays empty and null stays null.
    const Case cases[] = {
        {"Sequence SQ_INEXISTENTE não existe!", "Sequence SQ_INEXISTENTE não existe!"},
        {"Tipo de dado inválido!", "Tipo de dado inválido!"},
        {"ERRO: texto que apenas parece do servidor", "ERRO: texto que apenas parece do servidor"},
        {"", ""},
        {std::nullopt, "<null>"},
    };
    for (const auto& tc : cases)
        EXPECT_EQ(translate(tc.raw), tc.message) << tc.raw.value_or("NULL");
}
