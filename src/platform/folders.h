#pragma once
// Where the program's files are: the program folder (the executable's folder, where the installed
// data files lie), the private per-user temporary folder that stands in for C:\Temp, and the user's
// state folder for what must outlast a power loss.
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
// Empty when path is a folder of this user that no one else may enter (mode 0700 or narrower, not a
// link); otherwise why not, as the end of a sentence that names the path ("is a link.").
QString PrivateFolderRefusal(const QString& path);
// The folder that FixedPrivateFolder makes and checks, whether or not it passes: glyphweaver-<uid> under
// TMPDIR, or under /tmp when TMPDIR is unset or names no folder.
QString FixedPrivateFolderPath();
// The user's runtime folder as Qt answers it ($XDG_RUNTIME_DIR, else $TMPDIR/runtime-<user>; a relative
// XDG_RUNTIME_DIR is invalid, and is unset here and in KeepRuntimeFolderOffTheRoot); empty when
// XDG_RUNTIME_DIR is unset and TMPDIR names no folder, where Qt would make its fallback at the root of the
// file system, and when KeepRuntimeFolderOffTheRoot found the private folder refused.
QString RuntimeFolder();
// Run before the application object exists, whose start already asks Qt for the runtime folder. Without
// XDG_RUNTIME_DIR and with a TMPDIR that names no folder: TMPDIR is set to the temporary folder used in its
// place, and XDG_RUNTIME_DIR to FixedPrivateFolder() (made when free). Where that folder is refused, the
// program has no runtime folder (RuntimeFolder() is empty) and Qt is given a fresh private folder, removed
// at the program's end (RemoveRuntimeStandIn), so that Qt makes nothing at the root of the file system.
void KeepRuntimeFolderOffTheRoot();
void RemoveRuntimeStandIn();
void ForgetRuntimeFolder(); // tests: as before KeepRuntimeFolderOffTheRoot, its fresh folder removed
void SetPrivateTempFolder(const QString& path); // tests
void SetTemporaryFallback(const QString& path); // tests: a folder that stands in for /tmp; empty: /tmp again

// The user's state folder of the program: $XDG_STATE_HOME/glyphweaver, or ~/.local/state/glyphweaver when
// XDG_STATE_HOME is unset or not an absolute path. Made on first use (missing folders above it with mode
// 0700), mode 0700; a folder of this user there that others may enter is closed to them. Empty when it is
// not a folder of this user (a link, someone else's) or cannot be made. Unlike the temporary folder it
// is on a disk, not in memory: what is kept there survives a power loss.
QString StateFolder();
void SetStateFolder(const QString& path); // tests; empty: the folder above again

// folder + "/" + name; a folder that already ends in "/" gets none added.
QString Join(const QString& folder, const QString& name);

} // namespace folders
