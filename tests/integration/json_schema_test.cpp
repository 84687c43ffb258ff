// The stand-in service's schema check, on a small schema of the documents' shape.
#include "host_app/integration_service/json_schema.h"

#include <gtest/gtest.h>

namespace {

using json = nlohmann::ordered_json;

const json kSchema = json::parse(R"({
  "type": "object",
  "required": ["documento", "id_integracao", "dados"],
  "additionalProperties": false,
  "properties": {
    "documento": {"type": "string", "enum": ["OP", "Reclassificacao"]},
    "id_integracao": {"type": "integer"},
    "dados": {
      "type": "object",
      "required": ["itens"],
      "properties": {
        "data": {"type": ["string", "null"]},
        "itens": {
          "type": "array",
          "items": {
            "type": "object",
            "required": ["codigo", "peso"],
            "properties": {"codigo": {"type": "integer"}, "peso": {"type": "number"}},
            "additionalProperties": {"type": "string"}
          }
        }
      }
    }
  }
})");

TEST(JsonSchema, ReportsTheFirstDifferenceWithItsPlace) {
    struct Case {
        const char* document;
        std::string problem;
    };
    const Case cases[] = {
        {R"({"documento":"OP","id_integracao":5,"dados":{"data":null,"itens":[{"codigo":1,"peso":2.5,"obs":"x"}]}})",
         ""},
        {R"({"documento":"OP","id_integracao":5.0,"dados":{"itens":[]}})", ""},
        {R"([1])", "/: deve ser do tipo object"},
        {R"({"documento":"OP","dados":{"itens":[]}})", "/: falta o campo \"id_integracao\""},
        {R"({"documento":"NF","id_integracao":5,"dados":{"itens":[]}})",
         "/documento: valor \"NF\" fora de [\"OP\",\"Reclassificacao\"]"},
        {R"({"documento":"OP","id_integracao":5.5,"dados":{"itens":[]}})",
         "/id_integracao: deve ser do tipo integer"},
        {R"({"documento":"OP","id_integracao":5,"dados":{"itens":[]},"extra":1})",
         "/extra: campo não previsto"},
        {R"({"documento":"OP","id_integracao":5,"dados":{"data":7,"itens":[]}})",
         "/dados/data: deve ser do tipo string ou null"},
        {R"({"documento":"OP","id_integracao":5,"dados":{"itens":[{"codigo":1,"peso":2},{"codigo":2}]}})",
         "/dados/itens/1: falta o campo \"peso\""},
        {R"({"documento":"OP","id_integracao":5,"dados":{"itens":[{"codigo":1,"peso":"2"}]}})",
         "/dados/itens/0/peso: deve ser do tipo number"},
        {R"({"documento":"OP","id_integracao":5,"dados":{"itens":[{"codigo":1,"peso":2,"a/b":3}]}})",
         "/dados/itens/0/a~1b: deve ser do tipo string"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pcp::integration_service::checkSchema(kSchema, json::parse(c.document)), c.problem)
            << c.document;
}

} // namespace
