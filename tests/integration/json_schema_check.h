#pragma once
// Checks a JSON document against a JSON Schema written in the subset the integration documents
// use (draft 2020-12: type, properties, required, items, enum, additionalProperties). Returns
// one line per violation, "<path>: <what>"; empty when the document conforms.
#include <nlohmann/json.hpp>

#include <cmath>
#include <string>
#include <vector>

namespace pcp::test {

inline bool matchesType(const nlohmann::ordered_json& v, const std::string& type) {
    if (type == "object") return v.is_object();
    if (type == "array") return v.is_array();
    if (type == "string") return v.is_string();
    if (type == "boolean") return v.is_boolean();
    if (type == "null") return v.is_null();
    if (type == "number") return v.is_number();
    if (type == "integer")
        return v.is_number_integer() ||
               (v.is_number_float() && std::trunc(v.get<double>()) == v.get<double>());
    return false;
}

inline void checkSchema(const nlohmann::ordered_json& schema, const nlohmann::ordered_json& v,
                        const std::string& path, std::vector<std::string>& errors) {
    if (schema.contains("type")) {
        const auto& t = schema["type"];
        bool ok = false;
        if (t.is_string())
            ok = matchesType(v, t.get<std::string>());
        else
            for (const auto& one : t)
                ok = ok || matchesType(v, one.get<std::string>());
        if (!ok) {
            errors.push_back(path + ": " + v.dump() + " is not of type " + t.dump());
            return;
        }
    }
    if (schema.contains("enum")) {
        bool found = false;
        for (const auto& e : schema["enum"])
            found = found || e == v;
        if (!found) errors.push_back(path + ": " + v.dump() + " is not one of " + schema["enum"].dump());
    }
    if (v.is_object()) {
        const auto props = schema.value("properties", nlohmann::ordered_json::object());
        for (const auto& r : schema.value("required", nlohmann::ordered_json::array()))
            if (!v.contains(r.get<std::string>())) errors.push_back(path + ": missing " + r.dump());
        for (auto it = v.begin(); it != v.end(); ++it) {
            if (props.contains(it.key()))
                checkSchema(props[it.key()], it.value(), path + "/" + it.key(), errors);
            else if (schema.contains("additionalProperties") && schema["additionalProperties"] == false)
                errors.push_back(path + ": unexpected member \"" + it.key() + "\"");
        }
    }
    if (v.is_array() && schema.contains("items"))
        for (size_t i = 0; i < v.size(); ++i)
            checkSchema(schema["items"], v[i], path + "/" + std::to_string(i), errors);
}

inline std::vector<std::string> schemaViolations(const nlohmann::ordered_json& schema,
                                                 const nlohmann::ordered_json& document) {
    std::vector<std::string> errors;
    checkSchema(schema, document, "", errors);
    return errors;
}

} // namespace pcp::test
