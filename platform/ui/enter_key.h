#pragma once
// The Enter key on the base screens. The screen sees every key before its controls; on Enter:
//  1. in a data grid (an item view with the "dataGrid" property true, or an editor inside
//     one) the grid's current column moves to the next visible column, back to the first
//     after the last, on the same row; the focus stays in the grid and the grid still gets
//     the key;
//  2. a control that keeps Enter in the screen's variant gets it as usual;
//  3. otherwise the key is consumed and the focus moves to the next control, as Tab would.
// Other keys are not touched.
class QWidget;

namespace platform::ui {

enum class EnterVariant {
    SingleRecord, // memos and other item views (the grid toolkit's view area) keep Enter
    Detail,       // memos keep Enter
    Browse,       // nothing keeps Enter
    Filter,       // nothing keeps Enter; moves only when some control has the focus, and an
                  // exit handler refusing the move is ignored (no message; the focus stays)
};

// The dynamic property by which a data grid says it shows a data set.
inline constexpr char kDataGridProperty[] = "dataGrid";

// Installs the rule on `form` (again: replaces its variant). It lives as long as the form.
void installEnterKeyRule(QWidget* form, EnterVariant variant);

} // namespace platform::ui
