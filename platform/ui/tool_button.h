#pragma once
// A flat button as the screens' tool bars and look-up buttons have it: picture above the
// caption, "&" marking the access key, never taking the focus (pressing it leaves the edit
// in progress where it is, so its exit handler has not run yet).
#include <QToolButton>

namespace platform::ui {

class ToolButton : public QToolButton {
    Q_OBJECT
public:
    explicit ToolButton(QWidget* parent = nullptr);

protected:
    // The access key clicks at once and only while the button is enabled; Qt would animate
    // the press and click 100 ms later.
    bool event(QEvent* e) override;
};

} // namespace platform::ui
