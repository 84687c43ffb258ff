#pragma once
// The library's report preview: the pages of a report, page moves, zoom, a jump to a page
// number and printing.
#include <QDialog>

class QAction;
class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QToolButton;

namespace platform::report {
class PageViewer;
class Report;
} // namespace platform::report

namespace pcp {

class TF_Preview : public QDialog {
    Q_OBJECT
public:
    explicit TF_Preview(QWidget* parent = nullptr);
    ~TF_Preview() override;

    // Shows the report modally (the report is not owned). The caller creates this window
    // before and releases it after.
    int Execute(platform::report::Report& report);

    platform::report::PageViewer* ppViewer1 = nullptr;
    QLabel* L_Status = nullptr;
    QToolButton* B_Sair = nullptr;
    QToolButton* B_Imprime = nullptr;
    QToolButton* SpeedButton3 = nullptr; // first page
    QToolButton* SpeedButton4 = nullptr; // previous page
    QToolButton* SpeedButton5 = nullptr; // next page
    QToolButton* SpeedButton6 = nullptr; // last page
    QLineEdit* NumEdit1 = nullptr;
    QComboBox* AdrockComboBox1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* Imprime1 = nullptr;
    QAction* Irparapgina1 = nullptr;
    QAction* Zoom1 = nullptr;
    QAction* Sair1 = nullptr;
    // Whether every page has been generated in this showing.
    bool Executed = false;

    void FormShow();
    void B_SairClick();
    void B_ImprimeClick();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton5Click();
    void SpeedButton6Click();
    void AdrockComboBox1Change();
    void NumEdit1Enter();
    void NumEdit1Exit();
    // The keys of the page-number field; true when the key was taken.
    bool NumEdit1KeyDown(QKeyEvent& key);
    void ppViewer1PageChange(int page);
    void ppViewer1StatusChange(const QString& text);
    void Imprime1Click();
    void Irparapgina1Click();
    void Zoom1Click();
    void Sair1Click();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildUi();
    void goToTypedPage();

    platform::report::Report* report_ = nullptr;
};

} // namespace pcp
