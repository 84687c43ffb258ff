// The command line of pcp-host and of scripts/run, which hands it on: what each option sets,
// the messages of a bad line, and when the run says that it has no display.
#include "host_app/options.h"

#include <QProcess>
#include <gtest/gtest.h>
#include <libpq-fe.h>

using namespace pcp::host_app;

namespace {

// Breaks at every space and knows no quoting, so it suits only lines whose values contain no
// space; a connection string with several keywords is passed as a one-element list instead.
QStringList split(const char* line) {
    return QString::fromUtf8(line).split(u' ', Qt::SkipEmptyParts);
}

} // namespace

TEST(HostOptions, EachOptionSetsItsValue) {
    const ParseResult r = parseOptions(
        split("dbname=demo --language 3 --company 2 --modal --screenshot a.png --library ./lib.so "
              "--choose Combo=Item --tab Tabs=Page --click Button --answer yes --choose Combo=Other"));
    ASSERT_EQ(r.error, "");
    const Options& o = r.options;
    EXPECT_EQ(o.conninfo, "dbname=demo");
    EXPECT_EQ(o.language, 3);
    EXPECT_EQ(o.company, 2);
    EXPECT_TRUE(o.modal);
    EXPECT_EQ(o.screenshot, "a.png");
    EXPECT_EQ(o.library, "./lib.so");
    // Zero means that no VNC port was asked for.
    EXPECT_EQ(o.vncPort, 0);
    // The steps form one list in command-line order, whatever their kind: the second --choose
    // stays last and is not joined to the first.
    const QList<Step> steps{{"--choose", "Combo=Item"},
                            {"--tab", "Tabs=Page"},
                            {"--click", "Button"},
                            {"--answer", "yes"},
                            {"--choose", "Combo=Other"}};
    EXPECT_EQ(o.steps, steps);
}

TEST(HostOptions, DefaultsAndTheDatabaseFromTheEnvironment) {
    // The second argument stands for the database from the environment. It is used only when the
    // line names none, as the dbname=given check below shows.
    const ParseResult r = parseOptions({}, "postgresql:///demo");
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.conninfo, "postgresql:///demo");
    EXPECT_EQ(r.options.language, 1);
    EXPECT_EQ(r.options.company, 1);
    EXPECT_FALSE(r.options.modal);
    EXPECT_TRUE(r.options.steps.isEmpty());

    EXPECT_EQ(parseOptions(split("dbname=given"), "dbname=env").options.conninfo, "dbname=given");
    EXPECT_EQ(parseOptions(split("dbname=x --vnc 5901")).options.vncPort, 5901);
    // Help needs no database.
    const ParseResult help = parseOptions(split("--help"));
    EXPECT_EQ(help.error, "");
    EXPECT_TRUE(help.options.help);
}

TEST(HostOptions, ABadLineSaysWhatIsWrong) {
    // Every line but the last names a database, so the fault in the options is the only one to
    // report. An option that ends the line without its value gets "needs"; a --choose or --tab
    // value without an equals sign gets "give". The whole message is compared, hint included.
    const struct {
        const char* line;
        const char* error;
    } cases[] = {
        {"dbname=x --colour red", "unknown option --colour (see --help)"},
        {"dbname=x --screenshot", "--screenshot needs FILE"},
        {"dbname=x --choose", "--choose needs COMBO=ITEM"},
        {"dbname=x --choose DBLookupComboBox1", "--choose DBLookupComboBox1: give COMBO=ITEM"},
        {"dbname=x --tab PageControl1", "--tab PageControl1: give TABS=PAGE"},
        {"dbname=x --answer", "--answer needs ANSWER"},
        {"dbname=x --answer Sim", "--answer Sim: give Yes, No, Ok, Cancel"},
        {"dbname=x --language 4", "--language 4: 1 (Portuguese), 2 (Spanish) or 3 (English)"},
        {"dbname=x --language pt", "--language pt: 1 (Portuguese), 2 (Spanish) or 3 (English)"},
        {"dbname=x --company 0", "--company 0: a company code, 1 to 99999"},
        {"dbname=x --vnc 70000", "--vnc 70000: a port, 1 to 65535"},
        {"dbname=x --vnc 5900 --screenshot a.png", "--screenshot and --vnc exclude each other"},
        {"--modal", "no database: give a connection string or set PCP_DATABASE_URL"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseOptions(split(c.line)).error, c.error) << c.line;
}

TEST(HostOptions, HelpListsEveryOption) {
    const QString text = usage();
    // The table drives the check, so an option added to it without an entry in usage() fails here.
    // value is null for an option that takes none.
    for (const OptionInfo& o : optionTable()) {
        QString entry = QString::fromLatin1(o.name);
        if (o.value) entry += u' ' + QString::fromLatin1(o.value);
        EXPECT_TRUE(text.contains(entry)) << o.name;
    }
}

// scripts/run hands every option of pcp-host on; its help names each one.
TEST(HostOptions, TheRunScriptOffersEveryOption) {
    QProcess run;
    run.start(QStringLiteral(PCP_SOURCE_DIR "/scripts/run"), {QStringLiteral("--help")});
    // False also when the script could not be started at all, not just when it runs past 30
    // seconds.
    ASSERT_TRUE(run.waitForFinished(30000));
    ASSERT_EQ(run.exitCode(), 0) << run.readAllStandardError().constData();
    const QString text = QString::fromUtf8(run.readAllStandardOutput());
    for (const OptionInfo& o : optionTable()) {
        if (QLatin1String(o.name) == QLatin1String("--vnc")) {
            EXPECT_TRUE(text.contains(QStringLiteral("--vnc [PORT]"))); // the script has a default port
            continue;
        }
        QString entry = QString::fromLatin1(o.name);
        if (o.value) entry += u' ' + QString::fromLatin1(o.value);
        EXPECT_TRUE(text.contains(entry)) << o.name;
    }
}

TEST(HostOptions, NoDisplayIsSaidWhenTheScreenHasNowhereToGo) {
    const QString none =
        QStringLiteral("no display found (DISPLAY and WAYLAND_DISPLAY are unset): use --screenshot FILE "
                       "for a picture, --vnc PORT to see the screen in a VNC viewer, or run under "
                       "xvfb-run");
    const struct {
        const char* line;
        const char* variable; // set to a value, or nullptr for none
        bool noDisplay;
    } cases[] = {
        {"dbname=x", nullptr, true},
        {"dbname=x", "DISPLAY", false},
        {"dbname=x", "WAYLAND_DISPLAY", false},
        {"dbname=x", "QT_QPA_PLATFORM", false},
        {"dbname=x --screenshot a.png", nullptr, false},
        {"dbname=x --vnc 5900", nullptr, false},
    };
    for (const auto& c : cases) {
        // Starts out empty, so the DISPLAY of the machine running the tests has no part in the
        // result.
        QProcessEnvironment env;
        // The same ":1" serves for all three variables, QT_QPA_PLATFORM included: what counts here
        // is that the variable is set.
        if (c.variable) env.insert(QString::fromLatin1(c.variable), QStringLiteral(":1"));
        const Options o = parseOptions(split(c.line)).options;
        EXPECT_EQ(noDisplayMessage(o, env), c.noDisplay ? none : QString())
            << c.line << " " << (c.variable ? c.variable : "");
    }
}

namespace {

// The value of `keyword` in the connection string, as libpq reads it.
QString connValue(const QString& conninfo, const char* keyword) {
    // Returns null for a string libpq cannot parse; the loop is then skipped and "(unreadable)"
    // stays as the answer. The error text is not wanted, hence the null second argument.
    PQconninfoOption* options = PQconninfoParse(conninfo.toUtf8().constData(), nullptr);
    QString value = QStringLiteral("(unreadable)");
    // The array ends with an entry whose keyword is null. A keyword the string does not give has a
    // null val, which becomes an empty QString.
    for (PQconninfoOption* o = options; o && o->keyword; ++o)
        if (qstrcmp(o->keyword, keyword) == 0) value = QString::fromUtf8(o->val);
    PQconninfoFree(options);
    return value;
}

} // namespace

// Logins are taken in any case, as the ERP takes them; the login roles are in lower case. The
// rest of the connection stays as given.
TEST(HostOptions, TheLoginIsTakenInAnyCase) {
    // The cases cover the keyword form, the URI form, quoting and a login already in lower case.
    // In the third, libpq reads the quoted text as a b\c'd, and it has to read the same after the
    // login has been changed.
    const struct {
        const char* given;
        const char* user;
        const char* dbname;
    } cases[] = {
        {"host=/tmp dbname=pcp_demo user=PLANEJADOR2", "planejador2", "pcp_demo"},
        {"postgresql://Supervisor1@localhost:5433/pcp_demo", "supervisor1", "pcp_demo"},
        {"dbname='a b\\\\c\\'d' user=X", "x", "a b\\c'd"},
        {"dbname=pcp_demo user=planejador1", "planejador1", "pcp_demo"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        const QString taken = parseOptions({QString::fromUtf8(c.given)}).options.conninfo;
        EXPECT_EQ(connValue(taken, "user"), QString::fromUtf8(c.user));
        EXPECT_EQ(connValue(taken, "dbname"), QString::fromUtf8(c.dbname));
        // Only the second case gives a port, 5433; in the others both sides are empty and still
        // have to match.
        EXPECT_EQ(connValue(taken, "port"), connValue(QString::fromUtf8(c.given), "port"));
    }
    // Already in lower case, or not readable: left as given (libpq says what is wrong).
    EXPECT_EQ(parseOptions({"dbname=demo user=planejador1"}).options.conninfo,
              "dbname=demo user=planejador1");
    // The quote is never closed, so libpq cannot read the string and even the capital X is left
    // alone.
    EXPECT_EQ(parseOptions({"dbname='demo user=X"}).options.conninfo, "dbname='demo user=X");
    // companyGiven tells an explicit 1 from the default 1, which company alone cannot.
    EXPECT_FALSE(parseOptions(split("dbname=demo")).options.companyGiven);
    EXPECT_TRUE(parseOptions(split("dbname=demo --company 1")).options.companyGiven);
}
