#pragma once
// A label showing a field's display text at the query's current record; never edits it.
#include "platform/ui/db_controls.h"

#include <QLabel>

namespace platform::ui {

class DBText : public QLabel, public DataControl {
    Q_OBJECT
public:
    explicit DBText(QWidget* parent = nullptr);

protected:
    void showFieldValue() override;
    bool userReadOnly() const override { return true; }
};

} // namespace platform::ui
