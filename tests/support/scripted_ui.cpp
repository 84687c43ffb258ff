#include "tests/support/scripted_ui.h"

#include <QDialog>
#include <algorithm>
#include <gtest/gtest.h>

namespace pcp::test {

using namespace platform::ui;

const char* kindName(MessageKind k) {
    switch (k) {
    case MessageKind::Warning: return "warning";
    case MessageKind::Error: return "error";
    case MessageKind::Information: return "information";
    case MessageKind::Confirmation: return "confirmation";
    }
    return "?";
}

ScriptedMessages::ScriptedMessages() : previous_(setMessageService(this)) {}

ScriptedMessages::~ScriptedMessages() {
    setMessageService(previous_);
    for (const Expected& e : script_)
        ADD_FAILURE() << "expected message never shown: " << kindName(e.kind) << " \"" << e.text.toStdString() << "\"";
}

void ScriptedMessages::expect(MessageKind kind, const QString& text, int answer) {
    script_.push_back({kind, text, answer});
}

int ScriptedMessages::show(const Message& m) {
    shown_.push_back(m);
    if (script_.empty() && acceptErrors_ && m.kind == MessageKind::Error) return mrOk;
    if (script_.empty()) {
        ADD_FAILURE() << "unexpected message: " << kindName(m.kind) << " \"" << m.text.toStdString() << "\"";
        return m.buttons == MessageButtons::Ok ? mrOk : mrCancel;
    }
    Expected e = script_.front();
    script_.pop_front();
    EXPECT_EQ(kindName(m.kind), std::string(kindName(e.kind))) << "for message \"" << m.text.toStdString() << "\"";
    EXPECT_EQ(m.text.toStdString(), e.text.toStdString());
    return e.answer;
}

int ScriptedMessages::errorsShown() const {
    return int(std::count_if(shown_.begin(), shown_.end(), [](const Message& m) { return m.kind == MessageKind::Error; }));
}

ScriptedModal::ScriptedModal() : previous_(setModalRunner(this)) {}

ScriptedModal::~ScriptedModal() {
    setModalRunner(previous_);
    if (!script_.empty()) ADD_FAILURE() << script_.size() << " expected modal dialog(s) never shown";
}

void ScriptedModal::expect(Step step) { script_.push_back(std::move(step)); }

int ScriptedModal::exec(QDialog& dialog) {
    ++count_;
    if (script_.empty()) {
        ADD_FAILURE() << "unexpected modal dialog: " << dialog.windowTitle().toStdString();
        return QDialog::Rejected;
    }
    Step step = std::move(script_.front());
    script_.pop_front();
    dialog.setResult(0);
    dialog.show();
    const int r = step(dialog);
    if (dialog.isVisible()) dialog.hide();
    return r;
}

} // namespace pcp::test
