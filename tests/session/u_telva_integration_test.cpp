// U_TELVA and the integration console: the Protheus follow-up procedures, the registered
// resources of the integration service, and export layouts.
#include "platform/db/sql_text.h"
#include "session/u_telva.h"
#include "tests/session/u_telva_fixture.h"
#include "tests/support/scripted_ui.h"

using namespace pcp;
using platform::ui::MessageKind;

namespace {

class UTelvaIntegrationTest : public pcp::test::UTelvaTest {
protected:
    void SetUp() override {
        UTelvaTest::SetUp();
        // Stand-ins for the host's follow-up procedures: each records how it was called.
        exec(R"(
            DROP TABLE IF EXISTS public.u_telva_chamada;
            CREATE TABLE public.u_telva_chamada (n serial, procedimento text, chave text, operacao text,
                                                 complemento text);
            CREATE OR REPLACE PROCEDURE telva_mat.prc_u_telva_desossa(p_chave varchar, p_operacao varchar)
                LANGUAGE plpgsql AS $$
            BEGIN
                INSERT INTO public.u_telva_chamada (procedimento, chave, operacao)
                     VALUES ('desossa', p_chave, p_operacao);
            END $$;
            CREATE OR REPLACE PROCEDURE telva_mat.prc_u_telva_reclassificacao(p_chave varchar, p_operacao varchar,
                                                                             p_complemento varchar)
                LANGUAGE plpgsql AS $$
            BEGIN
                INSERT INTO public.u_telva_chamada (procedimento, chave, operacao, complemento)
                     VALUES ('reclassificacao', p_chave, p_operacao, p_complemento);
            END $$;
            CREATE OR REPLACE PROCEDURE telva_mat.prc_u_telva_falha(p_chave varchar, p_operacao varchar)
                LANGUAGE plpgsql AS $$
            BEGIN
                INSERT INTO public.u_telva_chamada (procedimento, chave, operacao)
                     VALUES ('falha', p_chave, p_operacao);
                RAISE EXCEPTION 'Produto % sem cadastro no Protheus', p_chave;
            END $$;
            DROP TABLE IF EXISTS public.u_telva_alvo;
            CREATE TABLE public.u_telva_alvo (id int);

            DELETE FROM telva_mat.integracao_log;
            DELETE FROM telva_mat.integracao_recurso;
            DELETE FROM telva_mat.integracao_api;
            INSERT INTO telva_mat.integracao_api (id_integracao_api, nome, url) VALUES
                (1, 'TOTVS Protheus', 'https://protheus.example/rest'),
                (2, 'BrevandoWebhooks', 'http://127.0.0.1:18080/webhooks/'),
                (3, 'Protheus homologacao', NULL);
            INSERT INTO telva_mat.integracao_recurso (id_integracao_recurso, id_integracao_api, nome_recurso,
                                                      stored_procedure) VALUES
                (1, 1, 'DESOSSA', 'telva_mat.prc_u_telva_desossa'),
                (2, 1, 'RECLASSIFICACAO', 'telva_mat.prc_u_telva_reclassificacao'),
                (3, 1, 'INVENTARIO', 'telva_mat.prc_u_telva_falha'),
                (4, 2, 'ABATE', 'telva_mat.prc_u_telva_desossa'),
                (5, 3, 'QUARTEIO', 'telva_mat.prc_u_telva_desossa'),
                (6, 2, 'OrdemProducao', 'ordemproducao'),
                (7, 3, 'Reclassificacao', 'reclassificacao');)");
    }

    std::string calls() {
        return value(
            "SELECT coalesce(string_agg(procedimento || '|' || coalesce(chave, 'NULL') || '|' ||"
            " coalesce(operacao, 'NULL') || '|' || coalesce(complemento, 'NULL'), E'\\n' ORDER BY n), '')"
            " FROM public.u_telva_chamada");
    }
    void registerProcedure(int id, const char* procedure) {
        const std::string literal =
            procedure ? platform::db::quoteLiteral(QString::fromUtf8(procedure)).toStdString() : "NULL";
        exec("UPDATE telva_mat.integracao_recurso SET stored_procedure = " + literal +
             " WHERE id_integracao_recurso = " + std::to_string(id));
    }
};

TEST_F(UTelvaIntegrationTest, ExecutaRecursoProtheusCallsTheRegisteredProcedure) {
    struct Case {
        TRecursoIntegracaoProtheus recurso;
        const char* chave;
        int operacao;
        const char* complemento;
        const char* registered; // DESOSSA's registry entry, when it matters
        std::string call;
    };
    const Case cases[] = {
        {riRECLASSIFICACAO, "123", 1, "CX-9", nullptr, "reclassificacao|123|U|CX-9"},
        {riRECLASSIFICACAO, "124", 0, "", nullptr, "reclassificacao|124|I|NULL"}, // '' was NULL
        {riDESOSSA, "123", 2, "ignorado", nullptr, "desossa|123|D|NULL"},
        {riDESOSSA, "O'Brien'); DELETE FROM public.u_telva_alvo; --", 0, "", nullptr,
         "desossa|O'Brien'); DELETE FROM public.u_telva_alvo; --|I|NULL"},
        {riDESOSSA, "a$$b:c", 7, "", nullptr, "desossa|a$$b:c|NULL|NULL"},
        {riDESOSSA, "125", 1, "", "  TELVA_MAT.PRC_U_TELVA_DESOSSA ", "desossa|125|U|NULL"},
    };
    pcp::test::ScriptedMessages messages; // none expected
    for (const Case& c : cases) {
        exec("TRUNCATE public.u_telva_chamada");
        registerProcedure(1, c.registered ? c.registered : "telva_mat.prc_u_telva_desossa");
        EXPECT_TRUE(ExecutaRecursoProtheus(c.recurso, c.chave, c.operacao, c.complemento)) << c.chave;
        EXPECT_EQ(calls(), c.call);
    }
    EXPECT_EQ(messages.shown().size(), 0u);
    EXPECT_EQ(value("SELECT to_regclass('public.u_telva_alvo') IS NOT NULL"), "t");
}

TEST_F(UTelvaIntegrationTest, ExecutaRecursoProtheusOfAResourceNotRegisteredForProtheus) {
    struct Case {
        TRecursoIntegracaoProtheus recurso;
        const char* nome;
    };
    // Not registered at all; registered for another service; for a Protheus endpoint without URL.
    const Case cases[] = {{riGRUPO, "GRUPO"}, {riABATE, "ABATE"}, {riQUARTEIO, "QUARTEIO"}};
    for (const Case& c : cases) {
        pcp::test::ScriptedMessages messages;
        messages.expect(MessageKind::Information, QStringLiteral("Recurso (%1) não lozalizado no Console de "
                                                                 "Integração. Por favor verifique.")
                                                      .arg(c.nome));
        EXPECT_FALSE(ExecutaRecursoProtheus(c.recurso, "1", 0, ""));
    }
    EXPECT_EQ(calls(), "");
}

TEST_F(UTelvaIntegrationTest, ExecutaRecursoProtheusShowsWhatTheProcedureRaised) {
    db_.startTransaction();
    exec("INSERT INTO public.u_telva_alvo VALUES (1)"); // the caller's pending work
    {
        pcp::test::ScriptedMessages messages;
        messages.expect(MessageKind::Information, "Produto 123 sem cadastro no Protheus");
        EXPECT_FALSE(ExecutaRecursoProtheus(riINVENTARIO, "123", 0, ""));
    }
    EXPECT_TRUE(db_.inTransaction());
    EXPECT_EQ(calls(), "") << "the failed procedure left its row";
    db_.commit();
    EXPECT_EQ(committed("SELECT count(*) FROM public.u_telva_alvo"), "1") << "the caller's work was lost";
}

TEST_F(UTelvaIntegrationTest, ExecutaRecursoProtheusRefusesARegistryEntryThatIsNoProcedureName) {
    const char* names[] = {"x); drop table public.u_telva_alvo; --",
                           "telva_mat.prc_u_telva_desossa('1','I'); drop table public.u_telva_alvo; call x",
                           "telva_mat.prc u",
                           "a.b.c.d",
                           "1prc",
                           "telva_mat.",
                           "\"telva_mat\".prc",
                           "prc--",
                           ""};
    for (const char* name : names) {
        registerProcedure(1, *name ? name : nullptr);
        pcp::test::ScriptedMessages messages;
        messages.expect(MessageKind::Information,
                        QStringLiteral("Procedimento inválido (%1) no Console de Integração.").arg(name));
        EXPECT_FALSE(ExecutaRecursoProtheus(riDESOSSA, "1", 0, "")) << name;
    }
    EXPECT_EQ(value("SELECT to_regclass('public.u_telva_alvo') IS NOT NULL"), "t");
    EXPECT_EQ(calls(), "");
}

TEST_F(UTelvaIntegrationTest, IntegracaoProtheusAtivaNeedsAProtheusEndpointWithURL) {
    EXPECT_TRUE(IntegracaoProtheusAtiva());
    exec("UPDATE telva_mat.integracao_api SET url = NULL WHERE id_integracao_api = 1");
    EXPECT_FALSE(IntegracaoProtheusAtiva());
    exec("UPDATE telva_mat.integracao_api SET url = 'x' WHERE id_integracao_api = 3");
    EXPECT_TRUE(IntegracaoProtheusAtiva()) << "name matched in any case";
}

TEST_F(UTelvaIntegrationTest, RecursoIntegracaoExisteMatchesNamesInAnyCaseOnEndpointsWithURL) {
    struct Case {
        const char* api;
        const char* recurso;
        bool exists;
    };
    const Case cases[] = {
        {"BrevandoWebhooks", "OrdemProducao", true},
        {"brevando", "ORDEMPRODUCAO", true},
        {"BrevandoWebhooks", "Reclassificacao", false}, // registered on an endpoint without URL
        {"BrevandoWebhooks", "Inexistente", false},
        {"Protheus", "OrdemProducao", false},
        {"Protheus", "desossa", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RecursoIntegracaoExiste(c.api, c.recurso), c.exists) << c.api << " / " << c.recurso;
}

TEST_F(UTelvaIntegrationTest, LayoutAtivoIsTheFlagOrZero) {
    exec("DELETE FROM telva_ven.layout_exp;"
         "INSERT INTO telva_ven.layout_exp (id_layout_exp, descricao, ativo) VALUES (10, 'Caixa', 1), (11, "
         "'Antiga', 0)");
    EXPECT_EQ(LayoutAtivo(10), 1.0);
    EXPECT_EQ(LayoutAtivo(11), 0.0);
    EXPECT_EQ(LayoutAtivo(99), 0.0);
}

} // namespace
