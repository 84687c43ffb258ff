#pragma once
// The criteria filter of the browse screens: the user lists criteria (connector, field,
// operator, values) and the dialog rewrites the main query after its "/* Clausula WHERE */"
// line, tries the statement on the server and reopens the main query with it.
#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"

#include <QDialog>
#include <QVariantList>

#include <vector>

class QLabel;
class QScrollBar;
class QToolButton;

namespace platform::ui {
class DBComboBox;
class DBEdit;
class FormFrame;
} // namespace platform::ui

namespace pcp {

// The repeating panels of the criteria: eight records at a time, one panel each. The
// record's editors stand on the current record's panel; the other panels show their
// record's values in look-alike controls, and a click on one makes its record current.
class CriteriaPanels : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPanelCount = 8;

    explicit CriteriaPanels(QWidget* parent = nullptr);
    ~CriteriaPanels() override;

    // Adds the next column to the right: an editor of the current record (a combo box or a
    // line edit, bound by the screen) showing `fieldName`, `width` pixels wide.
    void addColumn(QWidget* editor, const QString& fieldName, int width);
    // A title over the panels, left-aligned with a column.
    void setTitle(QLabel* title, int column);
    void setDataSet(platform::db::Query* query);

    int topRow() const { return top_; }
    int columnCount() const { return int(columns_.size()); }
    // The panel holding the current record's editors.
    int currentPanel() const;
    QRect panelRect(int panel) const;
    QRect cellRect(int panel, int column) const;
    // What a panel shows in a column: the editor's text on the current panel, else the
    // look-alike's; empty for a panel without a record.
    QString shownText(int panel, int column) const;
    QScrollBar* scrollBar() const { return bar_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    // A click on another record's panel made that record current (column -1: between columns).
    void cellClicked(int column);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    struct Column {
        QWidget* editor;
        QString fieldName;
        int width;
        int x = 0;
        std::vector<QWidget*> copies; // one per panel
    };
    void measure();
    void sync();
    void scrolled(int top);
    bool goToRow(int row);
    int rowCount() const;
    int currentRow() const;

    std::vector<Column> columns_;
    std::vector<std::pair<QLabel*, int>> titles_;
    platform::db::Query* query_ = nullptr;
    int observer_ = 0;
    QScrollBar* bar_;
    int top_ = 0;
    int titleHeight_ = 0;
    int panelHeight_ = 0;
    int editorHeight_ = 0;
    int contentWidth_ = 0;
    bool syncing_ = false;
};

class TF_FiltroGlobal2 : public QDialog {
    Q_OBJECT
public:
    explicit TF_FiltroGlobal2(QWidget* parent = nullptr);
    ~TF_FiltroGlobal2() override;

    // Shows the dialog over MTable's fields; on OK filters MTable by the criteria and sets OK.
    // The caller fills Q_Criterio before and reads OK and Q_Criterio after.
    void Filtro(platform::db::Query& MTable);
    // Whether the statement opens on the server; it is closed with "1 = 0", the criteria in
    // parentheses, so that no row is fetched.
    bool TestaCriterio(platform::db::Query& Query);

    void B_OK1Click();
    void B_Cancela1Click();
    void Q_CriterioAfterInsert(platform::db::Query& DataSet);
    void DBComboBox2Change();
    void DBEdit1Click();
    void DBEdit2Click();

    // Modal results of the original dialogs.
    static constexpr int mrOk = 1;
    static constexpr int mrCancel = 2;

    // One row per criterion: CONECTOR, CAMPO, OPERADOR, VALOR1, VALOR2. In memory only.
    platform::db::Query Q_Criterio;
    platform::db::UpdateSql Upd_Criterio;
    platform::db::DataSource DS_Criterio{&Q_Criterio};
    platform::db::Query QryTeste;

    QString CampoDefault;
    QVariantList ParametersValues;
    bool OK = false;

    platform::ui::FormFrame* frame = nullptr;
    QToolButton* B_OK = nullptr;
    QToolButton* B_Cancela = nullptr;
    QLabel* Label1 = nullptr; // "Critério de Seleção"
    QLabel* Label2 = nullptr; // "Campo"
    QLabel* Label3 = nullptr; // "Operador"
    QLabel* Label4 = nullptr; // "Valor"
    QWidget* DBNavigator1 = nullptr;
    QToolButton* NavInsert = nullptr;
    QToolButton* NavDelete = nullptr;
    CriteriaPanels* DBCtrlGrid1 = nullptr;
    platform::ui::DBComboBox* DBComboBox3 = nullptr; // CONECTOR
    platform::ui::DBComboBox* DBComboBox1 = nullptr; // CAMPO
    platform::ui::DBComboBox* DBComboBox2 = nullptr; // OPERADOR
    platform::ui::DBEdit* DBEdit1 = nullptr;         // VALOR1
    platform::ui::DBEdit* DBEdit2 = nullptr;         // VALOR2

protected:
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildUi();
    void retranslateUi();
    void navigatorInsert();
    void navigatorDelete();
    void panelClicked(int column);
    void giveParametersBack(platform::db::Query& query) const;
    QString translated(const QString& message) const;
};

} // namespace pcp
