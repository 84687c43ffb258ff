// The conversion of data-set rows to the integration documents' JSON: each field kind with a
// value and with null, keys, empty data sets and the conversion's errors.
#include "integration/dataset_converter.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>

#include <optional>

using nlohmann::ordered_json;
using pcp::JsonFieldKind;
using pcp::TDataSetConverter;
using platform::db::Query;

namespace {

// Each test runs a SELECT of constants or generated rows, hands the open query to a converter and
// compares the JSON as text. The connection is opened anew for each test and lent to db_ as a raw
// pointer, so a test needs no demo data and leaves none behind.
class ConverterTest : public ::testing::Test {
protected:
    void SetUp() override {
        conn_ = pcp::test::connect();
        db_.attach(conn_.get());
    }
    // db_ lets go of the borrowed pointer here, while conn_ still holds the connection; conn_
    // closes it later, when the fixture is destroyed.
    void TearDown() override { db_.detach(); }

    void open(Query& q, const QString& sql) {
        q.setSql({sql});
        q.open();
    }

    pcp::test::PgConnPtr conn_;
    platform::db::Database db_{QStringLiteral("Data_Base")};
};

TEST_F(ConverterTest, EachFieldKindWithAValueAndWithNull) {
    struct Case {
        const char* expression;
        std::optional<JsonFieldKind> kind; // none: the kind of the field's type
        ordered_json expected;
    };
    // With no kind given, the column type decides what null becomes: "" for varchar, false for
    // boolean, null for date and numeric. Currency gives text with a decimal comma and two to four
    // places, so 1234.5 becomes "1234,50" and 2.123456 is rounded to "2,1235".
    const Case cases[] = {
        {"'Picanha'::varchar", {}, "Picanha"},
        {"NULL::varchar", {}, ""},
        {"NULL::date", {}, nullptr},
        {"date '2025-11-05'", {}, "2025-11-05"},
        {"timestamp '2025-11-05 14:03:09'", {}, "2025-11-05 14:03:09"},
        {"timestamp '2025-11-05 14:03:09'", JsonFieldKind::Date, "2025-11-05"},
        {"timestamp '2025-11-05 14:03:09'", JsonFieldKind::Time, "14:03:09"},
        {"NULL::timestamp", JsonFieldKind::DateTime, nullptr},
        {"NULL::timestamp", JsonFieldKind::Time, nullptr},
        // numbers: a decimal keeps null, a float and an integer read it as 0
        {"352.000::numeric(15,3)", {}, 352},
        {"173.66::numeric", JsonFieldKind::Decimal, 173.66},
        {"NULL::numeric", {}, nullptr},
        {"NULL::numeric", JsonFieldKind::Decimal, nullptr},
        {"NULL::numeric", JsonFieldKind::Float, 0},
        {"NULL::numeric", JsonFieldKind::Integer, 0},
        {"810001::numeric(10)", JsonFieldKind::Integer, 810001},
        {"-1.5::float8", JsonFieldKind::Float, -1.5},
        {"1234.5::numeric", JsonFieldKind::Currency, "1234,50"},
        {"2.123456::numeric", JsonFieldKind::Currency, "2,1235"},
        {"NULL::numeric", JsonFieldKind::Currency, nullptr},
        {"true", {}, true},
        {"NULL::boolean", {}, false},
        {"1::integer", JsonFieldKind::BooleanInteger, 1},
        {"false", JsonFieldKind::BooleanInteger, 0},
        {"NULL::integer", JsonFieldKind::BooleanInteger, 0},
        {"'\\x0001ff'::bytea", {}, ordered_json::array({0, 1, 255})},
        {"NULL::bytea", {}, ordered_json::array()},
    };
    for (const Case& c : cases) {
        Query q;
        open(q, QStringLiteral("SELECT %1 \"valor\"").arg(QString::fromUtf8(c.expression)));
        TDataSetConverter conv(&q);
        // The column is called valor and the kind is set for VALOR, so the cases with a kind pass
        // only if the name is matched without regard to case.
        if (c.kind) conv.Kind(QStringLiteral("VALOR"), *c.kind);
        const auto object = conv.AsJSONObject();
        // The object is dereferenced just below, so a missing one has to end the test here.
        ASSERT_TRUE(object) << c.expression;
        // Text is compared because JSON equality would take 352 and 352.0 as equal; the dump shows
        // that numeric 352.000 arrives as the integer 352.
        EXPECT_EQ(object->dump(), ordered_json({{"valor", c.expected}}).dump()) << c.expression;
    }
}

TEST_F(ConverterTest, KeysAreTheFieldNamesInLowerCaseInFieldOrder) {
    Query q;
    // Quoted names keep their capitals in PostgreSQL, so the lowering is left to the converter,
    // accented letters included. The columns are not in alphabetical order, which would show up a
    // sorting JSON type.
    open(q, QStringLiteral("SELECT 2 \"Codigo\", 'x' \"DESCRIÇÃO\", 1 \"almoxarifado\""));
    EXPECT_EQ(TDataSetConverter(&q).AsJSONObject()->dump(),
              R"({"codigo":2,"descrição":"x","almoxarifado":1})");
}

TEST_F(ConverterTest, ArrayHasEveryRowAndLeavesTheCursorWhereItWas) {
    Query q;
    open(q, QStringLiteral("SELECT g \"n\", 'r' || g \"r\" FROM generate_series(1, 3) g ORDER BY g"));
    // Moves from the first row to the second, so that an array starting at the cursor would lack
    // r1 and a cursor left at either end would be noticed.
    q.next();
    const auto rows = TDataSetConverter(&q).AsJSONArray();
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->dump(), R"([{"n":1,"r":"r1"},{"n":2,"r":"r2"},{"n":3,"r":"r3"}])");
    EXPECT_EQ(q.recNo(), 2);
    EXPECT_EQ(TDataSetConverter(&q).AsJSONObject()->dump(), R"({"n":2,"r":"r2"})");
}

TEST_F(ConverterTest, AnEmptyDataSetGivesNoObjectAndNoArray) {
    Query q;
    open(q, QStringLiteral("SELECT 1 \"n\" WHERE false"));
    EXPECT_FALSE(TDataSetConverter(&q).AsJSONObject());
    EXPECT_FALSE(TDataSetConverter(&q).AsJSONArray());

    // so a payload built from it has no member (not null, not an empty array)
    ordered_json payload = {{"documento", "OP"}};
    if (auto rows = TDataSetConverter(&q).AsJSONArray()) payload["insumos_gerais"] = *rows;
    EXPECT_EQ(payload.dump(), R"({"documento":"OP"})");
}

TEST_F(ConverterTest, ErrorsWithoutADataSetAndForAKindTheFieldCannotGive) {
    TDataSetConverter none;
    try {
        none.AsJSONArray();
        FAIL() << "no error without a data set";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "DataSet Uninformed.");
    }

    Query q;
    open(q, QStringLiteral("SELECT 'x' \"Texto\""));
    TDataSetConverter conv(&q);
    // The kind is accepted here without a check; the mismatch comes out only when the row is
    // converted, which is why this call stands outside the try.
    conv.Kind(QStringLiteral("texto"), JsonFieldKind::Integer);
    try {
        conv.AsJSONObject();
        FAIL() << "an integer read from a text column";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Cannot find type for field \"texto\"");
    }
}

} // namespace
