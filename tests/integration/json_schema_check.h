#pragma once
// The documents checked against their JSON Schema by the stand-in service's own checker, so the
// tests and the service accept the same documents. Empty when the document conforms; else the
// first place it does not, "<path>: <what>".
#include "host_app/integration_service/json_schema.h"

#include <string>
#include <vector>

namespace pcp::test {

inline std::vector<std::string> schemaViolations(const nlohmann::ordered_json& schema,
                                                 const nlohmann::ordered_json& document) {
    const std::string e = pcp::integration_service::checkSchema(schema, document);
    if (e.empty()) return {};
    return {e};
}

} // namespace pcp::test
