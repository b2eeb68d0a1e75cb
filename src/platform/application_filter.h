#pragma once
// One application-wide event filter of its kind, installed once: the rules the program sets for every
// window of its own and of Qt's.
#include <QCoreApplication>
#include <QPointer>

template <typename Filter> void InstallApplicationFilter(const char* rule) {
    static QPointer<Filter> installed;
    // Before the application object exists there is nothing to install on, and the rule would silently be
    // missing for the whole run.
    if (!QCoreApplication::instance()) qFatal("%s needs the application object", rule);
    if (installed) return;
    installed = new Filter(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(installed);
}
