/*
 * Passes each message to the installed service or, while none is installed, to a built-in one that
 * shows a modal QMessageBox. The box's buttons carry their result codes, and the code of the
 * clicked one is returned to the caller.
 */
#include "platform/ui/messages.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace platform::ui {
namespace {

class BoxService : public MessageService {
public:
    int show(const Message& m) override {
        // Without an active window the parent is null and the box stands alone.
        QMessageBox box(QApplication::activeWindow());
        switch (m.kind) {
        case MessageKind::Warning: box.setIcon(QMessageBox::Warning); break;
        case MessageKind::Error: box.setIcon(QMessageBox::Critical); break;
        case MessageKind::Information: box.setIcon(QMessageBox::Information); break;
        case MessageKind::Confirmation: box.setIcon(QMessageBox::Question); break;
        }
        box.setWindowTitle(m.title.isEmpty() ? QApplication::applicationDisplayName() : m.title);
        box.setText(m.text);
        auto add = [&](const QString& text, QMessageBox::ButtonRole role, int code) {
            QPushButton* b = box.addButton(text, role);
            // exec() gives no usable code for custom buttons, so each carries its own.
            b->setProperty("mr", code);
            return b;
        };
        QPushButton* def = nullptr;
        switch (m.buttons) {
        case MessageButtons::Ok: def = add(QObject::tr("OK"), QMessageBox::AcceptRole, mrOk); break;
        case MessageButtons::OkCancel:
            def = add(QObject::tr("OK"), QMessageBox::AcceptRole, mrOk);
            add(QObject::tr("Cancelar"), QMessageBox::RejectRole, mrCancel);
            break;
        case MessageButtons::YesNo:
            def = add(QObject::tr("&Sim"), QMessageBox::YesRole, mrYes);
            add(QObject::tr("&Não"), QMessageBox::NoRole, mrNo);
            break;
        case MessageButtons::YesNoCancel:
            def = add(QObject::tr("&Sim"), QMessageBox::YesRole, mrYes);
            add(QObject::tr("&Não"), QMessageBox::NoRole, mrNo);
            add(QObject::tr("Cancelar"), QMessageBox::RejectRole, mrCancel);
            break;
        }
        // The first button added, OK or Yes, answers the Enter key.
        box.setDefaultButton(def);
        box.exec();
        auto* clicked = box.clickedButton();
        // With no clicked button a lone OK counts as accepted; other sets give mrCancel, even
        // YesNo.
        if (!clicked) return m.buttons == MessageButtons::Ok ? mrOk : mrCancel;
        return clicked->property("mr").toInt();
    }
};

BoxService& boxService() {
    static BoxService s;
    return s;
}

// Not owned; null selects the built-in box.
MessageService* current = nullptr;

} // namespace

MessageService& messageService() { return current ? *current : boxService(); }

MessageService* setMessageService(MessageService* service) {
    // Null when the default was in use, so handing the result back later restores either state.
    MessageService* previous = current;
    current = service;
    return previous;
}

int showMessage(MessageKind kind, const QString& text, MessageButtons buttons, const QString& title) {
    return messageService().show({kind, text, title, buttons});
}

} // namespace platform::ui
