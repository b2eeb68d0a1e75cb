#pragma once
// Where the program's files are: the program folder (the executable's folder, where the installed
// data files lie) and the private per-user temporary folder that stands in for C:\Temp.
#include <QString>

namespace folders {

QString ProgramFolder();
// Tests point the program at a folder of their own.
void SetProgramFolder(const QString& path);

// A folder only this user can enter (mode 0700), created on first use. Empty when none can be made.
QString PrivateTempFolder();
// The fixed-name folder of this user under the temporary folder, mode 0700 and owned by the user,
// created on first use; empty when that name is taken by someone else or has loose rights (no fresh
// folder stands in for it: its name must be the same for every start).
QString FixedPrivateFolder();
void SetPrivateTempFolder(const QString& path); // tests

// folder + "/" + name; a folder that already ends in "/" gets none added.
QString Join(const QString& folder, const QString& name);

} // namespace folders
