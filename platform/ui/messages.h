#pragma once
// The one way a screen shows a message box. Production shows a QMessageBox; tests install a
// scripted service that records every message and answers from a script.
#include <QString>

namespace platform::ui {

enum class MessageKind { Warning, Error, Information, Confirmation };
enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel };

// Result codes of the original message boxes.
enum MessageResult { mrNone = 0, mrOk = 1, mrCancel = 2, mrYes = 6, mrNo = 7 };

struct Message {
    MessageKind kind;
    QString text;
    QString title;
    MessageButtons buttons;
};

class MessageService {
public:
    virtual ~MessageService() = default;
    virtual int show(const Message& m) = 0;
};

// The service in use; the QMessageBox one unless another was installed.
MessageService& messageService();
// Installs a service (not owned); nullptr restores the default. Returns the previous one.
MessageService* setMessageService(MessageService* service);

int showMessage(MessageKind kind, const QString& text, MessageButtons buttons = MessageButtons::Ok,
                const QString& title = {});
inline int warning(const QString& text, const QString& title = {}) {
    return showMessage(MessageKind::Warning, text, MessageButtons::Ok, title);
}
inline int error(const QString& text, const QString& title = {}) {
    return showMessage(MessageKind::Error, text, MessageButtons::Ok, title);
}
inline int information(const QString& text, const QString& title = {}) {
    return showMessage(MessageKind::Information, text, MessageButtons::Ok, title);
}
inline int confirm(const QString& text, MessageButtons buttons = MessageButtons::YesNo, const QString& title = {}) {
    return showMessage(MessageKind::Confirmation, text, buttons, title);
}

} // namespace platform::ui
