#pragma once
// The command line of pcp-host, the host stand-in.
#include <QList>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace pcp::host_app {

// One --choose, --tab, --click, --tick or --answer, acted on the shown screen in the order given.
struct Step {
    QString option; // "--choose", "--tab", "--click", "--tick" or "--answer"
    QString argument;
    bool operator==(const Step&) const = default;
};

struct Options {
    QString conninfo;
    int language = 1;
    int company = 1;
    bool companyGiven = false; // without --company: the login's first company
    bool modal = false;
    QString screenshot;
    int vncPort = 0; // 0: no VNC
    QString library;
    QList<Step> steps;
    bool help = false;
};

struct OptionInfo {
    const char* name;
    const char* value; // nullptr for a switch
    const char* help;
};

// Every option, in the order --help lists them.
const QList<OptionInfo>& optionTable();

// The answers --answer takes (any case): the message box's Yes, No, OK and Cancel buttons.
const QStringList& answerNames();

// The --help text.
QString usage();

struct ParseResult {
    Options options;
    QString error; // empty when the line was understood
};

// Parses the arguments after the program name; `databaseUrl` (PCP_DATABASE_URL) is the
// connection when none is given.
ParseResult parseOptions(const QStringList& args, const QString& databaseUrl = {});

// `conninfo` with its login in lower case: logins are taken in any case, as the ERP takes them,
// and the database's login roles are in lower case. Unchanged when the login already is, or when
// libpq cannot read it (it says why on connecting).
QString loginInLowerCase(const QString& conninfo);

// The one line that says no display was found and what to do instead; empty when the screen
// has somewhere to go (a display, a picture, VNC or a platform chosen by QT_QPA_PLATFORM).
QString noDisplayMessage(const Options& options, const QProcessEnvironment& env);

} // namespace pcp::host_app
