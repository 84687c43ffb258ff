// U_TELVA: routines over a screen's controls and data sets, the workstation name and Se.
#include "platform/db/query.h"
#include "session/u_telva.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSysInfo>
#include <QTabBar>
#include <QTextEdit>
#include <QWidget>

#include <algorithm>

namespace pcp {

using platform::db::DataSetState;
using platform::db::FieldType;

namespace {

QList<QWidget*> childControls(QWidget* container) {
    QList<QWidget*> out;
    for (QWidget* w : container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!w->isWindow()) out << w;
    return out;
}

// Editors, buttons and grids are leaves: the widgets inside them (a spin box's line edit, a
// grid's header and scroll bars, a tab bar's arrows) are their own parts, not controls of
// the screen.
bool isLeafControl(const QWidget* w) {
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QTextEdit*>(w) ||
           qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QTabBar*>(w);
}

QString asText(const QVariant& v) {
    return (!v.isValid() || v.isNull()) ? QString() : v.toString();
}

bool sameBytes(const QVariant& a, const QVariant& b) {
    const bool nullA = !a.isValid() || a.isNull();
    const bool nullB = !b.isValid() || b.isNull();
    if (nullA || nullB) return nullA == nullB;
    return a.toByteArray() == b.toByteArray();
}

} // namespace

void HabilitaControles(QWidget* Container, bool Habilita) {
    if (!Container) return;
    for (QWidget* w : childControls(Container)) {
        if (!isLeafControl(w)) HabilitaControles(w, Habilita);
        // Line edits (plain or data-bound) stay enabled so their text can still be selected
        // and copied; every other input is switched off.
        if (auto* edit = qobject_cast<QLineEdit*>(w))
            edit->setReadOnly(!Habilita);
        else if (isLeafControl(w) && !qobject_cast<QTabBar*>(w))
            w->setEnabled(Habilita);
    }
}

void OrdenaBotoesBarra(QWidget* Barra) {
    if (!Barra) return;
    QList<QWidget*> controls;
    for (QWidget* w : childControls(Barra))
        // Qt's own parts of a bar (a tool bar's extension button) carry no tag of ours.
        if (!w->objectName().startsWith(QLatin1String("qt_"))) controls << w;
    int x = 0;
    for (int tag = 0; tag < controls.size(); ++tag) {
        // A control without the property has tag 0, the original default.
        auto it = std::find_if(controls.begin(), controls.end(),
                               [tag](QWidget* w) { return w->property("tag").toInt() == tag; });
        if (it == controls.end() || (*it)->isHidden()) continue;
        (*it)->move(x, (*it)->y());
        x += (*it)->width();
    }
}

bool DataSetAlterado(platform::db::Query* DataSet) {
    if (!DataSet || !DataSet->isActive()) return false;
    const DataSetState state = DataSet->state();
    if (state != DataSetState::Insert && DataSet->isEmpty()) return false;
    const bool editing = state == DataSetState::Edit;
    const bool inserting = state == DataSetState::Insert;
    for (int i = 0; i < DataSet->fieldCount(); ++i) {
        const platform::db::Field& f = DataSet->field(i);
        if (f.dataType() == FieldType::Blob) {
            if ((editing || inserting) && !sameBytes(f.value(), f.oldValue())) return true;
        } else if (editing) {
            // Compared as text, so 1 and 1.0 are the same value.
            if (asText(f.value()) != asText(f.oldValue())) return true;
        } else if (inserting) {
            if (!f.isNull()) return true;
        }
    }
    return false;
}

QString NomeEstacao() {
    // A remote-desktop session names the client computer; the user works there, not on the
    // server. Its console and some broken sessions report names that identify nothing.
    const QString cliente = qEnvironmentVariable("ClientName");
    const QString limpo = cliente.trimmed();
    const bool rejeitado = limpo.isEmpty() || limpo == QLatin1String("Console") ||
                           limpo == QLatin1String("MS Sans Serif") || limpo.size() <= 3 ||
                           cliente.contains(u'?') || cliente.contains(QChar(0x00FF));
    if (!rejeitado) return cliente.toUpper();
    // The Windows computer name has at most 15 characters.
    return QSysInfo::machineHostName().left(15).toUpper();
}

QVariant Se(const QVariant& Condicao, const QVariant& SeVerdadeiro, const QVariant& SeFalso) {
    return Condicao.toBool() ? SeVerdadeiro : SeFalso;
}

} // namespace pcp
