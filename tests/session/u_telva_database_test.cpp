// The U_TELVA routines that read and write the database, against the suite database.
#include "platform/db/database.h"
#include "session/u_telva.h"
#include "tests/session/u_telva_fixture.h"

#include <QBuffer>
#include <QImage>

using namespace pcp;
using platform::db::DbError;
using platform::db::FieldType;

namespace {

// Fixture with two companies that differ where the routines could go wrong. Company 7 has accented
// letters, a SIF and no trade name; company 8 has an apostrophe in both names and no SIF. Layouts
// 10 and 11 belong to 7 and layout 12 to 8, which gives the lookups a join to test.
class UTelvaDatabaseTest : public pcp::test::UTelvaTest {
protected:
    void SetUp() override {
        UTelvaTest::SetUp();
        // Layouts are deleted before the companies they refer to and inserted after them. The
        // configuration row is created if absent and the log switch set to 0, so nothing depends
        // on what an earlier test left.
        exec(R"(
            DELETE FROM telva_ven.layout_exp;
            DELETE FROM telva_fis.empresa;
            INSERT INTO telva_fis.empresa (codigo_empresa, razao_social, nome_fantasia, uf, sif) VALUES
                (7, 'Frigorífico Vale do Taquari Ltda', NULL, 'RS', 1234),
                (8, 'Comércio O''Brien S.A.', 'O''Brien', 'SC', NULL);
            INSERT INTO telva_ven.layout_exp (id_layout_exp, descricao, codigo_empresa, ativo) VALUES
                (10, 'Etiqueta caixa', 7, 1), (11, 'Etiqueta antiga', 7, 0), (12, 'Etiqueta filial', 8, 1);
            INSERT INTO telva.config_telva (id_config_telva) VALUES (1) ON CONFLICT DO NOTHING;
            UPDATE telva.config_telva SET ativa_log_auditoria = 0;)");
    }

    // NUMERO|DATA|CARACTER of the session's rows under the key, one line each ("-" for null).
    std::string clausulaIn(int chave) {
        // Has to run on the connection that inserted the rows, because another session does not
        // see them. No rows under the key gives "" and not null.
        return value(
            "SELECT coalesce(string_agg(coalesce(numero::text, '-') || '|' ||"
            " coalesce(to_char(data, 'YYYY-MM-DD HH24:MI:SS'), '-') || '|' || coalesce(caracter, '-'),"
            " E'\\n' ORDER BY numero, data, caracter), '') FROM telva.clausula_in WHERE chave = " +
            std::to_string(chave));
    }
};

TEST_F(UTelvaDatabaseTest, NomeEmpresaOfNoCompanyIsAllWithoutAskingTheDatabase) {
    for (double codigo : {0.0, -1.0}) {
        // The counter is read before the call and compared after it: an unchanged count shows that
        // no statement was sent, which the returned text alone could not.
        const quint64 before = db_.roundTrips();
        EXPECT_EQ(NomeEmpresa(codigo), "<Todas>");
        EXPECT_EQ(db_.roundTrips(), before) << codigo;
    }
}

TEST_F(UTelvaDatabaseTest, NomeEmpresaIsTheCompanysNameInUpperCase) {
    // Upper-casing must cover accented letters too (í becomes Í). The name is razao_social:
    // company 8 yields its full name and not the trade name O'Brien. An unknown code gives an
    // empty string, not an error.
    EXPECT_EQ(NomeEmpresa(7), "FRIGORÍFICO VALE DO TAQUARI LTDA");
    EXPECT_EQ(NomeEmpresa(8), "COMÉRCIO O'BRIEN S.A.");
    EXPECT_EQ(NomeEmpresa(99), "");
}

TEST_F(UTelvaDatabaseTest, LogotipoEmpresaIsTheCurrentCompanysImageOrNone) {
    // PNG is lossless, so the size and the colour of a single pixel can be compared exactly after
    // the round trip through the database.
    QImage logo(24, 12, QImage::Format_RGB32);
    logo.fill(Qt::darkRed);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(logo.save(&buffer, "PNG"));
    // The image travels as hex text inside the statement and decode() turns it back into bytes.
    // Company 8 gets bytes that no image format recognises.
    exec("UPDATE telva_fis.empresa SET logotipo = decode('" + png.toHex().toStdString() +
         "', 'hex') WHERE codigo_empresa = 7;"
         "UPDATE telva_fis.empresa SET logotipo = 'not an image' WHERE codigo_empresa = 8");

    // The current company is state of the database session, so this check must come before the
    // first set_empresa call. No company, unreadable bytes and a null logo all end in a null image
    // and none of them throws.
    EXPECT_TRUE(LogotipoEmpresa().isNull()) << "no current company yet";
    exec("SELECT telva.pkg_telva__set_empresa(7)");
    const QImage read = LogotipoEmpresa();
    ASSERT_FALSE(read.isNull());
    EXPECT_EQ(read.size(), QSize(24, 12));
    EXPECT_EQ(read.pixelColor(3, 3), QColor(Qt::darkRed));
    exec("SELECT telva.pkg_telva__set_empresa(8)");
    EXPECT_TRUE(LogotipoEmpresa().isNull()) << "unreadable bytes";
    exec("UPDATE telva_fis.empresa SET logotipo = NULL WHERE codigo_empresa = 8");
    EXPECT_TRUE(LogotipoEmpresa().isNull()) << "no logo";
}

TEST_F(UTelvaDatabaseTest, UsuarioBancoIsTheLoginEvenUnderTheApplicationRole) {
    // session_user is the login that connected, while current_user follows SET ROLE. The two would
    // differ in the second half of this test, where the login must still be reported. The numeric
    // code is the oid of that same login's role.
    EXPECT_EQ(UsuarioBanco().toStdString(), value("SELECT upper(session_user)"));
    EXPECT_EQ(CodigoUsuarioBanco(),
              std::stoi(value("SELECT oid FROM pg_roles WHERE rolname = session_user")));

    // The suite's connection is released before the planner's is attached, since db_ works on one
    // connection at a time.
    db_.detach();
    auto planner = pcp::test::connect("planejador1");
    pcp::test::execSql(planner.get(), "SET ROLE telva_user");
    db_.attach(planner.get());
    EXPECT_EQ(UsuarioBanco(), "PLANEJADOR1");
    EXPECT_EQ(CodigoUsuarioBanco(),
              std::stoi(value("SELECT oid FROM pg_roles WHERE rolname = 'planejador1'")));
    // planner closes its connection when the test body ends, while db_ lives on in the fixture, so
    // db_ has to let go first.
    db_.detach();
}

TEST_F(UTelvaDatabaseTest, EmpresaAtualIsTheSessionsCompanyAsAnInteger) {
    EXPECT_EQ(EmpresaAtual(), QVariant(0)) << "none chosen yet";
    exec("SELECT telva.pkg_telva__set_empresa(7)");
    const QVariant empresa = EmpresaAtual();
    // The type is checked on its own because QVariant compares numbers by value: a double 7.0
    // would equal 7 and slip through a plain comparison.
    EXPECT_EQ(empresa.typeId(), QMetaType::Int);
    EXPECT_EQ(empresa.toInt(), 7);
}

TEST_F(UTelvaDatabaseTest, DataHoraServidorIsTheServerClockToTheSecond) {
    db_.startTransaction();
    exec("SELECT pg_sleep(1.1)"); // inside a transaction: a clock stopped at its start would lag
    const QDateTime server = DataHoraServidor();
    // The reference comes from the same server and is cut to whole seconds as well, so neither the
    // client's clock nor fractions of a second enter the comparison.
    const QDateTime now = QDateTime::fromString(
        QString::fromStdString(value("SELECT to_char(clock_timestamp(), 'YYYY-MM-DD HH24:MI:SS')")),
        QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // Ends the transaction before the ASSERT below, which would leave the test with it still open
    // if it failed.
    db_.rollback();
    ASSERT_TRUE(server.isValid());
    EXPECT_EQ(server.time().msec(), 0);
    // The two readings may fall on either side of a full second, hence the tolerance of one.
    EXPECT_LE(std::abs(server.secsTo(now)), 1)
        << server.toString().toStdString() << " / " << now.toString().toStdString();
}

TEST_F(UTelvaDatabaseTest, BuscaValorReadsTheFirstColumnOrNull) {
    struct Case {
        const char* tabela;
        const char* campo;
        const char* chave;
        QVariant valor;
        const char* filtro;
        QVariant expected; // invalid: Null
    };
    // Text comes back in its stored case. The filter is an extra condition: company 7 is in RS, so
    // asking for SC finds nothing. The table argument may name several tables, joined through the
    // filter: layout 12 belongs to company 8 in SC and is found, layout 10 belongs to company 7 in
    // RS and is not.
    const Case cases[] = {
        {"TELVA_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", 7.0, "",
         QString("Frigorífico Vale do Taquari Ltda")},
        {"TELVA_FIS.EMPRESA", "SIF", "CODIGO_EMPRESA", 7, "UF = 'RS'", 1234.0},
        {"TELVA_FIS.EMPRESA", "SIF", "CODIGO_EMPRESA", 7, "UF = 'SC'", QVariant()},
        {"TELVA_FIS.EMPRESA", "SIF", "CODIGO_EMPRESA", 99, "", QVariant()},
        // Text a user typed goes only as the value, bound, whatever it holds.
        {"TELVA_FIS.EMPRESA", "CODIGO_EMPRESA", "NOME_FANTASIA", QString("O'Brien"), "", 8.0},
        {"TELVA_FIS.EMPRESA E, TELVA_VEN.LAYOUT_EXP L", "L.DESCRICAO", "L.ID_LAYOUT_EXP", 12.0,
         "L.CODIGO_EMPRESA = E.CODIGO_EMPRESA AND E.UF = 'SC'", QString("Etiqueta filial")},
        {"TELVA_FIS.EMPRESA E, TELVA_VEN.LAYOUT_EXP L", "L.DESCRICAO", "L.ID_LAYOUT_EXP", 10.0,
         "L.CODIGO_EMPRESA = E.CODIGO_EMPRESA AND E.UF = 'SC'", QVariant()},
    };
    for (const Case& c : cases) {
        const QVariant v = BuscaValor(c.tabela, c.campo, c.chave, c.valor, c.filtro);
        SCOPED_TRACE(std::string(c.campo) + " by " + c.chave + " = " + c.valor.toString().toStdString());
        // An invalid QVariant in the table stands for an expected null, which is how a lookup
        // without a matching row answers.
        if (!c.expected.isValid()) {
            EXPECT_TRUE(v.isNull()) << v.toString().toStdString();
        } else {
            EXPECT_EQ(v, c.expected);
        }
    }
}

TEST_F(UTelvaDatabaseTest, BuscaRegistroGivesOneTextParameterPerColumn) {
    const auto registro =
        BuscaRegistro("TELVA_FIS.EMPRESA", "CODIGO_EMPRESA, RAZAO_SOCIAL, NOME_FANTASIA, SIF",
                      "CODIGO_EMPRESA", 7.0, "UF = 'RS'");
    ASSERT_NE(registro, nullptr);
    struct Expected {
        const char* name;
        FieldType type;
        QString text;
    };
    // Each parameter keeps the type of its column but carries its value as text: the number 7
    // becomes "7", without decimals. The null trade name becomes an empty string, so a caller
    // cannot tell it from an empty text.
    const Expected expected[] = {{"codigo_empresa", FieldType::Float, "7"},
                                 {"razao_social", FieldType::String, "Frigorífico Vale do Taquari Ltda"},
                                 {"nome_fantasia", FieldType::String, ""},
                                 {"sif", FieldType::Float, "1234"}};
    ASSERT_EQ(registro->count(), 4);
    for (int i = 0; i < 4; ++i) {
        const platform::db::Param& p = (*registro)[i];
        EXPECT_EQ(p.name(), expected[i].name);
        EXPECT_EQ(p.dataType(), expected[i].type) << expected[i].name;
        EXPECT_EQ(p.value().typeId(), QMetaType::QString) << expected[i].name;
        EXPECT_EQ(p.value().toString(), expected[i].text) << expected[i].name;
    }
    // Names are stored in lower case, yet the lookup by name accepts upper case.
    EXPECT_EQ(registro->byName("RAZAO_SOCIAL").asString(), "Frigorífico Vale do Taquari Ltda");

    // No matching row gives a null pointer and not an empty list, whether the filter or the key
    // rules it out. Callers must test it before use.
    EXPECT_EQ(BuscaRegistro("TELVA_FIS.EMPRESA", "CODIGO_EMPRESA", "CODIGO_EMPRESA", 7.0, "UF = 'SC'"),
              nullptr);
    EXPECT_EQ(BuscaRegistro("TELVA_FIS.EMPRESA", "CODIGO_EMPRESA", "CODIGO_EMPRESA", 99.0), nullptr);
}

TEST_F(UTelvaDatabaseTest, LeConfiguracaoReadsTheOneRowOrNull) {
    exec("UPDATE telva.config_telva SET ativa_log_auditoria = 1, versao_controle_estoque = 2,"
         " utiliza_rendimento = NULL");
    EXPECT_EQ(LeConfiguracao("ativa_log_auditoria"), QVariant(1.0));
    // The column name is accepted in either case.
    EXPECT_EQ(LeConfiguracao("VERSAO_CONTROLE_ESTOQUE"), QVariant(2.0));
    EXPECT_TRUE(LeConfiguracao("utiliza_rendimento").isNull());

    // A missing row reads as null, just like a null column. The deletion is rolled back so that
    // the configuration row is still there afterwards.
    db_.startTransaction();
    exec("DELETE FROM telva.config_telva");
    EXPECT_TRUE(LeConfiguracao("ativa_log_auditoria").isNull());
    db_.rollback();
}

TEST_F(UTelvaDatabaseTest, ProximoSequencialTakesTheNextValueOfTheTrimmedName) {
    // Dropped and created anew so that the first value is 41 on every run, since a sequence keeps
    // its position between runs.
    exec("DROP SEQUENCE IF EXISTS public.sq_u_telva; CREATE SEQUENCE public.sq_u_telva START 41");
    EXPECT_EQ(ProximoSequencial("  public.sq_u_telva "), 41.0);
    // The upper-case name reaches the same sequence, which therefore goes on to 42.
    EXPECT_EQ(ProximoSequencial("PUBLIC.SQ_U_TELVA"), 42.0)
        << "names in upper case, as the callers write them";
}

TEST_F(UTelvaDatabaseTest, ProximoSequencialOfAnythingButASequenceNameFailsAndRunsNothing) {
    exec("DROP SEQUENCE IF EXISTS public.sq_u_telva; CREATE SEQUENCE public.sq_u_telva START 41;"
         "DROP TABLE IF EXISTS public.u_telva_alvo; CREATE TABLE public.u_telva_alvo (id int)");
    struct Case {
        QString sequence;
        QString message;
    };
    // The whole text is taken as one name, even with a quote or a second statement in it, and so
    // is reported as a sequence that does not exist. The message quotes the name after trimming,
    // as the first case shows.
    const Case cases[] = {
        {"  SQ_NAO_EXISTE ", "Sequence SQ_NAO_EXISTE não existe!"},
        {"public.sq_u_telva'x", "Sequence public.sq_u_telva'x não existe!"},
        {"public.sq_u_telva'); select nextval('public.sq_u_telva",
         "Sequence public.sq_u_telva'); select nextval('public.sq_u_telva não existe!"},
        {"public.sq_u_telva; drop table public.u_telva_alvo",
         "Sequence public.sq_u_telva; drop table public.u_telva_alvo não existe!"},
    };
    // Inside a transaction, as the screens call it: a failure must leave the transaction usable.
    db_.startTransaction();
    for (const Case& c : cases) {
        try {
            ProximoSequencial(c.sequence);
            ADD_FAILURE() << "no error for " << c.sequence.toStdString();
        } catch (const DbError& e) {
            // The message must be the same through both accessors, with what() giving it as UTF-8.
            EXPECT_EQ(e.message(), c.message);
            EXPECT_EQ(QString::fromUtf8(e.what()), c.message);
        }
    }
    // PostgreSQL does not take back a sequence value on rollback or error, so receiving the
    // starting value 41 proves that none of the failed calls drew one. It also shows that the
    // transaction still accepts statements.
    EXPECT_EQ(ProximoSequencial("public.sq_u_telva"), 41.0) << "no call advanced the sequence";
    db_.commit();
    EXPECT_EQ(committed("SELECT to_regclass('public.u_telva_alvo') IS NOT NULL"), "t");
}

TEST_F(UTelvaDatabaseTest, InsereClausulaInPutsEachTypeInItsColumn) {
    struct Case {
        QVariant valor;
        std::string row;
    };
    // Numbers go to numero, dates to data and text to caracter, with the other two left null. The
    // float cases check that digits survive: 1234567.125 is not rounded and 0.000001 does not turn
    // into zero. A date without a time is stored as midnight.
    const Case cases[] = {
        {QVariant::fromValue<short>(3), "3|-|-"},
        {QVariant(42), "42|-|-"},
        {QVariant(1.5f), "1.5|-|-"},
        {QVariant(1234567.125), "1234567.125|-|-"},
        {QVariant(0.000001), "0.000001|-|-"},
        {QVariant::fromValue<uchar>(200), "200|-|-"},
        {QVariant(QDate(2026, 3, 5)), "-|2026-03-05 00:00:00|-"}, // 5 March, not 3 May
        {QVariant(QDateTime(QDate(2026, 12, 31), QTime(23, 59, 58))), "-|2026-12-31 23:59:58|-"},
        {QVariant(QString("Picanha d'Ouro")), "-|-|Picanha d'Ouro"},
    };
    for (const Case& c : cases) {
        // Clears the key so that clausulaIn() shows this case's row alone.
        LimpaClausulaIn(11);
        InsereClausulaIn(11, c.valor);
        EXPECT_EQ(clausulaIn(11), c.row) << c.valor.typeName();
    }
}

TEST_F(UTelvaDatabaseTest, InsereClausulaInRefusesOtherTypesBeforeTouchingTheDatabase) {
    // Refusal goes by the exact type and not by whether the value would fit: 5 is accepted as an
    // int but refused as a qint64 or an unsigned int. A null is refused even when it has the type
    // double.
    const QVariant invalid[] = {QVariant(true),
                                QVariant(),
                                QVariant(QMetaType::fromType<double>()),
                                QVariant::fromValue<qint64>(5),
                                QVariant(5u),
                                QVariant(QByteArray("5")),
                                QVariant(QTime(10, 0))};
    for (const QVariant& v : invalid) {
        // An equal count afterwards shows that the type is checked before anything is sent, so a
        // refusal cannot disturb a transaction in progress.
        const quint64 before = db_.roundTrips();
        try {
            InsereClausulaIn(11, v);
            ADD_FAILURE() << "accepted " << v.typeName();
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(QString::fromUtf8(e.what()), "Tipo de dado inválido!") << v.typeName();
        }
        EXPECT_EQ(db_.roundTrips(), before) << v.typeName();
    }
    EXPECT_EQ(clausulaIn(11), "");
}

TEST_F(UTelvaDatabaseTest, LimpaClausulaInEmptiesOnlyItsKey) {
    InsereClausulaIn(11, 1);
    InsereClausulaIn(11, 2);
    InsereClausulaIn(99, QString("A"));
    LimpaClausulaIn(11);
    EXPECT_EQ(clausulaIn(11), "");
    EXPECT_EQ(clausulaIn(99), "-|-|A");
}

TEST_F(UTelvaDatabaseTest, ClausulaInListsAreOnlyTheSessionsOwn) {
    InsereClausulaIn(11, 5);
    auto other = pcp::test::connect();
    // The second session uses the same key on purpose. Neither sees the other's number, and
    // emptying key 11 here leaves the 6 over there, so keys need to be unique only within a
    // session.
    pcp::test::execSql(other.get(), "INSERT INTO telva.clausula_in (chave, numero) VALUES (11, 6)");
    EXPECT_EQ(clausulaIn(11), "5|-|-");
    LimpaClausulaIn(11);
    EXPECT_EQ(
        pcp::test::queryValue(other.get(), "SELECT string_agg(numero::text, ',') FROM telva.clausula_in"),
        "6");
}

TEST_F(UTelvaDatabaseTest, LeParametrosSessaoReadsTheHostsParametersOnce) {
    // The n_value numbers differ from the insertion order, which shows that the result is sorted
    // by them. Each *BDE* is removed wherever it stands, so *BDE*A*BDE*B becomes AB, and a null
    // c_value leaves nothing after the equals sign. OUTRO lacks the mark and is skipped although
    // its number is the lowest.
    exec(R"(INSERT INTO telva.telva_session (name, n_value, c_value) VALUES
                ('*BDE*LANGUAGE', 2, '3'),
                ('*BDE*SERVER NAME', 1, 'X'),
                ('*BDE*A*BDE*B', 4, NULL),
                ('*BDE*DEFAULT COMPANY', 3, '5'),
                ('OUTRO', 0, 'fica'))");
    EXPECT_EQ(LeParametrosSessao(), "SERVER NAME=X\nLANGUAGE=3\nDEFAULT COMPANY=5\nAB=");
    // Reading also deletes the rows it returned, which is why the second call yields an empty
    // string, while the unrelated row stays.
    EXPECT_EQ(value("SELECT string_agg(name, ',') FROM telva.telva_session"), "OUTRO");
    EXPECT_EQ(LeParametrosSessao(), "");
}

} // namespace
