#pragma once
// Statements of the production program list, shared by the screen, its tests and the benchmark.
#include <QStringList>

namespace pcp {

// The list (MainTable): programs that are not industrialised, industrialised programs and
// mother orders of one line, with each row's planner slot (CAMPO_RESOURCE). Parameters TIPO,
// SITUACAO, ID_LINHA_PRODUCAO (0 = every line), DATA_BASE, DATA_INICIO and DATA_FINAL.
QStringList programListSql();
// UPD_MainTable's statements.
QStringList programModifySql();
QStringList programInsertSql();
QStringList programDeleteSql();
// The columns the modify statement writes.
QStringList programWrittenColumns();
// Q_Empresa: the active lines assigned to the session's user, the current company's first.
QStringList productionLinesSql();

} // namespace pcp
