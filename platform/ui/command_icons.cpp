#include "platform/ui/command_icons.h"

#include <QIcon>
#include <QString>

#include <array>

// The resource lives in the static platform library: without this call the linker would leave
// it out of the programs that use it.
static void initCommandIcons() {
    Q_INIT_RESOURCE(command_icons);
}

namespace platform::ui {
namespace {

constexpr const char* kNames[] = {
#define COMMAND_ICON(command, file) file,
#include "platform/ui/command_icons.def"
#undef COMMAND_ICON
};
constexpr size_t kCount = std::size(kNames);

} // namespace

QString commandIconName(Command command) {
    const auto i = size_t(command);
    return i < kCount ? QString::fromLatin1(kNames[i]) : QString();
}

QIcon commandIcon(Command command) {
    static const bool loaded = (initCommandIcons(), true);
    Q_UNUSED(loaded);
    static std::array<QIcon, kCount> icons;
    const auto i = size_t(command);
    if (i >= kCount) return {};
    if (icons[i].isNull()) {
        const QString name = commandIconName(command);
        for (const int side : {24, 48})
            icons[i].addFile(QStringLiteral(":/command-icons/%1/%2.png").arg(side).arg(name),
                             QSize(side, side));
    }
    return icons[i];
}

} // namespace platform::ui
