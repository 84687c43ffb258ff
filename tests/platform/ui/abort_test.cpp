// The guard around everything Qt calls: whatever a slot throws reaches the exception handler,
// never the event loop, even when the handler and the message box fail too.
#include "platform/ui/abort.h"
#include "platform/ui/messages.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTimer>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using namespace platform::ui;

class Handled : public ::testing::Test {
protected:
    void SetUp() override {
        setExceptionHandler([this](std::exception_ptr e) {
            try {
                std::rethrow_exception(e);
            } catch (const std::exception& ex) {
                seen_ << QString::fromUtf8(ex.what());
            }
        });
    }
    void TearDown() override { setExceptionHandler({}); }
    QStringList seen_;
};

// Handlers take all, some or none of the signal's arguments (a model's signals carry a private
// tag after theirs); each one's exception goes to the handler.
TEST_F(Handled, GuardedSlotsHandTheirExceptionsToTheHandler) {
    QStandardItemModel model;
    QPushButton button;
    QTimer timer;
    int inserted = -1;
    QObject::connect(&model, &QAbstractItemModel::rowsInserted, &model,
                     guard([&](const QModelIndex&, int first) {
                         inserted = first;
                         throw std::runtime_error("rows");
                     }));
    QObject::connect(&model, &QAbstractItemModel::dataChanged, &model,
                     guard([](const QModelIndex&, const QModelIndex&, const QList<int>&) {
                         throw std::runtime_error("data");
                     }));
    QObject::connect(&button, &QPushButton::clicked, &button,
                     guard([] { throw std::runtime_error("click"); }));
    QObject::connect(&timer, &QTimer::timeout, &timer, guard([&] {
        timer.stop();
        throw std::runtime_error("timer");
    }));
    QObject::connect(&button, &QPushButton::pressed, &button, guard([] { silentAbort(); }));

    model.appendRow(new QStandardItem("a"));
    model.setData(model.index(0, 0), "b");
    button.click();
    timer.start(0);
    while (timer.isActive())
        QCoreApplication::processEvents();

    EXPECT_EQ(inserted, 0);
    EXPECT_EQ(seen_, (QStringList{"rows", "data", "click", "timer"})); // the silent abort is not shown
}

class ThrowingMessages : public MessageService {
public:
    int show(const Message&) override { throw std::runtime_error("no message box"); }
};

// A handler that fails falls back on a message box; when that fails too, nothing escapes.
TEST(HandleException, NothingEscapesWhenTheHandlerAndTheMessageBoxFail) {
    ThrowingMessages messages;
    MessageService* previous = setMessageService(&messages);
    setExceptionHandler([](std::exception_ptr) { throw std::runtime_error("handler"); });
    EXPECT_NO_THROW(handleException(std::make_exception_ptr(std::runtime_error("falhou"))));
    bool ran = false;
    EXPECT_NO_THROW(EXPECT_FALSE(guarded([&] {
        ran = true;
        throw 42;
    })));
    EXPECT_TRUE(ran);
    setExceptionHandler({});
    setMessageService(previous);
}

} // namespace
