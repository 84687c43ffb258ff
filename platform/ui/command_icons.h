#pragma once
// The picture of each tool bar command, from one table (command_icons.def) for every screen, so
// that a command looks the same wherever it is offered. The pictures are PNG files of the
// Adwaita icon theme, built into the library at 24 and 48 pixels: nothing depends on the icon
// theme of the machine it runs on. The first call loads a command's picture; later ones share it.
#include <QIcon>

class QString;

namespace platform::ui {

enum class Command {
#define COMMAND_ICON(command, file) command,
#include "platform/ui/command_icons.def"
#undef COMMAND_ICON
};

// The side of a tool bar picture, in pixels: legible next to a caption.
inline constexpr int kCommandIconSide = 24;

QIcon commandIcon(Command command);
// The picture's name in the icon theme.
QString commandIconName(Command command);

} // namespace platform::ui
