// What the user is told of a Java compiler that ended without writing its messages: how it ended (an
// exit code, or the signal that ended it), then its error output, or that it wrote no messages at all.
#include "tools/compiler_end_text.h"

#include <QtTest>

using compiler_end_text::CompilerEnd;

class tst_compiler_end_text : public QObject {
    Q_OBJECT

private slots:
    void message_data() {
        QTest::addColumn<bool>("bySignal");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("errorOutput");
        QTest::addColumn<QString>("message");
        QTest::newRow("exit code, nothing written")
            << false << 2 << ""
            << "The Java compiler ended with exit code 2 and wrote no messages.";
        QTest::newRow("exit code, blanks only written")
            << false << 1 << " \n "
            << "The Java compiler ended with exit code 1 and wrote no messages.";
        QTest::newRow("exit code, error output")
            << false << 2 << "error: file not found: Gone.java\n"
            << "The Java compiler ended with exit code 2. What it wrote to its error output:\n"
               "error: file not found: Gone.java";
        // An exit code that looks like a signal's number is still an exit code.
        QTest::newRow("exit code 15") << false << 15 << ""
                                      << "The Java compiler ended with exit code 15 and wrote no messages.";
        QTest::newRow("terminated, nothing written")
            << true << 15 << ""
            << "The Java compiler was ended by the signal SIGTERM (15) and wrote no messages.";
        QTest::newRow("terminated, error output")
            << true << 15 << "Terminated by the user\n"
            << "The Java compiler was ended by the signal SIGTERM (15). What it wrote to its error output:\n"
               "Terminated by the user";
        QTest::newRow("killed") << true << 9 << ""
                                << "The Java compiler was ended by the signal SIGKILL (9) and wrote no messages.";
        QTest::newRow("crashed, a trace")
            << true << 11 << "#  SIGSEGV (0xb) at pc=0x0"
            << "The Java compiler was ended by the signal SIGSEGV (11). What it wrote to its error output:\n"
               "#  SIGSEGV (0xb) at pc=0x0";
        QTest::newRow("signal not known") << true << 0 << "x"
                                          << "The Java compiler was ended by a signal. What it wrote to its error "
                                             "output:\nx";
        QTest::newRow("no such signal") << true << 4096 << ""
                                        << "The Java compiler was ended by a signal and wrote no messages.";
    }
    void message() {
        QFETCH(bool, bySignal);
        QFETCH(int, code);
        QFETCH(QString, errorOutput);
        QFETCH(QString, message);
        QCOMPARE(compiler_end_text::Message(CompilerEnd{bySignal, code}, errorOutput), message);
    }

    // Every signal the system knows by name is named; a message quoting error output never says that
    // nothing was written.
    void everySignalNamed() {
        for (int signal = 1; signal < 32; ++signal) {
            const QString name = compiler_end_text::SignalName(signal);
            QVERIFY2(name.startsWith(QStringLiteral("SIG")) && name.size() > 3, qPrintable(QString::number(signal)));
            const QString m = compiler_end_text::Message(CompilerEnd{true, signal}, QStringLiteral("said"));
            QVERIFY(m.contains(name + QStringLiteral(" (%1)").arg(signal)));
            QVERIFY(!m.contains(QStringLiteral("no messages")));
            QVERIFY(!m.contains(QStringLiteral("exit code")));
        }
        QCOMPARE(compiler_end_text::SignalName(-1), QString());
    }
};

QTEST_MAIN(tst_compiler_end_text)
#include "tst_compiler_end_text.moc"
