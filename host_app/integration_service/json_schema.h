#pragma once
// Checks a JSON document against a JSON Schema, for the subset the integration documents use:
// type, properties, required, items, enum and additionalProperties. Other keywords are
// ignored. One pass over the document; stops at the first difference.
#include <nlohmann/json.hpp>

#include <string>

namespace pcp::integration_service {

// Empty when the document fits the schema; else where it does not and why, as
// "/dados/itens/0/peso: deve ser do tipo number".
std::string checkSchema(const nlohmann::ordered_json& schema, const nlohmann::ordered_json& document);

} // namespace pcp::integration_service
