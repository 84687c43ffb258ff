#pragma once
// A test of the U_TELVA routines: the library's "Data_Base" attached to a session of the
// suite database, as the host hands it over.
#include "platform/db/database.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>

#include <string>

namespace pcp::test {

class UTelvaTest : public ::testing::Test {
protected:
    void SetUp() override {
        host_ = connect();
        db_.attach(host_.get());
    }
    void TearDown() override { db_.detach(); }

    // In the library's own session (so its session-private rows and open transaction count).
    void exec(const std::string& sql) { execSql(host_.get(), sql); }
    std::string value(const std::string& sql) { return queryValue(host_.get(), sql); }
    // As another session sees it: committed rows only.
    static std::string committed(const std::string& sql) {
        auto other = connect();
        return queryValue(other.get(), sql);
    }

    PgConnPtr host_;
    platform::db::Database db_{QStringLiteral("Data_Base")};
};

} // namespace pcp::test
