#pragma once
// Shows every exception that reaches the library's event handlers.
#include <QDialog>

#include <exception>

namespace pcp {

class TF_Erro : public QDialog {
    Q_OBJECT
public:
    explicit TF_Erro(QWidget* parent = nullptr);
    // The application-wide handler: shows the exception's message.
    void Translate(std::exception_ptr e);
};

} // namespace pcp
