#pragma once
// Where the compiler looks for the other sources of a program: the folder a source's package path
// starts from. Files beside a source in the unnamed package are found in the source's own folder; a
// source in package a.b that lies in .../a/b is found from the folder above a.
#include <QString>
#include <QStringView>

namespace java_source_root {

// The package a Java source declares ("com.example.app"), read past blanks and comments as the
// compiler reads them; "" when the text does not begin with a whole package declaration (the unnamed
// package, an annotated declaration, an unended comment).
QString DeclaredPackage(QStringView source);

// The source root of a source in folder (an absolute path) that declares package: the folder its
// package path starts from when folder ends with the package's folders (letter case counts), else
// folder itself.
QString SourceRoot(const QString& folder, const QString& package);

// The source root of the Java file at path, from the package declaration at the start of the file on
// disk; the file's own folder when it cannot be read.
QString SourceRootOfFile(const QString& path);

} // namespace java_source_root
