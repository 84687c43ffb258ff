/*
 * Turns the command line into an Options value or an error text, and builds the help and the
 * no-display message. One table of options drives both the help and the parsing: parseOptions
 * looks each argument up there, takes a value when the row names one, checks it, then stores it or
 * appends a step. Parsing stops at the first bad argument, and the checks across options come
 * after the loop. The connection string goes through loginInLowerCase last, whether it came from
 * an argument or from the caller.
 */
#include "host_app/options.h"

#include <libpq-fe.h>

#include <algorithm>
#include <optional>

namespace pcp::host_app {

namespace {

// A whole number in [low, high], or nothing.
std::optional<int> number(const QString& text, int low, int high) {
    bool ok = false;
    // toInt returns 0 for empty, non-numeric or overflowing text, so ok has to be tested as well
    // as the range.
    const int n = text.toInt(&ok);
    if (!ok || n < low || n > high) return std::nullopt;
    return n;
}

// A value as a connection string quotes it.
QString quotedValue(const QString& value) {
    QString out = value;
    // Backslashes are doubled first; the other way round, the backslash put before a quote would
    // be doubled too. The value a'b comes out as 'a\'b'.
    out.replace(u'\\', QStringLiteral("\\\\")).replace(u'\'', QStringLiteral("\\'"));
    return u'\'' + out + u'\'';
}

} // namespace

QString loginInLowerCase(const QString& conninfo) {
    char* error = nullptr;
    PQconninfoOption* options = PQconninfoParse(conninfo.toUtf8().constData(), &error);
    if (!options) {
        // libpq says what is wrong with it when it connects.
        PQfreemem(error);
        return conninfo;
    }
    bool upper = false;
    for (PQconninfoOption* o = options; o->keyword; ++o)
        if (o->val && qstrcmp(o->keyword, "user") == 0) {
            const QString user = QString::fromUtf8(o->val);
            upper = user != user.toLower();
        }
    // A login already in lower case returns the caller's string untouched, so a URI stays a URI.
    if (!upper) {
        PQconninfoFree(options);
        return conninfo;
    }
    QStringList parts;
    for (PQconninfoOption* o = options; o->keyword; ++o) {
        // Parameters the string did not give have a null val; leaving them out lets libpq apply
        // its defaults on connecting.
        if (!o->val) continue;
        QString value = QString::fromUtf8(o->val);
        if (qstrcmp(o->keyword, "user") == 0) value = value.toLower();
        // The rebuilt string is in keyword form even when the input was a URI: user=ADMIN
        // dbname=erp becomes user='admin' dbname='erp'.
        parts << QString::fromUtf8(o->keyword) + u'=' + quotedValue(value);
    }
    PQconninfoFree(options);
    return parts.join(u' ');
}

// A row with a value name makes parseOptions consume the next argument. A new row also needs its
// own branch there, or it is taken for a step whose argument must contain "=".
const QList<OptionInfo>& optionTable() {
    static const QList<OptionInfo> table{
        {"--language", "N", "1 Portuguese (default), 2 Spanish, 3 English"},
        {"--company", "N", "the company the session starts in (default: the login's first)"},
        {"--modal", nullptr, "open the screen as a modal window"},
        {"--screenshot", "FILE", "write the screen to FILE (PNG) and exit; needs no display"},
        {"--vnc", "PORT", "show the screen to a VNC viewer on 127.0.0.1:PORT instead of a display"},
        {"--library", "PATH", "the library to load (default: libpcp_programacao.so beside pcp-host)"},
        {"--choose", "COMBO=ITEM", "choose ITEM in the combo box COMBO"},
        {"--tab", "TABS=PAGE", "show the page PAGE of the tab widget TABS"},
        {"--click", "BUTTON", "click the button BUTTON"},
        {"--tick", "GRID=ROW,COLUMN",
         "click the check box of the grid GRID in ROW (as shown, from 1) under the title COLUMN, or the "
         "#N-th column shown (none: the row's first)"},
        {"--answer", "ANSWER", "answer the message box shown by the step before with Yes, No, Ok or Cancel"},
        {"--help", nullptr, "print this help"},
    };
    return table;
}

// roleOf in screen_steps.cpp must know each of these names, since it maps them to message box
// roles.
const QStringList& answerNames() {
    static const QStringList names{QStringLiteral("Yes"), QStringLiteral("No"), QStringLiteral("Ok"),
                                   QStringLiteral("Cancel")};
    return names;
}

QString usage() {
    QString text = QStringLiteral("usage: pcp-host [CONNINFO] [options]\n"
                                  "  %1 a libpq connection string or URI (default: PCP_DATABASE_URL)\n")
                       .arg(QStringLiteral("CONNINFO").leftJustified(22));
    for (const OptionInfo& o : optionTable()) {
        QString left = QString::fromLatin1(o.name);
        if (o.value) left += u' ' + QString::fromLatin1(o.value);
        // The left column is padded to 22 characters, the exact length of "--tick
        // GRID=ROW,COLUMN". Longer text would not be cut but would push its help to the right.
        text += QStringLiteral("  %1 %2\n").arg(left.leftJustified(22), QString::fromLatin1(o.help));
    }
    text += QStringLiteral(
        "--choose, --tab, --click, --tick and --answer may repeat; they act on the shown screen's\n"
        "controls by object name, in the order given, before the picture is taken or the screen is\n"
        "used. A step after one that opens a dialog or a message box acts on that window.\n");
    return text;
}

ParseResult parseOptions(const QStringList& args, const QString& databaseUrl) {
    ParseResult r;
    Options& o = r.options;
    // The fallback goes in first, so a connection string among the arguments replaces it; if
    // several are given, the last one stays.
    o.conninfo = databaseUrl;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        // The whole argument has to match, so "--vnc=5900" is an unknown option and "--vnc 5900"
        // is the accepted form.
        const auto info = std::find_if(optionTable().begin(), optionTable().end(),
                                       [&](const OptionInfo& x) { return a == QLatin1String(x.name); });
        if (info == optionTable().end()) {
            if (a.startsWith(u'-')) {
                r.error = QStringLiteral("unknown option %1 (see --help)").arg(a);
                return r;
            }
            o.conninfo = a;
            continue;
        }
        QString value;
        if (info->value) {
            // The next argument is the value even when it starts with a dash; ++i keeps the loop
            // from reading it again as an option.
            if (i + 1 >= args.size()) {
                r.error = QStringLiteral("%1 needs %2").arg(a, QString::fromLatin1(info->value));
                return r;
            }
            value = args[++i];
        }
        if (a == QLatin1String("--language")) {
            const auto n = number(value, 1, 3);
            if (!n) {
                r.error =
                    QStringLiteral("--language %1: 1 (Portuguese), 2 (Spanish) or 3 (English)").arg(value);
                return r;
            }
            o.language = *n;
        } else if (a == QLatin1String("--company")) {
            const auto n = number(value, 1, 99999);
            if (!n) {
                r.error = QStringLiteral("--company %1: a company code, 1 to 99999").arg(value);
                return r;
            }
            o.company = *n;
            // Company 1 is also the default, so this flag is what tells "--company 1" from no
            // option at all.
            o.companyGiven = true;
        } else if (a == QLatin1String("--vnc")) {
            // Port 0 is refused because a vncPort of 0 means no VNC in the later tests.
            const auto n = number(value, 1, 65535);
            if (!n) {
                r.error = QStringLiteral("--vnc %1: a port, 1 to 65535").arg(value);
                return r;
            }
            o.vncPort = *n;
        } else if (a == QLatin1String("--modal")) {
            o.modal = true;
        } else if (a == QLatin1String("--screenshot")) {
            o.screenshot = value;
        } else if (a == QLatin1String("--library")) {
            o.library = value;
        } else if (a == QLatin1String("--help")) {
            o.help = true;
        } else if (a == QLatin1String("--answer")) {
            if (!answerNames().contains(value, Qt::CaseInsensitive)) {
                r.error = QStringLiteral("--answer %1: give %2")
                              .arg(value, answerNames().join(QStringLiteral(", ")));
                return r;
            }
            o.steps.append({a, value});
        } else {
            // Left here are --choose, --tab, --click and --tick. Only the "=" is checked; the
            // names are looked up when the step runs on the shown screen.
            if (a != QLatin1String("--click") && !value.contains(u'=')) {
                r.error = QStringLiteral("%1 %2: give %3").arg(a, value, QString::fromLatin1(info->value));
                return r;
            }
            o.steps.append({a, value});
        }
    }
    if (!o.screenshot.isEmpty() && o.vncPort) {
        r.error = QStringLiteral("--screenshot and --vnc exclude each other");
        return r;
    }
    // Help needs no database, so an empty connection string is accepted with it.
    if (o.conninfo.isEmpty() && !o.help)
        r.error = QStringLiteral("no database: give a connection string or set PCP_DATABASE_URL");
    o.conninfo = loginInLowerCase(o.conninfo);
    return r;
}

QString noDisplayMessage(const Options& options, const QProcessEnvironment& env) {
    if (!options.screenshot.isEmpty() || options.vncPort) return {};
    // A variable that is set but empty counts as unset.
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        if (!env.value(QString::fromLatin1(name)).isEmpty()) return {};
    return QStringLiteral(
        "no display found (DISPLAY and WAYLAND_DISPLAY are unset): use --screenshot FILE for a "
        "picture, --vnc PORT to see the screen in a VNC viewer, or run under xvfb-run");
}

} // namespace pcp::host_app
