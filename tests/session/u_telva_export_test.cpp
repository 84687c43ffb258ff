// ExportaGridExcel and its file choice, with the dialog and the questions scripted.
#include "session/u_telva.h"
#include "tests/support/scripted_ui.h"

#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace pcp;
using platform::ui::MessageKind;

namespace {

const QByteArray kXlsxMagic("PK\x03\x04", 4);                      // a zip package
const QByteArray kXlsMagic("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8); // a compound document

// Fixture with a two-row grid whose middle column is hidden. Dialogs and messages are answered
// from a script, so each test queues its answers before calling the routine that will ask for
// them.
class ExportaGridExcelTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        model_.setHorizontalHeaderLabels({"Produto", "ColunaOculta", "Quantidade"});
        model_.appendRow({new QStandardItem("Picanha"), new QStandardItem("x"), new QStandardItem("12,5")});
        model_.appendRow({new QStandardItem("Alcatra"), new QStandardItem("y"), new QStandardItem("8")});
        grid_.setModel(&model_);
        // Hidden after the model is set, because the grid has no columns before that.
        grid_.setColumnHidden(1, true);
    }
    QString path(const QString& name) const { return dir_.filePath(name); }
    // The user types this name in the save dialog and confirms it.
    void typeFileName(const QString& name) {
        // Queues the answer for the next dialog. The name is captured by value because the lambda
        // runs later, after this function has returned. The cast to a reference throws if some
        // other kind of dialog appears.
        modal_.expect([name](QDialog& d) {
            auto& dialog = dynamic_cast<QFileDialog&>(d);
            dialog.selectFile(name);
            return int(QDialog::Accepted);
        });
    }
    // A file that cannot be opened reads as empty, so the signature checks fail on a missing file
    // without a separate test.
    static QByteArray contents(const QString& file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir dir_;
    QStandardItemModel model_;
    QTableView grid_;
    pcp::test::ScriptedModal modal_;
    pcp::test::ScriptedMessages messages_;
};

TEST_F(ExportaGridExcelTest, TheSaveDialogAsksForAnExcelFile) {
    modal_.expect([](QDialog& d) {
        auto& dialog = dynamic_cast<QFileDialog&>(d);
        EXPECT_EQ(dialog.windowTitle(), "Exportar dados do grid");
        EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptSave);
        EXPECT_EQ(dialog.nameFilters(), QStringList({"Excel XLSX (*.xlsx)", "Excel XLS (*.xls)"}));
        // Qt appends the default suffix to a name typed without one, so "planilha" comes back as
        // "planilha.Null".
        EXPECT_EQ(dialog.defaultSuffix(), "Null");
        EXPECT_TRUE(dialog.testOption(QFileDialog::DontConfirmOverwrite)) << "the question is ours";
        return int(QDialog::Rejected);
    });
    // A cancelled dialog is reported as an empty name, which the export takes as a reason to stop.
    EXPECT_EQ(EscolheArquivoExportacao(), "");
}

TEST_F(ExportaGridExcelTest, WritesXlsxAndXlsByTheExtension) {
    struct Case {
        QString name;
        QByteArray magic;
    };
    // The upper-case XLS shows that the extension is matched without regard to case.
    const Case cases[] = {{"grade.xlsx", kXlsxMagic}, {"grade.XLS", kXlsMagic}};
    for (const Case& c : cases) {
        typeFileName(path(c.name));
        messages_.expect(MessageKind::Information, "Exportação do grid concluída.");
        ExportaGridExcel(&grid_);
        EXPECT_TRUE(contents(path(c.name)).startsWith(c.magic)) << c.name.toStdString();
    }
    // An XLS is not zipped, so its texts can be looked for: the hidden column stays out.
    const QByteArray xls = contents(path("grade.XLS"));
    // Looks for the text both as single bytes and as UTF-16, two bytes per unit, since an XLS may
    // store it either way.
    const auto holds = [&xls](const QString& text) {
        QByteArray utf16(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
        return xls.contains(text.toLatin1()) || xls.contains(utf16);
    };
    EXPECT_TRUE(holds("Produto") && holds("Quantidade") && holds("Picanha"));
    EXPECT_FALSE(holds("ColunaOculta"));
}

TEST_F(ExportaGridExcelTest, ANameWithoutExcelExtensionIsRefusedAndNothingWritten) {
    // The first name reaches the check with the suffix Null added, the second with its own
    // extension; both are refused by the same exception.
    for (const QString& name : {QString("planilha"), QString("planilha.csv")}) {
        typeFileName(path(name));
        try {
            ExportaGridExcel(&grid_);
            ADD_FAILURE() << "exported to " << name.toStdString();
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(QString::fromUtf8(e.what()), "Extensão de arquivo não suportada!");
        }
    }
    // The temporary directory is new for each test, so an empty listing means that not even a
    // partial file was left.
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList());
}

TEST_F(ExportaGridExcelTest, AnUntypedExtensionBecomesNull) {
    typeFileName(path("planilha"));
    EXPECT_EQ(EscolheArquivoExportacao(), path("planilha.Null"));
}

TEST_F(ExportaGridExcelTest, CancellingOrKeepingAnExistingFileWritesNothing) {
    // No message is scripted for this run: a cancelled export ends without a question or a notice.
    modal_.expect([](QDialog&) { return int(QDialog::Rejected); });
    ExportaGridExcel(&grid_);

    QFile old(path("grade.xlsx"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("antigo");
    // Closing flushes the old text to disk, so the export meets a complete file.
    old.close();
    typeFileName(path("grade.xlsx"));
    // Answering no leaves the old content as it was, and no completion notice is queued.
    messages_.expect(MessageKind::Confirmation, "Arquivo já existe. Deseja substituí-lo?",
                     platform::ui::mrNo);
    ExportaGridExcel(&grid_);
    EXPECT_EQ(contents(path("grade.xlsx")), "antigo");

    typeFileName(path("grade.xlsx"));
    // Answering yes leads to the second message once the file is written, so the two are queued in
    // that order.
    messages_.expect(MessageKind::Confirmation, "Arquivo já existe. Deseja substituí-lo?",
                     platform::ui::mrYes);
    messages_.expect(MessageKind::Information, "Exportação do grid concluída.");
    ExportaGridExcel(&grid_);
    EXPECT_TRUE(contents(path("grade.xlsx")).startsWith(kXlsxMagic));
}

} // namespace
