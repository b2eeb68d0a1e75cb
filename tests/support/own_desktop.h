#pragma once
// A desktop of the test's own while it lives: XDG_DATA_HOME, XDG_CONFIG_HOME, XDG_DATA_DIRS and
// XDG_CONFIG_DIRS name folders in a temporary folder, so that only the desktop entries and
// mimeapps.list files the test writes count; the system's MIME database is linked into its data
// folder, so that types are still told by name. XDG_CURRENT_DESKTOP is unset and the folder "bin" of
// it comes first on PATH. All of them are put back when it goes.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <utility>

namespace test_support {

class OwnDesktop {
public:
    OwnDesktop();
    ~OwnDesktop();
    OwnDesktop(const OwnDesktop&) = delete;
    OwnDesktop& operator=(const OwnDesktop&) = delete;
    bool isValid() const { return valid_; }
    QString filePath(const QString& name) const { return dir_.filePath(name); }
    // The user's configuration folder (XDG_CONFIG_HOME).
    QString config() const { return filePath(QStringLiteral("config")); }
    // Writes the file (its folders made), relative to the desktop's folder.
    bool write(const QString& name, const QByteArray& bytes) const;
    // An executable script in "bin" that writes the value of GW_MARK to <its path>.mark, then its
    // arguments, one a line, to <its path>.args; its full path, "" when it could not be made.
    QString addProgram(const QString& name) const;

private:
    QTemporaryDir dir_;
    QList<std::pair<QByteArray, QByteArray>> saved_; // name and old value (null: unset)
    bool valid_ = false;
};

} // namespace test_support
