// The station on a PostgreSQL server: connection texts read by libpq, refusals told
// apart from an unreachable server, statements that never wait long on another client,
// and a server restart the station gets over by itself.
#include "base/Error.h"
#include "common/CoreRig.h"
#include "common/DataLines.h"
#include "common/ScriptedMessageBoxes.h"
#include "common/TestServer.h"
#include "common/TickStation.h"
#include "records/Database.h"
#include "settings/DatabaseSettings.h"
#include "settings/SettingsStore.h"
#include "station/StationDatabase.h"

#include <QSqlQuery>
#include <QtTest>

using namespace quiller;
using namespace quiller::test;

namespace {

QString Cluster(const QString& action, const QString& dir) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral(QUILLER_TEST_DATA) + "/../pgcluster", {action, dir});
    p.waitForFinished(120000);
    return p.exitCode() == 0 ? QString() : QString::fromLocal8Bit(p.readAll()) + " failed";
}

int Count(Database& db) {
    QSqlQuery q(db.Connection());
    return q.exec("SELECT count(*) FROM RxImages") && q.next() ? q.value(0).toInt() : -1;
}

} // namespace

class TstServerDatabase : public QObject {
    Q_OBJECT
private slots:
    // Connection texts go through libpq's parser: what it reads is what the station uses;
    // an unknown keyword or a bad value is refused by name; a password never appears in
    // a description or a message.
    void connectionTextsThroughLibpq_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>(
            "expected"); // host|port|name|user|sslmode|options, or "refused: ..."
        QTest::newRow("password in a URI")
            << "postgresql://station:s3cret@db.lan:5433/quiller?sslmode=require"
            << "db.lan|5433|quiller|station|require|";
        QTest::newRow("IPv6 literal")
            << QStringLiteral("postgresql://station@[::1]/quiller") << "::1|0|quiller|station||";
        QTest::newRow("socket folder")
            << QStringLiteral("postgresql://%2Frun%2Fpostgresql/q") << "/run/postgresql|0|q|||";
        QTest::newRow("service name")
            << QStringLiteral("service=pharmacy") << "|0||||service=pharmacy";
        QTest::newRow("keywords") << QStringLiteral(
                                         "host=h port=6000 dbname=d user=u password=s3cret")
                                  << "h|6000|d|u||";
        QTest::newRow("misspelt URI parameter")
            << QStringLiteral("postgresql://u:s3cret@h/db?sslmod=require") << "refused: sslmod";
        QTest::newRow("misspelt keyword")
            << QStringLiteral("host=h sslmod=require") << "refused: sslmod";
        QTest::newRow("bad sslmode")
            << QStringLiteral("postgresql://u:s3cret@h/db?sslmode=always") << "refused: sslmode";
        QTest::newRow("bad port") << QStringLiteral("postgresql://u:s3cret@h:99999/db")
                                  << "refused: port";
        QTest::newRow("empty") << QString() << "refused: No database connection";
        QTest::newRow("blank") << QStringLiteral("  ") << "refused: No database connection";
        QTest::newRow("a bare word")
            << QStringLiteral("quiller") << "refused: not a database connection";
    }
    void connectionTextsThroughLibpq() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        try {
            const ServerAddress a = ParseConnectionString(text);
            QStringList options;
            for (const auto& [key, value] : a.options)
                options << key + "=" + value;
            QCOMPARE(QStringList({a.host, QString::number(a.port), a.name, a.user, a.sslmode,
                                  options.join(",")})
                         .join("|"),
                     expected);
            QCOMPARE(a.password, QString(text.contains("s3cret") ? "s3cret" : ""));
            QVERIFY(!a.Describe().contains("s3cret"));
        } catch (const QuillerError& e) {
            QVERIFY2(expected.startsWith("refused: "), qPrintable(e.description()));
            QCOMPARE(e.number(), int(kErrorBadSetting));
            QVERIFY2(e.description().contains(expected.mid(9)), qPrintable(e.description()));
            QVERIFY2(!e.description().contains("s3cret"), qPrintable(e.description()));
        }
    }

    // The settings' [database] group goes through the same parser: a misspelt key is
    // named, a password refused (it belongs in ~/.pgpass), other libpq keywords kept.
    void settingsGroupThroughLibpq_data() {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("refused"); // empty: accepted
        QTest::newRow("misspelt sslmode") << QStringLiteral("sslmod=require\n") << "\"sslmod\"";
        QTest::newRow("password") << QStringLiteral("password=s3cret\n") << "database password";
        QTest::newRow("service") << QStringLiteral("service=pharmacy\n") << "";
        QTest::newRow("bad sslmode")
            << QStringLiteral("sslmode=sometimes\n") << "sslmode \"sometimes\"";
    }
    void settingsGroupThroughLibpq() {
        QFETCH(QString, group);
        QFETCH(QString, refused);
        TestEnv env;
        env.writeSettings("[database]\ndriver=postgresql\nhost=db.lan\n" + group);
        const SettingsStore settings;
        try {
            const ServerAddress a = ServerAddressOf(DatabaseSettings::Read(settings));
            QVERIFY2(refused.isEmpty(), "accepted");
            QCOMPARE(a.host, QStringLiteral("db.lan"));
            // The service file names the database; the station does not override it.
            QVERIFY(a.Describe().contains("(service pharmacy)") && a.name.isEmpty());
        } catch (const QuillerError& e) {
            QVERIFY2(!refused.isEmpty(), qPrintable(e.description()));
            QCOMPARE(e.number(), int(kErrorBadSetting));
            QVERIFY2(e.description().contains(refused) && !e.description().contains("s3cret"),
                     qPrintable(e.description()));
        }
    }

    // A server that answers and refuses (no such database, no such role) is told apart
    // from one that cannot be reached: only the latter is worth trying again.
    void refusalToldApartFromUnreachable_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("user");
        QTest::addColumn<bool>("reachable");
        QTest::addColumn<int>("number");
        QTest::newRow("unknown database")
            << QStringLiteral("no_such_db") << "quiller_test" << true << kErrorServerRefused;
        QTest::newRow("unknown role")
            << QStringLiteral("postgres") << "no_such_role" << true << kErrorServerRefused;
        QTest::newRow("no server there")
            << QStringLiteral("postgres") << "quiller_test" << false << kErrorServerUnavailable;
    }
    void refusalToldApartFromUnreachable() {
        QFETCH(QString, name);
        QFETCH(QString, user);
        QFETCH(bool, reachable);
        QFETCH(int, number);
        TestEnv env;
        ServerAddress a = FreshServerDatabase("tst_serverdatabase");
        a.name = name;
        a.user = user;
        if (!reachable)
            a.host = env.home();
        Database db;
        try {
            db.OpenServer(a);
            QFAIL("opened");
        } catch (const QuillerError& e) {
            QCOMPARE(e.number(), number);
            QCOMPARE(Database::IsUnavailable(e), number == kErrorServerUnavailable);
            QVERIFY2(e.description().contains(reachable ? "refused" : "cannot be reached"),
                     qPrintable(e.description()));
        }
    }

    // A password file others may read is ignored by libpq: the station names it.
    void passwordFileOthersMayReadIsNamed() {
        TestEnv env;
        const QString file = env.home() + "/pgpass";
        WriteFile(file, "*:*:*:quiller:s3cret\n");
        qputenv("PGPASSFILE", QFile::encodeName(file));
        auto unset = qScopeGuard([] { qunsetenv("PGPASSFILE"); });
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
        QVERIFY2(PasswordFileProblem().contains(file) && PasswordFileProblem().contains("600"),
                 qPrintable(PasswordFileProblem()));
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
        QCOMPARE(PasswordFileProblem(), QString());
    }

    // Another client holding the table locked (a long copy, a maintenance script): the
    // tick's statement gives up after a short wait and the data file stays for a later
    // tick; once the lock is gone the file is taken whole.
    void lockedTableLeavesTheDataFileForLater() {
        ScriptedMessageBoxes boxes;
        Station s;
        s.app.DbConnection->OpenServer(FreshServerDatabase("tst_serverdatabase"), s.app.dataPath);
        Database other(QStringLiteral("other-client"));
        OpenSecond(other, *s.app.DbConnection);
        QSqlQuery lock(other.Connection());
        QVERIFY(lock.exec("BEGIN"));
        QVERIFY(lock.exec("LOCK TABLE RxImages IN ACCESS EXCLUSIVE MODE"));
        const QString file = s.drop("AP1.QLV", ThreeLines());
        s.ticks(3);
        QVERIFY(QFile::exists(file));
        QCOMPARE(s.list.texts(), QStringList());
        QVERIFY(lock.exec("COMMIT"));
        s.ticks(2);
        QVERIFY(!QFile::exists(file));
        QCOMPARE(Count(*s.app.DbConnection), 3);
    }

    // The server is stopped at once (as by a crash or a reboot) in the middle of a batch
    // and started again: the pages scanned meanwhile wait in staging, a data file waits
    // in its folder, the status line says why, no box is left open; once the server is
    // back the station files the pages and takes the file by itself, nothing goes to
    // Unmatched/.
    void serverRestartDuringABatchIsSurvived() {
        const QString dir = QDir::tempPath() + "/quiller-pg-restart-" +
                            QString::number(QCoreApplication::applicationPid());
        QCOMPARE(Cluster("start", dir), QString());
        auto stop = qScopeGuard([&] { Cluster("stop", dir); });
        ServerAddress a;
        a.host = dir;
        a.name = QStringLiteral("postgres");
        a.user = QStringLiteral("quiller_test");
        FakeMainWindow status;
        Rig rig("off", a);
        rig.ctx.MainWindow = &status;
        Database& db = *rig.ctx.DbConnection;
        rig.Batch(3);
        QTRY_VERIFY(rig.scanner.IsAcquiring());
        rig.scanner.DeliverPage();
        QTRY_COMPARE(rig.Image(1), "1_00.jpg");
        // The test cluster does not wait for its log at each commit; what was committed
        // is written before the crash.
        QVERIFY(QSqlQuery(db.Connection()).exec("CHECKPOINT"));

        QCOMPARE(Cluster("crash", dir), QString());
        rig.scanner.DeliverPage();
        rig.scanner.DeliverPage();
        rig.scanner.FinishAcquisition();
        QTRY_COMPARE(rig.boxes.count(), 1);
        QVERIFY2(rig.boxes.last().text.contains("2-00, 3-00 wait in the staging folder"),
                 qPrintable(rig.boxes.last().text));
        QTRY_VERIFY(!rig.core->Busy());
        QCOMPARE(rig.Staged().size(), 2);
        const QString file = rig.env.interchangeFolder() + "/AP1.QLV";
        WriteFile(file, ThreeLines());
        for (int k = 0; k < 3; ++k)
            rig.core->Tick();
        QVERIFY(QFile::exists(file));
        QCOMPARE(status.StatusText(), Database::ServerUnavailableStatus());
        QCOMPARE(db.CurrentState(), Database::State::ServerUnavailable);

        QCOMPARE(Cluster("resume", dir), QString());
        // Attempts come 1, 2, 5 and 10 s apart: within half a minute all is done.
        QTRY_VERIFY_WITH_TIMEOUT(rig.Staged().isEmpty(), 30000);
        rig.core->Stop();
        rig.CheckNothingLost(3);
        QTRY_VERIFY_WITH_TIMEOUT((rig.core->Tick(), !QFile::exists(file)), 30000);
        QCOMPARE(Count(db), 6);
        QVERIFY(!QDir(rig.env.imageFolder() + "/Unmatched").exists());
        QCOMPARE(rig.boxes.count(), 1);
    }
};

QTEST_MAIN(TstServerDatabase)
#include "tst_serverdatabase.moc"
