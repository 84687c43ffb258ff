#pragma once
// The inconsistencies the online accounting recorded for the error being handled: listed in a
// grid with a count under it, and printed.
#include "framework/base_forms.h"
#include "platform/db/query.h"

#include <memory>

class QLabel;
class QToolButton;

namespace platform::report {
class Label;
class Report;
} // namespace platform::report

namespace platform::ui {
class DataGrid;
}

namespace pcp {

class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_ProcessarContabilizacaoInconsistencia(QWidget* parent = nullptr);
    ~TF_ProcessarContabilizacaoInconsistencia() override;

    platform::db::Query Q_Inconsistencia;
    platform::ui::DataGrid* DBGrid1 = nullptr;
    // The grid's footer under "Empresa": "Total:" and the number of rows.
    QLabel* FooterEmpresa = nullptr;
    QToolButton* B_Imprime = nullptr;

    std::unique_ptr<platform::report::Report> Relatorio;
    platform::report::Label* pplbEmpresa = nullptr;
    platform::report::Label* pplbPeriodo = nullptr;

    // Printed in the report's header: the current company's name and today's date as a period.
    QString sEmpresaContabil;
    QString sPeriodoContabil;

    void FormCreate();
    void B_ImprimeClick();
    void RelatorioBeforePrint();
    // The report B_Imprime prints, written to a PDF file instead.
    void writeReportPdf(const QString& path);

protected:
    void retranslateUi() override;

private:
    void buildUi();
    void buildReport();

    struct ReportTexts;
    std::unique_ptr<ReportTexts> reportTexts_;
};

// Lets the error dialog list the inconsistencies with this screen.
void registerAccountingInconsistencies();

} // namespace pcp
