#pragma once
// Scripted stand-ins for message boxes and modal dialogs: a test says which messages it
// expects, with the answer to give, and what to do in each dialog. An unexpected message or
// dialog fails the test.
#include "platform/ui/messages.h"
#include "platform/ui/modal.h"

#include <deque>
#include <functional>
#include <vector>

class QDialog;

namespace pcp::test {

class ScriptedMessages : public platform::ui::MessageService {
public:
    ScriptedMessages();
    ~ScriptedMessages() override;

    // The next message must be of this kind and text; it is answered with `answer`.
    void expect(platform::ui::MessageKind kind, const QString& text, int answer = platform::ui::mrOk);
    // Every message shown so far, in order.
    const std::vector<platform::ui::Message>& shown() const { return shown_; }
    bool allAnswered() const { return script_.empty(); }
    // With nothing scripted, error messages are recorded and answered instead of failing the
    // test (a fault sweep cannot know each failure's wording in advance).
    void acceptErrors(bool on) { acceptErrors_ = on; }
    int errorsShown() const;

    int show(const platform::ui::Message& m) override;

private:
    struct Expected {
        platform::ui::MessageKind kind;
        QString text;
        int answer;
    };
    std::deque<Expected> script_;
    std::vector<platform::ui::Message> shown_;
    bool acceptErrors_ = false;
    platform::ui::MessageService* previous_;
};

class ScriptedModal : public platform::ui::ModalRunner {
public:
    using Step = std::function<int(QDialog&)>;
    ScriptedModal();
    ~ScriptedModal() override;

    // The next modal dialog is shown (so its show handlers run) and handed to `step`, whose
    // result is the dialog's result.
    void expect(Step step);
    int exec(QDialog& dialog) override;
    int count() const { return count_; }

private:
    std::deque<Step> script_;
    int count_ = 0;
    platform::ui::ModalRunner* previous_;
};

const char* kindName(platform::ui::MessageKind k);

} // namespace pcp::test
