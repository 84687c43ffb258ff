/*
 * Checks a JSON document against a schema and reports the first mismatch as text, or an empty
 * string when it fits. The check calls itself for each member and element, passing down the path
 * that the message will name. It reads type, enum, required, properties, additionalProperties and
 * items; other keywords have no effect.
 */
#include "host_app/integration_service/json_schema.h"

#include <cmath>

namespace pcp::integration_service {
namespace {

using json = nlohmann::ordered_json;

bool hasType(const json& value, const std::string& type) {
    if (type == "object") return value.is_object();
    if (type == "array") return value.is_array();
    if (type == "string") return value.is_string();
    if (type == "boolean") return value.is_boolean();
    if (type == "null") return value.is_null();
    if (type == "number") return value.is_number();
    // A float without a fraction is an integer too: 3.0 fits and 3.5 does not. The finite test is
    // needed because infinity equals its own floor.
    if (type == "integer") {
        if (value.is_number_integer()) return true;
        if (!value.is_number_float()) return false;
        const double d = value.get<double>();
        return std::isfinite(d) && std::floor(d) == d;
    }
    // An unknown type name fits no value.
    return false;
}

// A JSON pointer segment: "~" and "/" escaped.
std::string segment(const std::string& key) {
    std::string out;
    // One pass over the original characters, so an inserted "~" is not escaped again: "a/b" gives
    // "a~1b" and "~1" gives "~01".
    for (char c : key) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

std::string check(const json& schema, const json& value, const std::string& where) {
    // The root has an empty path and is shown as "/". Children extend `where`, not `at`, or their
    // paths would begin with "//".
    const std::string at = where.empty() ? "/" : where;
    // A boolean schema decides alone: true accepts any value, false refuses it.
    if (schema.is_boolean()) return schema.get<bool>() ? std::string() : at + ": não é permitido";
    if (!schema.is_object()) return {};

    if (auto t = schema.find("type"); t != schema.end()) {
        bool fits = false;
        std::string names;
        if (t->is_string()) {
            fits = hasType(value, t->get<std::string>());
            names = t->get<std::string>();
        } else if (t->is_array()) {
            // One matching name is enough; all the names go into the message, as in "string ou
            // null".
            for (const json& one : *t) {
                if (!one.is_string()) continue;
                fits = fits || hasType(value, one.get<std::string>());
                names += (names.empty() ? "" : " ou ") + one.get<std::string>();
            }
        }
        if (!fits) return at + ": deve ser do tipo " + names;
    }
    if (auto e = schema.find("enum"); e != schema.end() && e->is_array()) {
        bool found = false;
        for (const json& option : *e)
            found = found || option == value;
        if (!found) return at + ": valor " + value.dump() + " fora de " + e->dump();
    }
    if (value.is_object()) {
        // Only presence counts here: a required field holding null passes and is left to its own
        // schema.
        if (auto r = schema.find("required"); r != schema.end() && r->is_array())
            for (const json& name : *r)
                if (name.is_string() && !value.contains(name.get<std::string>()))
                    return at + ": falta o campo \"" + name.get<std::string>() + "\"";
        const auto props = schema.find("properties");
        const auto extra = schema.find("additionalProperties");
        for (const auto& [key, member] : value.items()) {
            const std::string path = where + "/" + segment(key);
            if (props != schema.end() && props->is_object() && props->contains(key)) {
                // A declared member is checked by its own schema alone; additionalProperties
                // applies just to the others.
                if (std::string e = check((*props)[key], member, path); !e.empty()) return e;
            } else if (extra != schema.end()) {
                // Caught before the recursion, which would also refuse it, so that the message
                // says the field is not foreseen.
                if (extra->is_boolean() && !extra->get<bool>()) return path + ": campo não previsto";
                if (std::string e = check(*extra, member, path); !e.empty()) return e;
            }
        }
    }
    if (value.is_array()) {
        if (auto items = schema.find("items"); items != schema.end()) {
            // The index becomes the path segment, so the second element of "/itens" is reported as
            // "/itens/1".
            for (size_t i = 0; i < value.size(); ++i)
                if (std::string e = check(*items, value[i], where + "/" + std::to_string(i)); !e.empty())
                    return e;
        }
    }
    return {};
}

} // namespace

std::string checkSchema(const nlohmann::ordered_json& schema, const nlohmann::ordered_json& document) {
    return check(schema, document, {});
}

} // namespace pcp::integration_service
