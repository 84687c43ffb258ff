#pragma once
// The base of the library's printed reports: an A4 page with the title and the company logo at
// the top and the system's name, the moment of printing and the page number at the foot. A
// derived report adds its own bands and data. Elements are placed in layout pixels (96 per inch,
// the screens' own unit) and converted to the engine's millimetres in one place.
#include "platform/report/report.h"

#include <QImage>

#include <functional>

class QWidget;

namespace pcp {

class TF_Relatorio_Default5 : public platform::report::Report {
public:
    static constexpr double kPixelsPerInch = 96.0;
    // Layout pixels to millimetres and back.
    static double mm(double pixels) { return pixels * 25.4 / kPixelsPerInch; }
    static double pixels(double mm) { return mm * kPixelsPerInch / 25.4; }
    static QRectF mmRect(double left, double top, double width, double height) {
        return {mm(left), mm(top), mm(width), mm(height)};
    }

    TF_Relatorio_Default5();
    ~TF_Relatorio_Default5() override;

    // The printable width of the page in layout pixels; follows the orientation.
    double bandWidthPixels() const { return pixels(bandWidth()); }

    // Page header.
    platform::report::Label* QRLabel1 = nullptr;        // title, right-aligned to the band
    platform::report::ImageElement* QRImage1 = nullptr; // company logo, stretched; visible = enabled
    // Page footer.
    platform::report::Label* QRLabel2 = nullptr;         // " TELVA - Sistemas Corporativos"
    platform::report::Label* QRLabel3 = nullptr;         // "Emissão:"
    platform::report::SystemValue* QRSysData1 = nullptr; // print date and time
    platform::report::Label* QRLabel4 = nullptr;         // "Página:"
    platform::report::SystemValue* QRSysData2 = nullptr; // page number

    // Reads the logo; LogotipoEmpresa by default. Called at most once per report.
    std::function<QImage()> logoLoader;
    bool logoLoaded() const { return logoLoaded_; }

    // Shows the report modally in the preview: maximised, the whole page in view, with saving
    // to PDF next to printing.
    void preview(QWidget* parent);

private:
    void loadLogo();
    bool logoLoaded_ = false;
};

} // namespace pcp
